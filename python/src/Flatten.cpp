// flatten: an image's values divided by their fitted limb darkening, as heliopos-measure
// --flatten divides them (measure/core/image/FlattenImage.h).

#include <pybind11/numpy.h>
#include <pybind11/stl.h>

#include <vector>

#include "Bindings.h"
#include "measure/core/image/FlattenImage.h"

namespace py = pybind11;

namespace heliopos::python {

namespace {

using TValues = py::array_t<float, py::array::c_style | py::array::forcecast>;

py::dict Flatten(const TValues& values) {
  if (values.ndim() != 2) throw py::value_error("the pixels must be a 2-D array (height, width)");
  const auto height = static_cast<int>(values.shape(0)), width = static_cast<int>(values.shape(1));
  std::vector<float> copy(values.data(), values.data() + values.size());
  measure::TFlattenedImage flat;
  {
    py::gil_scoped_release unlocked;
    flat = measure::FlattenImage(measure::TPixelImage::FromValues(width, height, copy));
  }
  py::array_t<float> out({height, width});
  std::copy(flat.values.begin(), flat.values.end(), out.mutable_data());
  py::dict d;
  d["values"] = out;
  d["x"] = flat.disc.centreX;
  d["y"] = flat.disc.centreY;
  d["radius"] = flat.disc.radius;
  d["coefficients"] = py::make_tuple(flat.profile.a[0], flat.profile.a[1], flat.profile.a[2]);
  d["centre"] = flat.profile.centreIntensity;
  d["profile"] = measure::ProfileText(flat.profile);
  return d;
}

}  // namespace

void BindFlatten(py::module_& module) { module.def("_flatten", &Flatten, py::arg("pixels")); }

}  // namespace heliopos::python
