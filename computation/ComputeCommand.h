#pragma once
// The compute command: the six field texts of the window to the two result texts.

#include <string>
#include <string_view>

namespace heliopos {

struct TResultTexts {
  std::string textB;  // for EditB, latitude b
  std::string textL;  // for EditL, longitude l
};

// The window's one command: six field texts to the two result texts.
//   Given:    textR, textL0, textb0, textP, textVz, textQ  the input fields' texts
//   Returned: textB, textL  the texts for EditB (latitude) and EditL (longitude)
//   Raises:   EConvertError or EOverflow from TextToNumber; EInvalidOp, EZeroDivide or
//             EOverflow from HeliographicCoordinates.
// Notes:
//   1) The texts are read in the order R, L0, b0, P, Vz, Q, then b and l are formatted.
//   2) Every error leaves before any result exists, so a failed command changes nothing.
TResultTexts ComputeFromFields(std::string_view textR, std::string_view textL0,
                               std::string_view textb0, std::string_view textP,
                               std::string_view textVz, std::string_view textQ);

}  // namespace heliopos
