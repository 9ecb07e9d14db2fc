#pragma once
// The document a window works on: the measurement's session with its undo, the table it
// was saved as or opened from, what the image file holds, and the program's remembered
// preferences. Its flows (Conversation.h) open, save and keep unsaved work the same way
// in both windows; a window runs them (Converse), shows what they ask, and paints the
// session. The image's pixels stay with the window, which decodes them in its own way;
// the document keeps the facts it decides with.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "measure/core/document/Conversation.h"
#include "measure/core/document/Preferences.h"
#include "measure/core/season/FolderSeason.h"
#include "measure/core/session/Session.h"

namespace heliopos::measure {

class TDocument {
public:
  explicit TDocument(std::unique_ptr<TPreferences> preferences) : preferences_(std::move(preferences)) {}

  TSession& Session() { return session_; }
  const TSession& Session() const { return session_; }
  TPreferences& Preferences() { return *preferences_; }

  // The spot table (UTF-8) the measurement was saved as or opened from; empty before.
  const std::string& TableFile() const { return tableFile_; }
  // What the image shown holds; none without an image.
  const std::optional<TImageFacts>& Image() const { return image_; }
  // The measurements saved in the table's folder other than this one: read once for a
  // table, again when the measurement is saved elsewhere (the groups' "seen before", the
  // rotation's map). Empty before the measurement is saved.
  const TSavedMeasurements& SavedMeasurements();

  // The decimal separator the window writes numbers with (the hours it offers).
  char DecimalSeparator() const { return decimalSeparator_; }
  void SetDecimalSeparator(char separator) { decimalSeparator_ = separator; }

private:
  friend class TDocumentSteps;
  TSession session_;
  std::unique_ptr<TPreferences> preferences_;
  std::string tableFile_;
  std::optional<TImageFacts> image_;
  char decimalSeparator_ = '.';
  std::string savedMeasurementsOf_;  // the table savedMeasurements_ was read for
  TSavedMeasurements savedMeasurements_;
};

// File > Open the rotation's map...: the synoptic chart of the measurement's Carrington
// rotation, drawn from the measurements saved in its folder and this one as it is now;
// or why there is none (not saved yet, no time or groups yet). The window writes the
// picture to kRotationMapFile in its temporary folder and opens it with the system's
// viewer, or says where it lies (RotationMapSavedAs).
struct TRotationMap {
  TShownText refusal;
  std::string svg;
};
TRotationMap RotationMapOf(TDocument& document);
inline constexpr const char* kRotationMapFile = "heliopos-rotation-map.svg";
TShownText RotationMapSavedAs(const std::string& file);

// The flows. Each returns true when it went through.
// Unsaved work: asks Save / Discard / Cancel (Save saves first); true to go on.
TFlow KeepUnsavedWork(TDocument& document);
// Save (askName false: to the table already named, asked only the first time) and Save as.
TFlow SaveMeasurement(TDocument& document, bool askName);
// Opens an image (the camera clock asked for a photograph's time without its zone) or a
// saved measurement (a missing image offered to be located), by the file's name.
TFlow OpenFile(TDocument& document, std::string fileName);
TFlow OpenImage(TDocument& document, std::string fileName);
TFlow OpenMeasurement(TDocument& document, std::string fileName);
// File > Open image... and File > Open measurement...: unsaved work first, then the dialog.
TFlow ChooseAndOpen(TDocument& document, TFileKind kind);
// File > New measurement: unsaved work first, then the same image measured afresh (its
// header's disc, north and time again, the display stretch kept).
TFlow NewMeasurement(TDocument& document);

// Groups > Open NOAA regions...: a Solar Region Summary chosen (the dialog starting in
// the folder used last), its regions drawn on the disc at the image's time and matched
// to the groups; a bad file costs nothing. OpenRegionsFrom reads the file given.
TFlow OpenRegions(TDocument& document);
TFlow OpenRegionsFrom(TDocument& document, std::string fileName);

// The name a spot table is suggested for an image: its folder and its name without the
// image's ending ("sun.fits.gz" -> "sun.tsv", "scan.jp2" -> "scan.tsv", "plain" ->
// "plain.tsv"; a dot in a folder's name is not an ending).
std::string TableNameFor(const std::string& imageFile);


// What a file dialog offers for a kind of file: each filter's name and its patterns
// ("*.png", "*.fits.gz"), the last "All files" with "*".
struct TFileFilter {
  TShownText name;
  std::vector<std::string> patterns;
};
std::vector<TFileFilter> FileFilters(TFileKind kind);

// The label of an answer's button where a window writes its own ("Locate the image...").
TShownText AnswerLabel(TAnswer answer);

// The translation context of the document's texts.
inline constexpr const char* kDocumentContext = "heliopos::measure::TDocument";

}  // namespace heliopos::measure
