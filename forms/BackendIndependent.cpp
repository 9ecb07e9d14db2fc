// The members of the form layer that are the same on every backend: the error report's
// sorting of what left a handler, the font overrides of a control, and the tab order.
// What differs (the box, the capture, the fonts themselves) each backend supplies.

#include <algorithm>
#include <exception>
#include <limits>

#include "errors/Errors.h"
#include "forms/Backend.h"
#include "forms/Forms.h"

namespace forms {

void TApplication::HandleException(std::exception_ptr error) {
  backend::ReleasePointerCapture();
  try {
    std::rethrow_exception(error);
  } catch (const heliopos::EAbort&) {
    // Silent by design.
  } catch (const heliopos::Exception& e) {
    ShowException(e.Message());
  } catch (const std::exception& e) {
    ShowException(e.what());
  } catch (...) {
    ShowException("Unknown error");
  }
}

void TControl::SetFontHeight(int pixels) {
  fontHeight_ = pixels;
  ApplyFontOverrides();
}

void TControl::SetFontBold(bool bold) {
  fontBold_ = bold;
  fontBoldSet_ = true;
  ApplyFontOverrides();
}

void TWinControl::SetTabOrder(int tabOrder) {
  tabOrder_ = tabOrder;
  Owner().UpdateTabOrder();
}

std::vector<TWinControl*> backend::InTabOrder(const std::vector<TControl*>& controls) {
  std::vector<TWinControl*> ordered;
  for (TControl* control : controls) {
    if (auto* focusable = dynamic_cast<TWinControl*>(control)) ordered.push_back(focusable);
  }
  std::stable_sort(ordered.begin(), ordered.end(), [](TWinControl* a, TWinControl* b) {
    const auto rank = [](TWinControl* c) {
      return c->TabOrder() < 0 ? std::numeric_limits<int>::max() : c->TabOrder();
    };
    return rank(a) < rank(b);
  });
  return ordered;
}

}  // namespace forms
