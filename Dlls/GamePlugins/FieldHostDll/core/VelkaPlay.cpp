// The Velka event host: one map for every room, start cells of its own, the
// event's start and end screens announced by the server, a new life in
// place of leaving after a defeat, and the result sent at the end.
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

constexpr BYTE kMsgEventEnd = 0x28;
constexpr BYTE kMsgEventStart = 0x2B;
constexpr BYTE kMsgEventResult = 0x2C;

constexpr std::int32_t kScreenLobby = 4;

// The start cells, whatever the room; one is chosen by the tick count.
constexpr POINT kVelkaStartCells[] = {{68, 56},   {84, 74},   {129, 58},  {159, 64},  {179, 67},  {236, 63},
                                      {234, 88},  {258, 87},  {238, 105}, {204, 115}, {223, 132}, {226, 169},
                                      {225, 214}, {200, 231}, {168, 231}, {136, 219}, {91, 223},  {71, 197},
                                      {67, 174},  {62, 145},  {60, 117}};
constexpr GatewayCell kVelkaGateway{56, 98};

// The result counts the first 97 slots of the item box and the four weapon
// slots of the equipment.
constexpr int kCountedBoxSlots = 97;
constexpr int kWeaponSlots = 4;

// The event screens' pictures (ShowEventPicture).
struct EventScreen {
  const char* min;
  const char* bit;
  const char* animation;
};
constexpr EventScreen kStartScreen{".\\Picdata\\GameData\\map\\EventStart.min",
                                   ".\\Picdata\\GameData\\map\\EventStart.bit", "EventStart"};
constexpr EventScreen kEndScreen{".\\Picdata\\GameData\\map\\Event_815.min",
                                 ".\\Picdata\\GameData\\map\\Event_815.bit", "EventEnd"};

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

// The normal game's zones (their markers) with the event's start cells.
const std::vector<ZoneSpec>& VelkaZones() {
  static const std::vector<ZoneSpec> zones = [] {
    std::vector<ZoneSpec> list(FieldZones().begin(), FieldZones().end());
    for (ZoneSpec& zone : list) zone.startCells = kVelkaStartCells;
    return list;
  }();
  return zones;
}

constexpr int kVelkaEntryFrames[] = {CFieldHost::kSendZoneEnter};
constexpr int kVelkaShutdownFrames[] = {CFieldHost::kSendDropAck, CFieldHost::kSendShutdownLocation};
constexpr int kVelkaLeaveFrames[] = {CFieldHost::kSendLeaveLocation};

POINT VelkaStartCell() {
  constexpr DWORD count = static_cast<DWORD>(std::size(kVelkaStartCells));
  return kVelkaStartCells[plat::GetTickCount() % count];
}

}  // namespace

class CVelkaPlay {
 public:
  static void Route(CFieldHost& host, BYTE route, const BYTE*, int) {
    if (route == kRouteEventStart) {
      ShowEventPicture(host, kStartScreen.min, kStartScreen.bit, kStartScreen.animation, 0);
      const BoundEntries& e = Bound();
      Call(e.robot.SetNewUser);
      host.SendProtocol(CFieldHost::kSendEventStart);
      Call(e.rivals.ZeroScore);
    } else if (route == kRouteEventEnd) {
      ShowEventPicture(host, kEndScreen.min, kEndScreen.bit, kEndScreen.animation, 0);
      host.ReturnToInterface();
    }
  }

  // A defeat: a new life at a start cell, with the entry animation again.
  static void EndMark(CFieldHost& host) {
    const POINT cell = VelkaStartCell();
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
  v.zones = VelkaZones();
  v.fixedMap = "MS_02";
  v.fixedGateway = kVelkaGateway;
  v.fixedMapKeepsZone = true;
  v.zoneEnterWide = true;
  v.entryFrames = kVelkaEntryFrames;
  v.shutdownFrames = kVelkaShutdownFrames;
  v.leaveFrames = kVelkaLeaveFrames;
  v.returnScreen = kScreenLobby;
  v.returnSetsCurrentScreen = true;
  v.extraEntries |= kBindSetNewUser | kBindZeroScore | kBindItemBoxList;
  v.hooks.route = CVelkaPlay::Route;
  v.hooks.onEndMark = CVelkaPlay::EndMark;
  v.hooks.beforeUnload = CVelkaPlay::SendResult;
  return v;
}

}  // namespace fieldhost
