#pragma once
// An image file opened for the view through the core's one image reader, told by its
// content: FITS (plain or gzip-compressed) and JPEG 2000 with the display stretch,
// everything else (PNG, JPEG, TIFF, BMP, GIF) decoded by the Windows Imaging Component.

#include <memory>
#include <string>

#include "measure/core/document/Conversation.h"
#include <vector>

#include "measure/core/image/PixelImage.h"
#include "measure/core/model/SessionState.h"
#include "measure/win32/WicImage.h"

namespace heliopos::measure::win32 {

struct TPictureFile {
  TPicture picture;
  // A FITS image's values, kept for the display stretch and the disc and spot searches;
  // null for a photograph (whose pixels are the picture's).
  std::shared_ptr<const TPixelImage> values;
  TImageFacts facts;  // what the document decides with: the time, the header, the warnings
  // Where the file says it was taken (PixelImage.h): the site, its keywords, a refusal.
  std::optional<TSite> site;
  std::string siteFrom, siteRefusal;
};

// Raises EImageLoadError or EPictureError.
TPictureFile ReadPictureFile(const std::wstring& fileName);

// A FITS image's values as grey pixels through the display stretch.
TPicture StretchedPicture(const TPixelImage& image, const TStretchSetting& stretch);

// The luminance of each pixel, row 0 at the top: what the disc and spot searches read of
// a photograph (the grey of Qt's qGray, as on Linux).
std::vector<float> LuminanceOf(const TPicture& picture);

}  // namespace heliopos::measure::win32
