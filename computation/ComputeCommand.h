#pragma once
// The compute command: the six field texts of the window to the two result texts.

#include <string>
#include <string_view>

namespace heliopos {

struct TResultTexts {
  std::string textB;  // for EditB, latitude b
  std::string textL;  // for EditL, longitude l
};

// Reads the texts in the order R, L0, b0, P, Vz, Q, reduces them and formats b then l.
// Every error (EConvertError, EOverflow, EInvalidOp, EZeroDivide) leaves it before any
// result exists, so a failed command changes nothing.
TResultTexts ComputeFromFields(std::string_view textR, std::string_view textL0,
                               std::string_view textb0, std::string_view textP,
                               std::string_view textVz, std::string_view textQ);

}  // namespace heliopos
