// The private-combat event's game host: the August-15 event host with the
// private-combat builds of the robot, the map, the weapons, the other
// players and the screen view, an entry and every new life at a random
// cell of the event's table, no zone map, and a notice for players the
// server admits as spectators only.
#include <algorithm>
#include <vector>

#include "FieldHost.h"
#include "HostExports.h"
#include "RobotDll/RobotEntries.h"
#include "TimedNotice.h"
#include "platform/system.h"
#include "tervalune/SharedGameContext.h"

namespace fieldhost {
namespace {

const ZoneSpec kZones[] = {{0, 0, "MS_02", {56, 94}, {153, 14}, EventStartCells()}};

// The entry's MsgZoneEnter carries 2 where the August-15 host sends 1.
constexpr int kZoneEnterByte = 2;

// MsgRobotData: [11] whether the server admits the robot to the event
// (0: the player may only watch).
constexpr int kEnteredAt = 11;
constexpr UINT kSpectatorString = 5601;
constexpr int kSpectatorBottom = 150;

// Kept in the library's data: they carry over from one game to the next in
// the same run of the program.
BYTE g_participation = 0;
CTimedNotice g_notice(kSpectatorString, kSpectatorBottom);

void Route(CFieldHost& host, BYTE route, const BYTE* frame, int length) {
  if (route != kRouteRobotDataNoted) {
    EventRoute(host, route, frame, length);
    return;
  }
  Call(Bound().robot.GetProtocol, frame);
  if (length > kEnteredAt + 1) g_participation = frame[kEnteredAt];
}

void DrawSpectatorNotice(CFieldHost& host) {
  const SharedGameContext& context = *host.Context();
  if (context.dialogActive == 0 && g_participation == 0) g_notice.Draw(context.screenWidth);
}

void NewLifeAtRandomCell(CFieldHost& host) {
  const POINT cell = EventStartCellByTick();
  EventNewLife(host, &cell);
}

HostVariant MakeEventVariant() {
  HostVariant v = EventVariant("Eve_Priv_Combat_");
  v.zones = kZones;
  v.zoneEnterByte = kZoneEnterByte;
  // The zone map's pictures are loaded but never drawn; the notice comes
  // after the coordinates, under the cursor.
  static const std::vector<DrawStep> frameOrder = [&v] {
    std::vector<DrawStep> steps;
    for (DrawStep step : v.frameOrder)
      if (step != DrawStep::kZoneMap) steps.push_back(step);
    steps.insert(std::find(steps.begin(), steps.end(), DrawStep::kCursor), DrawStep::kOverlay);
    return steps;
  }();
  v.frameOrder = frameOrder;
  static const PacketRouteTable routes = [&v] {
    PacketRouteTable t = *v.routes;
    t[kMsgRobotData] = kRouteRobotDataNoted;
    return t;
  }();
  v.routes = &routes;
  v.extraEntries |= kBindDrawTextEx | kBindDrawRect;
  v.hooks.route = Route;
  v.hooks.overlay = DrawSpectatorNotice;
  v.hooks.onEndMark = NewLifeAtRandomCell;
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
