#pragma once
// The light an image of the Sun was taken in, as its header says it: white light or a
// continuum, where sunspots are the dark places on the disc, or a channel where they are
// not (the corona in EUV or X-rays, the chromosphere in Hα or Ca II K, a magnetogram's
// field, a Dopplergram's velocity). The spot search reads only the first kind; the disc,
// the grid and north work on every image.
//
// Read from the header's cards (a FITS header, or the XML box of a JPEG 2000 file):
//   CONTENT, and a Helioviewer file's HV_MEASUREMENT: the product ("MAGNETOGRAM",
//       "DOPPLERGRAM", "CONTINUUM INTENSITY"; "magnetogram", "continuum", "171");
//   BUNIT of a field (Gauss, Mx/cm^2) or a velocity (m/s): a magnetogram, a Dopplergram;
//   WAVELNTH with WAVEUNIT (angstrom when none is given, as solar headers write it), else
//       WAVE_STR ("193_THIN"), else a number in HV_MEASUREMENT; a line named in WAVE_STR
//       or FILTER ("Halpha", "Ca II K");
//   ENERGY_L / ENERGY_H (keV): X-rays;
//   TELESCOP / INSTRUME naming an instrument that images only the corona (EIT, EUVI,
//       SWAP, SUVI, XRT, SXT, EUI, RHESSI, STIX).
// The first of these the header holds decides. A header that says nothing of its light,
// and an image without a header (a photograph, a scan), are taken as white light.

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "observing/disc/SolarImageHeader.h"

namespace heliopos {

enum class TLightKind {
  WhiteLight,    // broad-band visible light, or nothing said
  Continuum,     // a continuum band (HMI's continuum intensity, AIA 4500 Å)
  Euv,           // extreme ultraviolet, 100-1200 Å
  Ultraviolet,   // ultraviolet, 1200-3500 Å (AIA 1600, 1700 Å)
  XRay,          // below 100 Å, or an energy in keV
  HAlpha,        // Hα 6562.8 Å
  CaIIK,         // Ca II K 3933.7 Å
  CaIIH,         // Ca II H 3968.5 Å
  OtherLine,     // another chromospheric line: Hβ, He I D3, Ca II 8542 Å, He I 10830 Å
  Magnetogram,
  Dopplergram,
};

struct TImageChannel {
  TLightKind kind = TLightKind::WhiteLight;
  std::string wavelength;  // "193 Å", "6563 Å", or empty
  std::string evidence;    // what in the header said it ("WAVELNTH 193, WAVEUNIT angstrom"); empty: nothing
  std::string instrument;  // "SDO/AIA", "SOHO EIT", or empty
};

// The channel of an image from its header's cards; never raises.
TImageChannel ImageChannelOf(std::span<const THeaderCard> cards);

// True when the spot search reads the channel: white light or a continuum.
bool SpotsCanBeFound(const TImageChannel& channel);

// The channel's name in English: "white light", "EUV 193 Å", "Hα", "a magnetogram"...
std::string ChannelName(const TImageChannel& channel);

// Why spots are not looked for on the channel: "spots are found on white-light and
// continuum images only, and this is EUV 193 Å (WAVELNTH 193, WAVEUNIT angstrom; SDO/AIA)";
// empty when SpotsCanBeFound.
std::string SpotSearchRefusal(const TImageChannel& channel);

// The channel an observer names to override a header that is wrong: "white-light" or
// "continuum" (any case); nullopt for anything else.
std::optional<TLightKind> ChannelOverride(std::string_view name);

}  // namespace heliopos
