#include "computation/ArithmeticMode.h"

#if !defined(__x86_64__) && !defined(__i386__)
#error "the reduction is defined on the x87 80-bit format"
#endif

#include <cstdint>
#include <xmmintrin.h>

namespace heliopos {

namespace {

// Fields of the x87 control word. The unit is the same on every system this runs on;
// only the start-up value differs (Linux starts with 64-bit precision, 0x037F; 64-bit
// Windows with 53-bit precision, 0x027F), which is why the mode is set, not assumed.
constexpr std::uint16_t kAllExceptionMasks = 0x003F;  // IM DM ZM OM UM PM, bits 0-5
constexpr std::uint16_t kPrecisionField = 0x0300;     // PC, bits 8-9
constexpr std::uint16_t kPrecisionExtended = 0x0300;  // 64-bit significand
constexpr std::uint16_t kRoundingField = 0x0C00;      // RC, bits 10-11; 00 is to nearest
constexpr unsigned kSseRoundingField = 0x6000;        // MXCSR RC, bits 13-14

// fnstcw and fldcw directly: the C libraries' wrappers differ (glibc's <fpu_control.h>,
// the Microsoft runtime's _control87, which on x86-64 ignores the precision field).
std::uint16_t ReadControlWord() {
  std::uint16_t cw;
  __asm__ volatile("fnstcw %0" : "=m"(cw));
  return cw;
}

void WriteControlWord(std::uint16_t cw) { __asm__ volatile("fldcw %0" : : "m"(cw)); }

}  // namespace

// The reduction wants invalid operation, division by zero and overflow to stop it at
// once, but it does not get that from hardware traps: an unmasked x87 exception would
// also fire inside the toolkit and the C library, whose code may meet infinities, NaNs
// and divisions by zero along the way and relies on the masked IEEE results. So every
// exception stays masked, and the checked operations of ExtendedArithmetic.h look at
// each result and raise EInvalidOp, EZeroDivide or EOverflow themselves.
//
// What the checks do need from the unit is the format they are written for: every x87
// intermediate rounded to the full 64-bit significand (not to 53 bits, which 64-bit
// Windows sets at start-up), and rounding to nearest. The SSE unit, which does the
// double arithmetic, is put to rounding to nearest as well; its masks are left as they
// are.
void SetArithmeticMode() {
  const std::uint16_t cw = ReadControlWord();
  WriteControlWord(static_cast<std::uint16_t>((cw & ~(kPrecisionField | kRoundingField)) |
                                              kPrecisionExtended | kAllExceptionMasks));

  _mm_setcsr(_mm_getcsr() & ~kSseRoundingField);
}

}  // namespace heliopos
