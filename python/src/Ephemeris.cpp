// ephemeris: the Sun's orientation for many moments, as heliopos-cli ephemeris gives it.

#include <pybind11/numpy.h>
#include <pybind11/stl.h>

#include <string>
#include <vector>

#include "Bindings.h"
#include "observing/sun/ObservationTime.h"
#include "observing/sun/SolarEphemeris.h"

namespace py = pybind11;

namespace heliopos::python {

namespace {

// P, B0, L0, S and the rotation number for each instant.
template <typename TInstantOf>
py::tuple Orientations(py::ssize_t n, const TInstantOf& instantOf) {
  py::array_t<double> P(n), B0(n), L0(n), S(n), CR(n);
  double *p = P.mutable_data(), *b0 = B0.mutable_data(), *l0 = L0.mutable_data(), *s = S.mutable_data(),
         *cr = CR.mutable_data();
  {
    py::gil_scoped_release unlocked;
    for (py::ssize_t k = 0; k < n; ++k) {
      const TSolarOrientation o = SolarOrientationAt(instantOf(k));
      p[k] = o.P;
      b0[k] = o.B0;
      l0[k] = o.L0;
      s[k] = o.semiDiameterArcmin;
      cr[k] = o.carringtonRotation;
    }
  }
  return py::make_tuple(P, B0, L0, S, CR);
}

// Nanoseconds since 1970-01-01 0h UTC, leap seconds not counted, as numpy's datetime64
// counts them.
py::tuple FromPosixNanoseconds(const py::array_t<std::int64_t, py::array::c_style | py::array::forcecast>& ns) {
  const std::int64_t* data = ns.data();
  return Orientations(ns.size(), [data](py::ssize_t k) {
    // Whole seconds and the rest apart, so that no nanosecond is lost on the way.
    const std::int64_t whole = data[k] / 1000000000, rest = data[k] % 1000000000;
    return InstantFromPosixTime(static_cast<long double>(whole) + static_cast<long double>(rest) / 1e9L);
  });
}

py::tuple FromTexts(const std::vector<std::string>& texts) {
  return Orientations(static_cast<py::ssize_t>(texts.size()),
                      [&texts](py::ssize_t k) { return ParseObservationTime(texts[static_cast<std::size_t>(k)]); });
}

}  // namespace

void BindEphemeris(py::module_& module) {
  module.def("_ephemeris_posix", &FromPosixNanoseconds, py::arg("nanoseconds"),
             "datetime64[ns] as int64 -> (P, B0, L0, S, CR); see heliopos.ephemeris.");
  module.def("_ephemeris_texts", &FromTexts, py::arg("texts"),
             "Time texts as heliopos-cli reads them -> (P, B0, L0, S, CR); see heliopos.ephemeris.");
}

}  // namespace heliopos::python
