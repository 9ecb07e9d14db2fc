#pragma once
// A whole drawing in one run: a table of spots in, a table of heliographic positions out.
//
// Input: a header line naming the columns, then one spot per line.
//   time  the time of the drawing, in any form the observation-time grammar reads
//         ("2026-12-15 10:30", "15.12.2026 10:30 UT"; ObservationTime.h); a date
//         alone is 00:00 UT, with the warning in the row's error field
//   R     radius of the drawn disc
//   Vz    distance of the spot from the disc centre (the unit of R)
//   Q     position angle of the spot, degrees, from north through east
//   P     position angle of the rotation axis, degrees, from north through east (optional)
//   b0    heliographic latitude of the disc centre, degrees      (optional; also "B0")
//   L0    Carrington longitude of the disc centre, degrees       (optional)
//   S     apparent semi-diameter of the Sun, arc minutes         (optional; exact only)
//   name  a label, passed through                                (optional)
//   A     the spot's area as measured, in the square of R's unit   (optional)
// Any other name ("notes", "observer") is a column of the user's own, passed through
// unchanged. Names are matched exactly, case included ("r" is not "R"), after dropping
// spaces around them; the one alias is "B0" for "b0", as the output names it. A name may
// not appear twice. The columns may come in any order. R, Vz and Q are required, and so
// is time unless P, b0 and L0 are all columns (and, for the exact reduction, S as well).
//
// Dialect (TableDialect.h): the header line chooses the separator, a tab, ";" or ",";
// fields may be quoted as spreadsheets quote them (DelimitedReader.h), so that in a
// comma-separated table a decimal comma is written "250,3". A UTF-8 byte order mark
// before the header, as spreadsheets write it, is dropped. Numbers are read by
// TextToNumber with the spaces around them dropped, so "250,3", "250.3" and " 75 " all
// work. Trailing separators after the header's last name, and empty fields after a
// row's last column, are ignored. Blank lines (every field empty or spaces) are skipped
// and produce no output row; messages about a row's shape name its line number in the
// input, blank lines counted.
//
// Per row, a P, b0, L0 or S that is given (a field not empty or blank) overrides the
// ephemeris for that row alone; the ephemeris (SolarOrientationAt(ParseObservationTime(time)))
// is computed only when one of them is missing. The default reduction is exactly the
// window's, HeliographicCoordinates(R, L0, b0, P, Vz, Q); the exact one is
// ExactHeliographicCoordinates with S.
//
// Output, in the input's dialect, each field quoted where the dialect needs it. A
// tab-separated table is the tools' own: its output has LF line ends, no byte order mark,
// and the user's decimal separator (DecimalSeparator()), whatever the input's. A
// semicolon- or comma-separated table is a spreadsheet's, and its output is written as
// the spreadsheet wrote the input, so that it opens there as it is:
//   - the decimal mark is the one the input's numbers use: the first number field (R, Vz,
//     Q, P, b0, L0, S or A) of a row that holds a "." or "," decides, in the row's field
//     order; rows before it are held until it comes (TSpotTableStream), and a table that
//     shows none (whole numbers only) takes the user's;
//   - the lines end as the input's header line does: CRLF, LF or a CR alone;
//   - a byte order mark before the input's header is written before the output's.
// The output is a header line "name time b l CMD P B0 L0 error", followed by the user's own columns in their
// input order, then one row per input row, in order: name and time as given (empty when
// the input has no such column), b, l (reduced to [0, 360)) and CMD = l - L0 (reduced to
// (-180, 180]) as NumberToText writes them, then P, B0 and L0 as used, with three
// decimals (NumberToFixedText), an error field, and the user's own columns as given. On
// success the error field is empty; a failed row has the number fields empty and the
// error field holds the message in plain words with a full stop (WithFullStop).
// A table with an A column gains an "area" field after CMD: the spot's area corrected
// for foreshortening, in millionths of the hemisphere, a whole number (SpotArea.h), and
// beside it "area_msd", the same area as seen in millionths of the disc, both empty
// where A is; beyond r/R = 0.98 the row keeps its area and numbers and its error
// field holds a warning that the correction is unreliable there.

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "computation/Errors.h"
#include "observing/tables/DelimitedReader.h"
#include "observing/reduction/SpotReduction.h"
#include "observing/sun/SolarEphemeris.h"

namespace heliopos {

// A table that cannot be read at all: no header line, a missing or repeated column, a
// header line too long to keep. The whole run stops; rows are never reduced.
class ESpotTableError : public Exception {
public:
  explicit ESpotTableError(const std::string& message) : Exception(message) {}
};

// The column layout of a header, and the reduction of the rows under it. Holds the last
// ephemeris it computed (rows of one drawing share their time).
class TSpotTable {
public:
  // headerFields: the header's field texts as the reader gives them. separator: the
  // table's, for the output. Raises ESpotTableError.
  TSpotTable(std::span<const std::string_view> headerFields, char separator,
             TReduction reduction);

  char Separator() const { return separator_; }

  // How the numbers and lines are written: mark '.' or ',', or 0 for the user's
  // DecimalSeparator() (the default); lineEnd "\n" (the default), "\r\n" or "\r".
  void SetDecimalMark(char mark) { decimalMark_ = mark; }
  void SetLineEnd(std::string_view lineEnd) { lineEnd_.assign(lineEnd); }

  // The decimal mark of the row's first number field that shows one (DecimalMarkOfNumber),
  // in the row's field order; 0 when none does, or when the row's fields do not match the
  // header's columns.
  char DecimalMarkOfRow(std::span<const std::string_view> fields) const;

  // Appends the output header line, with its line end.
  void AppendHeader(std::string& out) const;

  // Reduces one row (its field texts) and appends one output row with its line end.
  // lineNumber is the row's line in the input, for the messages about its shape.
  // Returns false when the row is an error row.
  bool AppendRow(std::span<const std::string_view> fields, std::size_t lineNumber,
                 std::string& out);

  // The numbers of the last row AppendRow reduced (returned true for), as computed: the
  // texts it wrote are rounded, and a day's groups average the spots' own values.
  struct TReducedSpot {
    double b = 0, l = 0, CMD = 0;  // degrees; l in [0, 360), CMD in (-180, 180]
    bool hasArea = false;
    double area = 0, areaMsd = 0;  // MSH and MSD, when the row has an area
  };
  const TReducedSpot& LastReduced() const { return lastReduced_; }

  // Appends the error row for a row that cannot be split into fields (too long, or a
  // quote never closed): every field empty but the error. Returns false.
  bool AppendUnreadableRow(std::string_view message, std::string& out) const;

private:
  enum TColumn { kTime, kR, kVz, kQ, kP, kB0, kL0, kS, kName, kA, kColumnCount };
  bool HasAreas() const { return fieldOf_[kA] != kAbsent; }

  const TSolarOrientation& OrientationAt(std::string_view timeText);
  void AppendErrorRow(std::span<const std::string_view> fields, std::string_view name,
                      std::string_view time, std::string_view message,
                      std::string& out) const;
  void AppendOwnColumns(std::span<const std::string_view> fields, std::string& out) const;
  std::size_t MatchedFieldCount(std::span<const std::string_view> fields) const;
  std::string Marked(std::string numberText) const;

  TReduction reduction_;
  char separator_;
  char decimalMark_ = 0;
  std::string lineEnd_ = "\n";
  std::size_t fieldCount_ = 0;
  // Field index of each column in the input, or kAbsent.
  static constexpr std::size_t kAbsent = static_cast<std::size_t>(-1);
  std::size_t fieldOf_[kColumnCount];
  // The user's own columns: their names as given, and their field indices.
  std::vector<std::string> ownNames_;
  std::vector<std::size_t> ownFields_;
  // The last time text whose ephemeris was computed, and that ephemeris.
  std::string cachedTime_;
  bool haveCachedOrientation_ = false;
  TSolarOrientation cachedOrientation_{};
  std::string cachedTimeWarning_;  // the date-only warning of that time, or empty
  TReducedSpot lastReduced_;
};

// A table reduced as its bytes arrive: each row is written as soon as its line is
// complete, in memory that does not grow with the table's length.
class TSpotTableStream {
public:
  // maxRecordBytes: the longest line (record) kept; a longer one is an error row.
  explicit TSpotTableStream(TReduction reduction, std::size_t maxRecordBytes = kMaxRecordBytes);
  ~TSpotTableStream();

  // Rows of a spreadsheet's table are held until a row shows the decimal mark
  // (SpotTable.h's Output); answered at once instead, a row before that takes the user's
  // mark. For a person typing at a terminal, who waits for each answer.
  void AnswerEachRowAtOnce() { holdRows_ = false; }

  // Reads the bytes, appending the output header once the header line is complete and
  // one output row for every row the bytes complete. Raises ESpotTableError for a bad
  // header (nothing has been appended then).
  void Feed(std::string_view bytes, std::string& out);

  // The end of the table: appends the row of a last line without a line end. Raises
  // ESpotTableError when the table had no header line.
  void Finish(std::string& out);

  std::size_t Rows() const { return rows_; }              // output rows, header not counted
  std::size_t FailedRows() const { return failedRows_; }
  // Bytes held for the line being read: at most maxRecordBytes + 1 (a CR whose line
  // feed has not come yet) between calls, whatever the input.
  std::size_t BufferedBytes() const;
  // The field texts of the rows held for their decimal mark: at most maxRecordBytes, in
  // fewer than kMaxHeldRows rows, between calls.
  std::size_t HeldBytes() const { return heldBytes_; }

private:
  class TRowSink;
  // How lines end: undecided until the first line end (or the end of the input, or more
  // than a line's worth of bytes) is seen. A table whose lines end in a carriage return
  // alone (as old Mac programs save text) is read as if each ended in a line feed.
  enum class TLineEnds { Undecided, LineFeed, CarriageReturn };
  // A row read before the decimal mark is known, kept to be written once it is.
  struct THeldRow {
    std::vector<std::string> fields;
    std::size_t line;
    TRecordState state;
  };
  static constexpr std::size_t kMaxHeldRows = 4096;
  void WriteRow(std::span<const std::string_view> fields, std::size_t line,
                TRecordState state, std::string& out);
  void DecideDecimalMark(char mark, std::string& out);
  void DecideLineEnds(bool atEnd);
  void FeedLines(std::string_view bytes, std::string& out);
  void FeedLineFeedLines(std::string_view bytes, std::string& out);
  void StartReader(std::string_view headerLine, std::string& out);
  void Take(const TRecord& record, std::string& out);

  TReduction reduction_;
  std::size_t maxRecordBytes_;
  TLineEnds lineEnds_ = TLineEnds::Undecided;
  std::string undecided_;  // the bytes read while the line ends are undecided
  bool atStart_ = true;  // no byte seen yet: a byte order mark may come
  bool byteOrderMark_ = false;  // the input started with one
  bool headerEndsInCrLf_ = false;
  bool holdRows_ = true;
  bool markUndecided_ = false;  // a spreadsheet's table whose rows have shown no mark yet
  std::vector<THeldRow> heldRows_;
  std::size_t heldBytes_ = 0;
  std::string firstLines_;     // the bytes from the header line on, until its end is seen
  std::size_t skippedLines_ = 0;  // empty lines before the header
  std::size_t droppedEmptyBytes_ = 0;  // the dropped start of a long line, empty so far
  std::unique_ptr<TDelimitedReader> reader_;
  std::unique_ptr<TSpotTable> table_;
  std::size_t rows_ = 0;
  std::size_t failedRows_ = 0;
};

struct TSpotTableResult {
  std::string text;          // the output table, header first
  std::size_t rows = 0;      // output rows, header not counted
  std::size_t failedRows = 0;
};

// The whole table at once, as TSpotTableStream reads it. Raises ESpotTableError for a
// table with no header line or a bad header; every other problem is an error row.
TSpotTableResult ReduceSpotTable(std::string_view table, TReduction reduction);

}  // namespace heliopos
