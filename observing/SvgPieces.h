#pragma once
// The few SVG pieces heliopos' pictures are drawn with (the month's bars, the butterfly
// diagram, the synoptic chart, the rotation plot): numbers with a point whatever the
// locale, and texts escaped for XML.

#include <string>
#include <string_view>

namespace heliopos::svg {

// The largest coordinate a picture writes: SVG's numbers are single-precision floats.
inline constexpr double kLargestNumber = 3.4e38;

// One decimal and a point (std::to_chars: never the locale's comma). Raises Exception for
// a value beyond kLargestNumber or not a number: the picture is refused, never written
// with a number no viewer reads.
std::string Number(double value);

// The text with &, <, > and " escaped, each control character (a tab, a line break, any
// other) a space and each byte that is no UTF-8 U+FFFD: names come from the user's files,
// and an SVG file with a control character or a broken byte is no XML a viewer reads.
std::string Escaped(std::string_view text);

// name="value", the value as Number gives it, with a space before.
std::string Attribute(const char* name, double value);

std::string Start(double width, double height);
std::string Text(double x, double y, std::string_view text, const char* anchor,
                 const char* extra = "");
std::string Line(double x1, double y1, double x2, double y2, const char* stroke,
                 const char* extra = "");
std::string Rect(double x, double y, double width, double height, const char* fill,
                 const char* extra = "");

}  // namespace heliopos::svg
