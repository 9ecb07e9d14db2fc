#pragma once
// The one error of reading an image: the file, and why it could not be read.

#include <string>

#include "computation/Errors.h"

namespace heliopos::measure {

// A file that cannot be read as an image. Message: "cannot open '<file>': <reason>",
// the file name as given (its bytes, which need not be UTF-8).
class EImageLoadError : public Exception {
public:
  EImageLoadError(const std::string& fileName, const std::string& reason);
  const std::string& Reason() const { return reason_; }

private:
  std::string reason_;
};

}  // namespace heliopos::measure
