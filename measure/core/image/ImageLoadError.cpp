#include "measure/core/image/ImageLoadError.h"

namespace heliopos::measure {

EImageLoadError::EImageLoadError(const std::string& fileName, const std::string& reason)
    : Exception("cannot open '" + fileName + "': " + reason), reason_(reason) {}

}  // namespace heliopos::measure
