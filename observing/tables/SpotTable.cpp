#include "observing/tables/SpotTable.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "computation/FormatSettings.h"
#include "computation/HeliographicReduction.h"
#include "computation/NumberText.h"
#include "observing/Angles.h"
#include "observing/reduction/SpotArea.h"
#include "observing/reduction/ExactReduction.h"
#include "observing/sun/ObservationTime.h"
#include "observing/tables/FixedText.h"
#include "observing/tables/TableDialect.h"

namespace heliopos {

namespace {

constexpr std::string_view kColumnList = "time, R, Vz, Q, P, b0, L0, S, name";

// Spaces (code 32 only, as TextToNumber skips them) dropped at both ends: a spreadsheet
// cell typed "75 " is 75.
std::string_view TrimSpaces(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

bool IsBlank(std::string_view text) { return TrimSpaces(text).empty(); }

bool AllBlank(std::span<const std::string_view> fields) {
  for (std::string_view field : fields) {
    if (!IsBlank(field)) return false;
  }
  return true;
}

std::string DecimalText(std::size_t n) {
  std::string digits;
  do {
    digits.insert(digits.begin(), static_cast<char>('0' + n % 10));
    n /= 10;
  } while (n != 0);
  return digits;
}

// "1 MiB" for the usual limit, the bytes otherwise.
std::string SizeText(std::size_t bytes) {
  constexpr std::size_t kMiB = std::size_t{1} << 20;
  if (bytes % kMiB == 0) return DecimalText(bytes / kMiB) + " MiB";
  return DecimalText(bytes) + (bytes == 1 ? " byte" : " bytes");
}

// A number field: the spaces around it dropped. A value beyond the double range is
// named by its text, which the window's bare "Floating point overflow" does not do.
double ReadNumber(std::string_view field) {
  const std::string_view text = TrimSpaces(field);
  try {
    return TextToNumber(text);
  } catch (const EOverflow&) {
    throw Exception(QuotedExcerpt(text) +
                    " is too large a number (numbers go up to about 1.8E308)");
  }
}

// What is wrong with a spot whose reduction failed, in the observer's words. The
// failures are judged from the inputs only after the reduction has failed, so that every
// spot the window reduces is reduced here to the same bits.
std::string ImpossibleSpotMessage(const Exception& error, TReduction reduction, double R,
                                  double b0, double P, double Vz, double Q) {
  if (R == 0.0) return "R is 0: the drawn disc has no radius";
  if (std::fabs(Vz) > std::fabs(R)) return "the spot lies outside the disc (Vz > R)";
  if (reduction == TReduction::Exact) return error.Message();
  if (std::fabs(Vz) == std::fabs(R)) return "the spot lies on the limb (Vz = R); --exact handles it";
  if (dynamic_cast<const EOverflow*>(&error) != nullptr) {
    return "a number of the spot is too large for the reduction (P - Q or Vz / R leaves "
           "the range of numbers)";
  }
  // Inside the disc, the window's arcsines fail only where their argument rounds to 1:
  // at a pole of the Sun, or on a meridian 90 degrees from the central one. The exact
  // reduction with a vanishing semi-diameter is the same geometry and tells which.
  try {
    const TExactPosition nearly = ExactHeliographicCoordinates(R, b0, P, Vz, Q, 1e-9);
    if (std::fabs(nearly.b) > 89.0) {
      return "the spot lies at a pole of the Sun (b = 90 or -90), where the window's "
             "reduction fails; --exact handles it";
    }
    return "the spot lies 90 degrees from the central meridian, where the window's "
           "reduction fails; --exact handles it";
  } catch (const Exception&) {
    return "the window's reduction fails for this spot (" + error.Message() + ")";
  }
}

}  // namespace

// ---------------------------------------------------------------------------------------
// The header and the rows

TSpotTable::TSpotTable(std::span<const std::string_view> headerFields, char separator,
                       TReduction reduction)
    : reduction_(reduction), separator_(separator) {
  for (std::size_t& field : fieldOf_) field = kAbsent;

  // Spreadsheets end lines with a separator, or with several for empty columns.
  std::size_t count = headerFields.size();
  while (count > 0 && IsBlank(headerFields[count - 1])) --count;

  std::set<std::string, std::less<>> ownNamesSeen;
  for (std::size_t index = 0; index < count; ++index) {
    const std::string_view raw = headerFields[index];
    const std::string_view name = TrimSpaces(raw);
    TColumn column = kColumnCount;
    if (name == "time") column = kTime;
    else if (name == "R") column = kR;
    else if (name == "Vz") column = kVz;
    else if (name == "Q") column = kQ;
    else if (name == "P") column = kP;
    else if (name == "b0" || name == "B0") column = kB0;
    else if (name == "L0") column = kL0;
    else if (name == "S") column = kS;
    else if (name == "name") column = kName;
    else if (name == "A") column = kA;
    else if (name.empty()) {
      throw ESpotTableError("column " + DecimalText(index + 1) + " of the header has no name");
    }

    if (column == kColumnCount) {
      if (!ownNamesSeen.emplace(name).second) {
        throw ESpotTableError("column " + QuotedExcerpt(name) + " appears twice in the header");
      }
      ownNames_.emplace_back(raw);
      ownFields_.push_back(index);
      continue;
    }
    if (fieldOf_[column] != kAbsent) {
      throw ESpotTableError("column '" + std::string(column == kB0 ? "b0" : name) +
                            "' appears twice in the header");
    }
    fieldOf_[column] = index;
  }
  fieldCount_ = count;

  for (TColumn required : {kR, kVz, kQ}) {
    if (fieldOf_[required] == kAbsent) {
      static constexpr std::string_view kNames[] = {"time", "R", "Vz", "Q"};
      throw ESpotTableError("the header has no '" + std::string(kNames[required]) +
                            "' column");
    }
  }
  const bool orientationColumns =
      fieldOf_[kP] != kAbsent && fieldOf_[kB0] != kAbsent && fieldOf_[kL0] != kAbsent;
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
    if (name == "CMD" && HasAreas()) {
      out += separator_ + std::string("area") + separator_ + std::string("area_msd");
    }
  }
  for (const std::string& name : ownNames_) {
    out += separator_;
    AppendTableField(out, name, separator_);
  }
  out += lineEnd_;
}

std::size_t TSpotTable::MatchedFieldCount(std::span<const std::string_view> fields) const {
  // Empty fields after the last column are what a trailing separator leaves.
  std::size_t count = fields.size();
  while (count > fieldCount_ && IsBlank(fields[count - 1])) --count;
  return count;
}

char TSpotTable::DecimalMarkOfRow(std::span<const std::string_view> fields) const {
  if (MatchedFieldCount(fields) != fieldCount_) return 0;
  for (std::size_t index = 0; index < fieldCount_; ++index) {
    for (TColumn column : {kR, kVz, kQ, kP, kB0, kL0, kS, kA}) {
      if (fieldOf_[column] != index) continue;
      if (const char mark = DecimalMarkOfNumber(fields[index]); mark != 0) return mark;
    }
  }
  return 0;
}

// A number text as NumberToText and NumberToFixedText write it, with the table's decimal
// mark in place of the user's.
std::string TSpotTable::Marked(std::string numberText) const {
  const char user = DecimalSeparator();
  if (decimalMark_ != 0 && decimalMark_ != user) {
    std::replace(numberText.begin(), numberText.end(), user, decimalMark_);
  }
  return numberText;
}

const TSolarOrientation& TSpotTable::OrientationAt(std::string_view timeText) {
  if (!haveCachedOrientation_ || timeText != cachedTime_) {
    // Computed first, stored after: a time that fails leaves the cache as it was.
    std::string warning;
    const TSolarOrientation orientation = SolarOrientationAt(ParseObservationTime(timeText, &warning));
    cachedOrientation_ = orientation;
    cachedTimeWarning_ = warning;
    cachedTime_.assign(timeText);
    haveCachedOrientation_ = true;
  }
  return cachedOrientation_;
}

void TSpotTable::AppendOwnColumns(std::span<const std::string_view> fields,
                                  std::string& out) const {
  for (std::size_t index : ownFields_) {
    out += separator_;
    if (index < fields.size()) AppendTableField(out, fields[index], separator_);
  }
}

void TSpotTable::AppendErrorRow(std::span<const std::string_view> fields, std::string_view name,
                                std::string_view time, std::string_view message,
                                std::string& out) const {
  AppendTableField(out, name, separator_);
  out += separator_;
  AppendTableField(out, time, separator_);
  for (int i = 0; i < 6; ++i) out += separator_;  // b l CMD P B0 L0, all empty
  if (HasAreas()) out += std::string(2, separator_);  // area, area_msd
  out += separator_;
  AppendTableField(out, WithFullStop(message), separator_);
  AppendOwnColumns(fields, out);
  out += lineEnd_;
}

bool TSpotTable::AppendUnreadableRow(std::string_view message, std::string& out) const {
  AppendErrorRow({}, {}, {}, message, out);
  return false;
}

bool TSpotTable::AppendRow(std::span<const std::string_view> fields, std::size_t lineNumber,
                           std::string& out) {
  const std::size_t count = MatchedFieldCount(fields);
  if (count != fieldCount_) {
    // The fields cannot be matched to the columns, so not even the name is trusted.
    std::string message = "line " + DecimalText(lineNumber) + " has " +
                          DecimalText(fields.size()) +
                          (fields.size() == 1 ? " field" : " fields") + ", the header has " +
                          DecimalText(fieldCount_);
    // The likeliest cause of extra fields in a comma-separated table.
    if (separator_ == ',' && count > fieldCount_) {
      message += " (a decimal comma must be quoted there: \"250,3\")";
    }
    return AppendUnreadableRow(message, out);
  }

  auto field = [&](TColumn column) -> std::string_view {
    return fieldOf_[column] == kAbsent ? std::string_view() : fields[fieldOf_[column]];
  };
  auto given = [&](TColumn column) { return !IsBlank(field(column)); };
  const std::string_view name = field(kName);
  const std::string_view time = field(kTime);
  std::string timeWarning;

  double R = 0.0, L0 = 0.0, b0 = 0.0, P = 0.0, Vz = 0.0, Q = 0.0, S = 0.0;
  const bool exact = reduction_ == TReduction::Exact;
  try {
    // In the order the window reads its fields: R, L0, b0, P, Vz, Q; then S.
    R = ReadNumber(field(kR));
    const bool haveL0 = given(kL0), haveB0 = given(kB0), haveP = given(kP);
    const bool haveS = exact && given(kS);
    if (haveL0) L0 = ReadNumber(field(kL0));
    if (haveB0) b0 = ReadNumber(field(kB0));
    if (haveP) P = ReadNumber(field(kP));
    Vz = ReadNumber(field(kVz));
    Q = ReadNumber(field(kQ));
    if (haveS) S = ReadNumber(field(kS));

    if (!haveL0 || !haveB0 || !haveP || (exact && !haveS)) {
      const std::string_view timeText = TrimSpaces(time);
      if (timeText.empty()) {
        AppendErrorRow(fields, name, time,
                       exact ? "no time for the Sun's orientation: give a time, or P, b0, "
                               "L0 and S"
                             : "no time for the Sun's orientation: give a time, or P, b0 "
                               "and L0",
                       out);
        return false;
      }
      const TSolarOrientation& orientation = OrientationAt(timeText);
      timeWarning = cachedTimeWarning_;
      if (!haveL0) L0 = orientation.L0;
      if (!haveB0) b0 = orientation.B0;
      if (!haveP) P = orientation.P;
      if (exact && !haveS) S = orientation.semiDiameterArcmin;
    }
  } catch (const Exception& error) {
    AppendErrorRow(fields, name, time, error.Message(), out);
    return false;
  }

  TSpotPosition position{};
  try {
    position = exact ? ReduceDrawnSpotExact(R, L0, b0, P, Vz, Q, S)
                     : ReduceDrawnSpot(R, L0, b0, P, Vz, Q);
  } catch (const Exception& error) {
    AppendErrorRow(fields, name, time,
                   ImpossibleSpotMessage(error, reduction_, R, b0, P, Vz, Q), out);
    return false;
  }

  // Every text is formed before anything is appended, so a failure here cannot leave
  // half a row behind.
  const std::string textB = Marked(NumberToText(position.b));
  std::string textL = Marked(NumberToText(position.l));
  // 359.996 is written "360.00", which the range [0, 360) calls 0.00.
  WrapRoundedRangeEnd(textL, "360", "0");
  std::string textCmd = Marked(NumberToText(position.CMD));
  WrapRoundedRangeEnd(textCmd, "-180", "180");
  const std::string textP = Marked(NumberToFixedText(P, 3));
  const std::string textB0 = Marked(NumberToFixedText(b0, 3));
  const std::string textL0 = Marked(LongitudeToFixedText(L0, 3));

  // The area, when the table has areas: a failure of its own (a bad number) is the row's
  // error, and a near-limb area is given with a warning in the error field.
  std::string textArea, textAreaMsd, warning = timeWarning.empty() ? std::string() : WithFullStop(timeWarning);
  TReducedSpot reduced{position.b, position.l, position.CMD, false, 0, 0};
  if (HasAreas() && given(kA)) {
    try {
      const TSpotArea area = CorrectedSpotArea(ReadNumber(field(kA)), R, Vz);
      reduced.hasArea = true;
      reduced.area = area.msh;
      reduced.areaMsd = area.msd;
      textArea = NumberToFixedText(area.msh, 0);
      textAreaMsd = NumberToFixedText(area.msd, 0);
      if (area.nearLimb) warning += (warning.empty() ? "" : " ") + WithFullStop(kNearLimbWarning);
    } catch (const Exception& error) {
      AppendErrorRow(fields, name, time, "A: " + error.Message(), out);
      return false;
    }
  }

  for (std::string_view text : {name, time, std::string_view(textB), std::string_view(textL),
                                std::string_view(textCmd)}) {
    AppendTableField(out, text, separator_);
    out += separator_;
  }
  if (HasAreas()) {
    out += textArea;
    out += separator_;
    out += textAreaMsd;
    out += separator_;
  }
  for (std::string_view text : {std::string_view(textP), std::string_view(textB0),
                                std::string_view(textL0)}) {
    AppendTableField(out, text, separator_);
    out += separator_;
  }
  // The error field stays empty, but for a warning.
  AppendTableField(out, warning, separator_);
  AppendOwnColumns(fields, out);
  out += lineEnd_;
  lastReduced_ = reduced;
  return true;
}

// ---------------------------------------------------------------------------------------
// The stream

class TSpotTableStream::TRowSink final : public TRecordSink {
public:
  TRowSink(TSpotTableStream& stream, std::string& out) : stream_(stream), out_(out) {}
  void OnRecord(const TRecord& record) override { stream_.Take(record, out_); }

private:
  TSpotTableStream& stream_;
  std::string& out_;
};

TSpotTableStream::TSpotTableStream(TReduction reduction, std::size_t maxRecordBytes)
    : reduction_(reduction), maxRecordBytes_(maxRecordBytes) {}

TSpotTableStream::~TSpotTableStream() = default;

std::size_t TSpotTableStream::BufferedBytes() const {
  return undecided_.size() + firstLines_.size() + (reader_ ? reader_->BufferedBytes() : 0);
}

namespace {

// A line before the header that holds nothing but separators and spaces, as a
// spreadsheet writes an empty row.
bool IsEmptyRowText(std::string_view line) {
  return line.find_first_not_of(" \t;,\r") == std::string_view::npos;
}

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

void TSpotTableStream::StartReader(std::string_view headerLine, std::string& out) {
  reader_ = std::make_unique<TDelimitedReader>(SeparatorOfHeader(headerLine), maxRecordBytes_);
  std::string pending;
  pending.swap(firstLines_);
  TRowSink sink(*this, out);
  reader_->Feed(pending, sink);
}

void TSpotTableStream::Feed(std::string_view bytes, std::string& out) {
  if (lineEnds_ != TLineEnds::Undecided) {
    FeedLines(bytes, out);
    return;
  }
  undecided_.append(bytes);
  DecideLineEnds(false);
  if (lineEnds_ == TLineEnds::Undecided) return;
  std::string pending;
  pending.swap(undecided_);
  FeedLines(pending, out);
}

// The first line end decides: a carriage return followed by anything but a line feed
// means the table's lines end in carriage returns. A line feed first, a CRLF, or no line
// end within a line's worth of bytes (the header is then too long anyway) means line
// feeds. Only those first bytes count, so the decision does not depend on how the input
// is cut into pieces.
void TSpotTableStream::DecideLineEnds(bool atEnd) {
  const std::size_t lineWorth = maxRecordBytes_ + 1;  // a longest line and its line end
  const std::size_t end =
      std::string_view(undecided_).substr(0, lineWorth).find_first_of("\r\n");
  if (end == std::string::npos) {
    if (atEnd || undecided_.size() >= lineWorth) lineEnds_ = TLineEnds::LineFeed;
  } else if (undecided_[end] == '\n') {
    lineEnds_ = TLineEnds::LineFeed;
  } else if (end + 1 < undecided_.size()) {
    lineEnds_ = undecided_[end + 1] == '\n' ? TLineEnds::LineFeed : TLineEnds::CarriageReturn;
  } else if (atEnd) {
    lineEnds_ = TLineEnds::LineFeed;  // one line, ended by its carriage return
  }
}

void TSpotTableStream::FeedLines(std::string_view bytes, std::string& out) {
  if (lineEnds_ != TLineEnds::CarriageReturn) {
    FeedLineFeedLines(bytes, out);
    return;
  }
  std::string lines(bytes);
  std::replace(lines.begin(), lines.end(), '\r', '\n');
  FeedLineFeedLines(lines, out);
}

void TSpotTableStream::FeedLineFeedLines(std::string_view bytes, std::string& out) {
  if (reader_) {
    TRowSink sink(*this, out);
    reader_->Feed(bytes, sink);
    return;
  }

  firstLines_.append(bytes);
  if (atStart_) {
    // Spreadsheets on Windows start their text exports with a UTF-8 byte order mark,
    // which would otherwise become part of the first column's name.
    if (firstLines_.size() < kByteOrderMark.size() &&
        kByteOrderMark.starts_with(firstLines_)) {
      return;  // not yet known whether the mark is there
    }
    if (std::string_view(firstLines_).starts_with(kByteOrderMark)) {
      firstLines_.erase(0, kByteOrderMark.size());
      byteOrderMark_ = true;
    }
    atStart_ = false;
  }

  // Empty lines before the header are dropped and counted, so that the reader's line
  // numbers can be made the input's; the header's line chooses the dialect.
  const std::string tooLong = "the header line is longer than " + SizeText(maxRecordBytes_);
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = firstLines_.find('\n', start);
    if (end == std::string::npos) break;
    const std::string_view line = std::string_view(firstLines_).substr(start, end - start);
    if (!IsEmptyRowText(line)) {
      // The start of this line was dropped as empty, and already over the limit.
      if (start == 0 && droppedEmptyBytes_ > 0) throw ESpotTableError(tooLong);
      firstLines_.erase(0, start);
      headerEndsInCrLf_ = end > start && firstLines_[end - start - 1] == '\r';
      StartReader(std::string_view(firstLines_).substr(0, end - start), out);
      return;
    }
    ++skippedLines_;
    droppedEmptyBytes_ = 0;
    start = end + 1;
  }
  firstLines_.erase(0, start);
  // The line without its end yet: over the limit (a CR that may start a CRLF not
  // counted), it is kept no longer. Empty so far, it may still turn out empty, so only
  // its length is remembered; otherwise it is a header too long to keep.
  const bool endsWithCr = !firstLines_.empty() && firstLines_.back() == '\r';
  if (droppedEmptyBytes_ + firstLines_.size() > maxRecordBytes_ + (endsWithCr ? 1 : 0)) {
    if (!IsEmptyRowText(firstLines_)) throw ESpotTableError(tooLong);
    droppedEmptyBytes_ += firstLines_.size();
    firstLines_.clear();
  }
}

void TSpotTableStream::Finish(std::string& out) {
  if (lineEnds_ == TLineEnds::Undecided) {
    DecideLineEnds(true);
    std::string pending;
    pending.swap(undecided_);
    FeedLines(pending, out);
  }
  if (!reader_) {
    if (atStart_ && std::string_view(firstLines_).starts_with(kByteOrderMark)) {
      firstLines_.erase(0, kByteOrderMark.size());
      byteOrderMark_ = true;
    }
    atStart_ = false;
    if (!IsEmptyRowText(firstLines_)) {
      if (droppedEmptyBytes_ > 0) {
        throw ESpotTableError("the header line is longer than " + SizeText(maxRecordBytes_));
      }
      StartReader(firstLines_, out);
    }
  }
  if (reader_) {
    TRowSink sink(*this, out);
    reader_->Finish(sink);
  }
  // A table whose numbers are all whole: its rows take the user's mark.
  if (markUndecided_) DecideDecimalMark(0, out);
  if (!table_) {
    throw ESpotTableError("the table is empty: the first line must name its columns (" +
                          std::string(kColumnList) + ")");
  }
}

void TSpotTableStream::Take(const TRecord& record, std::string& out) {
  const std::size_t line = record.line + skippedLines_;
  if (!table_) {
    if (record.state == TRecordState::TooLong) {
      throw ESpotTableError("the header line is longer than " + SizeText(maxRecordBytes_));
    }
    if (record.state == TRecordState::QuoteNotClosed) {
      throw ESpotTableError("a quoted name in the header is never closed");
    }
    if (AllBlank(record.fields)) return;
    table_ = std::make_unique<TSpotTable>(record.fields, reader_->Separator(), reduction_);
    if (reader_->Separator() != '\t') {
      // A spreadsheet's table: written back in its own dialect (SpotTable.h).
      // The header's own line end: a table edited in two programs may mix them.
      table_->SetLineEnd(lineEnds_ == TLineEnds::CarriageReturn ? "\r"
                         : headerEndsInCrLf_                    ? "\r\n"
                                                                : "\n");
      if (byteOrderMark_) out += kByteOrderMark;
      markUndecided_ = true;
    }
    table_->AppendHeader(out);
    return;
  }
  if (record.state == TRecordState::Complete && AllBlank(record.fields)) return;

  if (markUndecided_) {
    const char mark =
        record.state == TRecordState::Complete ? table_->DecimalMarkOfRow(record.fields) : 0;
    if (mark != 0) {
      DecideDecimalMark(mark, out);
    } else if (holdRows_ && (record.state == TRecordState::Complete || !heldRows_.empty())) {
      // A row unreadable as fields has no numbers to write: it waits only to keep its place.
      THeldRow& held = heldRows_.emplace_back(
          THeldRow{{record.fields.begin(), record.fields.end()}, line, record.state});
      for (const std::string& field : held.fields) heldBytes_ += field.size();
      if (heldRows_.size() >= kMaxHeldRows || heldBytes_ > maxRecordBytes_) {
        DecideDecimalMark(0, out);  // too many to keep: the user's mark, as for none
      }
      return;
    }
  }
  WriteRow(record.fields, line, record.state, out);
}

void TSpotTableStream::DecideDecimalMark(char mark, std::string& out) {
  markUndecided_ = false;
  table_->SetDecimalMark(mark);
  std::vector<THeldRow> held;
  held.swap(heldRows_);
  heldBytes_ = 0;
  std::vector<std::string_view> fields;
  for (const THeldRow& row : held) {
    fields.assign(row.fields.begin(), row.fields.end());
    WriteRow(fields, row.line, row.state, out);
  }
}

void TSpotTableStream::WriteRow(std::span<const std::string_view> fields, std::size_t line,
                                TRecordState state, std::string& out) {
  bool good = false;
  switch (state) {
    case TRecordState::TooLong:
      good = table_->AppendUnreadableRow(
          "line " + DecimalText(line) + " is longer than " + SizeText(maxRecordBytes_), out);
      break;
    case TRecordState::QuoteNotClosed:
      good = table_->AppendUnreadableRow(
          "line " + DecimalText(line) +
              " opens a quoted field that is never closed: the table ends inside it",
          out);
      break;
    case TRecordState::Complete:
      good = table_->AppendRow(fields, line, out);
      break;
  }
  ++rows_;
  if (!good) ++failedRows_;
}

TSpotTableResult ReduceSpotTable(std::string_view table, TReduction reduction) {
  TSpotTableResult result;
  // An output row is longer than its input row by about half; twice the input saves the
  // string's reallocations for any usual table.
  result.text.reserve(2 * table.size() + 64);
  TSpotTableStream stream(reduction);
  stream.Feed(table, result.text);
  stream.Finish(result.text);
  result.rows = stream.Rows();
  result.failedRows = stream.FailedRows();
  return result;
}

}  // namespace heliopos
