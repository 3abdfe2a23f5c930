// The standard match's game host: the free match's host with the
// standard-match robot, which comes equipped without the server.
#include "HostExports.h"

namespace fieldhost {

const HostVariant& BuildVariant() {
  static const HostVariant variant = MatchVariant(
      ".\\Dlls\\MissionPlugins_Match\\MissionPlugins_Match_Standard\\MissionMatch_ST_RobotDll.dll",
      "MissionMatch_ST_RobotDll.dll file이 발견되지 않습니다.");
  return variant;
}

}  // namespace fieldhost

FIELDHOST_EXPORTS_COMMON;
FIELDHOST_EXPORT_GamesDllGetGatewayLoc;
