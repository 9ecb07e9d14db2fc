#include "computation/HeliographicReduction.h"

#include "computation/ExtendedArithmetic.h"

namespace heliopos {

using namespace extended;

/*
**  D e g r e e s T o R a d i a n s
**
**  Convert an angle from degrees to radians.
**
**  Notes (contract at the declaration):
**
**  1) Formed as (x / 180) * pi in 80 bits, dividing first, with pi the 80-bit value
**     nearest to it; the one rounding to double is on return. 180 degrees therefore
**     gives pi rounded to double, 0x1.921fb54442d18p+1.
**
**  2) No range reduction is applied: the result goes straight to a sine or cosine.
**     Nothing can fail for a finite x; an infinite x stays infinite.
*/
double DegreesToRadians(double x) {
  return RoundToDouble(Multiply(Divide(x, 180), kPi));
}

/*
**  A r c S i n D e g r e e s
**
**  Arcsine, in degrees, in its arctangent form.
**
**  Notes (contract at the declaration):
**
**  1) Evaluated in 80 bits as atan2(x / sqrt(1 - x*x), 1) / pi * 180, in exactly that
**     order: x*x, 1 - x*x, the root, the quotient, the arctangent, / pi, * 180. The
**     one rounding to double is on return.
**
**  2) This form is the definition, failures included. At |x| = 1 (a point on the limb,
**     or the pole at the disc centre) the root is 0 and x / 0 raises EZeroDivide; for
**     |x| > 1 the root of a negative number raises EInvalidOp. Hence a result of
**     exactly +-90 never occurs.
**
**  Reference:
**     Smart, W.M., Textbook on Spherical Astronomy, 6th ed., Cambridge University
**     Press (1977), chapter I.
*/
double ArcSinDegrees(double x) {
  const long double square = Multiply(x, x);
  const long double cosineSquared = Subtract(1, square);
  const long double cosine = SquareRoot(cosineSquared);
  const long double tangent = Divide(x, cosine);
  const long double radians = ArcTangent2(tangent, 1);
  return RoundToDouble(Multiply(Divide(radians, kPi), 180));
}

/*
**  H e l i o g r a p h i c C o o r d i n a t e s
**
**  Heliographic latitude and longitude of a sunspot marked on a drawing of the solar
**  disc.
**
**  Notes (contract at the declaration):
**
**  1) With rho the spot's angular distance from the disc centre as seen from the
**     Sun's centre, taken as arcsin(Vz/R) with no further correction:
**        sin b = sin b0 cos rho + cos b0 sin rho cos(P-Q)
**        sin(l-L0) = sin rho sin(P-Q) / cos b
**
**  2) The evaluation order and the points of rounding to double are fixed, so that
**     results agree to the last bit: rho, b and l are doubles; the six partial terms
**     S1, A, C1, C, S2, D stay in 80 bits; P-Q and each arcsine argument are formed in
**     80 bits and rounded to double when passed on.
**
**  3) Disc centre (Vz = 0): rho = 0, so b is b0 as the arcsine gives it back and l is
**     exactly L0.
**
**  4) Limb (Vz = R): the first arcsine argument is exactly 1 and the reduction ends in
**     EZeroDivide; Vz > R ends in EInvalidOp. Near the limb, rounding alone can carry
**     a later arcsine argument to 1 or beyond, with the same errors.
**
**  5) Pole at the disc centre (b0 = +-90, Vz = 0): the latitude argument rounds to
**     exactly 1, EZeroDivide.
**
**  6) R = 0 with Vz = 0, which is what empty fields give, is 0/0: EInvalidOp;
**     R = 0 with any other Vz is EZeroDivide. A quotient or difference beyond the
**     double range raises EOverflow when it is rounded.
**
**  7) Sine and cosine are the x87 unit's fsin, fcos and fsincos, which reduce the
**     argument by a 66-bit pi: from about 1e15 degrees on the results are those of
**     the unit, not of the exact sine. An argument of 2^63 radians or more, which the
**     unit cannot reduce, gives 0.
**
**  Reference:
**     Smart, W.M., Textbook on Spherical Astronomy, 6th ed., Cambridge University
**     Press (1977), chapter I (the spherical triangle pole - disc centre - spot).
**     Meeus, J., Astronomical Algorithms, 2nd ed., Willmann-Bell (1998), chapter 29.
*/
THeliographicPosition HeliographicCoordinates(double R, double L0, double b0, double P,
                                              double Vz, double Q) {
  // 1. rho from the two drawn lengths.
  const double rho = ArcSinDegrees(RoundToDouble(Divide(Vz, R)));
  const double radiansRho = DegreesToRadians(rho);
  const double radiansB0 = DegreesToRadians(b0);
  // 2.-5. The two terms of sin b. Sine and cosine of one argument come from one
  // fsincos, which gives the values fsin and fcos would.
  const TSineCosine ofB0 = SineCosine(radiansB0);
  const TSineCosine ofRho = SineCosine(radiansRho);
  const long double S1 = ofB0.sine;
  const long double A = Multiply(ofRho.cosine, S1);
  const long double C1 = ofB0.cosine;
  const long double C = Multiply(ofRho.sine, C1);
  // 6. Latitude. P-Q can leave the double range though P and Q are inside it.
  const double radiansPQ = DegreesToRadians(RoundToDouble(Subtract(P, Q)));
  const TSineCosine ofPQ = SineCosine(radiansPQ);
  const double b = ArcSinDegrees(RoundToDouble(Add(Multiply(ofPQ.cosine, C), A)));
  // 7.-9. Longitude; cos b is not 0 because |b| < 90. S2 is the sine of rho of step 5:
  // the unit's sine is a pure function of its argument, so it is not evaluated again.
  const long double S2 = ofRho.sine;
  const long double D = Multiply(ofPQ.sine, S2);
  const double sinLMinusL0 = RoundToDouble(Divide(D, Cosine(DegreesToRadians(b))));
  const double l = RoundToDouble(Add(ArcSinDegrees(sinLMinusL0), L0));
  return {b, l};
}

}  // namespace heliopos
