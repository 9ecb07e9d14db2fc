#pragma once
// The errors the computation raises: the three arithmetic errors of the fixed arithmetic
// mode and the error of a field text that is not a number. Each derives from
// heliopos::Exception (errors/Errors.h) and carries the message text the user sees.

#include <string_view>

#include "errors/Errors.h"

namespace heliopos {

// Base of the three arithmetic errors of the fixed arithmetic mode.
class EMathError : public Exception {
public:
  using Exception::Exception;
};

// An invalid operation: 0/0, the square root of a negative number, sin or cos of infinity.
class EInvalidOp : public EMathError {
public:
  EInvalidOp() : EMathError("Invalid floating point operation") {}
};

// A non-zero number divided by zero.
class EZeroDivide : public EMathError {
public:
  EZeroDivide() : EMathError("Floating point division by zero") {}
};

// A result beyond the 80-bit range, or a value rounded to double beyond the double range.
class EOverflow : public EMathError {
public:
  EOverflow() : EMathError("Floating point overflow") {}
};

// Field text that is not a number. The message quotes the text as typed, cut to its
// first 40 characters followed by "..." when longer.
class EConvertError : public Exception {
public:
  explicit EConvertError(std::string_view fieldText);
};

}  // namespace heliopos
