#pragma once
// Standard output through write(2), with the system's reason kept when a write fails
// (a full disk, a closed pipe), so that the failure is reported, never lost.

#include <cstddef>
#include <streambuf>
#include <vector>

namespace heliopos::cli {

// A stream buffer over a file descriptor. After the first failed write it accepts
// nothing more, and the stream using it goes bad.
class TFileOutputBuffer final : public std::streambuf {
public:
  explicit TFileOutputBuffer(int fd, std::size_t bufferSize = std::size_t{1} << 16);
  ~TFileOutputBuffer() override;
  TFileOutputBuffer(const TFileOutputBuffer&) = delete;
  TFileOutputBuffer& operator=(const TFileOutputBuffer&) = delete;

  // errno of the failed write, or 0 while every write has succeeded.
  int Error() const { return error_; }

protected:
  int_type overflow(int_type ch) override;
  std::streamsize xsputn(const char* text, std::streamsize count) override;
  int sync() override;

private:
  bool WriteAll(const char* data, std::size_t size);
  bool Drain();

  int fd_;
  int error_ = 0;
  std::vector<char> buffer_;
};

}  // namespace heliopos::cli
