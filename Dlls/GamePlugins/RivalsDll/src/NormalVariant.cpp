// The normal build of the other players: the defaults.
#include "RivalsBuild.h"

const rivals::RivalsVariant& rivals::BuildVariant() { return NormalVariant(); }
