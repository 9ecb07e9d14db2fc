#pragma once
// The dialect of a spot table: which character separates its fields, chosen from the
// header line, and how a field is written so that a spreadsheet reads it back whole.
//
// Every dialect quotes as RFC 4180 does: a field may be enclosed in double quotes, and
// inside them the separator, a line break and a doubled quote ("") are part of the text.

#include <string>
#include <string_view>

namespace heliopos {

// The separator of a table whose first line is headerLine: a tab when the line holds
// one; otherwise ";" when it holds one; otherwise "," when it holds one (comma-separated
// values, where a decimal comma must be quoted: "250,3"); otherwise ";".
// Given: headerLine, the first non-blank line of the table, without its line end.
// Returned: '\t', ';' or ','.
char SeparatorOfHeader(std::string_view headerLine);

// The decimal mark a number field is written with: '.' or ',' when the field (spaces
// around it dropped) reads as a number (TextToNumber) and holds one; otherwise 0 (an
// integer such as "75", an empty field, a text that is no number).
char DecimalMarkOfNumber(std::string_view field);

// Appends value as one field of a table with this separator: as it is when it holds
// neither the separator, a double quote, a carriage return nor a line feed; otherwise in
// double quotes, each double quote doubled.
void AppendTableField(std::string& out, std::string_view value, char separator);

}  // namespace heliopos
