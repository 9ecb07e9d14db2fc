#pragma once
// The errors the system raises. Every one derives from heliopos::Exception and carries
// the message text the user sees; the error box appends a full stop (WithFullStop).

#include <exception>
#include <memory>
#include <string>
#include <string_view>

namespace heliopos {

// Common base of every error the system raises. The message is kept whole, NUL bytes of
// a quoted field text included, and a copy of the error shares it, so copying never throws.
class Exception : public std::exception {
public:
  explicit Exception(std::string message)
      : message_(std::make_shared<const std::string>(std::move(message))) {}
  const std::string& Message() const noexcept { return *message_; }
  const char* what() const noexcept override { return message_->c_str(); }

private:
  std::shared_ptr<const std::string> message_;
};

// A silent error: it ends a handler without an error box.
class EAbort : public Exception {
public:
  using Exception::Exception;
};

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

// The text in single quotes, cut to its first 40 UTF-8 characters (never inside one)
// and followed by "..." when longer: how an error message quotes what the user typed.
std::string QuotedExcerpt(std::string_view text);

// The message as the error box shows it: "." appended when the message is not empty and
// its last character's code is above 46 (so a message ending in "." gets no second one).
std::string WithFullStop(std::string_view message);

}  // namespace heliopos
