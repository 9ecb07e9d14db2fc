#pragma once
// The memory that the images one program decodes at once may take together: the file's
// bytes, a gzip file's unpacked form, the decoder's own buffers and the samples. Every
// decoder reserves what an image will take before it allocates any of it, so that two
// images decoded side by side (heliopos-measure --detect runs two at once) share one
// budget instead of each taking half of the machine. An image is refused only for what it
// takes itself, never for what others hold: the shared budget only queues images, so an
// image read beside fifteen others gets the answer it gets alone.

#include <cstdint>
#include <string>

namespace heliopos::measure {

// The program's budget: a quarter of the machine's memory, at least 512 MB and at most
// 1,536 MB (a 4096 x 4096 HMI or AIA image takes 64 MB of data and as much of samples;
// the rest of the machine is left to the window, the other programs and the system).
std::uint64_t DecodeBudgetBytes();

// Sets the budget (tests; a value of 0 restores the machine's). Reservations already
// held keep their bytes.
void SetDecodeBudgetBytes(std::uint64_t bytes);

// The bytes one decode holds of the budget, given back when it ends.
class TDecodeReservation {
public:
  // Reserves `bytes` for decoding `fileName`, at most `limit` (the caller's own cap)
  // and at most the budget. When other decodes hold what this one needs, waits until they
  // end: a decode that holds nothing yet cannot keep another from ending.
  // Raises EImageLoadError when the bytes exceed the limit or the whole budget.
  TDecodeReservation(const std::string& fileName, std::uint64_t bytes, std::uint64_t limit);
  ~TDecodeReservation();
  TDecodeReservation(const TDecodeReservation&) = delete;
  TDecodeReservation& operator=(const TDecodeReservation&) = delete;

  // Takes `more` bytes. When other decodes hold the rest of the budget, waits for them,
  // unless this decode is the oldest under way: the oldest never waits (it may be what
  // the others wait for), so one always ends. `what` names the use in the message.
  // Raises EImageLoadError "the image takes 1,100 MB to decode (the samples 900 MB), more
  // than the 1,024 MB this program decodes images in" when this image alone would exceed
  // the limit or the whole budget.
  void Grow(std::uint64_t more, const char* what);
  // Gives back all but `bytes` (a packed file replaced by its unpacked form).
  void ShrinkTo(std::uint64_t bytes);

  std::uint64_t Bytes() const { return bytes_; }
  // What this decode may still take: the limit (at most the whole budget) less what it
  // holds, the same whatever other images are read at the moment.
  std::uint64_t Available() const;

private:
  std::string fileName_;
  std::uint64_t limit_;
  std::uint64_t bytes_ = 0;
  std::uint64_t ticket_ = 0;  // when this decode began, among those under way
};

}  // namespace heliopos::measure
