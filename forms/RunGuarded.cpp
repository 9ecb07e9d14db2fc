// The error guard around every event handler, the same on every backend: what leaves a
// handler goes to the application's error box and never reaches the toolkit's or the
// system's own dispatch code.

#include "forms/Forms.h"

#include <cstdio>
#include <exception>

#include "errors/Errors.h"

namespace forms {

void RunGuarded(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const std::exception& e) {
    if (Application != nullptr) {
      Application->HandleException(std::current_exception());
    } else {
      // No application to own a box: the error still must not reach the dispatcher.
      std::fprintf(stderr, "%s\n", heliopos::WithFullStop(e.what()).c_str());
    }
  } catch (...) {
    if (Application != nullptr) Application->HandleException(std::current_exception());
  }
}

}  // namespace forms
