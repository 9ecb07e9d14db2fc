#pragma once
// The error vocabulary every layer shares: the common base of the errors the system
// raises, the silent error, and how a message quotes a text and ends in a full stop.
// Every error carries the message text the user sees; the error box appends a full stop
// (WithFullStop). The computation's own errors (computation/Errors.h) and the form
// layer's error report both build on it; it depends on nothing but the standard library.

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

// The text in single quotes, cut to its first 40 UTF-8 characters (never inside one)
// and followed by "..." when longer: how an error message quotes what the user typed.
std::string QuotedExcerpt(std::string_view text);

// The whole text in single quotes, each control character (codes below 32, and 127)
// written as \n, \r, \t or \xHH and each backslash doubled: how a message names a file,
// whatever its name holds, on one line ("no\nname" -> 'no\nname').
std::string QuotedText(std::string_view text);

// The message as the error box shows it: "." appended when the message is not empty and
// its last character's code is above 46 (so a message ending in "." gets no second one).
std::string WithFullStop(std::string_view message);

}  // namespace heliopos
