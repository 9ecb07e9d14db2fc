/*
 * Runs each Groups command as a flow. The flow checks the selection the window passed, calls the
 * one session edit behind it, and co_awaits messages for the window to show. A wrong selection
 * gets a warning pointed at the list it concerns and returns false before the session is touched;
 * a session refusal gets an error with RefusalText and also returns false. SuggestGroups is the
 * only one that asks a question, and SplitSpots the only one that reports its result in the status
 * line.
 */
#include "measure/core/document/GroupCommands.h"

#include <algorithm>

#include "measure/core/document/Document.h"

namespace heliopos::measure {

namespace {

// Builds a one-way message: no answers are set here, and every caller discards the reply it gets
// back.
TAsk Told(TTone tone, TShownText text, TListAbout about = TListAbout::None) {
  TAsk ask;
  ask.kind = TAskKind::Message;
  ask.tone = tone;
  ask.text = {std::move(text)};
  ask.about = about;
  return ask;
}

// Every text passed through this is looked up in the document's translation context, the same
// context its HELIOPOS_TR marks it with.
TShownText Said(const char* english, std::vector<std::string> arguments = {}) {
  return MessageText(kDocumentContext, english, std::move(arguments));
}

}  // namespace

TFlow SuggestGroups(TSession& session) {
  const std::vector<TSpot>& spots = session.Measurement().spots;
  // A spot with a non-empty group name counts as the observer's grouping; with none named, the
  // suggestion is applied without asking.
  const bool named = std::any_of(spots.begin(), spots.end(), [](const TSpot& s) { return !s.group.empty(); });
  // The observer's own grouping is asked about before the suggestion replaces it (Undo
  // would bring it back, but the question costs less than the surprise).
  if (named) {
    TAsk question;
    question.kind = TAskKind::Question;
    question.tone = TTone::Question;
    question.title = MessageText("heliopos::measure::TCommands", HELIOPOS_TR("heliopos::measure::TCommands", "Suggest groups"));
    question.text = {Said(HELIOPOS_TR("heliopos::measure::TDocument",
                                      "Replace the groups named now, and the reasons of their splits, with the "
                                      "suggested ones?"))};
    question.answers = {TAnswer::Yes, TAnswer::No};
    question.preferred = TAnswer::Yes;
    const TReply reply = co_await std::move(question);
    // Any answer but Yes ends the flow with the grouping untouched.
    if (reply.answer != TAnswer::Yes) co_return false;
  }
  const TMeasureError refusal = session.AcceptSuggestedGroups();
  if (refusal != TMeasureError::None) {
    co_await Told(TTone::Error, RefusalText(refusal));
    co_return false;
  }
  co_return true;
}

TFlow MergeGroups(TSession& session, std::vector<std::string> names) {
  if (names.size() < 2) {
    co_await Told(TTone::Warning,
                  Said(HELIOPOS_TR("heliopos::measure::TDocument", "Select two groups or more in the group list to merge them")),
                  TListAbout::Groups);
    co_return false;
  }
  // One step for the whole merge, refused as a whole when a group is unknown: the later
  // groups join the first.
  const TMeasureError refusal = session.MergeGroups(names.front(), std::vector<std::string>(names.begin() + 1, names.end()));
  if (refusal != TMeasureError::None) {
    co_await Told(TTone::Error, RefusalText(refusal));
    co_return false;
  }
  co_return true;
}

TFlow SplitSpots(TSession& session, std::vector<std::size_t> spots) {
  if (spots.empty()) {
    co_await Told(TTone::Warning,
                  Said(HELIOPOS_TR("heliopos::measure::TDocument", "Select the spots to split out in the spot table")),
                  TListAbout::Spots);
    co_return false;
  }
  // Every spot selected becomes one new group, in one step.
  const TMeasureError refusal = session.SplitSpots(spots);
  if (refusal != TMeasureError::None) {
    co_await Told(TTone::Error, RefusalText(refusal));
    co_return false;
  }
  // The status names the group read back from the first selected row after the split, so it shows
  // the name the session gave it.
  TAsk done;
  done.kind = TAskKind::Status;
  done.text = {Said(HELIOPOS_TR("heliopos::measure::TDocument", "Split off as group %1"),
                    {session.Measurement().spots[spots.front()].group})};
  co_await std::move(done);
  co_return true;
}

TFlow SplitGroupAsSuggested(TSession& session, std::vector<std::string> names) {
  // Exactly one group is needed: none and two or more get the same warning.
  if (names.size() != 1) {
    co_await Told(TTone::Warning,
                  Said(HELIOPOS_TR("heliopos::measure::TDocument", "Select one group in the group list to split it")),
                  TListAbout::Groups);
    co_return false;
  }
  const TMeasureError refusal = session.SplitGroupAsSuggested(names.front());
  if (refusal != TMeasureError::None) {
    co_await Told(TTone::Error, RefusalText(refusal));
    co_return false;
  }
  co_return true;
}

}  // namespace heliopos::measure
