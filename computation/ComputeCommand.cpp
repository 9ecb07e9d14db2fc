#include "computation/ComputeCommand.h"

#include "computation/HeliographicReduction.h"
#include "computation/NumberText.h"

namespace heliopos {

TResultTexts ComputeFromFields(std::string_view textR, std::string_view textL0,
                               std::string_view textb0, std::string_view textP,
                               std::string_view textVz, std::string_view textQ) {
  // One statement per field: the fields are read, and fail, in this order.
  const double R = TextToNumber(textR);
  const double L0 = TextToNumber(textL0);
  const double b0 = TextToNumber(textb0);
  const double P = TextToNumber(textP);
  const double Vz = TextToNumber(textVz);
  const double Q = TextToNumber(textQ);
  const THeliographicPosition position = HeliographicCoordinates(R, L0, b0, P, Vz, Q);
  // Nothing below can fail, so a result exists only when the whole command succeeded.
  TResultTexts texts;
  texts.textB = NumberToText(position.b);
  texts.textL = NumberToText(position.l);
  return texts;
}

}  // namespace heliopos
