#pragma once
// The drawing template dialog: the moment, the disc's diameter, the view and the grid
// step; the template saved as SVG, or printed at exactly the asked diameter.

#include <windows.h>

#include <string>

#include "measure/template/TemplatePage.h"

namespace heliopos::measure::win32 {

// Shows the dialog, owned by owner, with the time field filled from time (UTF-8).
void ShowTemplateDialog(HWND owner, const std::string& time);

// Prints the template through the system's print dialog. Returns false when the user
// cancelled. Raises the layout's errors, and EPrintError when the printer refuses.
bool PrintTemplate(HWND owner, const TTemplateRequest& request);

class EPrintError : public Exception {
public:
  using Exception::Exception;
};

}  // namespace heliopos::measure::win32
