#pragma once
// A picture written beside its final name and moved over it only when every byte is on
// disc, so that a full disc never leaves half an SVG in place of the old one.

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
