#include "observing/SvgPieces.h"

#include <charconv>
#include <cmath>

#include "computation/Errors.h"
#include "observing/tables/PointText.h"
#include "observing/Utf8Character.h"

namespace heliopos::svg {

std::string Number(double value) {
  // SVG's numbers are single-precision floats (SVG 1.1, 4.3): a coordinate beyond their
  // range, or none at all, no viewer draws. The text of any value within it fits the buffer.
  if (!(std::fabs(value) <= kLargestNumber)) {
    throw Exception("a picture's coordinate " + PointFixedText(value, 1) +
                    " is beyond what an SVG file can hold");
  }
  char buffer[64];
  const std::to_chars_result result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 1);
  if (result.ec != std::errc()) throw Exception("a picture's coordinate cannot be written");
  std::string text(buffer, result.ptr);
  if (text == "-0.0") text = "0.0";
  return text;
}

namespace {

// The length of the well-formed UTF-8 character at text[at], 0 when the bytes there are
// none.
std::size_t Utf8Length(std::string_view text, std::size_t at) {
  const TUtf8Character character = Utf8CharacterAt(text, at);
  return character.code ? character.length : 0;
}

}  // namespace

std::string Escaped(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    const char ch = text[i];
    const std::size_t length = Utf8Length(text, i);
    if (length == 0) {
      out += "\xEF\xBF\xBD";  // U+FFFD: the file must stay UTF-8 to be read at all
      ++i;
      continue;
    }
    if (length > 1) {
      out.append(text.substr(i, length));
    } else if (ch == '&') out += "&amp;";
    else if (ch == '<') out += "&lt;";
    else if (ch == '>') out += "&gt;";
    else if (ch == '"') out += "&quot;";
    else if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F) out += ' ';  // XML has no control characters
    else out += ch;
    i += length;
  }
  return out;
}

std::string Attribute(const char* name, double value) {
  return std::string(" ") + name + "=\"" + Number(value) + '"';
}

std::string Start(double width, double height) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Number(width) +
         "\" height=\"" + Number(height) + "\" viewBox=\"0 0 " + Number(width) + ' ' +
         Number(height) + "\" font-family=\"sans-serif\" font-size=\"12\">\n"
         "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
}

std::string Text(double x, double y, std::string_view text, const char* anchor,
                 const char* extra) {
  return "<text" + Attribute("x", x) + Attribute("y", y) + " text-anchor=\"" + anchor + '"' +
         extra + '>' + Escaped(text) + "</text>\n";
}

std::string Line(double x1, double y1, double x2, double y2, const char* stroke,
                 const char* extra) {
  return "<line" + Attribute("x1", x1) + Attribute("y1", y1) + Attribute("x2", x2) +
         Attribute("y2", y2) + " stroke=\"" + stroke + '"' + extra + "/>\n";
}

std::string Rect(double x, double y, double width, double height, const char* fill,
                 const char* extra) {
  return "<rect" + Attribute("x", x) + Attribute("y", y) + Attribute("width", width) +
         Attribute("height", height) + " fill=\"" + fill + '"' + extra + "/>\n";
}

}  // namespace heliopos::svg
