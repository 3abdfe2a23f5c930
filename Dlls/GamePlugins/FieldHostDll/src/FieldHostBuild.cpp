// The normal game build of the game host: the base builds of every family
// and the solo-mission monster family manager, with every export of the
// family but the solo missions' event processor getter.
#include "HostExports.h"

namespace fieldhost {

const HostVariant& BuildVariant() {
  static const HostVariant variant = FieldVariant();
  return variant;
}

}  // namespace fieldhost

FIELDHOST_EXPORTS_COMMON;
FIELDHOST_EXPORT_GamesDllGetGatewayLoc;
