#include "observing/series/SynopticChart.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "observing/Angles.h"
#include "observing/noaa/DifferentialRotation.h"
#include "observing/series/CarringtonRotation.h"
#include "observing/SvgPieces.h"
#include "observing/tables/PointText.h"

namespace heliopos {

namespace {

// The chart's longitude of the central meridian at a moment of the rotation: 360 at
// its start, 0 at its end, without the wrap of L0 at the ends.
double ChartLongitude(long rotation, double julianDay) {
  const double f = FractionalCarringtonRotation(julianDay) - static_cast<double>(rotation);
  return std::clamp(360.0 * (1.0 - f), 0.0, 360.0);
}

}  // namespace

long MostObservedRotation(const std::vector<TObservation>& observations) {
  std::map<long, std::size_t> counts;
  for (const TObservation& observation : observations) {
    ++counts[CarringtonRotationAt(observation.julianDay)];
  }
  long best = 0;
  std::size_t bestCount = 0;
  for (const auto& [rotation, count] : counts) {
    if (count > bestCount) {
      best = rotation;
      bestCount = count;
    }
  }
  return best;
}

TSynopticChart SynopticChartOf(long rotation, const TTracking& tracking,
                               const std::vector<TObservation>& observations) {
  TSynopticChart chart;
  chart.rotation = rotation;
  chart.startJulianDay = CarringtonRotationStart(rotation);
  chart.endJulianDay = CarringtonRotationStart(rotation + 1);

  // Days with an observation, as UTC day numbers (JD + 0.5, whole).
  std::set<long> observedDays;
  for (const TObservation& observation : observations) {
    if (observation.julianDay >= chart.startJulianDay &&
        observation.julianDay < chart.endJulianDay) {
      ++chart.observations;
    }
    observedDays.insert(static_cast<long>(std::floor(observation.julianDay + 0.5)));
  }
  const long firstDay = static_cast<long>(std::floor(chart.startJulianDay + 0.5));
  const long lastDay = static_cast<long>(std::floor(chart.endJulianDay + 0.5));
  for (long day = firstDay; day <= lastDay; ++day) {
    if (observedDays.count(day) != 0) continue;
    const double from = std::max(static_cast<double>(day) - 0.5, chart.startJulianDay);
    const double to = std::min(static_cast<double>(day) + 0.5, chart.endJulianDay);
    if (to <= from) continue;
    const double a = ChartLongitude(rotation, from), b = ChartLongitude(rotation, to);
    // Neighbouring days join into one band.
    if (!chart.unobserved.empty() && std::fabs(chart.unobserved.back().second - a) < 1e-6) {
      chart.unobserved.back().second = b;
    } else {
      chart.unobserved.push_back({a, b});
    }
  }

  struct TOrdered {
    double time;
    TSynopticMark mark;
  };
  std::vector<TOrdered> ordered;
  for (const TTrack& track : tracking.tracks) {
    for (const TPassage& passage : track.passages) {
      const double cmp = passage.centralMeridianJulianDay;
      if (cmp < chart.startJulianDay || cmp >= chart.endJulianDay) continue;
      const TTrackPlace* nearest = &passage.places.front();
      TSynopticMark mark;
      mark.track = track.name;
      mark.passage = passage.number;
      for (const TTrackPlace& place : passage.places) {
        if (std::fabs(place.julianDay - cmp) < std::fabs(nearest->julianDay - cmp)) {
          nearest = &place;
        }
        mark.path.push_back({place.l, place.b});
        const TGroupSummary& group = observations[place.observation].groups[place.group];
        if (mark.noaa.empty()) mark.noaa = group.noaa;
      }
      mark.b = nearest->b;
      mark.l = RotatedCarringtonLongitude(nearest->l, nearest->b, cmp - nearest->julianDay);
      mark.area = observations[nearest->observation].groups[nearest->group].area;
      ordered.push_back({cmp, std::move(mark)});
    }
  }
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const TOrdered& a, const TOrdered& b) { return a.time < b.time; });
  for (TOrdered& one : ordered) chart.marks.push_back(std::move(one.mark));
  return chart;
}

std::string SynopticChartSvg(const TSynopticChart& chart) {
  using namespace svg;
  constexpr double kWidth = 900, kHeight = 400, kLeft = 50, kRight = 20, kTop = 40,
                   kBottom = 40;
  const double plotWidth = kWidth - kLeft - kRight, plotHeight = kHeight - kTop - kBottom;
  auto x = [&](double l) { return kLeft + plotWidth * (360.0 - l) / 360.0; };
  auto y = [&](double b) {
    return kTop + plotHeight * (60.0 - std::clamp(b, -60.0, 60.0)) / 120.0;
  };

  std::string svg = Start(kWidth, kHeight);
  svg += Text(kLeft, 24,
              "Carrington rotation " + std::to_string(chart.rotation) + ": " +
                  std::to_string(chart.observations) + " observations, " +
                  std::to_string(chart.marks.size()) + " groups at the central meridian",
              "start");
  for (const auto& [from, to] : chart.unobserved) {
    svg += Rect(x(from), kTop, x(to) - x(from), plotHeight, "#d8d8d8",
                " class=\"unobserved\"");
  }
  for (double b = -60; b <= 60; b += 20) {
    svg += Line(kLeft, y(b), kLeft + plotWidth, y(b), b == 0 ? "#999999" : "#e4e4e4");
    const long whole = std::lround(std::fabs(b));
    svg += Text(kLeft - 6, y(b) + 4,
                std::to_string(whole) + (b > 0 ? " N" : b < 0 ? " S" : ""), "end");
  }
  for (double l = 360; l >= 0; l -= 30) {
    svg += Line(x(l), kTop, x(l), kTop + plotHeight, "#e4e4e4");
    svg += Text(x(l), kHeight - kBottom + 16, std::to_string(std::lround(l)), "middle");
  }
  svg += Text(kLeft + plotWidth / 2, kHeight - 6, "Carrington longitude (deg)", "middle");

  for (const TSynopticMark& mark : chart.marks) {
    const char* colour = mark.b < 0 ? "#d0702a" : "#1f5fa8";
    // The path, broken where it crosses 0/360 so it does not run across the chart.
    std::string points;
    for (std::size_t i = 0; i < mark.path.size(); ++i) {
      if (i > 0 && std::fabs(mark.path[i].first - mark.path[i - 1].first) > 180.0) {
        svg += "<polyline class=\"path\" fill=\"none\" stroke=\"" + std::string(colour) +
               "\" points=\"" + points + "\"/>\n";
        points.clear();
      }
      if (!points.empty()) points += ' ';
      points += Number(x(mark.path[i].first)) + ',' + Number(y(mark.path[i].second));
    }
    svg += "<polyline class=\"path\" fill=\"none\" stroke=\"" + std::string(colour) +
           "\" points=\"" + points + "\"/>\n";
    // Area to the circle's area: 1000 MSH a circle of 10 px radius, and 2 px at least.
    const double radius = mark.area ? std::max(2.0, 10.0 * std::sqrt(*mark.area / 1000.0)) : 3.0;
    const std::string fill = mark.area ? std::string(colour) : std::string("none");
    svg += "<circle class=\"group\" cx=\"" + Number(x(mark.l)) + "\" cy=\"" + Number(y(mark.b)) +
           "\" r=\"" + Number(radius) + "\" fill=\"" + fill + "\" fill-opacity=\"0.6\" stroke=\"" +
           colour + "\"><title>" + Escaped(mark.track) +
           (mark.passage > 1 ? " passage " + std::to_string(mark.passage) : std::string()) +
           (mark.area ? ", " + PointFixedText(*mark.area, 0) + " MSH" : std::string()) +
           "</title></circle>\n";
    if (!mark.noaa.empty()) {
      svg += Text(x(mark.l) + radius + 2, y(mark.b) - radius, mark.noaa, "start",
                  " class=\"noaa\" font-size=\"10\"");
    }
  }
  svg += Rect(kLeft, kTop, plotWidth, plotHeight, "none", " stroke=\"black\"");
  svg += "</svg>\n";
  return svg;
}

}  // namespace heliopos
