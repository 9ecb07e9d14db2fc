// Choosing a table's separator, and quoting a field only where a reader needs it.

#include "observing/tables/TableDialect.h"

#include "computation/Errors.h"
#include "computation/NumberText.h"

namespace heliopos {

char SeparatorOfHeader(std::string_view headerLine) {
  // A tab is never part of a column name, and a semicolon only rarely: a header with
  // either is not comma-separated even when a name holds a comma ("Vz, mm").
  if (headerLine.find('\t') != std::string_view::npos) return '\t';
  if (headerLine.find(';') != std::string_view::npos) return ';';
  if (headerLine.find(',') != std::string_view::npos) return ',';
  return ';';
}

char DecimalMarkOfNumber(std::string_view field) {
  const std::size_t first = field.find_first_not_of(' ');
  if (first == std::string_view::npos) return 0;
  field = field.substr(first, field.find_last_not_of(' ') + 1 - first);
  const std::size_t mark = field.find_first_of(".,");
  if (mark == std::string_view::npos) return 0;
  try {
    TextToNumber(field);
  } catch (const Exception&) {
    return 0;  // "5,O" shows no mark of a number
  }
  return field[mark];
}

void AppendTableField(std::string& out, std::string_view value, char separator) {
  const char needsQuotes[] = {separator, '"', '\r', '\n'};
  if (value.find_first_of(std::string_view(needsQuotes, sizeof needsQuotes)) ==
      std::string_view::npos) {
    out += value;
    return;
  }
  out += '"';
  for (char ch : value) {
    if (ch == '"') out += '"';
    out += ch;
  }
  out += '"';
}

}  // namespace heliopos
