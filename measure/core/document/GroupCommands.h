#pragma once
// The Groups menu's commands on the observer's selection, the same in both windows: what
// each needs selected, the question before the suggestion replaces the observer's own
// groups, the session's refusal, and what is said when it is done. The window passes its
// selection (the group list's names in their order, the spot table's rows).

#include <cstddef>
#include <string>
#include <vector>

#include "measure/core/document/Conversation.h"
#include "measure/core/session/Session.h"

namespace heliopos::measure {

TFlow SuggestGroups(TSession& session);
TFlow MergeGroups(TSession& session, std::vector<std::string> selectedGroups);
TFlow SplitSpots(TSession& session, std::vector<std::size_t> selectedSpots);
TFlow SplitGroupAsSuggested(TSession& session, std::vector<std::string> selectedGroups);

}  // namespace heliopos::measure
