/*
 * Reduces one drawn spot to its latitude, its Carrington longitude in [0, 360) and its central
 * meridian distance in (-180, 180], by the window's reduction or by the exact one.
 */
#include "observing/reduction/SpotReduction.h"

#include "computation/HeliographicReduction.h"
#include "observing/Angles.h"
#include "observing/reduction/ExactReduction.h"

namespace heliopos {

TSpotPosition ReduceDrawnSpot(double R, double L0, double b0, double P, double Vz, double Q) {
  const THeliographicPosition position = HeliographicCoordinates(R, L0, b0, P, Vz, Q);
  // The difference l - L0 is taken in long double, then wrapped to (-180, 180].
  return {position.b, LongitudeIn0To360(position.l),
          AngleInMinus180To180(static_cast<long double>(position.l) - L0)};
}

TSpotPosition ReduceDrawnSpotExact(double R, double L0, double b0, double P, double Vz,
                                   double Q, double semiDiameterArcmin) {
  const TExactPosition position =
      ExactHeliographicCoordinates(R, b0, P, Vz, Q, semiDiameterArcmin);
  // The exact reduction already returns l - L0, so L0 is added back in long double and only that
  // sum is wrapped.
  return {position.b,
          LongitudeIn0To360(static_cast<long double>(L0) + position.centralMeridianDistance),
          position.centralMeridianDistance};
}

}  // namespace heliopos
