#pragma once
// Vectors and rotation matrices of three dimensions, for carrying directions between the
// celestial frames of the ephemeris (the J2000 equator, the ecliptic and the equator of a
// date). A matrix rotates the frame, not the vector: the same direction, seen from axes
// turned by the angle.
//
// Reference: IERS Conventions (2010), ch. 5 (the R1, R2, R3 convention); P. T. Wallace,
// SOFA Vector/Matrix Library.

#include <array>

namespace heliopos {

using TVector3 = std::array<long double, 3>;
using TMatrix3 = std::array<TVector3, 3>;  // rows

// The frame turned by angle about its x, y or z axis, anticlockwise seen from the axis's
// positive end looking at the origin (R1, R2, R3 of the IERS Conventions).
// Given: angle, radians. Returned: the matrix that takes a vector's components in the old
// frame to its components in the new one.
TMatrix3 RotationAboutX(long double angle);
TMatrix3 RotationAboutY(long double angle);
TMatrix3 RotationAboutZ(long double angle);

// a b: first b's rotation, then a's.
TMatrix3 operator*(const TMatrix3& a, const TMatrix3& b);
// m v: the vector's components in the frame m leads to.
TVector3 operator*(const TMatrix3& m, const TVector3& v);
// The inverse of a rotation: the way back.
TMatrix3 Transposed(const TMatrix3& m);

TVector3 operator+(const TVector3& a, const TVector3& b);
TVector3 operator-(const TVector3& a, const TVector3& b);
TVector3 operator*(long double k, const TVector3& v);
long double Dot(const TVector3& a, const TVector3& b);
TVector3 Cross(const TVector3& a, const TVector3& b);
long double Length(const TVector3& v);
// v / |v|. Given: v, not zero.
TVector3 Normalised(const TVector3& v);

// The unit vector of a direction. Given: longitude (right ascension), latitude
// (declination), radians. Returned: (cos lat cos lon, cos lat sin lon, sin lat).
TVector3 UnitVectorFromSpherical(long double longitude, long double latitude);

}  // namespace heliopos
