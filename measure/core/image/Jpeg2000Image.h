#pragma once
// JPEG 2000 images (the form in which most observers download SDO images) read through
// OpenJPEG from the file's bytes, with the FITS header a JP2 file carries in its XML box
// (as Helioviewer's do).

#include <cstdint>
#include <string>
#include <vector>

#include "computation/Errors.h"
#include "measure/core/image/PixelImage.h"

namespace heliopos::measure {

// Whether the bytes are a JP2 file (its signature box) or a bare JPEG 2000 codestream.
bool IsJpeg2000File(const std::vector<std::uint8_t>& bytes);

// Reads the image.
//
// Given:   fileName  for the messages; bytes  the whole file; memoryLimit  bytes the
//          decoded picture may take
// Returned: the first component's values (or the luminance of three colour components),
//          row 0 at the top; the solar keywords of the FITS header in the XML box,
//          their pixel quantities scaled when the picture is a reduced copy of the
//          image the header describes (NAXIS1 4096 over a picture of 1024).
// Raises:  EImageLoadError with OpenJPEG's reason, or the size beyond the limit
//          (checked from the header before decoding).
TPixelImage ReadJpeg2000Image(const std::string& fileName, const std::vector<std::uint8_t>& bytes,
                              std::uint64_t memoryLimit);

// The cards of a Helioviewer-style XML FITS header: each <KEYWORD>value</KEYWORD> inside
// <fits> (or another section, such as <helioviewer>), the value as a FITS card holds it
// (a number as it is, anything else quoted).
std::vector<THeaderCard> CardsFromXmlHeader(const std::string& xml, const std::string& section = "fits");

}  // namespace heliopos::measure
