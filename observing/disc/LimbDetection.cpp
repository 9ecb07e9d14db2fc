#include "computation/Pi.h"
#include "observing/tables/PointText.h"
#include "observing/disc/LimbDetection.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <span>

#include "observing/DegreeTrig.h"
#include "observing/ProcessorMath.h"

namespace heliopos {

namespace {

constexpr double kProfileStep = 0.25;       // pixels between samples along a profile
constexpr double kSmoothingSigma = 1.0;     // pixels, Gaussian smoothing of a profile
constexpr std::size_t kMostSampled = 1u << 20;  // pixels looked at for the percentiles

// The sample at column x, row y, as double.
template <typename TSample>
double SampleAt(const TSample* samples, std::size_t width, std::size_t x, std::size_t y) {
  return static_cast<double>(samples[y * width + x]);
}

// Bilinear interpolation at (x, y), pixel centres at integers. False where there is no
// data: outside the centres of the outermost pixels, or beside a NaN or infinite pixel
// (BLANK pixels are read as NaN).
template <typename TSample>
bool Interpolate(const TGrayImage& image, const TSample* samples, double x, double y, double& value) {
  if (!(x >= 0.0 && y >= 0.0)) return false;
  const double maxX = static_cast<double>(image.width - 1);
  const double maxY = static_cast<double>(image.height - 1);
  if (!(x <= maxX && y <= maxY)) return false;
  const std::size_t w = image.width;
  const std::size_t i = std::min(static_cast<std::size_t>(x), w > 1 ? w - 2 : 0);
  const std::size_t j = std::min(static_cast<std::size_t>(y), image.height > 1 ? image.height - 2 : 0);
  const double fx = x - static_cast<double>(i), fy = y - static_cast<double>(j);
  const std::size_t i1 = std::min(i + 1, w - 1), j1 = std::min(j + 1, image.height - 1);
  value = (1 - fy) * ((1 - fx) * SampleAt(samples, w, i, j) + fx * SampleAt(samples, w, i1, j)) +
          fy * ((1 - fx) * SampleAt(samples, w, i, j1) + fx * SampleAt(samples, w, i1, j1));
  return std::isfinite(value);
}

// The two percentiles of a regular sample of the pixels.
void Percentiles(const TGrayImage& image, double& low, double& high) {
  const std::size_t total = image.width * image.height;
  const std::size_t stride = std::max<std::size_t>(1, total / kMostSampled);
  std::vector<double> values;
  values.reserve(total / stride + 1);
  const auto take = [&](const auto* samples) {
    for (std::size_t k = 0; k < total; k += stride) {
      const double v = static_cast<double>(samples[k]);
      if (std::isfinite(v)) values.push_back(v);
    }
  };
  if (image.floatSamples) {
    take(image.floatSamples);
  } else {
    take(image.wordSamples);
  }
  if (values.empty()) throw ELimbNotFound("the image has no disc brighter than its background");
  const auto rank = [&](double fraction) {
    return static_cast<std::ptrdiff_t>(fraction * static_cast<double>(values.size() - 1));
  };
  // Two selections, the second among the values the first left above the low one.
  const std::ptrdiff_t lowRank = rank(0.02), highRank = rank(0.98);
  std::nth_element(values.begin(), values.begin() + lowRank, values.end());
  low = values[static_cast<std::size_t>(lowRank)];
  std::nth_element(values.begin() + lowRank, values.begin() + highRank, values.end());
  high = values[static_cast<std::size_t>(highRank)];
}

// The rough disc: a robust circle through the edge of the bright region (its pixels
// above the threshold beside a darker pixel that holds data), so that a disc cut by the
// image's edge, a cloud or a block of missing data still gives its own centre and radius.
TCircle RoughDisc(const TGrayImage& image, double threshold) {
  std::vector<TImagePoint> edge;
  std::size_t bright = 0;
  // One pass, row by row with the rows above and below at hand.
  const auto scan = [&](const auto* samples) {
    const std::size_t w = image.width;
    const auto darkAt = [&](const auto* row, std::size_t x) {
      const double v = static_cast<double>(row[x]);
      return v <= threshold && std::isfinite(v);
    };
    for (std::size_t y = 0; y < image.height; ++y) {
      const auto* row = samples + y * w;
      const auto* above = y > 0 ? row - w : nullptr;
      const auto* below = y + 1 < image.height ? row + w : nullptr;
      for (std::size_t x = 0; x < w; ++x) {
        const double v = static_cast<double>(row[x]);
        if (!(v > threshold) || !std::isfinite(v)) continue;
        ++bright;
        if ((x > 0 && darkAt(row, x - 1)) || (x + 1 < w && darkAt(row, x + 1)) || (above && darkAt(above, x)) ||
            (below && darkAt(below, x))) {
          edge.push_back({static_cast<double>(x), static_cast<double>(y)});
        }
      }
    }
  };
  if (image.floatSamples) {
    scan(image.floatSamples);
  } else {
    scan(image.wordSamples);
  }
  if (bright < 20 || edge.size() < 10) throw ELimbNotFound("the image has no disc brighter than its background");
  // A few thousand edge pixels, evenly taken, are ample for a rough circle.
  constexpr std::size_t kMostEdgePixels = 4000;
  if (edge.size() > kMostEdgePixels) {
    std::vector<TImagePoint> taken;
    taken.reserve(kMostEdgePixels);
    for (std::size_t k = 0; k < kMostEdgePixels; ++k) taken.push_back(edge[k * edge.size() / kMostEdgePixels]);
    edge = std::move(taken);
  }
  try {
    return FitCircleRobust(edge).circle;
  } catch (const ECircleFitError&) {
    throw ELimbNotFound("the image has no disc brighter than its background");
  }
}

// The limb along one profile from the centre, between the two radii: the steepest fall
// of the smoothed profile, to a fraction of a sample by a parabola through the
// derivative. Nothing when the profile leaves the image or falls by less than minFall.
template <typename TSample>
bool EdgeOnProfile(const TGrayImage& image, const TSample* pixels, const TCircle& centre, double angle, double inner,
                   double outer, double minFall, const std::vector<double>& kernel,
                   TImagePoint& edge) {
  const double dx = static_cast<double>(degrees::Cos(angle));
  const double dy = static_cast<double>(degrees::Sin(angle));
  const std::size_t count = static_cast<std::size_t>((outer - inner) / kProfileStep) + 1;
  // Where there is no data (beyond the image, missing pixels) the profile holds the
  // last value it had, so no data never makes an edge; the edge must lie where there is.
  std::vector<double> samples(count);
  std::vector<char> hasData(count, 0);
  std::size_t withData = 0;
  for (std::size_t k = 0; k < count; ++k) {
    const double r = inner + kProfileStep * static_cast<double>(k);
    hasData[k] = Interpolate(image, pixels, centre.centreX + r * dx, centre.centreY + r * dy, samples[k]);
    if (hasData[k]) ++withData;
  }
  if (withData < count / 4) return false;
  std::size_t firstData = 0;
  while (!hasData[firstData]) ++firstData;
  for (std::size_t k = 0; k < firstData; ++k) samples[k] = samples[firstData];
  for (std::size_t k = firstData + 1; k < count; ++k) {
    if (!hasData[k]) samples[k] = samples[k - 1];
  }
  const std::size_t half = kernel.size() / 2;
  if (count < 2 * half + 3) return false;
  // The smoothed profile at k (k in [half, count - half)): its products summed in the
  // kernel's order, as every sample of it is.
  std::vector<double> smoothed(count, 0.0);
  std::vector<char> isSmoothed(count, 0);
  const auto smoothAt = [&](std::size_t k) {
    if (!isSmoothed[k]) {
      double sum = 0.0;
      for (std::size_t m = 0; m < kernel.size(); ++m) sum += kernel[m] * samples[k + m - half];
      smoothed[k] = sum;
      isSmoothed[k] = 1;
    }
    return smoothed[k];
  };
  // The derivative by central differences of the smoothed profile, per sample.
  const auto slopeAt = [&](std::size_t k) { return 0.5 * (smoothAt(k + 1) - smoothAt(k - 1)); };
  // The steepest fall: the first sample where the slope is least, when it is below 0.
  // The slope at k is half the kernel's mean of the raw central differences over the
  // kernel round k, so never below half their least there; a sample whose bound lies
  // above a slope already known cannot be the steepest, and its slope is not taken. The
  // margin (a billionth of the profile's largest value) outweighs every rounding.
  const std::size_t first = half + 1, end = count - half - 1;  // the slopes: [first, end)
  std::vector<double> bound(count, 0.0);
  {
    // Raw central differences, then their least over each window of the kernel's width
    // (van Herk: the least from each block's start and to each block's end).
    const std::size_t width = kernel.size();
    std::vector<double> fall(count, 0.0), fromStart(count, 0.0), toEnd(count, 0.0);
    for (std::size_t j = 1; j + 1 < count; ++j) fall[j] = samples[j + 1] - samples[j - 1];
    // Blocks of `width` from 1: [1, width], [width + 1, 2 width], ..., the last cut at
    // count - 2.
    for (std::size_t j = 1, in = 0; j + 1 < count; ++j, in = in + 1 == width ? 0 : in + 1) {
      fromStart[j] = in == 0 ? fall[j] : std::min(fromStart[j - 1], fall[j]);
    }
    for (std::size_t j = count - 2, in = (count - 3) % width; j >= 1; --j, in = in == 0 ? width - 1 : in - 1) {
      toEnd[j] = in == width - 1 || j + 2 == count ? fall[j] : std::min(toEnd[j + 1], fall[j]);
    }
    for (std::size_t k = first; k < end; ++k) bound[k] = 0.5 * std::min(toEnd[k - half], fromStart[k + half]);
  }
  double largest = 0.0;
  for (double v : samples) largest = std::max(largest, std::abs(v));
  const double margin = 1e-9 * largest;
  std::size_t likeliest = first;
  for (std::size_t k = first; k < end; ++k) {
    if (bound[k] < bound[likeliest]) likeliest = k;
  }
  const double known = slopeAt(likeliest);
  std::size_t steepest = 0;
  double steepestSlope = 0.0;
  for (std::size_t k = first; k < end; ++k) {
    if (bound[k] - margin > known) continue;
    const double slope = slopeAt(k);
    if (slope < steepestSlope) {
      steepestSlope = slope;
      steepest = k;
    }
  }
  if (steepest <= half + 1 || steepest + half + 2 >= count) return false;
  // A pixel of data on either side of the edge.
  constexpr std::size_t kDataAround = static_cast<std::size_t>(1.0 / kProfileStep);
  if (steepest < kDataAround || steepest + kDataAround >= count) return false;
  for (std::size_t k = steepest - kDataAround; k <= steepest + kDataAround; ++k) {
    if (!hasData[k]) return false;
  }
  // The fall across the edge, over three smoothing widths either side.
  const std::size_t reach = std::min({3 * half, steepest - half, count - 1 - half - steepest});
  if (smoothAt(steepest - reach) - smoothAt(steepest + reach) < minFall) return false;
  const double s0 = slopeAt(steepest - 1), s1 = slopeAt(steepest), s2 = slopeAt(steepest + 1);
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
    kernel[m] = processor_math::Exp(-0.5 * u * u);
    sum += kernel[m];
  }
  for (double& k : kernel) k /= sum;
  std::vector<TImagePoint> edges;
  for (int p = 0; p < profiles; ++p) {
    TImagePoint edge;
    const double angle = 360.0 * p / profiles;
    const bool found =
        image.floatSamples
            ? EdgeOnProfile(image, image.floatSamples, centre, angle, inner, outer, minFall, kernel, edge)
            : EdgeOnProfile(image, image.wordSamples, centre, angle, inner, outer, minFall, kernel, edge);
    if (found) edges.push_back(edge);
  }
  return edges;
}

}  // namespace

double TGrayImage::At(std::size_t x, std::size_t y) const {
  const std::size_t k = y * width + x;
  return floatSamples ? static_cast<double>(floatSamples[k]) : static_cast<double>(wordSamples[k]);
}

double LimbArcDegrees(const TCircleFit& fit, std::span<const TImagePoint> points) {
  std::vector<double> angles;
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (i < fit.inliers.size() && !fit.inliers[i]) continue;
    angles.push_back(processor_math::Atan2(points[i].y - fit.circle.centreY, points[i].x - fit.circle.centreX) * 180.0 /
                     static_cast<double>(kPi));
  }
  if (angles.size() < 2) return 0.0;
  std::sort(angles.begin(), angles.end());
  double widestGap = angles.front() + 360.0 - angles.back();
  for (std::size_t i = 1; i < angles.size(); ++i) widestGap = std::max(widestGap, angles[i] - angles[i - 1]);
  return 360.0 - widestGap;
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
  const double diagonal = processor_math::Hypot(static_cast<double>(image.width), static_cast<double>(image.height));
  if (!(r0 > 2.0 && r0 < 2.0 * diagonal)) throw ELimbNotFound("the image has no disc brighter than its background");
  if (r0 < 0.8 * kSmallestDiscRadius) {
    char text[96];
    std::snprintf(text, sizeof text, "the bright disc is about %.0f px in radius, too small to be the Sun", r0);
    throw ELimbNotFound(text);
  }
  std::vector<TImagePoint> edges = EdgesAround(image, detection.roughDisc, 0.7 * r0, 1.3 * r0, minFall, profiles);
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
  detection.arcDegrees = LimbArcDegrees(detection.fit, detection.edges);
  CheckDisc(detection, image.width, image.height);
  return detection;
}

void CheckDisc(const TDiscDetection& detection, std::size_t width, std::size_t height) {
  const TCircle& disc = detection.fit.circle;
  const double w = static_cast<double>(width), h = static_cast<double>(height);
  const double diagonal = processor_math::Hypot(w, h);
  const auto fixed = [](double value, int decimals) {
    return PointFixedText(value, decimals);
  };
  if (!(disc.radius >= kSmallestDiscRadius)) {
    throw ELimbNotFound("the fitted disc is " + fixed(disc.radius, 1) + " px in radius, too small to be the Sun");
  }
  if (!(disc.radius <= diagonal)) {
    throw ELimbNotFound("the fitted disc is " + fixed(disc.radius, 0) +
                        " px in radius, larger than the image's diagonal");
  }
  // How far the centre lies outside the image (0 inside it).
  const double outX = std::max({0.0, -disc.centreX, disc.centreX - (w - 1.0)});
  const double outY = std::max({0.0, -disc.centreY, disc.centreY - (h - 1.0)});
  if (!(processor_math::Hypot(outX, outY) <= disc.radius)) {
    throw ELimbNotFound("the fitted centre lies outside the image by more than a radius");
  }
  if (!(detection.arcDegrees >= kLeastLimbArcDegrees)) {
    throw ELimbNotFound("the limb found covers only " + fixed(detection.arcDegrees, 0) +
                        " degrees of arc, too little to place the disc");
  }
  if (!(detection.fit.rms <= kLargestLimbResidual)) {
    throw ELimbNotFound("the limb points lie " + fixed(detection.fit.rms, 1) +
                        " px from a circle (rms), too far for one limb");
  }
}

}  // namespace heliopos
