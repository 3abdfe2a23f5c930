// The August-15 team event's game host: the event builds of the robot, the
// map, the weapons, the other players and the screen view, every entry at
// the same cell.
#include "HostExports.h"

namespace fieldhost {
namespace {

HostVariant MakeEventVariant() {
  HostVariant v = EventVariant("Eve8_15");
  v.fixedStartCell = POINT{71, 233};
  return v;
}

}  // namespace

const HostVariant& BuildVariant() {
  static const HostVariant variant = MakeEventVariant();
  return variant;
}

}  // namespace fieldhost

FIELDHOST_EXPORTS_COMMON;
FIELDHOST_EXPORT_GamesDllGetGatewayLoc;
