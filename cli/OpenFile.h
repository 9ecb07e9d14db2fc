#pragma once
// Opening a file named by the user for reading, on each platform's terms.

#include <string>

namespace heliopos::cli {

// Opens the file for reading.
//   Given:    path     the file name as the user gave it, UTF-8
//   Returned: (value)  a file descriptor, or -1 with errno set
// Notes:
//   1) On Windows the name is converted to UTF-16 for the wide open, so a name with
//      Czech letters opens whatever the system's ANSI code page; the file is read in
//      text mode, so CRLF line ends arrive as LF.
int OpenForReading(const std::string& path);

}  // namespace heliopos::cli
