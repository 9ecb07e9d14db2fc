#pragma once
// A picture written beside its final name and moved over it only when every byte has
// been written, so that a full disc never leaves half an SVG in place of the old one.
// A device or a pipe given as the name (/dev/stdout, a FIFO) is written as it is.

#include <string>
#include <string_view>

#include "computation/Errors.h"

namespace heliopos::cli {

class EOutputError : public Exception {
public:
  using Exception::Exception;
};

// Raises EOutputError "cannot write 'NAME': REASON".
void WriteWholeFile(const std::string& path, std::string_view bytes);

}  // namespace heliopos::cli
