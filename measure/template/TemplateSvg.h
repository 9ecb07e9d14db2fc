#pragma once
// A drawing template as SVG, written from plain code: the page in millimetres, 10 units
// to the millimetre, so that the disc prints at its diameter.

#include <string>

#include "measure/template/TemplatePage.h"

namespace heliopos {

// The page as an SVG document.
//
// Given:   page  a laid-out template
// Returned:      the document, UTF-8: width and height in millimetres, a view box of 10
//                units to the millimetre, the disc as a <circle> of its own
std::string TemplateSvgText(const TTemplatePage& page);

// Lays out the template and writes it as SVG to path, replacing the file only once the
// whole document is written.
//
// Given:   request  as LayOutTemplatePage takes it
//          path     the file, UTF-8
// Raises:  what LayOutTemplatePage raises (then nothing is written); EFileError
//          (then an old file at path is unchanged).
void WriteTemplateSvg(const TTemplateRequest& request, const std::string& path);

}  // namespace heliopos
