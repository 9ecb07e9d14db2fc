#include "observing/photo/SpotFinder.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <numbers>
#include <thread>

#include "observing/ProcessorMath.h"

namespace heliopos {

namespace {

// A run of spot pixels on one row: [begin, end).
struct TRun {
  std::size_t row;
  std::size_t begin;
  std::size_t end;
  std::size_t label;  // union-find parent index into the runs
};

std::size_t Root(std::vector<TRun>& runs, std::size_t i) {
  while (runs[i].label != i) {
    runs[i].label = runs[runs[i].label].label;  // path halving
    i = runs[i].label;
  }
  return i;
}

void Join(std::vector<TRun>& runs, std::size_t a, std::size_t b) {
  a = Root(runs, a);
  b = Root(runs, b);
  if (a != b) runs[std::max(a, b)].label = std::min(a, b);
}

// The runs of a row's pixels of one kind, each joined with the runs of the row above
// that touch it (eight neighbours): [previousBegin, previousEnd) are that row's.
struct TRunRows {
  std::vector<TRun> runs;
  std::size_t previousBegin = 0, previousEnd = 0, rowBegin = 0;
  void StartRow() { rowBegin = runs.size(); }
  void Add(std::size_t y, std::size_t begin, std::size_t end) {
    const std::size_t index = runs.size();
    runs.push_back({y, begin, end, index});
    // Eight neighbours: a run above touching [begin - 1, end + 1).
    for (std::size_t k = previousBegin; k < previousEnd; ++k) {
      if (runs[k].end + 1 > begin && runs[k].begin < end + 1) Join(runs, index, k);
    }
  }
  void EndRow() {
    previousBegin = rowBegin;
    previousEnd = runs.size();
  }
};

// The spots' runs (penumbra and umbra) and the umbrae's, each joined with their eight
// neighbours, in one pass over the mask: an umbra's runs lie inside the spots' runs.
void LabelledRuns(const std::vector<std::uint8_t>& mask, std::size_t width, std::size_t height, TRunRows& spots,
                  TRunRows& umbrae) {
  for (std::size_t y = 0; y < height; ++y) {
    const std::uint8_t* row = mask.data() + y * width;
    spots.StartRow();
    umbrae.StartRow();
    std::size_t x = 0;
    while (x < width) {
      if (row[x] != kPenumbra && row[x] != kUmbra) {
        ++x;
        continue;
      }
      const std::size_t begin = x;
      while (x < width && (row[x] == kPenumbra || row[x] == kUmbra)) ++x;
      spots.Add(y, begin, x);
      for (std::size_t u = begin; u < x;) {
        if (row[u] != kUmbra) {
          ++u;
          continue;
        }
        const std::size_t umbraBegin = u;
        while (u < x && row[u] == kUmbra) ++u;
        umbrae.Add(y, umbraBegin, u);
      }
    }
    spots.EndRow();
    umbrae.EndRow();
  }
}

// The least and the most of the quiet Sun's quadratic over mu in [0, 1]: at the ends, or
// at its vertex when that lies between them.
std::pair<double, double> QuietRange(const TLimbDarkening& quiet) {
  double least = std::min(quiet.At(0.0), quiet.At(1.0));
  double most = std::max(quiet.At(0.0), quiet.At(1.0));
  const double c1 = quiet.coefficients[1], c2 = quiet.coefficients[2];
  if (c2 != 0) {
    const double vertex = -c1 / (2 * c2);
    if (vertex > 0 && vertex < 1) {
      least = std::min(least, quiet.At(vertex));
      most = std::max(most, quiet.At(vertex));
    }
  }
  if (!std::isfinite(least) || !std::isfinite(most)) return {0.0, 0.0};
  return {least, most};
}

// A column from a coordinate, within [0, width]; NaN is column 0.
std::size_t ColumnWithin(double x, std::size_t width) {
  if (!(x > 0)) return 0;
  if (x >= static_cast<double>(width)) return width;
  return static_cast<std::size_t>(x);
}

}  // namespace

TSpotSearch FindSpots(const TPhotoImage& image, const TDiscCircle& disc, const TSpotThresholds& thresholds,
                      bool drawing) {
  TSpotSearch search;
  const std::size_t width = image.width, height = image.height;
  search.mask.assign(width * height, kOffDisc);
  // A disc that is not finite (a header's, or one typed in) covers no pixel of the image.
  if (!image.samples || !(disc.radius > 0) || width == 0 || height == 0) return search;
  if (!std::isfinite(disc.centreX) || !std::isfinite(disc.centreY) || !std::isfinite(disc.radius)) return search;
  if (drawing) {
    // Paper has no limb darkening: the quiet level is the paper's, the median of the disc.
    std::vector<float> values;
    const std::size_t step = std::max<std::size_t>(1, width * height / 200000);
    for (std::size_t k = 0; k < width * height; k += step) {
      const double dx = static_cast<double>(k % width) + 0.5 - disc.centreX;
      const double dy = static_cast<double>(k / width) + 0.5 - disc.centreY;
      if (dx * dx + dy * dy < disc.radius * disc.radius && std::isfinite(image.samples[k])) {
        values.push_back(image.samples[k]);
      }
    }
    double paper = 1.0;
    if (!values.empty()) {
      std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2), values.end());
      paper = values[values.size() / 2];
    }
    search.quietSun.coefficients = {paper, 0.0, 0.0};
  } else {
    search.quietSun = FitLimbDarkening(image, disc);
  }

  // The classes, row by row in two halves at once.
  const double R = disc.radius;
  const double band = std::max(2.0, thresholds.limbBand * R);
  const double inner = R - band;
  const TLimbDarkening& quiet = search.quietSun;
  // A pixel brighter than the darker classes' threshold times the brightest quiet Sun on
  // the disc is quiet Sun whatever its mu: it is told so without its mu. The bound keeps
  // a margin for the roundings of the quadratic and of the quotient, and is used only
  // where the quiet Sun is positive over the whole disc (a fit that is not gives levels
  // of either sign).
  const auto [quietLeast, quietMost] = QuietRange(quiet);
  const double darkest = std::max(thresholds.penumbra, thresholds.umbra);
  const double spread = std::abs(quiet.coefficients[0]) + std::abs(quiet.coefficients[1]) +
                        std::abs(quiet.coefficients[2]);
  const double surelyQuiet = quietLeast > 0 && darkest > 0 && std::isfinite(spread)
                                 ? darkest * (quietMost + 1e-6 * spread) * (1 + 1e-6)
                                 : std::numeric_limits<double>::infinity();
  const auto classify = [&](std::size_t firstRow, std::size_t endRow) {
    for (std::size_t y = firstRow; y < endRow; ++y) {
      const double dy = static_cast<double>(y) + 0.5 - disc.centreY;
      if (std::abs(dy) >= R) continue;
      // As (R - |dy|)(R + |dy|): R^2 - dy^2 of a disc 10^300 px across would be inf - inf.
      const double half = std::sqrt((R - std::abs(dy)) * (R + std::abs(dy)));
      const std::size_t from = ColumnWithin(std::floor(disc.centreX - half), width);
      const std::size_t to = ColumnWithin(std::ceil(disc.centreX + half), width);
      const float* in = image.samples + y * width;
      std::uint8_t* out = search.mask.data() + y * width;
      for (std::size_t x = from; x < to; ++x) {
        const double dx = static_cast<double>(x) + 0.5 - disc.centreX;
        const double d2 = dx * dx + dy * dy;
        if (d2 >= R * R) continue;
        if (static_cast<double>(in[x]) > surelyQuiet && in[x] <= std::numeric_limits<float>::max()) {
          out[x] = kQuietSun;
          continue;
        }
        const double mu = std::sqrt(1.0 - d2 / (R * R));
        const double level = in[x] / quiet.At(mu);
        if (!std::isfinite(level)) continue;  // no data stays off the disc
        out[x] = level < thresholds.umbra ? kUmbra : level < thresholds.penumbra ? kPenumbra : kQuietSun;
      }
    }
  };
  const std::size_t middle = height / 2;
  std::thread second([&] { classify(middle, height); });
  classify(0, middle);
  second.join();

  // Spots: connected penumbra and umbra pixels.
  TRunRows spotRows, umbraRows;
  LabelledRuns(search.mask, width, height, spotRows, umbraRows);
  std::vector<TRun>& runs = spotRows.runs;
  struct TSums {
    std::size_t pixels = 0, umbraPixels = 0;
    double weight = 0, umbraWeight = 0, ux = 0, uy = 0, uz = 0;
    bool atLimb = false;
    int umbrae = 0;
  };
  std::vector<std::size_t> spotOfRoot(runs.size(), static_cast<std::size_t>(-1));
  std::vector<TSums> sums;
  std::vector<std::size_t> spotOfRun(runs.size());
  for (std::size_t i = 0; i < runs.size(); ++i) {
    const std::size_t root = Root(runs, i);
    if (spotOfRoot[root] == static_cast<std::size_t>(-1)) {
      spotOfRoot[root] = sums.size();
      sums.emplace_back();
    }
    const std::size_t spot = spotOfRoot[root];
    spotOfRun[i] = spot;
    TSums& s = sums[spot];
    const TRun& run = runs[i];
    const double dy = static_cast<double>(run.row) + 0.5 - disc.centreY;
    const std::uint8_t* row = search.mask.data() + run.row * width;
    for (std::size_t x = run.begin; x < run.end; ++x) {
      const double dx = static_cast<double>(x) + 0.5 - disc.centreX;
      const double d2 = dx * dx + dy * dy;
      if (d2 > inner * inner) s.atLimb = true;
      const double mu = std::sqrt(std::max(1e-12, 1.0 - d2 / (R * R)));
      const double w = 1.0 / mu;  // the pixel's area on the sphere, in image pixels
      s.weight += w;
      s.ux += w * dx / R;
      s.uy += w * dy / R;
      s.uz += w * mu;
      ++s.pixels;
      if (row[x] == kUmbra) {
        s.umbraWeight += w;
        ++s.umbraPixels;
      }
    }
  }
  // Umbrae: connected umbra pixels of at least the minimum size, each inside one spot.
  std::vector<TRun>& umbraRuns = umbraRows.runs;
  {
    std::vector<std::size_t> sizeOfRoot(umbraRuns.size(), 0);
    for (std::size_t i = 0; i < umbraRuns.size(); ++i) {
      sizeOfRoot[Root(umbraRuns, i)] += umbraRuns[i].end - umbraRuns[i].begin;
    }
    // The spot holding an umbra: the spot run of the same row that covers its first pixel.
    std::size_t cursor = 0;
    for (std::size_t i = 0; i < umbraRuns.size(); ++i) {
      if (Root(umbraRuns, i) != i || sizeOfRoot[i] < thresholds.minimumPixels) continue;
      const TRun& u = umbraRuns[i];
      while (cursor < runs.size() && (runs[cursor].row < u.row || (runs[cursor].row == u.row && runs[cursor].end <= u.begin))) {
        ++cursor;
      }
      if (cursor < runs.size() && runs[cursor].row == u.row && runs[cursor].begin <= u.begin) {
        ++sums[spotOfRun[cursor]].umbrae;
      }
    }
  }
  const double hemisphere = 2.0 * std::numbers::pi * R * R;
  for (const TSums& s : sums) {
    if (s.pixels < thresholds.minimumPixels) continue;
    if (s.atLimb) {
      ++search.droppedAtLimb;
      continue;
    }
    TFoundSpot spot;
    const double norm = std::sqrt(s.ux * s.ux + s.uy * s.uy + s.uz * s.uz);
    spot.x = disc.centreX + R * s.ux / norm;
    spot.y = disc.centreY + R * s.uy / norm;
    spot.areaMsh = 1e6 * s.weight / hemisphere;
    spot.umbraAreaMsh = 1e6 * s.umbraWeight / hemisphere;
    spot.umbrae = s.umbrae;
    spot.pixels = s.pixels;
    spot.umbraPixels = s.umbraPixels;
    search.spots.push_back(spot);
  }
  std::sort(search.spots.begin(), search.spots.end(),
            [](const TFoundSpot& a, const TFoundSpot& b) { return a.areaMsh > b.areaMsh; });
  return search;
}

const TFoundSpot* SpotNear(const TSpotSearch& search, std::size_t width, double x, double y, double reach) {
  (void)width;
  const TFoundSpot* nearest = nullptr;
  double best = 0;
  for (const TFoundSpot& spot : search.spots) {
    // A spot's extent on the image: at least its equivalent radius.
    const double extent = std::sqrt(static_cast<double>(spot.pixels) / std::numbers::pi) + reach;
    const double d = processor_math::Hypot(spot.x - x, spot.y - y);
    if (d <= extent && (!nearest || d < best)) {
      nearest = &spot;
      best = d;
    }
  }
  return nearest;
}

}  // namespace heliopos
