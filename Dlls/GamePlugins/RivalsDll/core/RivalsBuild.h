// What each build of the other players supplies: its variant. The entry
// sources reach the running manager through Running().
#pragma once

#include "RivalsManager.h"

namespace rivals {
// The build's variant, defined by the build's own source.
const RivalsVariant& BuildVariant();
// The manager between RivalsDllInitialize and RivalsDllDestroy, else null.
COtherUserManager* Running();
}  // namespace rivals
