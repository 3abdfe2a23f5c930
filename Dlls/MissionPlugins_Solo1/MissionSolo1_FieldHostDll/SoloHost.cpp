// Solo mission 1's game host: map MS_01, start in the middle, the exit at
// the far corner.
#include "FieldHost.h"
#include "HostExports.h"

namespace fieldhost {

const HostVariant& BuildVariant() {
  static const HostVariant variant = [] {
    HostVariant v = SoloMissionVariant();
    v.fixedMap = "MS_01";
    v.regionFile = ".\\map\\MS_01.rgn";
    v.fixedStartCell = POINT{131, 131};
    v.fixedGateway = GatewayCell{214, 196};
    return v;
  }();
  return variant;
}

}  // namespace fieldhost

FIELDHOST_EXPORTS_COMMON;
FIELDHOST_EXPORT_GamesDllGetGatewayLoc;
FIELDHOST_EXPORT_GETTER(GamesDllGetEventM_SoloHandle, kEvents);
