#pragma once
// An image file opened for the view: FITS (plain or gzip-compressed) through the core's
// CFITSIO reader and display stretch, everything else (PNG, JPEG, TIFF, BMP, GIF)
// through the Windows Imaging Component.

#include <string>
#include <vector>

#include "measure/win32/WicImage.h"

namespace heliopos::measure::win32 {

struct TPictureFile {
  TPicture picture;
  std::string time;                   // the file's own time, as the time field takes it, or empty
  std::vector<std::string> warnings;  // read, with something the observer should know
};

// Raises EImageLoadError (a FITS file) or EPictureError.
TPictureFile ReadPictureFile(const std::wstring& fileName);

}  // namespace heliopos::measure::win32
