// The free match's game host: the free-match robot with the standard
// match's other players, weapons and screen view.
#include "HostExports.h"

namespace fieldhost {

const HostVariant& BuildVariant() {
  static const HostVariant variant =
      MatchVariant(".\\Dlls\\MissionPlugins_Match\\MissionPlugins_Match_Free\\MissionMatch_Free_RobotDll.dll",
                   "MissionMatch_Free_RobotDll.dll file이 발견되지 않습니다.");
  return variant;
}

}  // namespace fieldhost

FIELDHOST_EXPORTS_COMMON;
FIELDHOST_EXPORT_GamesDllGetGatewayLoc;
