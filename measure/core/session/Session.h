#pragma once
// The session: one place every edit goes through. Each edit changes the state, records
// one step for undo, solves the state once (TSolution) and tells the front end.
//
// A drag is one step: BeginDrag, any number of Move... calls, EndDrag. During the drag
// each move still solves the state (the table follows the pointer), but undo takes the
// whole drag back at once. The selected spot and limb point live here too, so that the
// view and the table show the same one.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "measure/core/model/SessionState.h"
#include "measure/core/session/Solution.h"

namespace heliopos::measure {

class TSession {
public:
  TSession();

  const TSessionState& State() const { return state_; }
  const TMeasurement& Measurement() const { return state_.measurement; }
  const TSolution& Solution() const { return solution_; }

  // A fresh state (a new image, an opened file): history cleared, not modified.
  void Reset(TSessionState state);

  // --- edits: each one undo step (inside a drag, one step for the drag) ---
  void AddLimbPoint(TImagePoint point);
  void MoveLimbPoint(std::size_t index, TImagePoint point);
  void RemoveLimbPoint(std::size_t index);
  void ClearLimbPoints();
  // Limb points found elsewhere (as older measurements kept a found limb): replace every
  // limb point and the given disc; shown as one trace.
  void SetFoundLimb(std::vector<TImagePoint> points);
  // A disc given as a circle (Find disc, typed): replaces the limb points and any disc
  // given before; used as it is.
  void SetGivenDisc(const TGivenDisc& disc);
  void AddSpot(TImagePoint point);  // named NextSpotName, and selected
  void MoveSpot(std::size_t index, TImagePoint point);
  void RemoveSpot(std::size_t index);
  void RenameSpot(std::size_t index, std::string name);
  // Spots found on the image replace those found before; spots clicked by hand stay.
  // Each is marked found and named NextSpotName when it comes without a name.
  void SetFoundSpots(std::vector<TSpot> spots);
  void SetSpotArea(std::size_t index, std::optional<double> area);
  // Two spots the finder (or the observer) took apart become one: the areas added, the
  // position the centroid of both areas (the midpoint when either has none), the first
  // one's name; the merged spot is selected.
  void MergeSpots(std::size_t first, std::size_t second);
  // The selected spot merged with the spot nearest it on the image, as MergeSpots; nothing
  // without a selection or another spot.
  void MergeSelectedWithNearest();
  // The seeing, transparency and observer's code: typing, as SetTime.
  void SetConditions(const TObservingConditions& conditions);
  // A north-south or drift line: the source becomes the line's kind.
  void SetLine(TOrientationSource source, TImagePoint start, TImagePoint end);
  void MoveLineStart(TImagePoint point);
  void MoveLineEnd(TImagePoint point);
  void SetOrientationSource(TOrientationSource source);
  void SetTypedNorthAngle(double degrees);  // typing, as SetTime
  void SetMirrored(bool mirrored);
  // North from the site (an alt-azimuth mount): the site and where it came from, none to
  // clear it; where the zenith lies on the image (degrees counter-clockwise from up).
  void SetSite(std::optional<TSite> site, std::string from);
  void SetCameraAngle(double degrees);  // typing, as SetTime
  // Typing: consecutive changes of one field are one step (the time typed letter by
  // letter is undone at once); any other edit, undo or redo ends the run.
  void SetTime(std::string text);
  void SetOverrides(std::optional<double> P, std::optional<double> B0, std::optional<double> L0);
  void SetReduction(TReduction reduction);
  void SetClickUncertainty(double pixels);
  void SetDrawingDiameter(std::optional<double> millimetres);
  void SetGrid(const TGridStyle& grid);
  void SetStretch(const TStretchSetting& stretch);
  void SetImageFile(std::string fileName);

  // --- the grouping: each edit one undo step; a refused edit changes nothing and gives
  // the reason (MeasureErrorText), None when done. Names are trimmed of spaces. ---
  // The thresholds of the suggestion and the long-group flag: the front end's setting,
  // not an edit; the groups' flags follow at once.
  void SetGroupingSettings(const TGroupingSettings& settings);
  const TGroupingSettings& GroupingSettings() const { return grouping_; }
  // The groups the positioned spots suggest now (spot indices into the spots).
  std::vector<TSuggestedGroup> SuggestedGroups() const;
  // Names the positioned spots' groups as suggested, "1", "2", ... in the order of their
  // first spots, replacing the observer's grouping and its splits; the suggestion's
  // nearest neighbours become the splits' reasons. Spots without a position lose their
  // group and class; each group has on all its rows the class of its first spot with one.
  TMeasureError AcceptSuggestedGroups();
  // The other group's spots join into; into keeps its class, or takes the other's when
  // it has none; the splits between the two are dropped.
  TMeasureError MergeGroups(const std::string& into, const std::string& other);
  // The others join into one after another, all in one step; refused when any is unknown.
  TMeasureError MergeGroups(const std::string& into, const std::vector<std::string>& others);
  // The spots (all of one group, not all of it) become a new group, named newGroup or
  // NextGroupName; the split's reason is kept. The new group takes the old one's class.
  TMeasureError SplitSpots(const std::vector<std::size_t>& spots, std::string newGroup = {});
  // The group split as the suggestion parts its spots: the part holding its first spot
  // keeps the name, the others are new groups, each with its reason.
  TMeasureError SplitGroupAsSuggested(const std::string& group);
  TMeasureError RenameGroup(const std::string& from, std::string to);
  // The table's group cell: a new name splits the spot out of its group (with the
  // reason, when the group keeps positioned spots), an existing one moves it there, an
  // empty one leaves it ungrouped. A spot moved takes the class of the group it joins.
  TMeasureError SetSpotGroup(std::size_t spot, std::string group);
  // n of one row: none means 1.
  TMeasureError SetSpotCount(std::size_t spot, std::optional<long> count);
  // The McIntosh class on every row of the group, in catalogue case ("dkc" -> "Dkc");
  // an empty text clears it.
  TMeasureError SetGroupClass(const std::string& group, std::string className);

  // --- outlines: the area tool ---
  // The spot's outline (a new one replaces the old) and its area, the polygon's, as A.
  TMeasureError SetSpotOutline(std::size_t spot, std::vector<TImagePoint> outline);
  // The outline removed, and with it the area it gave.
  void ClearSpotOutline(std::size_t spot);

  // --- NOAA's regions ---
  // A Solar Region Summary opened for the image (ReadRegionFile): its name and regions.
  void SetRegions(std::string fileName, std::vector<TRegionPlace> regions);
  void ClearRegions();

  // Any other change of the state as one step (what changed is the caller's).
  void Edit(const std::function<void(TSessionState&)>& change);

  void BeginDrag();
  void EndDrag();
  bool Dragging() const { return dragging_; }

  // --- undo and redo ---
  bool CanUndo() const { return position_ > 0; }
  bool CanRedo() const { return position_ < history_.size(); }
  void Undo();
  void Redo();

  // --- the document ---
  // True after any change since Reset or MarkSaved (undoing back to the saved state
  // clears it again).
  bool Modified() const { return revision_ != savedRevision_; }
  void MarkSaved() { savedRevision_ = revision_; }

  // --- the selection: -1 none ---
  int SelectedSpot() const { return selectedSpot_; }
  int SelectedLimbPoint() const { return selectedLimbPoint_; }
  void SelectSpot(int index);
  void SelectLimbPoint(int index);

  // Called after every change of the state or of the selection.
  std::function<void()> onChanged;
  // The area on the image of a spot clicked at a point (from the last Find spots on a
  // photograph), or none; AddSpot gives the new spot this area.
  std::function<std::optional<double>(TImagePoint)> clickedSpotArea;

  // The number of states kept for undo; the oldest go first.
  static constexpr std::size_t kHistoryDepth = 500;

private:
  struct TStep {
    TSessionState before;
    std::size_t revisionBefore;
    TSessionState after;
    std::size_t revisionAfter;
  };
  // The change as one step; select, when given, sets the selection before the front end is told.
  void Change(const std::function<void(TSessionState&)>& change, const std::function<void()>& select = {},
              const char* typingField = nullptr);
  void Resolve();
  void ClampSelection();
  void Notify();

  TSessionState state_;
  TSolution solution_;
  std::vector<TStep> history_;
  std::size_t position_ = 0;  // steps before it are done, from it on undone
  std::size_t revision_ = 0;
  std::size_t nextRevision_ = 1;
  std::size_t savedRevision_ = 0;
  bool dragging_ = false;
  bool dragChanged_ = false;
  std::optional<TSessionState> dragStart_;
  std::size_t dragStartRevision_ = 0;
  int selectedSpot_ = -1;
  int selectedLimbPoint_ = -1;
  std::string typingField_;  // the field of the last step, while typing in it
  TGroupingSettings grouping_;
};

}  // namespace heliopos::measure
