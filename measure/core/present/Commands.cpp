#include "measure/core/present/Commands.h"

#include <algorithm>
#include <array>

#include "measure/core/session/Session.h"
#include "observing/Translatable.h"


namespace heliopos::measure {

namespace {

using enum TCommandId;

constexpr TCommandKey Key(std::string_view key) { return {false, false, key}; }
constexpr TCommandKey Ctrl(std::string_view key) { return {true, false, key}; }
constexpr TCommandKey CtrlShift(std::string_view key) { return {true, true, key}; }

constexpr TCommand Separator(TMenu menu) {
  TCommand separator;
  separator.menu = menu;
  return separator;
}

constexpr TCommand Plain(TCommandId id, TMenu menu, const char* text, TCommandKey key = {}) {
  TCommand command;
  command.id = id;
  command.menu = menu;
  command.text = text;
  command.key = key;
  return command;
}

constexpr TCommand OnBar(TCommand command, const char* tip = "") {
  command.onToolBar = true;
  command.tip = tip;
  return command;
}

constexpr TCommand Tool(TCommandId id, TTool tool, const char* text, std::string_view key, const char* tip) {
  TCommand command = OnBar(Plain(id, TMenu::Tools, text, Key(key)), tip);
  command.checkable = true;
  command.isTool = true;
  command.tool = tool;
  return command;
}

constexpr TCommand WithOtherKey(TCommand command, TCommandKey other) {
  command.otherKey = other;
  return command;
}

constexpr TCommand Checkable(TCommand command) {
  command.checkable = true;
  return command;
}

constexpr auto kCommands = std::to_array<TCommand>({
    Plain(NewMeasurement, TMenu::File, HELIOPOS_TR("heliopos::measure::TCommands", "&New measurement"),
          Ctrl("N")),
    Plain(OpenImage, TMenu::File, HELIOPOS_TR("heliopos::measure::TCommands", "&Open image..."), Ctrl("O")),
    Plain(OpenMeasurement, TMenu::File, HELIOPOS_TR("heliopos::measure::TCommands", "Open &measurement...")),
    Separator(TMenu::File),
    Plain(Save, TMenu::File, HELIOPOS_TR("heliopos::measure::TCommands", "&Save measurement"), Ctrl("S")),
    Plain(SaveAs, TMenu::File, HELIOPOS_TR("heliopos::measure::TCommands", "Save measurement &as..."),
          CtrlShift("S")),
    Plain(OpenRegions, TMenu::File, HELIOPOS_TR("heliopos::measure::TCommands", "Open &NOAA regions...")),
    Plain(CloseRegions, TMenu::File, HELIOPOS_TR("heliopos::measure::TCommands", "Close NOAA regions")),
    Separator(TMenu::File),
    Plain(RotationMap, TMenu::File, HELIOPOS_TR("heliopos::measure::TCommands", "Open the rotation's ma&p...")),
    Plain(ExportCsv, TMenu::File, HELIOPOS_TR("heliopos::measure::TCommands", "Export results as &CSV...")),
    Plain(ExportPng, TMenu::File,
          HELIOPOS_TR("heliopos::measure::TCommands", "Export annotated image as &PNG...")),
    Separator(TMenu::File),
    Plain(Template, TMenu::File, HELIOPOS_TR("heliopos::measure::TCommands", "Drawing &template...")),
    Plain(MonthlyReport, TMenu::File, HELIOPOS_TR("heliopos::measure::TCommands", "Monthly &report...")),
    Separator(TMenu::File),
    Plain(Quit, TMenu::File, HELIOPOS_TR("heliopos::measure::TCommands", "&Quit"), Ctrl("Q")),

    Plain(Undo, TMenu::Edit, HELIOPOS_TR("heliopos::measure::TCommands", "&Undo"), Ctrl("Z")),
    WithOtherKey(Plain(Redo, TMenu::Edit, HELIOPOS_TR("heliopos::measure::TCommands", "&Redo"), Ctrl("Y")),
                 CtrlShift("Z")),
    Separator(TMenu::Edit),
    Plain(Delete, TMenu::Edit, HELIOPOS_TR("heliopos::measure::TCommands", "&Delete selected point"), Key("Del")),
    Plain(ClearLimbPoints, TMenu::Edit, HELIOPOS_TR("heliopos::measure::TCommands", "Clear &limb points")),
    Plain(MergeSpots, TMenu::Edit, HELIOPOS_TR("heliopos::measure::TCommands", "&Merge spot with the nearest")),

    // The view's keys are the image viewers' own: + and - zoom by two about the view's
    // centre, 1 shows one image pixel per screen pixel, F the whole image.
    WithOtherKey(Plain(ZoomIn, TMenu::View, HELIOPOS_TR("heliopos::measure::TCommands", "Zoom &in"), Key("+")),
                 Key("=")),
    Plain(ZoomOut, TMenu::View, HELIOPOS_TR("heliopos::measure::TCommands", "Zoom &out"), Key("-")),
    Plain(ActualSize, TMenu::View, HELIOPOS_TR("heliopos::measure::TCommands", "&Actual size (1:1)"), Key("1")),
    OnBar(
        Plain(FitToWindow, TMenu::View, HELIOPOS_TR("heliopos::measure::TCommands", "&Fit to window"), Key("F"))),
    Checkable(Plain(FlattenView, TMenu::View, HELIOPOS_TR("heliopos::measure::TCommands", "F&latten limb darkening"))),

    Tool(ToolSelect, TTool::Select, HELIOPOS_TR("heliopos::measure::TCommands", "Select"), "V",
         HELIOPOS_TR("heliopos::measure::TCommands", "Select and drag points; Delete removes the selected one")),
    Tool(ToolLimb, TTool::Limb, HELIOPOS_TR("heliopos::measure::TCommands", "Limb points"), "L",
         HELIOPOS_TR("heliopos::measure::TCommands", "Click points on the limb, three or more")),
    Tool(ToolSpot, TTool::Spot, HELIOPOS_TR("heliopos::measure::TCommands", "Spots"), "S",
         HELIOPOS_TR("heliopos::measure::TCommands", "Click each spot")),
    Tool(ToolNorthSouth, TTool::NorthSouthLine, HELIOPOS_TR("heliopos::measure::TCommands", "North-south line"),
         "N", HELIOPOS_TR("heliopos::measure::TCommands", "Click the south end first, then the north end")),
    Tool(ToolDrift, TTool::DriftLine, HELIOPOS_TR("heliopos::measure::TCommands", "Drift line"), "D",
         HELIOPOS_TR("heliopos::measure::TCommands",
                           "Click the earlier point first, then the later (westward) one")),
    Tool(ToolArea, TTool::Area, HELIOPOS_TR("heliopos::measure::TCommands", "Area"), "A",
         HELIOPOS_TR(
             "heliopos::measure::TCommands",
             "Click round a spot's outline; the first point, Enter or a double click closes it, Esc cancels")),
    Separator(TMenu::Tools),
    OnBar(Plain(FindDisc, TMenu::Tools, HELIOPOS_TR("heliopos::measure::TCommands", "Find &disc"))),
    OnBar(Plain(FindSpots, TMenu::Tools, HELIOPOS_TR("heliopos::measure::TCommands", "Find &spots..."))),
    Plain(NorthFromSecondImage, TMenu::Tools,
          HELIOPOS_TR("heliopos::measure::TCommands", "North from a second &image...")),
    Checkable(Plain(ShowSpotMask, TMenu::Tools, HELIOPOS_TR("heliopos::measure::TCommands", "Show spot &mask"))),

    Plain(SuggestGroups, TMenu::Groups, HELIOPOS_TR("heliopos::measure::TCommands", "&Suggest groups")),
    Plain(MergeGroups, TMenu::Groups, HELIOPOS_TR("heliopos::measure::TCommands", "&Merge selected groups")),
    Plain(SplitSpots, TMenu::Groups,
          HELIOPOS_TR("heliopos::measure::TCommands", "Split selected &spots into a new group")),
    Plain(SplitGroup, TMenu::Groups,
          HELIOPOS_TR("heliopos::measure::TCommands", "Split selected group as s&uggested")),
    Separator(TMenu::Groups),
    Plain(GroupingThresholds, TMenu::Groups, HELIOPOS_TR("heliopos::measure::TCommands", "&Thresholds...")),
    Plain(RemoveOutline, TMenu::Groups,
          HELIOPOS_TR("heliopos::measure::TCommands", "Remove the selected spot's &outline")),

    Plain(About, TMenu::Help, HELIOPOS_TR("heliopos::measure::TCommands", "&About heliopos-measure")),
});

constexpr auto kToolBar = std::to_array<TCommandId>({ToolSelect, ToolLimb, ToolSpot, ToolNorthSouth, ToolDrift,
                                                     ToolArea, None, FindDisc, FindSpots, None, FitToWindow});

constexpr auto kMenus =
    std::to_array<TMenu>({TMenu::File, TMenu::Edit, TMenu::View, TMenu::Tools, TMenu::Groups, TMenu::Help});

}  // namespace

std::string KeyText(const TCommandKey& key) {
  std::string text;
  if (key.Empty()) return text;
  if (key.control) text += "Ctrl+";
  if (key.shift) text += "Shift+";
  text += key.key;
  return text;
}

std::span<const TCommand> Commands() { return kCommands; }
std::span<const TCommandId> ToolBar() { return kToolBar; }
std::span<const TMenu> Menus() { return kMenus; }

const char* MenuTitle(TMenu menu) {
  switch (menu) {
    case TMenu::File: return HELIOPOS_TR("heliopos::measure::TCommands", "&File");
    case TMenu::Edit: return HELIOPOS_TR("heliopos::measure::TCommands", "&Edit");
    case TMenu::View: return HELIOPOS_TR("heliopos::measure::TCommands", "&View");
    case TMenu::Tools: return HELIOPOS_TR("heliopos::measure::TCommands", "&Tools");
    case TMenu::Groups: return HELIOPOS_TR("heliopos::measure::TCommands", "&Groups");
    case TMenu::Help: return HELIOPOS_TR("heliopos::measure::TCommands", "&Help");
  }
  return "";
}

const TCommand* FindCommand(TCommandId id) {
  if (id == None) return nullptr;
  const auto found = std::find_if(kCommands.begin(), kCommands.end(), [id](const TCommand& c) { return c.id == id; });
  return found == kCommands.end() ? nullptr : &*found;
}

const TCommand* FindCommand(int id) { return FindCommand(static_cast<TCommandId>(id)); }

TCommandId ToolCommand(TTool tool) {
  for (const TCommand& command : kCommands) {
    if (command.isTool && command.tool == tool) return command.id;
  }
  return None;
}

std::string ButtonLabel(std::string_view text) {
  std::string plain;
  for (std::size_t k = 0; k < text.size(); ++k) {
    // "&&" stands for one "&"; a single one marks the accelerator.
    if (text[k] == '&') {
      if (k + 1 < text.size() && text[k + 1] == '&') plain += text[++k];
      continue;
    }
    plain += text[k];
  }
  if (plain.ends_with("...")) plain.resize(plain.size() - 3);
  return plain;
}

TCommandState CommandStateOf(TCommandId id, const TSession& session, const TCommandContext& context) {
  const TMeasurement& m = session.Measurement();
  const int spot = session.SelectedSpot();
  TCommandState state;
  switch (id) {
    case Undo: state.enabled = session.CanUndo(); break;
    case Redo: state.enabled = session.CanRedo(); break;
    case Delete: state.enabled = spot >= 0 || session.SelectedLimbPoint() >= 0; break;
    case ClearLimbPoints: state.enabled = !m.limbPoints.empty(); break;
    // The nearest needs a second spot.
    case MergeSpots: state.enabled = spot >= 0 && m.spots.size() >= 2; break;
    case RemoveOutline: state.enabled = spot >= 0 && !m.spots[static_cast<std::size_t>(spot)].outline.empty(); break;
    case CloseRegions: state.enabled = !m.regions.empty(); break;
    case ExportPng:
    case FindDisc:
    case FindSpots:
    case NorthFromSecondImage:
    case ZoomIn:
    case ZoomOut:
    case ActualSize:
    case FitToWindow: state.enabled = context.hasImage; break;
    case ShowSpotMask: state.checked = context.spotMaskShown; break;
    case FlattenView:
      state.enabled = context.hasImage;
      state.checked = context.flattened;
      break;
    default: break;
  }
  if (const TCommand* command = FindCommand(id); command && command->isTool)
    state.checked = command->tool == context.tool;
  return state;
}

bool RunSessionCommand(TCommandId id, TSession& session) {
  const int spot = session.SelectedSpot();
  switch (id) {
    case Undo: session.Undo(); return true;
    case Redo: session.Redo(); return true;
    case Delete:
      if (spot >= 0) {
        session.RemoveSpot(static_cast<std::size_t>(spot));
      } else if (session.SelectedLimbPoint() >= 0) {
        session.RemoveLimbPoint(static_cast<std::size_t>(session.SelectedLimbPoint()));
      }
      return true;
    case ClearLimbPoints: session.ClearLimbPoints(); return true;
    case MergeSpots: session.MergeSelectedWithNearest(); return true;
    case CloseRegions: session.ClearRegions(); return true;
    case RemoveOutline:
      if (spot >= 0) session.ClearSpotOutline(static_cast<std::size_t>(spot));
      return true;
    default: return false;
  }
}

void RunCommand(TCommandId id, TSession& session, TCommandWindow& window) {
  if (const TCommand* command = FindCommand(id); command && command->isTool) {
    window.ChooseTool(command->tool);
    return;
  }
  if (RunSessionCommand(id, session)) return;
  switch (id) {
    case NewMeasurement: window.NewMeasurement(); return;
    case OpenImage: window.OpenImageDialog(); return;
    case OpenMeasurement: window.OpenMeasurementDialog(); return;
    case Save: window.SaveMeasurementDialog(false); return;
    case SaveAs: window.SaveMeasurementDialog(true); return;
    case OpenRegions: window.OpenRegionsDialog(); return;
    case RotationMap: window.OpenRotationMap(); return;
    case ExportCsv: window.ExportCsvDialog(); return;
    case ExportPng: window.ExportImageDialog(); return;
    case Template: window.TemplateDialog(); return;
    case MonthlyReport: window.MonthlyReportDialog(); return;
    case Quit: window.QuitProgram(); return;
    case ZoomIn:
    case ZoomOut:
    case ActualSize:
    case FitToWindow: window.ZoomView(id); return;
    case FindDisc: window.FindDisc(); return;
    case FindSpots: window.FindSpotsDialog(); return;
    case ShowSpotMask: window.ToggleSpotMask(); return;
    case FlattenView: window.ToggleFlattened(); return;
    case NorthFromSecondImage: window.NorthFromSecondImageDialog(); return;
    case SuggestGroups: window.AcceptSuggestedGroups(); return;
    case MergeGroups: window.MergeSelectedGroups(); return;
    case SplitSpots: window.SplitSelectedSpots(); return;
    case SplitGroup: window.SplitSelectedGroupAsSuggested(); return;
    case GroupingThresholds: window.GroupingSettingsDialog(); return;
    case About: window.AboutDialog(); return;
    default: return;
  }
}

TShownText AboutTitle() {
  return MessageText("heliopos::measure::TCommands", HELIOPOS_TR("heliopos::measure::TCommands", "About heliopos-measure"));
}

TShownText AboutText() {
  return MessageText("heliopos::measure::TCommands",
                     HELIOPOS_TR("heliopos::measure::TCommands",
                                 "heliopos-measure: heliographic positions of sunspots measured on drawings and "
                                 "photographs of the Sun.\n\nClick the limb (L), set north with a line (N, D) or an "
                                 "angle, type the time, click the spots (S). Scroll zooms, dragging pans."));
}

}  // namespace heliopos::measure
