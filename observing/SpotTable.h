#pragma once
// A whole drawing in one run: a table of spots in, a table of heliographic positions out.
//
// Input: a header line naming the columns, then one spot per line.
//   time  the time of the drawing, as ParseInstant reads it ("2026-12-15 10:30")
//   R     radius of the drawn disc
//   Vz    distance of the spot from the disc centre (the unit of R)
//   Q     position angle of the spot, degrees
//   P     position angle of the rotation axis, degrees           (optional)
//   b0    heliographic latitude of the disc centre, degrees      (optional; also "B0")
//   L0    Carrington longitude of the disc centre, degrees       (optional)
//   S     apparent semi-diameter of the Sun, arc minutes         (optional; exact only)
//   name  a label, passed through                                (optional)
// Names are matched exactly, case included ("r" is not "R"), after dropping spaces
// around them; the one alias is "B0" for "b0", as the output names it. The columns may
// come in any order. R, Vz and Q are required, and so is time unless P, b0 and L0 are
// all columns (and, for the exact reduction, S as well).
//
// Separator: a tab when the header line holds one, otherwise ";". A UTF-8 byte order
// mark before the header, as spreadsheets write it, is dropped. Numbers are read by
// TextToNumber, so "250,3" and "250.3" both work. A trailing CR is dropped from every
// line, and empty lines are skipped (they produce no output row; messages about a row's
// shape name its line number in the input, blank lines counted).
//
// Per row, a P, b0, L0 or S that is given (a field not empty or blank) overrides the
// ephemeris for that row alone; the ephemeris (SolarOrientationAt(ParseInstant(time)))
// is computed only when one of them is missing. The default reduction is exactly the
// window's, HeliographicCoordinates(R, L0, b0, P, Vz, Q); the exact one is
// ExactHeliographicCoordinates with S.
//
// Output: a header line "name time b l CMD P B0 L0 error" with the input's separator,
// then one row per input row, in order: name and time as given (empty when the input has
// no such column), b, l (reduced to [0, 360)) and CMD = l - L0 (reduced to (-180, 180])
// as NumberToText writes them, then P, B0 and L0 as used, with three decimals
// (NumberToFixedText), and an empty error field. A failed row has the number fields
// empty and the error field holds the message with a full stop (WithFullStop).

#include <cstddef>
#include <string>
#include <string_view>

#include "computation/Errors.h"
#include "observing/SolarEphemeris.h"

namespace heliopos {

enum class TReduction {
  Drawing,  // the window's: rho = arcsin(Vz / R), the Sun seen from infinitely far
  Exact,    // rho corrected for the Sun's apparent semi-diameter; longitude by atan2
};

// A table that cannot be read at all: no header line, a missing, unknown or repeated
// column. The whole run stops; rows are never reduced.
class ESpotTableError : public Exception {
public:
  explicit ESpotTableError(const std::string& message) : Exception(message) {}
};

// One spot reduced: the numbers of an output row.
struct TSpotPosition {
  double b;    // heliographic latitude, degrees
  double l;    // Carrington longitude, degrees, [0, 360)
  double CMD;  // central meridian distance l - L0, degrees, (-180, 180]
};

// The window's reduction with the longitude reduced: b exactly as
// HeliographicCoordinates(R, L0, b0, P, Vz, Q) gives it, l its longitude reduced to
// [0, 360), CMD its l - L0 reduced to (-180, 180]. Raises what HeliographicCoordinates
// raises.
TSpotPosition ReduceDrawnSpot(double R, double L0, double b0, double P, double Vz,
                              double Q);

// The exact reduction (ExactReduction.h) with the same reductions of l and CMD.
// Raises EExactReductionError.
TSpotPosition ReduceDrawnSpotExact(double R, double L0, double b0, double P, double Vz,
                                   double Q, double semiDiameterArcmin);

// Reads a table line by line. Holds the column layout of the header and the last
// ephemeris it computed (rows of one drawing share their time).
class TSpotTable {
public:
  // headerLine without its line end (a trailing CR is dropped). Raises ESpotTableError.
  TSpotTable(std::string_view headerLine, TReduction reduction);

  // The separator the header chose: '\t' or ';'.
  char Separator() const { return separator_; }

  // Appends the output header line, with its '\n'.
  void AppendHeader(std::string& out) const;

  // Reduces one input line (without its '\n'; a trailing CR is dropped) and appends
  // one output row with its '\n'. lineNumber is the line's number in the input, for the
  // messages about its shape. Returns false when the row is an error row. An empty
  // line is reduced like any other (to an error row): skipping it is the caller's
  // choice.
  bool AppendRow(std::string_view line, std::size_t lineNumber, std::string& out);

private:
  enum TColumn { kTime, kR, kVz, kQ, kP, kB0, kL0, kS, kName, kColumnCount };

  const TSolarOrientation& OrientationAt(std::string_view timeText);
  void AppendErrorRow(std::string_view name, std::string_view time, std::string_view message,
                      std::string& out) const;

  TReduction reduction_;
  char separator_;
  std::size_t fieldCount_ = 0;
  // Field index of each column in the input, or kAbsent.
  static constexpr std::size_t kAbsent = static_cast<std::size_t>(-1);
  std::size_t fieldOf_[kColumnCount];
  // The last time text whose ephemeris was computed, and that ephemeris.
  std::string cachedTime_;
  bool haveCachedOrientation_ = false;
  TSolarOrientation cachedOrientation_{};
};

struct TSpotTableResult {
  std::string text;          // the output table, header first
  std::size_t rows = 0;      // output rows, header not counted
  std::size_t failedRows = 0;
};

// The whole table at once: splits on '\n', skips empty lines, reads the first non-empty
// line as the header. Raises ESpotTableError for a table with no header line or a bad
// header; every other problem is an error row.
TSpotTableResult ReduceSpotTable(std::string_view table, TReduction reduction);

}  // namespace heliopos
