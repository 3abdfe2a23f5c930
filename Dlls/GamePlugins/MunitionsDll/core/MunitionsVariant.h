// What a build of the weapons changes of the base build. The base build
// uses the defaults; the mode builds fill in their differences.
#pragma once

#include "RivalsDll/RivalsEntries.h"
#include "platform/types.h"

namespace munitions {

struct MunitionsVariant {
  // The MsgUserAction id whose fire frames the build accepts.
  BYTE fireMessageId = kMsgUserAction;
  // The box shown when the manager is created twice.
  const char* reinitializeError = " MunitionsDll이 헤제가 되지 않았습니다";
};

// The base build's record.
inline const MunitionsVariant& BaseVariant() {
  static const MunitionsVariant variant{};
  return variant;
}

}  // namespace munitions
