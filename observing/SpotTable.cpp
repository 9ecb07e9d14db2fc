/*
 * Reads a delimited table of drawn sunspots and writes a table of their heliographic positions.
 * ReduceSpotTable cuts the input into lines and takes the first non-empty one as the header. It
 * builds a TSpotTable from that header, which fixes the separator and the field index of each
 * column. Each later non-empty line goes to AppendRow, which parses the numbers and fills any
 * missing P, b0, L0 or S from the ephemeris of the row's time. It then reduces the spot and
 * appends either a result row or an error row. Header problems stop the whole run, while row
 * problems only turn that row into an error row.
 */
#include "observing/SpotTable.h"

#include <cmath>

#include "observing/Angles.h"
#include "observing/ExactReduction.h"
#include "observing/FixedText.h"
#include "computation/FormatSettings.h"
#include "computation/HeliographicReduction.h"
#include "computation/NumberText.h"

namespace heliopos {

namespace {

// The names listed here must match the names the constructor accepts, because the error messages
// quote this list as the complete set.
constexpr std::string_view kColumnList = "time, R, Vz, Q, P, b0, L0, S, name";

// Only one CR is removed, which is enough for CRLF line ends.
std::string_view WithoutTrailingCr(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

// Spaces (code 32 only, as TextToNumber skips them) dropped at both ends.
std::string_view TrimSpaces(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// Digits are prepended from n % 10, so 305 becomes "5", then "05", then "305". The do-while loop
// makes 0 come out as "0" instead of an empty string.
std::string DecimalText(std::size_t n) {
  std::string digits;
  do {
    digits.insert(digits.begin(), static_cast<char>('0' + n % 10));
    n /= 10;
  } while (n != 0);
  return digits;
}

// The fixed text with its integer part replaced when it names the far end of a half-open
// range: a longitude of 359.996 is written "360.00" by NumberToText, which the range
// [0, 360) calls 0.00.
void ReplaceRoundedEnd(std::string& text, std::string_view end, std::string_view start) {
  // The separator comes from DecimalSeparator so that the compared text matches what NumberToText
  // writes. With a comma separator, "360,00" becomes "0,00".
  const char separator = DecimalSeparator();
  std::string endText(end);
  endText += separator;
  endText += "00";
  if (text == endText) {
    text.assign(start);
    text += separator;
    text += "00";
  }
}

}  // namespace

// CMD is taken from the unreduced position.l in long double, so reducing l to [0, 360) cannot
// shift it. For example, l = 365 and L0 = 350 give l = 5 and CMD = 15.
TSpotPosition ReduceDrawnSpot(double R, double L0, double b0, double P, double Vz, double Q) {
  const THeliographicPosition position = HeliographicCoordinates(R, L0, b0, P, Vz, Q);
  return {position.b, LongitudeIn0To360(position.l),
          AngleInMinus180To180(static_cast<long double>(position.l) - L0)};
}

TSpotPosition ReduceDrawnSpotExact(double R, double L0, double b0, double P, double Vz,
                                   double Q, double semiDiameterArcmin) {
  // The exact reduction gives no longitude, so l is built as L0 plus the central meridian distance
  // and then reduced.
  const TExactPosition position =
      ExactHeliographicCoordinates(R, b0, P, Vz, Q, semiDiameterArcmin);
  return {position.b,
          LongitudeIn0To360(static_cast<long double>(L0) + position.centralMeridianDistance),
          position.centralMeridianDistance};
}

TSpotTable::TSpotTable(std::string_view headerLine, TReduction reduction)
    : reduction_(reduction) {
  headerLine = WithoutTrailingCr(headerLine);
  // Any tab in the header selects tab, and the rows are split on the same character. A header
  // holding only ";" or only one name gets ';'.
  separator_ = headerLine.find('\t') != std::string_view::npos ? '\t' : ';';
  // Every column starts as absent, and the loop below sets each column's slot at most once.
  for (std::size_t& field : fieldOf_) field = kAbsent;

  std::size_t start = 0;
  for (;;) {
    const std::size_t end = headerLine.find(separator_, start);
    // The last field runs to the end of the line. A trailing separator therefore yields an empty
    // name, which is rejected below.
    const std::string_view raw = headerLine.substr(start, end == std::string_view::npos
                                                              ? std::string_view::npos
                                                              : end - start);
    const std::string_view name = TrimSpaces(raw);
    TColumn column;
    if (name == "time") column = kTime;
    else if (name == "R") column = kR;
    else if (name == "Vz") column = kVz;
    else if (name == "Q") column = kQ;
    else if (name == "P") column = kP;
    else if (name == "b0" || name == "B0") column = kB0;
    else if (name == "L0") column = kL0;
    else if (name == "S") column = kS;
    else if (name == "name") column = kName;
    else if (name.empty()) {
      // fieldCount_ counts the columns accepted so far, so adding 1 gives the 1-based position of
      // the nameless column.
      throw ESpotTableError("column " + DecimalText(fieldCount_ + 1) +
                            " of the header has no name");
    } else {
      throw ESpotTableError("unknown column '" + std::string(name) +
                            "' in the header (the columns are " + std::string(kColumnList) +
                            ")");
    }
    if (fieldOf_[column] != kAbsent) {
      // A repeat involving the B0 spelling is reported as "b0", so "b0" together with "B0" is
      // caught as one column given twice.
      throw ESpotTableError("column '" + std::string(column == kB0 ? "b0" : name) +
                            "' appears twice in the header");
    }
    fieldOf_[column] = fieldCount_++;
    if (end == std::string_view::npos) break;
    start = end + 1;
  }

  for (TColumn required : {kR, kVz, kQ}) {
    if (fieldOf_[required] == kAbsent) {
      // This table is indexed by TColumn and relies on kTime, kR, kVz and kQ being the first four
      // enumerators.
      static constexpr std::string_view kNames[] = {"time", "R", "Vz", "Q"};
      throw ESpotTableError("the header has no '" + std::string(kNames[required]) +
                            "' column");
    }
  }
  const bool orientationColumns =
      fieldOf_[kP] != kAbsent && fieldOf_[kB0] != kAbsent && fieldOf_[kL0] != kAbsent;
  // Without a time column, the header must offer P, b0 and L0. A row that leaves one of them blank
  // still fails later, as an error row.
  if (fieldOf_[kTime] == kAbsent) {
    if (!orientationColumns) {
      throw ESpotTableError(
          "the header has no 'time' column, and without one P, b0 and L0 must all be "
          "columns");
    }
    if (reduction_ == TReduction::Exact && fieldOf_[kS] == kAbsent) {
      throw ESpotTableError(
          "the header has no 'time' column, and without one the exact reduction needs "
          "an 'S' column for the Sun's semi-diameter");
    }
  }
}

void TSpotTable::AppendHeader(std::string& out) const {
  static constexpr std::string_view kNames[] = {"name", "time", "b",  "l",    "CMD",
                                                "P",    "B0",   "L0", "error"};
  bool first = true;
  for (std::string_view name : kNames) {
    if (!first) out += separator_;
    out += name;
    first = false;
  }
  out += '\n';
}

const TSolarOrientation& TSpotTable::OrientationAt(std::string_view timeText) {
  // The cache is keyed by the exact time text, so the same instant written two different ways is
  // computed twice.
  if (!haveCachedOrientation_ || timeText != cachedTime_) {
    // Computed first, stored after: a time that fails leaves the cache as it was.
    const TSolarOrientation orientation = SolarOrientationAt(ParseInstant(timeText));
    cachedOrientation_ = orientation;
    cachedTime_.assign(timeText);
    haveCachedOrientation_ = true;
  }
  return cachedOrientation_;
}

void TSpotTable::AppendErrorRow(std::string_view name, std::string_view time,
                                std::string_view message, std::string& out) const {
  out += name;
  out += separator_;
  out += time;
  // Together with the next separator this makes eight separators, giving the nine fields of the
  // output header.
  for (int i = 0; i < 6; ++i) out += separator_;  // b l CMD P B0 L0, all empty
  out += separator_;
  out += WithFullStop(message);
  out += '\n';
}

bool TSpotTable::AppendRow(std::string_view line, std::size_t lineNumber, std::string& out) {
  line = WithoutTrailingCr(line);

  // Split, keeping at most as many fields as the header has; count the rest.
  std::string_view fields[kColumnCount];
  // The array is safe to index because fieldCount_ is at most kColumnCount, since each column is
  // accepted once. The check below keeps every write inside it.
  std::size_t count = 0;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = line.find(separator_, start);
    if (count < fieldCount_) {
      fields[count] = line.substr(start, end == std::string_view::npos ? std::string_view::npos
                                                                      : end - start);
    }
    // Fields beyond the header are still counted, so the message can report the real number of
    // fields.
    ++count;
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  // An empty line has one field, so with a header of more than one column it lands here.
  if (count != fieldCount_) {
    // The fields cannot be matched to the columns, so not even the name is trusted.
    AppendErrorRow({}, {},
                   "line " + DecimalText(lineNumber) + " has " + DecimalText(count) +
                       (count == 1 ? " field" : " fields") + ", the header has " +
                       DecimalText(fieldCount_),
                   out);
    return false;
  }

  auto field = [&](TColumn column) -> std::string_view {
    return fieldOf_[column] == kAbsent ? std::string_view() : fields[fieldOf_[column]];
  };
  // A blank field counts as not given, and an absent column reads as empty, so it is not given
  // either.
  auto given = [&](TColumn column) { return !TrimSpaces(field(column)).empty(); };
  const std::string_view name = field(kName);
  const std::string_view time = field(kTime);

  try {
    // In the order the window reads its fields: R, L0, b0, P, Vz, Q; then S.
    const double R = TextToNumber(field(kR));
    const bool haveL0 = given(kL0), haveB0 = given(kB0), haveP = given(kP);
    const bool exact = reduction_ == TReduction::Exact;
    // S is read only for the exact reduction, so in drawing mode an S column is ignored.
    const bool haveS = exact && given(kS);
    double L0 = haveL0 ? TextToNumber(field(kL0)) : 0.0;
    double b0 = haveB0 ? TextToNumber(field(kB0)) : 0.0;
    double P = haveP ? TextToNumber(field(kP)) : 0.0;
    const double Vz = TextToNumber(field(kVz));
    const double Q = TextToNumber(field(kQ));
    double S = haveS ? TextToNumber(field(kS)) : 0.0;

    // The ephemeris is computed only when a needed value is missing. A row that gives every needed
    // value ignores its time.
    if (!haveL0 || !haveB0 || !haveP || (exact && !haveS)) {
      const std::string_view timeText = TrimSpaces(time);
      if (timeText.empty()) {
        AppendErrorRow(name, time,
                       exact ? "no time for the Sun's orientation: give a time, or P, b0, "
                               "L0 and S"
                             : "no time for the Sun's orientation: give a time, or P, b0 "
                               "and L0",
                       out);
        return false;
      }
      // A failure in parsing the time or in computing the ephemeris is caught below and written as
      // an error row.
      const TSolarOrientation& orientation = OrientationAt(timeText);
      if (!haveL0) L0 = orientation.L0;
      if (!haveB0) b0 = orientation.B0;
      if (!haveP) P = orientation.P;
      if (exact && !haveS) S = orientation.semiDiameterArcmin;
    }

    const TSpotPosition position = exact ? ReduceDrawnSpotExact(R, L0, b0, P, Vz, Q, S)
                                         : ReduceDrawnSpot(R, L0, b0, P, Vz, Q);
    // Every text is formed before anything is appended, so a failure here cannot leave
    // half a row behind.
    const std::string textB = NumberToText(position.b);
    std::string textL = NumberToText(position.l);
    // For example, 359.996 is written "360.00" and replaced by "0.00".
    ReplaceRoundedEnd(textL, "360", "0");
    std::string textCmd = NumberToText(position.CMD);
    // For example, -179.996 is written "-180.00" and becomes "180.00", which keeps the range
    // (-180, 180].
    ReplaceRoundedEnd(textCmd, "-180", "180");
    const std::string textP = NumberToFixedText(P, 3);
    const std::string textB0 = NumberToFixedText(b0, 3);
    const std::string textL0 = LongitudeToFixedText(L0, 3);

    // Each of the eight texts is followed by a separator, and the last separator opens the empty
    // error field.
    for (std::string_view text : {name, time, std::string_view(textB), std::string_view(textL),
                                  std::string_view(textCmd), std::string_view(textP),
                                  std::string_view(textB0), std::string_view(textL0)}) {
      out += text;
      out += separator_;
    }
    out += '\n';  // the error field stays empty
    return true;
  } catch (const Exception& error) {
    // The name and time are echoed as given, so the failed row can still be identified.
    AppendErrorRow(name, time, error.Message(), out);
    return false;
  }
}

TSpotTableResult ReduceSpotTable(std::string_view table, TReduction reduction) {
  TSpotTableResult result;
  // An output row is longer than its input row by about half; twice the input saves the
  // string's reallocations for any usual table.
  result.text.reserve(2 * table.size() + 64);
  // Spreadsheets on Windows start their text exports with a UTF-8 byte order mark, which
  // would otherwise become part of the first column's name.
  if (table.starts_with("\xEF\xBB\xBF")) table.remove_prefix(3);

  std::size_t start = 0;
  std::size_t lineNumber = 0;
  // The next line without its '\n'; false at the end. An empty piece after the final
  // newline is not a line.
  auto nextLine = [&](std::string_view& line) {
    // The piece after a final '\n' starts at table.size(), so it yields no line. Without a final
    // newline, start becomes size + 1 and also ends the loop.
    if (start >= table.size()) return false;
    const std::size_t end = table.find('\n', start);
    const std::size_t stop = end == std::string_view::npos ? table.size() : end;
    line = table.substr(start, stop - start);
    start = stop + 1;
    // Every line is counted here, including the header and blank lines, so messages name the
    // line's position in the input.
    ++lineNumber;
    return true;
  };

  std::string_view line;
  bool haveHeader = false;
  while (!haveHeader && nextLine(line)) haveHeader = !WithoutTrailingCr(line).empty();
  if (!haveHeader) {
    throw ESpotTableError("the table is empty: the first line must name its columns (" +
                          std::string(kColumnList) + ")");
  }
  TSpotTable spotTable(line, reduction);
  spotTable.AppendHeader(result.text);
  while (nextLine(line)) {
    // Blank lines are not counted in rows and produce no output.
    if (WithoutTrailingCr(line).empty()) continue;
    ++result.rows;
    if (!spotTable.AppendRow(line, lineNumber, result.text)) ++result.failedRows;
  }
  return result;
}

}  // namespace heliopos
