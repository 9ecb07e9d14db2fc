#include "computation/ArithmeticMode.h"

#if !defined(__x86_64__) && !defined(__i386__)
#error "the reduction is defined on the x87 80-bit format"
#endif

#include <fpu_control.h>
#include <xmmintrin.h>

namespace heliopos {

namespace {

constexpr fpu_control_t kAllExceptionMasks =
    _FPU_MASK_IM | _FPU_MASK_DM | _FPU_MASK_ZM | _FPU_MASK_OM | _FPU_MASK_UM | _FPU_MASK_PM;
constexpr fpu_control_t kPrecisionField = 0x300;        // PC, bits 8-9
constexpr fpu_control_t kRoundingField = _FPU_RC_ZERO;  // RC, bits 10-11 (both set)
constexpr unsigned kSseRoundingField = 0x6000;          // MXCSR RC, bits 13-14

}  // namespace

// The reduction wants invalid operation, division by zero and overflow to stop it at
// once, but it does not get that from hardware traps: an unmasked x87 exception would
// also fire inside Qt and the C library, whose code may meet infinities, NaNs and
// divisions by zero along the way and relies on the masked IEEE results. So every
// exception stays masked, and the checked operations of ExtendedArithmetic.h look at
// each result and raise EInvalidOp, EZeroDivide or EOverflow themselves.
//
// What the checks do need from the unit is the format they are written for: every x87
// intermediate rounded to the full 64-bit significand (not to 53 bits, which some
// environments set), and rounding to nearest. The SSE unit, which does the double
// arithmetic, is put to rounding to nearest as well; its masks are left as they are.
void SetArithmeticMode() {
  fpu_control_t cw;
  _FPU_GETCW(cw);
  cw = static_cast<fpu_control_t>((cw & ~(kPrecisionField | kRoundingField)) |
                                  _FPU_EXTENDED | _FPU_RC_NEAREST | kAllExceptionMasks);
  _FPU_SETCW(cw);

  _mm_setcsr(_mm_getcsr() & ~kSseRoundingField);
}

}  // namespace heliopos
