#include "observing/reports/ReportPictures.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "observing/SvgPieces.h"
#include "observing/sun/InstantText.h"

namespace heliopos {

namespace {

using svg::Attribute;
using svg::Line;
using svg::Number;
using svg::Text;

// A round step for a scale from 0 to top: 1, 2 or 5 times a power of ten, about five
// steps to the top; 2 at the least (R is a whole number, and a month without spots
// still gets a scale to 10).
double ScaleStep(double top) {
  const double rough = std::max(top, 10.0) / 5.0;
  const double power = std::pow(10.0, std::floor(std::log10(rough)));
  for (double factor : {1.0, 2.0, 5.0}) {
    if (factor * power >= rough) return factor * power;
  }
  return 10.0 * power;
}

constexpr const char* kNorthColour = "#1f5fa8";
constexpr const char* kSouthColour = "#d0702a";

// The fractional year of a Julian Day: the year and the day's share of it.
double FractionalYear(double julianDay) {
  const std::string date = DateTextFromJulianDay(julianDay);
  int year = 0;
  std::from_chars(date.data(), date.data() + 4, year);
  const double start = JulianDayFromDate(year, 1, 1);
  const double end = JulianDayFromDate(year + 1, 1, 1);
  return year + (julianDay - start) / (end - start);
}

}  // namespace

std::string DailyNumberBarsSvg(const TMonthReport& report) {
  constexpr double kWidth = 760, kHeight = 360, kLeft = 50, kRight = 20, kTop = 40,
                   kBottom = 40;
  const double plotWidth = kWidth - kLeft - kRight, plotHeight = kHeight - kTop - kBottom;
  long top = 0;
  for (const TReportDay& day : report.days) top = std::max(top, day.count.R);
  const double step = ScaleStep(static_cast<double>(top));
  const double scaleTop = std::max(step, std::ceil(static_cast<double>(top) / step) * step);
  auto y = [&](double value) { return kTop + plotHeight * (1.0 - value / scaleTop); };
  const double slot = plotWidth / 31.0;

  std::string svg = svg::Start(kWidth, kHeight);
  std::string month = std::to_string(report.month);
  if (month.size() < 2) month.insert(0, 1, '0');
  svg += Text(kLeft, 24, "Daily relative number R, " + std::to_string(report.year) + '-' + month +
                             (report.profile.code.empty() ? "" : ", " + report.profile.code),
              "start");
  svg += "<rect" + Attribute("x", kWidth - 190) + Attribute("y", 14) +
         " width=\"10\" height=\"10\" fill=\"" + kNorthColour + "\"/>\n";
  svg += Text(kWidth - 176, 24, "north", "start");
  svg += "<rect" + Attribute("x", kWidth - 120) + Attribute("y", 14) +
         " width=\"10\" height=\"10\" fill=\"" + kSouthColour + "\"/>\n";
  svg += Text(kWidth - 106, 24, "south", "start");
  for (double value = 0; value <= scaleTop + step / 2; value += step) {
    svg += Line(kLeft, y(value), kLeft + plotWidth, y(value), "#dddddd");
    svg += Text(kLeft - 6, y(value) + 4, Number(value).substr(0, Number(value).size() - 2),
                "end");
  }
  for (int day = 1; day <= 31; ++day) {
    if (day == 1 || day % 5 == 0) {
      svg += Text(kLeft + (day - 0.5) * slot, kHeight - kBottom + 16, std::to_string(day),
                  "middle");
    }
  }
  for (const TReportDay& day : report.days) {
    const double x = kLeft + (day.day - 1) * slot + slot * 0.15;
    const double width = slot * 0.7;
    const double north = static_cast<double>(day.count.RN);
    // Added as doubles: the two counts' sum is drawn, never needed as a whole number.
    const double total = north + static_cast<double>(day.count.RS);
    svg += "<rect" + Attribute("x", x) + Attribute("y", y(north)) + Attribute("width", width) +
           Attribute("height", y(0) - y(north)) + " fill=\"" + kNorthColour + "\"/>\n";
    svg += "<rect" + Attribute("x", x) + Attribute("y", y(total)) + Attribute("width", width) +
           Attribute("height", y(north) - y(total)) + " fill=\"" + kSouthColour + "\"/>\n";
  }
  svg += Line(kLeft, y(0), kLeft + plotWidth, y(0), "black");
  svg += Text(kLeft + plotWidth / 2, kHeight - 6, "day of the month (UT)", "middle");
  svg += "</svg>\n";
  return svg;
}

std::string ButterflySvg(const std::vector<TObservation>& observations) {
  constexpr double kWidth = 760, kHeight = 400, kLeft = 50, kRight = 20, kTop = 40,
                   kBottom = 40;
  const double plotWidth = kWidth - kLeft - kRight, plotHeight = kHeight - kTop - kBottom;
  double first = 0, last = 0;
  bool any = false;
  for (const TObservation& observation : observations) {
    const double year = FractionalYear(observation.julianDay);
    if (!any) first = last = year;
    first = std::min(first, year);
    last = std::max(last, year);
    any = true;
  }
  // Whole years, or whole months under two years.
  const bool byYear = last - first >= 2.0;
  double start = std::floor(first), end = std::floor(last) + 1.0;
  if (!any) {
    start = 2000;
    end = 2001;
  }
  auto x = [&](double year) { return kLeft + plotWidth * (year - start) / (end - start); };
  auto y = [&](double b) {
    return kTop + plotHeight * (50.0 - std::clamp(b, -50.0, 50.0)) / 100.0;
  };

  std::string svg = svg::Start(kWidth, kHeight);
  svg += Text(kLeft, 24, "Latitudes of the sunspot groups", "start");
  for (double b = -50; b <= 50; b += 10) {
    svg += Line(kLeft, y(b), kLeft + plotWidth, y(b), b == 0 ? "#999999" : "#e4e4e4");
    const long whole = std::lround(std::fabs(b));
    svg += Text(kLeft - 6, y(b) + 4,
                std::to_string(whole) + (b > 0 ? " N" : b < 0 ? " S" : ""), "end");
  }
  if (byYear) {
    const double stride = end - start > 12 ? std::ceil((end - start) / 12.0) : 1.0;
    for (double year = start; year <= end; year += stride) {
      svg += Line(x(year), kTop, x(year), kTop + plotHeight, "#e4e4e4");
      svg += Text(x(year), kHeight - kBottom + 16, std::to_string(std::lround(year)), "middle");
    }
  } else {
    for (double month = 0; start + month / 12.0 <= end + 1e-9; month += 1.0) {
      const double year = start + month / 12.0;
      svg += Line(x(year), kTop, x(year), kTop + plotHeight, "#eeeeee");
      const long monthNumber = std::lround(month) % 12 + 1;
      if (monthNumber == 1) {
        svg += Text(x(year), kHeight - kBottom + 16, std::to_string(std::lround(year)), "middle");
      } else if (end - start <= 1.0 + 1e-9) {
        svg += Text(x(year), kHeight - kBottom + 16, std::to_string(monthNumber), "middle");
      }
    }
  }
  for (const TObservation& observation : observations) {
    const double year = FractionalYear(observation.julianDay);
    for (const TGroupSummary& group : observation.groups) {
      if (!group.placed) continue;  // a count of the whole disc has no latitude
      svg += "<circle" + Attribute("cx", x(year)) + Attribute("cy", y(group.b)) +
             " r=\"1.8\" fill=\"" + (group.b < 0 ? kSouthColour : kNorthColour) + "\"/>\n";
    }
  }
  svg += "<rect" + Attribute("x", kLeft) + Attribute("y", kTop) + Attribute("width", plotWidth) +
         Attribute("height", plotHeight) + " fill=\"none\" stroke=\"black\"/>\n";
  svg += "</svg>\n";
  return svg;
}

}  // namespace heliopos
