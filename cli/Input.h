#pragma once
// Where the commands read from: a file or standard input as its bytes become available,
// with the system's reason when reading fails.

#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>

#include "computation/Errors.h"

namespace heliopos::cli {

// Reading failed. Message: "cannot read NAME: REASON", NAME "standard input" or the file
// name quoted whole on one line (QuotedText), REASON the system's (strerror):
// "cannot read 'a.tsv': Is a directory".
class EInputError : public Exception {
public:
  EInputError(std::string_view name, int errorNumber);
};

class TInput {
public:
  virtual ~TInput() = default;

  // Waits until input is ready, then returns what is ready, at most size bytes, at
  // least one; 0 only at the end of the input. Raises EInputError.
  virtual std::size_t Read(char* buffer, std::size_t size) = 0;

  // True when a person types the input at a terminal, who may need telling how to end.
  virtual bool IsTerminal() const { return false; }
};

// A file descriptor of the system: standard input, or a file opened by name.
class TFileInput final : public TInput {
public:
  // Standard input (descriptor 0), named "standard input" in messages.
  TFileInput();
  // Opens the file for reading. Raises EInputError.
  explicit TFileInput(const std::string& path);
  ~TFileInput() override;
  TFileInput(const TFileInput&) = delete;
  TFileInput& operator=(const TFileInput&) = delete;

  std::size_t Read(char* buffer, std::size_t size) override;
  bool IsTerminal() const override;

private:
  int fd_;
  bool owned_;
  std::string name_;
};

// A standard stream, for callers that hold one: as much as its buffer holds, after
// waiting for at least one character. An exception from the stream buffer is an
// EInputError with the given name.
class TStreamInput final : public TInput {
public:
  explicit TStreamInput(std::istream& in, std::string name = "standard input")
      : in_(in), name_(std::move(name)) {}
  std::size_t Read(char* buffer, std::size_t size) override;

private:
  std::istream& in_;
  std::string name_;
};

}  // namespace heliopos::cli
