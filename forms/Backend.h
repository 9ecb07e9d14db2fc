#pragma once
// Between the form layer's shared source (BackendIndependent.cpp) and its backends: what
// the shared code offers the backends, and what each backend supplies to it. Internal to
// forms/.

#include <vector>

#include "forms/Forms.h"

namespace forms::backend {

// The focusable controls in tab order; those without one follow in creation order.
std::vector<TWinControl*> InTabOrder(const std::vector<TControl*>& controls);

// Ends a drag or press in progress, so that the mouse is not kept while an error box is
// up. One definition per backend.
void ReleasePointerCapture();

}  // namespace forms::backend
