#pragma once

namespace heliopos {

// Puts the floating-point unit into the fixed arithmetic mode of the reduction: 64-bit
// significand for every x87 intermediate, rounding to nearest. Called once at process
// start, before any other work.
void SetArithmeticMode();

}  // namespace heliopos
