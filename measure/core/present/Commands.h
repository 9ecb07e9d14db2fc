#pragma once
// The measuring window's commands, one table for both windows: each command's number,
// its English text with the menu's accelerator (&), its keys, the menu it sits in and
// whether the tool bar shows it; and, from the session, whether it can be chosen now and
// whether it is checked. The shells build their menus and tool bars from the table and
// hand a chosen command back by its number; neither keeps a list of its own.
//
// The numbers are the Windows menu and tool bar ids as well; the tools' and the day's are
// fixed, for the window tests find their buttons and menu items by them.

#include <span>
#include <string>
#include <string_view>

#include "measure/core/present/ShownText.h"
#include "measure/core/tools/PointerTools.h"

namespace heliopos::measure {

class TSession;

// The translation context of the commands' and the status line's texts.
inline constexpr char kCommandsContext[] = "heliopos::measure::TCommands";

enum class TCommandId : int {
  None = 0,  // a separator in a menu or on the tool bar
  OpenImage = 100, OpenMeasurement = 101, Save = 102, SaveAs = 103, ExportCsv = 104, ExportPng = 105,
  Template = 106, Quit = 107, Undo = 108, Redo = 109, Delete = 110, FitToWindow = 111,
  ToolLimb = 112, ToolSpot = 113, ToolNorthSouth = 114, ToolDrift = 115, ToolSelect = 116, About = 117,
  ToolArea = 118, NewMeasurement = 119, ClearLimbPoints = 120,
  MergeSpots = 210, OpenRegions = 211, CloseRegions = 212, SuggestGroups = 213, MergeGroups = 214,
  SplitSpots = 215, SplitGroup = 216, RemoveOutline = 217, GroupingThresholds = 218, ShowSpotMask = 219,
  FindDisc = 220, FindSpots = 221, NorthFromSecondImage = 222,
  MonthlyReport = 230, RotationMap = 231,
  ZoomIn = 240, ZoomOut = 241, ActualSize = 242, FlattenView = 243,
};

enum class TMenu { File, Edit, View, Tools, Groups, Help };

// A key that chooses a command: a letter, a digit, "+", "-", "=" or "Del", with Ctrl and
// Shift. A key without Ctrl is a tool's or the view's: it holds only while the typing
// does not go to a text field.
struct TCommandKey {
  bool control = false;
  bool shift = false;
  std::string_view key;  // empty: no key

  bool Empty() const { return key.empty(); }
};

// The key as the menus show it and as Qt reads it ("Ctrl+Shift+S", "Del", "+").
std::string KeyText(const TCommandKey& key);

struct TCommand {
  TCommandId id = TCommandId::None;
  TMenu menu = TMenu::File;
  const char* text = "";     // English, "&" before the menu's accelerator letter
  TCommandKey key;
  TCommandKey otherKey;      // a second key for the same command (Redo: Ctrl+Shift+Z)
  bool onToolBar = false;
  bool checkable = false;
  const char* tip = "";      // the tool bar's tip, English (empty: the text)
  // The pointer tool the command chooses, for the tools.
  bool isTool = false;
  TTool tool = TTool::Spot;
};

// Every command and every menu's separators (id None), menu by menu in the order shown.
std::span<const TCommand> Commands();
// The tool bar from left to right; None is a separator.
std::span<const TCommandId> ToolBar();
// The menus in the bar's order, and each one's English title.
std::span<const TMenu> Menus();
const char* MenuTitle(TMenu menu);

// The command of a number, or null for a number that is no command.
const TCommand* FindCommand(TCommandId id);
const TCommand* FindCommand(int id);
// The command that chooses a pointer tool.
TCommandId ToolCommand(TTool tool);

// A menu text as a button shows it: without the accelerator's "&" and the trailing
// "..." (as Qt shows an action on a tool bar).
std::string ButtonLabel(std::string_view text);

// What the session cannot tell of the window, for the commands' states.
struct TCommandContext {
  bool hasImage = false;
  bool spotMaskShown = true;
  TTool tool = TTool::Spot;
  bool flattened = false;  // the image shown with its limb darkening divided out
};

struct TCommandState {
  bool enabled = true;
  bool checked = false;
};

// Whether a command can be chosen now, and whether it is checked. A command that would do
// nothing is greyed; one that would explain what it needs (merge groups with none
// selected, the map of an unsaved measurement) stays enabled and says it.
TCommandState CommandStateOf(TCommandId id, const TSession& session, const TCommandContext& context);

// Runs a command that is an edit of the session alone (undo, redo, delete the selected
// point, clear the limb points, merge the selected spot with its nearest, close NOAA's
// regions, remove the selected spot's outline); false for one the window must run (files,
// dialogs, the view, the searches, the groups' questions).
bool RunSessionCommand(TCommandId id, TSession& session);

// What a window does for the commands that are more than an edit of the session: its
// files and dialogs, its view, the searches on its image, the groups' questions.
class TCommandWindow {
public:
  virtual void NewMeasurement() = 0;
  virtual void OpenImageDialog() = 0;
  virtual void OpenMeasurementDialog() = 0;
  // Saves under the name known, or asks one (always when askName); false when not saved.
  virtual bool SaveMeasurementDialog(bool askName) = 0;
  virtual void OpenRegionsDialog() = 0;
  virtual void OpenRotationMap() = 0;
  virtual void ExportCsvDialog() = 0;
  virtual void ExportImageDialog() = 0;
  virtual void TemplateDialog() = 0;
  virtual void MonthlyReportDialog() = 0;
  virtual void QuitProgram() = 0;
  // Zoom in, zoom out, 1:1 or fit (ApplyZoomCommand on the view's viewport).
  virtual void ZoomView(TCommandId command) = 0;
  virtual void ChooseTool(TTool tool) = 0;
  virtual void FindDisc() = 0;
  virtual void FindSpotsDialog() = 0;
  virtual void ToggleSpotMask() = 0;
  virtual void ToggleFlattened() = 0;  // View > Flatten limb darkening
  virtual void NorthFromSecondImageDialog() = 0;  // Tools > North from a second image...
  virtual void AcceptSuggestedGroups() = 0;
  virtual void MergeSelectedGroups() = 0;
  virtual void SplitSelectedSpots() = 0;
  virtual void SplitSelectedGroupAsSuggested() = 0;
  virtual void GroupingSettingsDialog() = 0;
  virtual void AboutDialog() = 0;

protected:
  ~TCommandWindow() = default;
};

// Runs a command of the table: the session's own in the core, the rest by the window.
void RunCommand(TCommandId id, TSession& session, TCommandWindow& window);

// Help > About: the box's title and text; the version line above the text is the same in
// every language, as --version prints it ("heliopos-measure 1.2.3").
TShownText AboutTitle();
TShownText AboutText();

}  // namespace heliopos::measure
