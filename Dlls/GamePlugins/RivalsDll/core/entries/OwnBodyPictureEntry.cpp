// RivalDllSetBodyPicID_Mytype, for the builds that export it.
#include <type_traits>

#include "RivalsBuild.h"

PLUGIN_EXPORT void RivalDllSetBodyPicID_Mytype() {
  if (rivals::COtherUserManager* manager = rivals::Running()) manager->SetOwnBodyPicture();
}

static_assert(std::is_same_v<decltype(&RivalDllSetBodyPicID_Mytype), RivalDllSetBodyPicID_MytypeFn>);
