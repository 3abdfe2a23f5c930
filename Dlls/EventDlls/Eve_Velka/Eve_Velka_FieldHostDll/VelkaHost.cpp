// The Velka event's game host: the normal host on one map for every room,
// with the event's components, its start and end screens, new lives after
// defeats and the result sent at the end.
#include "HostExports.h"

namespace fieldhost {

const HostVariant& BuildVariant() {
  static const HostVariant variant = VelkaVariant();
  return variant;
}

}  // namespace fieldhost

FIELDHOST_EXPORTS_COMMON;
FIELDHOST_EXPORT_GamesDllGetGatewayLoc;
