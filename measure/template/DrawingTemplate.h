#pragma once
// A printed drawing template (see TemplatePage.h) written as a file: PDF through Qt, or
// SVG when the file name ends in ".svg".

#include <string>

#include "files/SafeFile.h"
#include "measure/template/TemplatePage.h"

namespace heliopos {

// Writes the template to path: SVG when path ends in ".svg" (any case), otherwise PDF.
//
// Given:   request  the moment, the disc's diameter (20-180 mm), the view, the grid step
//          path     the file to write (replaced when it exists)
// Raises:  ETemplateError; EInvalidTime, ETimeOutOfRange (the time); EGridError (a
//          grid step other than 5, 10, 15 or 30): then nothing is written.
//          EFileError ("cannot write '<path>': <reason>"): then an old file at path
//          is unchanged.
// Notes:
// 1. The centre line of the disc's outline is exactly discDiameterMm across on the page
//    (PDF printed at 100 %, SVG with its size in millimetres, 10 units to the mm); the
//    disc is centred across the page.
// 2. The PDF's text needs a QGuiApplication. When the process has none (a command-line
//    run), one on the offscreen platform is made for the call, so no display is needed;
//    a plain QCoreApplication raises ETemplateError. The SVG needs no Qt at all.
// 3. The whole document is made in memory and then written by WriteFileSafely.
void WriteDrawingTemplate(const TTemplateRequest& request, const std::string& path);

}  // namespace heliopos
