// libFuzzer target over the SVG writer and the pictures drawn with it: the month's bars,
// the butterfly diagram, the synoptic chart and the rotation plot, fed numbers and names
// from the input as they are (any double, any bytes), not as a table would have checked
// them. Every input must give either Exception (a number no SVG holds) or a picture that
//   - ends its <svg> element, is UTF-8 throughout and holds no control character but LF;
//   - has in each number attribute (x, y, r, cx, points, ...) only digits, '-', '.', ','
//     and spaces, and in any attribute or text no raw '<' and no '&' that starts no
//     entity;
// and svg::Number must write its value to within 0.05, svg::Escaped a text that is the
// same characters with the five escapes. Anything else aborts the run.

#include <fuzzer/FuzzedDataProvider.h>

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "computation/Errors.h"
#include "observing/SvgPieces.h"
#include "observing/Utf8Character.h"
#include "observing/reports/ReportPictures.h"
#include "observing/series/RotationPlot.h"
#include "observing/series/SynopticChart.h"
#include "observing/sun/InstantText.h"

namespace {

using namespace heliopos;

[[noreturn]] void Fail(const char* what, std::string_view detail) {
  std::fprintf(stderr, "fuzz_svg_writer: %s: [%.*s]\n", what, static_cast<int>(detail.size() > 400 ? 400 : detail.size()),
               detail.data());
  std::abort();
}

// The length of the well-formed UTF-8 character at text[at], 0 for bytes that are none.
std::size_t Utf8Length(std::string_view text, std::size_t at) {
  const heliopos::TUtf8Character character = heliopos::Utf8CharacterAt(text, at);
  return character.code ? character.length : 0;
}

bool StartsEntity(std::string_view text, std::size_t at) {
  for (std::string_view entity : {"&amp;", "&lt;", "&gt;", "&quot;"}) {
    if (text.substr(at, entity.size()) == entity) return true;
  }
  return false;
}

// UTF-8, no control character but LF, no raw '<' inside a tag's attribute values and
// none in text but the tags' own, no bare '&'.
void CheckXmlCharacters(std::string_view svg) {
  for (std::size_t i = 0; i < svg.size();) {
    const std::size_t length = Utf8Length(svg, i);
    if (length == 0) Fail("a byte that is no UTF-8", svg.substr(i));
    const auto byte = static_cast<unsigned char>(svg[i]);
    if ((byte < 0x20 && byte != '\n') || byte == 0x7F) Fail("a control character", svg.substr(i));
    if (byte == '&' && !StartsEntity(svg, i)) Fail("a bare ampersand", svg.substr(i));
    i += length;
  }
  bool inTag = false, inValue = false;
  for (std::size_t i = 0; i < svg.size(); ++i) {
    const char ch = svg[i];
    if (inValue) {
      if (ch == '<') Fail("a '<' inside an attribute", svg.substr(i));
      if (ch == '"') inValue = false;
    } else if (inTag) {
      if (ch == '"') inValue = true;
      else if (ch == '>') inTag = false;
      else if (ch == '<') Fail("a '<' inside a tag", svg.substr(i));
    } else if (ch == '<') {
      inTag = true;
    } else if (ch == '>') {
      Fail("a '>' outside a tag", svg.substr(i));
    }
  }
  if (inTag || inValue) Fail("a tag never closed", svg);
}

void CheckNumberAttributes(std::string_view svg) {
  for (std::string_view name : {" x=\"", " y=\"", " x1=\"", " y1=\"", " x2=\"", " y2=\"", " cx=\"", " cy=\"",
                                " r=\"", " width=\"", " height=\"", " points=\""}) {
    for (std::size_t at = svg.find(name); at != std::string_view::npos; at = svg.find(name, at + 1)) {
      const std::size_t start = at + name.size();
      const std::size_t end = svg.find('"', start);
      const std::string_view value = svg.substr(start, end - start);
      if (value.empty() && name != " points=\"") Fail("an empty number", svg.substr(at, 80));
      if (value.find_first_not_of("0123456789-., %") != std::string_view::npos) {
        Fail("a number attribute that is no number", svg.substr(at, 80));
      }
    }
  }
}

void CheckPicture(const std::string& svg) {
  if (!svg.starts_with("<?xml") || !svg.ends_with("</svg>\n")) Fail("a picture not whole", svg);
  CheckXmlCharacters(svg);
  CheckNumberAttributes(svg);
}

template <typename Draw>
void Picture(Draw draw) {
  std::string svg;
  try {
    svg = draw();
  } catch (const Exception&) {
    return;  // a number no SVG holds: refused, never written
  }
  CheckPicture(svg);
}

double AnyDouble(FuzzedDataProvider& input) {
  double value = 0;
  const std::vector<std::uint8_t> bytes = input.ConsumeBytes<std::uint8_t>(sizeof value);
  if (bytes.size() != sizeof value) return input.ConsumeFloatingPoint<double>();
  std::memcpy(&value, bytes.data(), sizeof value);
  return value;
}

// Half the doubles drawn from any bit pattern (NaN, infinities, 1e300), half from the
// range a picture would see.
double Value(FuzzedDataProvider& input, double low, double high) {
  return input.ConsumeBool() ? AnyDouble(input) : input.ConsumeFloatingPointInRange(low, high);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);

  const double number = AnyDouble(input);
  try {
    const std::string text = svg::Number(number);
    double back = 0;
    const auto read = std::from_chars(text.data(), text.data() + text.size(), back);
    if (read.ec != std::errc() || read.ptr != text.data() + text.size() ||
        text.find_first_not_of("-0123456789.") != std::string::npos ||
        !(std::fabs(back - number) <= 0.05 + 1e-15 * std::fabs(number))) {
      Fail("a number written as another", text);
    }
  } catch (const Exception&) {
    if (std::fabs(number) <= svg::kLargestNumber) Fail("a number SVG holds refused", std::to_string(number));
  }
  const std::string name = input.ConsumeRandomLengthString(40);
  const std::string escaped = svg::Escaped(name);
  CheckXmlCharacters(escaped);
  if (escaped.find_first_of("<>\"") != std::string::npos) Fail("a text escaped by half", escaped);

  // The month's bars and the butterfly diagram of observations 1800-2200.
  TMonthReport report{input.ConsumeIntegralInRange(1800, 2200), input.ConsumeIntegralInRange(1, 12), {}, {}, {}};
  report.profile.code = input.ConsumeRandomLengthString(8);
  std::vector<TObservation> observations;
  for (int i = input.ConsumeIntegralInRange(0, 6); i > 0; --i) {
    TReportDay day{};
    day.day = input.ConsumeIntegralInRange(1, 31);
    day.count.RN = input.ConsumeIntegralInRange<long>(0, long{1} << 52);
    day.count.RS = input.ConsumeIntegralInRange<long>(0, long{1} << 52);
    day.count.R = day.count.RN + day.count.RS;
    report.days.push_back(day);

    TObservation observation{};
    observation.julianDay = input.ConsumeFloatingPointInRange(kFirstJulianDay, kEndJulianDay - 1.0);
    for (int g = input.ConsumeIntegralInRange(0, 3); g > 0; --g) {
      TGroupSummary group;
      group.b = Value(input, -90.0, 90.0);
      group.placed = input.ConsumeBool();
      observation.groups.push_back(group);
    }
    observations.push_back(std::move(observation));
  }
  Picture([&] { return DailyNumberBarsSvg(report); });
  Picture([&] { return ButterflySvg(observations); });

  // A synoptic chart of any marks.
  TSynopticChart chart;
  chart.rotation = input.ConsumeIntegral<long>();
  chart.observations = input.ConsumeIntegral<std::size_t>();
  for (int i = input.ConsumeIntegralInRange(0, 3); i > 0; --i) {
    chart.unobserved.emplace_back(Value(input, 0.0, 360.0), Value(input, 0.0, 360.0));
  }
  for (int i = input.ConsumeIntegralInRange(0, 4); i > 0; --i) {
    TSynopticMark mark;
    mark.track = input.ConsumeRandomLengthString(20);
    mark.passage = input.ConsumeIntegral<int>();
    mark.b = Value(input, -60.0, 60.0);
    mark.l = Value(input, 0.0, 360.0);
    if (input.ConsumeBool()) mark.area = Value(input, 0.0, 1e6);
    mark.noaa = input.ConsumeRandomLengthString(8);
    for (int p = input.ConsumeIntegralInRange(0, 4); p > 0; --p) {
      mark.path.emplace_back(Value(input, 0.0, 360.0), Value(input, -60.0, 60.0));
    }
    chart.marks.push_back(std::move(mark));
  }
  Picture([&] { return SynopticChartSvg(chart); });

  // A rotation plot of any fit.
  TRotationFit fit;
  fit.fitted = input.ConsumeBool();
  fit.terms = input.ConsumeBool() ? 3 : 2;
  fit.A = Value(input, 13.0, 15.0);
  fit.B = Value(input, -4.0, 0.0);
  fit.C = Value(input, -3.0, 0.0);
  fit.sigmaA = Value(input, 0.0, 1.0);
  for (int i = input.ConsumeIntegralInRange(0, 4); i > 0; --i) {
    TSeriesRate rate{};
    rate.name = input.ConsumeRandomLengthString(16);
    rate.b = Value(input, -45.0, 45.0);
    rate.omega = Value(input, 12.0, 16.0);
    rate.sigma = Value(input, 0.0, 1.0);
    fit.used.push_back(rate);
  }
  for (int i = input.ConsumeIntegralInRange(0, 2); i > 0; --i) {
    fit.outliers.push_back({input.ConsumeRandomLengthString(16), input.ConsumeRandomLengthString(30),
                            Value(input, -45.0, 45.0), Value(input, 12.0, 16.0)});
  }
  Picture([&] { return RotationPlotSvg(fit); });
  return 0;
}
