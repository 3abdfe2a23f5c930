// The normal build of the other players.
#include "RivalsVariant.h"

const rivals::RivalsVariant& RivalsBuildVariant() { return rivals::NormalVariant(); }
