// heliopos._heliopos: the module's initialisation and the translation of the libraries'
// errors into Python exceptions carrying the same messages the programs print.

#include "Bindings.h"

#include "computation/ArithmeticMode.h"
#include "errors/Errors.h"
#include "measure/core/image/ImageLoadError.h"
#include "observing/sun/ObservationTime.h"
#include "observing/sun/InstantText.h"

namespace py = pybind11;

namespace heliopos::python {

py::handle gError;
py::handle gImageError;
py::handle gTimeError;
py::handle gWriteError;

}  // namespace heliopos::python

PYBIND11_MODULE(_heliopos, module) {
  using namespace heliopos::python;
  module.doc() = "The heliopos libraries for Python; use the package heliopos, which wraps this module.";
  // The reduction's 80-bit arithmetic: every x87 intermediate to the full significand,
  // rounding to nearest. All exceptions stay masked, so numpy is not disturbed.
  heliopos::SetArithmeticMode();

  static py::exception<heliopos::Exception> error(module, "Error");
  static py::exception<heliopos::measure::EImageLoadError> imageError(module, "ImageError", error.ptr());
  static py::object timeError = py::reinterpret_steal<py::object>(
      PyErr_NewException("heliopos._heliopos.TimeError", py::make_tuple(error, py::handle(PyExc_ValueError)).ptr(), nullptr));
  module.attr("TimeError") = timeError;
  // A save that failed is an OSError too: the image was measured, the disk or the system
  // refused its files, and the same image measured again may well be saved.
  static py::object writeError = py::reinterpret_steal<py::object>(
      PyErr_NewException("heliopos._heliopos.WriteError", py::make_tuple(error, py::handle(PyExc_OSError)).ptr(), nullptr));
  module.attr("WriteError") = writeError;
  gWriteError = writeError;
  gError = error;
  gImageError = imageError;
  gTimeError = timeError;
  py::register_exception_translator([](std::exception_ptr pointer) {
    try {
      if (pointer) std::rethrow_exception(pointer);
    } catch (const heliopos::measure::EImageLoadError& e) {
      PyErr_SetString(gImageError.ptr(), e.Message().c_str());
    } catch (const heliopos::EInvalidTime& e) {
      PyErr_SetString(gTimeError.ptr(), e.Message().c_str());
    } catch (const heliopos::ETimeOutOfRange& e) {
      PyErr_SetString(gTimeError.ptr(), e.Message().c_str());
    } catch (const heliopos::ETimeZoneNotRead& e) {
      PyErr_SetString(gTimeError.ptr(), e.Message().c_str());
    } catch (const heliopos::Exception& e) {
      PyErr_SetString(gError.ptr(), e.Message().c_str());
    }
  });

  BindReduction(module);
  BindEphemeris(module);
  BindImages(module);
  BindDays(module);
  BindFlatten(module);
}
