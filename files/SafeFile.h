#pragma once
// Files written so that a failure never loses what was there: the new contents go whole
// to a temporary file in the same folder, every write is checked, the file is flushed to
// the disk and closed, and only then renamed over the old one, which keeps its
// permissions. A symbolic link is followed and its target replaced. A device or a pipe
// (/dev/full, /dev/stdout, a FIFO) cannot be renamed over and is written in place, each
// write checked. A full disk, a removed medium or a refused write leaves the old file as
// it was and raises EFileError with the system's reason.
//
// File names are UTF-8 everywhere (on Windows they are converted to the system's UTF-16
// names in the platform's own source); no locale is consulted. Standard C++ only here.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "errors/Errors.h"

namespace heliopos {

// A file that could not be written or read: "cannot write '<file>': <reason>", the name
// quoted on one line (QuotedText), the reason as the system gives it.
class EFileError : public Exception {
public:
  using Exception::Exception;
};

// One file of a group written together.
struct TFileContents {
  std::string fileName;  // UTF-8
  std::string bytes;
};

// Writes bytes to fileName safely, as described above.
//
// Given:    fileName  UTF-8 name; its folder must exist
//           bytes     the whole new contents
// Raises:   EFileError "cannot write '<file>': <reason>"; a regular fileName is then
//           unchanged and no temporary file is left behind.
void WriteFileSafely(const std::string& fileName, std::string_view bytes);

// Writes several files (the spot table and its sidecar) so that either all of them are
// the new ones or all keep their old contents.
//
// Notes:
// 1. Every file is first written whole to its temporary file and flushed; a failure
//    there removes the temporaries and touches no old file.
// 2. The old files are then kept aside as backups, the temporaries renamed into place,
//    and the backups removed. Should a rename fail after another succeeded, the files
//    already replaced are restored from their backups before the error is raised.
// 3. Each name must be a regular file or a new one: a device or a pipe cannot take part
//    in an all-or-nothing replacement, and is refused before anything is written.
void WriteFilesTogether(const std::vector<TFileContents>& files);

// Reads a regular file whole. A FIFO, a device or a folder is refused without opening it
// (opening a FIFO would block), and so is a file larger than maxBytes.
// Raises EFileError "cannot read '<file>': <reason>".
std::string ReadFileWhole(const std::string& fileName, std::size_t maxBytes);

// True when fileName names an existing regular file.
bool IsRegularFile(const std::string& fileName);

}  // namespace heliopos
