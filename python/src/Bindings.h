#pragma once
// The parts of the module heliopos._heliopos, one source each. The layer only converts:
// numpy arrays and Python values in, the libraries' own functions called with the GIL
// released, their results and messages out. The Python package (heliopos/__init__.py)
// adds broadcasting and the names users see.

#include <pybind11/pybind11.h>

namespace heliopos::python {

void BindReduction(pybind11::module_& module);  // reduce
void BindEphemeris(pybind11::module_& module);  // ephemeris
void BindImages(pybind11::module_& module);     // read_image, find_disc, find_spots, measure
void BindDays(pybind11::module_& module);
void BindFlatten(pybind11::module_& module);    // flatten       // groups, count, the day commands of heliopos-cli

// The exceptions the module raises, set up by the module's initialisation.
extern pybind11::handle gError;       // heliopos.Error: any failure, with the programs' message
extern pybind11::handle gImageError;  // heliopos.ImageError: an image that cannot be read
extern pybind11::handle gTimeError;   // heliopos.TimeError: a time that is not one or out of range
extern pybind11::handle gWriteError;  // heliopos.WriteError: a result that could not be saved (the disk, the system)

}  // namespace heliopos::python
