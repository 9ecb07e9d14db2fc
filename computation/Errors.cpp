#include "computation/Errors.h"

namespace heliopos {

EConvertError::EConvertError(std::string_view fieldText)
    : Exception(QuotedExcerpt(fieldText) + " is not a valid number")
{
}

}  // namespace heliopos
