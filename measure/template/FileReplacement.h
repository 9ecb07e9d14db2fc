#pragma once
// Writing a whole file so that a failure never leaves a partial one: the bytes go to a
// new file beside the old one, every write and the final flush to the disc are checked,
// and only then does the new file take the old one's name.

#include <string>
#include <string_view>

#include "computation/Errors.h"

namespace heliopos {

// A file that could not be written. Message: "cannot write '<path>': <the system's reason>",
// the reason as the system gives it ("No space left on device").
class EFileNotWritten : public Exception {
public:
  explicit EFileNotWritten(const std::string& message) : Exception(message) {}
};

// Writes bytes as the file at path, replacing it when it exists.
//
// Given:   path   the file, UTF-8 (a UTF-16 name on Windows is made from it)
//          bytes  its whole contents
// Raises:  EFileNotWritten; then the old file, if any, is unchanged and no temporary
//          file is left behind.
// Notes:
// 1. A regular file is replaced by renaming the new one over it, keeping its permissions;
//    a symbolic link is followed and its target replaced.
// 2. A path that exists and is not a regular file (a device such as /dev/full, a pipe)
//    is written in place, each write checked: it cannot be renamed over.
void ReplaceFileContents(const std::string& path, std::string_view bytes);

}  // namespace heliopos
