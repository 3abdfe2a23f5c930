// RivalsDllSetBodyPicID_Otheruser, for the builds that export it.
#include <type_traits>

#include "RivalsBuild.h"

// Without a running manager the call leaves the record as it was.
PLUGIN_EXPORT void RivalsDllSetBodyPicID_Otheruser(UserRecord* record) {
  if (rivals::COtherUserManager* manager = rivals::Running()) manager->SetOtherBodyPicture(record);
}

// Stops the build if the export's signature drifts from its pointer type.
static_assert(std::is_same_v<decltype(&RivalsDllSetBodyPicID_Otheruser), RivalsDllSetBodyPicID_OtheruserFn>);
