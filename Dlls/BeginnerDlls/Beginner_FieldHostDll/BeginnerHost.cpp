// The beginner zone's game host: the normal game with the beginner builds
// of four components, one fixed zone (0, 1) on A0000's tiles with a map of
// its own, no zone moves from the server, the gateway animation once the
// connection notice closes, and a notice box about the zone for its first
// 20 seconds, once per run of the program.
#include <algorithm>
#include <vector>

#include "FieldHost.h"
#include "HostExports.h"
#include "TimedNotice.h"
#include "tervalune/SharedGameContext.h"

namespace fieldhost {
namespace {

constexpr UINT kNoticeString = 5600;
constexpr int kNoticeBottom = 200;

CTimedNotice g_notice(kNoticeString, kNoticeBottom);

void DrawBeginnerNotice(CFieldHost& host) {
  const SharedGameContext& context = *host.Context();
  if (context.dialogActive == 0) g_notice.Draw(context.screenWidth);
}

// The normal game's table without the zone-move route: the server's zone
// frames are dropped.
constexpr PacketRouteTable BeginnerRoutes(PacketRouteTable t) {
  for (BYTE& route : t)
    if (route == kRouteZoneMove) route = kRouteNone;
  return t;
}

HostVariant MakeBeginnerVariant() {
  static const PacketRouteTable routes = BeginnerRoutes(FieldRoutes());
  HostVariant v = FieldVariant();
  v.components[kRobot].path = ".\\Dlls\\GamePlugins\\Beginner_RobotDll.dll";
  v.components[kMap].path = ".\\Dlls\\MissionPlugins_Solo2\\MissionSolo2_TerrainDll.dll";
  v.components[kWeapons].path = ".\\Dlls\\GamePlugins\\Beginner_MunitionsDll.dll";
  v.components[kRivals].path = ".\\Dlls\\GamePlugins\\Beginner_RivalsDll.dll";
  v.components[kScreenView].path = ".\\Dlls\\GamePlugins\\Beginner_HudViewDll.dll";
  // The normal frame with the notice between the zone map and the cursor.
  static const std::vector<DrawStep> frameOrder = [&v] {
    std::vector<DrawStep> steps(v.frameOrder.begin(), v.frameOrder.end());
    steps.insert(std::find(steps.begin(), steps.end(), DrawStep::kCursor), DrawStep::kOverlay);
    return steps;
  }();
  v.routes = &routes;
  v.frameOrder = frameOrder;
  v.fixedMap = "A0000";
  v.fixedMapData = "beginner";
  v.fixedZone = POINT{0, 1};
  v.fixedStartCell = POINT{104, 143};
  v.fixedGateway = GatewayCell{104, 143};
  v.appear = Appear::kGatewayWhenNoticeCloses;
  v.gatewayRise = 10;
  v.extraEntries = kBindPaletteEffect | kBindDrawTextEx | kBindDrawRect;
  v.hooks.overlay = DrawBeginnerNotice;
  return v;
}

}  // namespace

const HostVariant& BuildVariant() {
  static const HostVariant variant = MakeBeginnerVariant();
  return variant;
}

}  // namespace fieldhost

FIELDHOST_EXPORTS_COMMON;
FIELDHOST_EXPORT_GamesDllGetGatewayLoc;
