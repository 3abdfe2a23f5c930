// RivalsDllAllUser_ZeroScore, for the builds that export it (the event whose
// tags show an event score clears it when the event starts).
#include <type_traits>

#include "RivalsBuild.h"

PLUGIN_EXPORT void RivalsDllAllUser_ZeroScore() {
  if (rivals::COtherUserManager* manager = rivals::Running()) manager->ZeroScores();
}

static_assert(std::is_same_v<decltype(&RivalsDllAllUser_ZeroScore), RivalsDllAllUser_ZeroScoreFn>);
