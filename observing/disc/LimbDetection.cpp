#include "computation/Pi.h"
#include "observing/disc/LimbDetection.h"

#include <algorithm>
#include <cmath>

#include "observing/DegreeTrig.h"

namespace heliopos {

namespace {

constexpr double kProfileStep = 0.25;       // pixels between samples along a profile
constexpr double kSmoothingSigma = 1.0;     // pixels, Gaussian smoothing of a profile
constexpr std::size_t kMostSampled = 1u << 20;  // pixels looked at for the percentiles

// Bilinear interpolation at (x, y), pixel centres at integers; nothing outside the
// centres of the outermost pixels.
bool Interpolate(const TGrayImage& image, double x, double y, double& value) {
  if (!(x >= 0.0 && y >= 0.0)) return false;
  const double maxX = static_cast<double>(image.width - 1);
  const double maxY = static_cast<double>(image.height - 1);
  if (!(x <= maxX && y <= maxY)) return false;
  const std::size_t i = std::min(static_cast<std::size_t>(x), image.width > 1 ? image.width - 2 : 0);
  const std::size_t j = std::min(static_cast<std::size_t>(y), image.height > 1 ? image.height - 2 : 0);
  const double fx = x - static_cast<double>(i), fy = y - static_cast<double>(j);
  const std::size_t i1 = std::min(i + 1, image.width - 1), j1 = std::min(j + 1, image.height - 1);
  value = (1 - fy) * ((1 - fx) * image.At(i, j) + fx * image.At(i1, j)) +
          fy * ((1 - fx) * image.At(i, j1) + fx * image.At(i1, j1));
  return true;
}

// The two percentiles of a regular sample of the pixels.
void Percentiles(const TGrayImage& image, double& low, double& high) {
  const std::size_t total = image.width * image.height;
  const std::size_t stride = std::max<std::size_t>(1, total / kMostSampled);
  std::vector<double> values;
  values.reserve(total / stride + 1);
  for (std::size_t k = 0; k < total; k += stride) {
    const double v = image.At(k % image.width, k / image.width);
    if (std::isfinite(v)) values.push_back(v);
  }
  if (values.empty()) throw ELimbNotFound("the image has no disc brighter than its background");
  const auto at = [&](double fraction) {
    const auto k = static_cast<std::ptrdiff_t>(fraction * static_cast<double>(values.size() - 1));
    std::nth_element(values.begin(), values.begin() + k, values.end());
    return values[static_cast<std::size_t>(k)];
  };
  low = at(0.02);
  high = at(0.98);
}

TCircle RoughDisc(const TGrayImage& image, double threshold) {
  long double sumX = 0.0L, sumY = 0.0L;
  std::size_t count = 0;
  for (std::size_t y = 0; y < image.height; ++y) {
    for (std::size_t x = 0; x < image.width; ++x) {
      if (image.At(x, y) > threshold) {
        sumX += static_cast<long double>(x);
        sumY += static_cast<long double>(y);
        ++count;
      }
    }
  }
  if (count < 20) throw ELimbNotFound("the image has no disc brighter than its background");
  const long double n = static_cast<long double>(count);
  return {static_cast<double>(sumX / n), static_cast<double>(sumY / n),
          static_cast<double>(std::sqrt(n / kPi))};
}

// The limb along one profile from the centre, between the two radii: the steepest fall
// of the smoothed profile, to a fraction of a sample by a parabola through the
// derivative. Nothing when the profile leaves the image or falls by less than minFall.
bool EdgeOnProfile(const TGrayImage& image, const TCircle& centre, double angle, double inner,
                   double outer, double minFall, const std::vector<double>& kernel,
                   TImagePoint& edge) {
  const double dx = static_cast<double>(degrees::Cos(angle));
  const double dy = static_cast<double>(degrees::Sin(angle));
  const std::size_t count = static_cast<std::size_t>((outer - inner) / kProfileStep) + 1;
  std::vector<double> samples(count);
  for (std::size_t k = 0; k < count; ++k) {
    const double r = inner + kProfileStep * static_cast<double>(k);
    if (!Interpolate(image, centre.centreX + r * dx, centre.centreY + r * dy, samples[k])) return false;
  }
  const std::size_t half = kernel.size() / 2;
  if (count < 2 * half + 3) return false;
  std::vector<double> smooth(count, 0.0);
  for (std::size_t k = half; k + half < count; ++k) {
    double s = 0.0;
    for (std::size_t m = 0; m < kernel.size(); ++m) s += kernel[m] * samples[k + m - half];
    smooth[k] = s;
  }
  // Derivative by central differences, per sample.
  std::size_t steepest = 0;
  double steepestSlope = 0.0;
  std::vector<double> slope(count, 0.0);
  for (std::size_t k = half + 1; k + half + 1 < count; ++k) {
    slope[k] = 0.5 * (smooth[k + 1] - smooth[k - 1]);
    if (slope[k] < steepestSlope) {
      steepestSlope = slope[k];
      steepest = k;
    }
  }
  if (steepest <= half + 1 || steepest + half + 2 >= count) return false;
  // The fall across the edge, over three smoothing widths either side.
  const std::size_t reach = std::min({3 * half, steepest - half, count - 1 - half - steepest});
  if (smooth[steepest - reach] - smooth[steepest + reach] < minFall) return false;
  const double s0 = slope[steepest - 1], s1 = slope[steepest], s2 = slope[steepest + 1];
  const double curvature = s0 - 2.0 * s1 + s2;
  const double offset = curvature != 0.0 ? 0.5 * (s0 - s2) / curvature : 0.0;
  const double r = inner + kProfileStep * (static_cast<double>(steepest) + std::clamp(offset, -1.0, 1.0));
  edge = {centre.centreX + r * dx, centre.centreY + r * dy};
  return true;
}

std::vector<TImagePoint> EdgesAround(const TGrayImage& image, const TCircle& centre, double inner,
                                     double outer, double minFall, int profiles) {
  const std::size_t half = static_cast<std::size_t>(std::ceil(3.0 * kSmoothingSigma / kProfileStep));
  std::vector<double> kernel(2 * half + 1);
  double sum = 0.0;
  for (std::size_t m = 0; m < kernel.size(); ++m) {
    const double u = (static_cast<double>(m) - static_cast<double>(half)) * kProfileStep / kSmoothingSigma;
    kernel[m] = std::exp(-0.5 * u * u);
    sum += kernel[m];
  }
  for (double& k : kernel) k /= sum;
  std::vector<TImagePoint> edges;
  for (int p = 0; p < profiles; ++p) {
    TImagePoint edge;
    const double angle = 360.0 * p / profiles;
    if (EdgeOnProfile(image, centre, angle, inner, outer, minFall, kernel, edge)) edges.push_back(edge);
  }
  return edges;
}

}  // namespace

double TGrayImage::At(std::size_t x, std::size_t y) const {
  const std::size_t k = y * width + x;
  return floatSamples ? static_cast<double>(floatSamples[k]) : static_cast<double>(wordSamples[k]);
}

TDiscDetection FindDisc(const TGrayImage& image, int profiles) {
  if (image.width < 2 || image.height < 2 || (!image.floatSamples && !image.wordSamples)) {
    throw ELimbNotFound("the image is empty");
  }
  double low = 0.0, high = 0.0;
  Percentiles(image, low, high);
  if (!(high > low)) throw ELimbNotFound("the image has no disc brighter than its background");
  TDiscDetection detection;
  detection.roughDisc = RoughDisc(image, 0.5 * (low + high));
  // A limb-darkened edge still falls by a third of the disc's brightness; a quarter of
  // the contrast tells it from noise and from faint structure.
  const double minFall = 0.25 * (high - low);
  const double r0 = detection.roughDisc.radius;
  std::vector<TImagePoint> edges = EdgesAround(image, detection.roughDisc, 0.6 * r0, 1.4 * r0, minFall, profiles);
  if (edges.size() < 5) throw ELimbNotFound("too few points of the limb were found");
  // Second pass from the fitted centre: the profiles now cross the limb square on.
  const TCircleFit first = FitCircleRobust(edges);
  const double r1 = first.circle.radius;
  const double margin = std::max(10.0, 0.05 * r1);
  std::vector<TImagePoint> refined =
      EdgesAround(image, first.circle, std::max(1.0, r1 - margin), r1 + margin, minFall, profiles);
  if (refined.size() >= 5) edges = std::move(refined);
  detection.fit = FitCircleRobust(edges);
  detection.edges = std::move(edges);
  return detection;
}

}  // namespace heliopos
