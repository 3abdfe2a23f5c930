// Solo mission 1's game host: map MS_01, start in the middle, the exit at
// the far corner.
#include "HostExports.h"

namespace fieldhost {

const HostVariant& BuildVariant() {
  static const HostVariant variant = SoloMissionVariant("MS_01", POINT{131, 131}, GatewayCell{214, 196});
  return variant;
}

}  // namespace fieldhost

FIELDHOST_EXPORTS_SOLO;
