#pragma once
// The side panel's and the day box's sentences for a solved measurement, decided once for
// both windows: the disc's fit, north, the Sun's angles, the time field's message with its
// tone, the day's numbers, and the spot search's result. Each is an English template with
// its arguments (ShownText.h); numbers are written with the decimal separator the window
// shows (its locale's), so that one panel never mixes points and commas.

#include <cstddef>

#include "measure/core/present/ShownText.h"
#include "measure/core/image/DriftNorth.h"
#include "measure/core/session/Solution.h"
#include "observing/disc/ImageChannel.h"

namespace heliopos::measure {

// How the time field's message is shown.
enum class TTimeMessageTone {
  None,        // no message (nothing typed, or nothing to say)
  FromHeader,  // the time came from the image's header (grey)
  Warning,     // read, with a remark (amber)
  Error,       // not read (red; the field is marked too)
};

struct TPanelTexts {
  TSentence disc;         // the fit, or how to get one; " — from the header" when it is the header's
  TSentence north;        // the north angle, or how to mark the line
  TSentence sun;          // P, B0, L0 (CR and S from the ephemeris, the header's view); empty without angles
  TSentence timeMessage;  // empty when there is none
  TTimeMessageTone timeTone = TTimeMessageTone::None;
  TSentence day;          // g, f, R (and each hemisphere's), or what they wait for
};

// The panel's sentences.
//
// Given:   measurement, solution  the session's state and its solution
//          decimalSeparator       the separator numbers are written with ("," in Czech)
// Returned:                       the sentences (see TPanelTexts)
TPanelTexts MakePanelTexts(const TMeasurement& measurement, const TSolution& solution, char decimalSeparator);

// The spot search's result for the status line: "Spots found: %1", and how many were left
// out at the limb when any were; "No spots found on the disc" for none. One text for any
// number of spots (the Windows string table has no plural forms).
TSentence SpotSearchText(std::size_t found, std::size_t droppedAtLimb);

// Why Find spots does not look for spots on an image whose header names another channel
// than white light or a continuum: "Find spots reads white-light and continuum images
// only; this image is in EUV 193 Å (WAVELNTH = 193, ...). The disc, the grid and north
// work on it as on any image." Empty when the search reads the image (a photograph has
// no cards: white light).
TSentence SpotChannelRefusalText(std::span<const THeaderCard> cards, char decimalSeparator);
// What north from a second image found, for the status line: "North from the drift:
// %1° (%2 s apart, %3″ drifted, %4″ expected)", and the warning of a rate that is off.
TSentence DriftText(const TDriftNorth& drift, char decimalSeparator);

// The angle the north field shows: the typed one while north is typed, otherwise the
// angle the line gives (the field is read-only then), or the typed one while no line
// gives any.
double NorthAngleShown(const TMeasurement& measurement, const TSolution& solution);

// A number as the panel writes it: fixed decimals, "-0" as "0", the separator given.
std::string PanelNumber(double value, int decimals, char decimalSeparator);

}  // namespace heliopos::measure
