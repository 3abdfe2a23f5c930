// The Velka event host: one map for every room, the event field's start
// cells, the event's start screen and the event hosts' end screen announced
// by the server, a new life in place of leaving after a defeat, and the
// result sent at the end.
#include <algorithm>
#include <vector>

#include "FieldHost.h"
#include "HostVariant.h"
#include "LootDll/ItemRecord.h"
#include "MissionResult.h"
#include "common/ByteOrder.h"
#include "platform/system.h"
#include "platform/window.h"
#include "tervalune/Messages.h"
#include "tervalune/SharedGameContext.h"

namespace fieldhost {
namespace {

constexpr GatewayCell kVelkaGateway{56, 98};

// The result counts the first 97 slots of the item box and the four weapon
// slots of the equipment.
constexpr int kCountedBoxSlots = 97;
constexpr int kWeaponSlots = 4;

// The event start's picture (ShowEventPicture).
constexpr const char* kStartMin = ".\\Picdata\\GameData\\map\\EventStart.min";
constexpr const char* kStartBit = ".\\Picdata\\GameData\\map\\EventStart.bit";

PacketRouteTable MakeVelkaRoutes() {
  PacketRouteTable t = FieldRoutes();
  t[kMsgEventEnd] = kRouteEventEnd;
  t[kMsgEventStart] = kRouteEventStart;
  return t;
}

const PacketRouteTable& VelkaRoutes() {
  static const PacketRouteTable routes = MakeVelkaRoutes();
  return routes;
}

constexpr int kVelkaEntryFrames[] = {CFieldHost::kSendZoneEnter};
constexpr int kVelkaShutdownFrames[] = {CFieldHost::kSendDropAck, CFieldHost::kSendShutdownLocation};
constexpr int kVelkaLeaveFrames[] = {CFieldHost::kSendLeaveLocation};

}  // namespace

class CVelkaPlay {
 public:
  // The event's start: its picture, fresh equipment, the answer and the
  // scores cleared. The event end is the one of every event host.
  static void Route(CFieldHost& host, BYTE route, const BYTE* frame, int length) {
    if (route != kRouteEventStart) {
      EventRoute(host, route, frame, length);
      return;
    }
    if (!ShowEventPicture(host, kStartMin, kStartBit, "EventStart", 0)) return;
    const BoundEntries& e = Bound();
    Call(e.robot.SetNewUser);
    host.SendProtocol(CFieldHost::kSendEventStart);
    Call(e.rivals.ZeroScore);
  }

  // A defeat: a new life at a start cell, with the entry animation again.
  static void EndMark(CFieldHost& host) {
    const POINT cell = EventStartCellByTick();
    EventNewLife(host, &cell);
  }

  static void SendResult(CFieldHost& host) {
    const SharedGameContext& context = *host.context_;
    std::uint32_t items = 0;
    if (const ItemRecord* box = Call(Bound().loot.GetItemBoxList)) {
      for (int i = 0; i < kCountedBoxSlots; ++i)
        if (box[i].kind != 0) ++items;
    }
    for (int i = kEquippedSlotCount - kWeaponSlots; i < kEquippedSlotCount; ++i)
      if (context.equippedParts[i]) ++items;
    // Energies are at most a few thousand each; the sum wraps as the
    // 32-bit field it is sent in.
    const std::uint32_t energy =
        static_cast<std::uint32_t>(context.bodyEnergy) + static_cast<std::uint32_t>(context.headEnergy) +
        static_cast<std::uint32_t>(context.armsEnergy) + static_cast<std::uint32_t>(context.legsEnergy);
    BYTE* p = host.packet_;
    p[0] = frame::kStart;
    p[1] = 12;
    p[2] = kMsgEventResult;
    common::StoreU32(&p[3], energy);
    common::StoreU32(&p[7], items);
    p[11] = frame::kEnd;
    host.SendFrame(p, 12);
  }
};

HostVariant VelkaVariant() {
  HostVariant v = FieldVariant();
  v.components[kRobot] = {".\\Dlls\\GamePlugins\\Eve_Velka_RobotDll.dll", v.components[kRobot].missingText};
  v.components[kRivals] = {".\\Dlls\\GamePlugins\\Eve_Velka_RivalsDll.dll",
                           v.components[kRivals].missingText};
  v.components[kScreenView] = {".\\Dlls\\GamePlugins\\Eve_Velka_HudViewDll.dll",
                               v.components[kScreenView].missingText};
  v.routes = &VelkaRoutes();
  v.zoneFrames = ZoneFrames::kConfirmOnly;
  // The normal game's zones for their markers.
  static const std::vector<ZoneSpec> zones = FieldZonesStartingAt(EventStartCells());
  v.zones = zones;
  v.fixedMap = "MS_02";
  v.fixedGateway = kVelkaGateway;
  v.fixedMapKeepsZone = true;
  v.zoneEnterWide = true;
  v.entryFrames = kVelkaEntryFrames;
  v.shutdownFrames = kVelkaShutdownFrames;
  v.leaveFrames = kVelkaLeaveFrames;
  v.returnScreen = ScreenLobby;
  v.returnSetsCurrentScreen = true;
  v.extraEntries |= kBindSetNewUser | kBindZeroScore | kBindItemBoxList;
  v.hooks.route = CVelkaPlay::Route;
  v.hooks.onEndMark = CVelkaPlay::EndMark;
  v.hooks.beforeUnload = CVelkaPlay::SendResult;
  return v;
}

}  // namespace fieldhost
