// RivalsDllSearchOtherUserInfo_FromName, for the builds that export it.
#include <type_traits>

#include "RivalsBuild.h"

PLUGIN_EXPORT UserRecord* RivalsDllSearchOtherUserInfo_FromName(const char* name) {
  rivals::COtherUserManager* manager = rivals::Running();
  return manager ? manager->SearchByName(name) : nullptr;
}

// Stops the build when the export's signature drifts from RivalsEntries.h, since a caller that
// binds it by name gets no check from the linker.
static_assert(std::is_same_v<decltype(&RivalsDllSearchOtherUserInfo_FromName),
                             RivalsDllSearchOtherUserInfo_FromNameFn>);
