#pragma once
// pi as the 80-bit extended value nearest to it, the one constant every angle conversion
// in heliopos shares: the window's reduction, the exact reduction and the ephemeris.

namespace heliopos {

// Sign-exponent 4000, significand C90FDAA22168C235 (hex). pi's binary expansion continues
// C90FDAA22168C234C4C6..., so the last digit rounds up.
inline constexpr long double kPi = 0xC.90FDAA22168C235p-2L;
// The compiler rounds a decimal literal to nearest: forty digits of pi must land here.
static_assert(kPi == 3.141592653589793238462643383279502884197L, "kPi is not nearest pi");

}  // namespace heliopos
