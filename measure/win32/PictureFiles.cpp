#include "measure/win32/PictureFiles.h"

#include "measure/core/image/DisplayStretch.h"
#include "measure/core/image/FileAccess.h"
#include "measure/core/image/FitsImage.h"
#include "measure/win32/Texts.h"

namespace heliopos::measure::win32 {

namespace {

bool HasFitsName(const std::wstring& fileName) {
  std::wstring lower = fileName;
  for (wchar_t& ch : lower) ch = static_cast<wchar_t>(towlower(ch));
  for (const wchar_t* end : {L".fits", L".fit", L".fts", L".fits.gz", L".fit.gz", L".fts.gz"}) {
    const std::wstring suffix = end;
    if (lower.size() >= suffix.size() && lower.compare(lower.size() - suffix.size(), suffix.size(), suffix) == 0) {
      return true;
    }
  }
  return false;
}

}  // namespace

TPictureFile ReadPictureFile(const std::wstring& fileName) {
  TPictureFile file;
  if (!HasFitsName(fileName)) {
    file.picture = ReadPicture(fileName);
    file.time = file.picture.cameraTime;
    return file;
  }
  const std::string name = Narrow(fileName);
  const std::uint64_t limit = ImageMemoryLimit();
  const TPixelImage image = ReadFitsImage(name, ReadRegularFile(name, limit), limit);
  file.picture.width = static_cast<unsigned>(image.Width());
  file.picture.height = static_cast<unsigned>(image.Height());
  file.picture.pixels.resize(image.PixelCount() * 4);
  StretchToGreyPixels(image, TDisplayStretch{}, reinterpret_cast<std::uint32_t*>(file.picture.pixels.data()),
                      static_cast<std::size_t>(image.Width()));
  file.time = image.time.text;
  file.warnings = image.warnings;
  if (!image.time.warning.empty()) file.warnings.push_back(image.time.warning);
  return file;
}

}  // namespace heliopos::measure::win32
