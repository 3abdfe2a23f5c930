// Entries of the game hosts that the game components bind on the host's
// module (the module handle each component receives at its initialisation),
// and the message ids that the host itself sends or handles. The seven
// entries the main program binds are in tervalune/PluginEntries.h.
#pragma once

#include <cstdint>

#include "platform/system.h"
#include "platform/types.h"

// "GamesDllZoneMove": move to a zone and cell; target cell (0, 0) leaves the field.
using GamesDllZoneMoveFn = void (*)(std::int32_t zoneX, std::int32_t zoneY, std::int32_t cellX,
                                    std::int32_t cellY);
// "GamesDllSetShakeValue": adds to the screen-shake counter (at most 10).
using GamesDllSetShakeValueFn = void (*)(std::int8_t amount);
using GamesDllGetShakeValueFn = std::int8_t (*)();
// "GamesDllGetGatewayLoc": the gateway cell of the current zone.
struct GatewayCell {
  std::int32_t x;
  std::int32_t y;
};
using GamesDllGetGatewayLocFn = GatewayCell (*)();

// The handle getters: the module of a sibling component, null when its file
// was missing.
using GamesDllGetHandleFn = HINSTANCE (*)();
using GamesDllGetMapHandleFn = GamesDllGetHandleFn;
using GamesDllGetMyTypeHandleFn = GamesDllGetHandleFn;
using GamesDllGetWeaponHandleFn = GamesDllGetHandleFn;
using GamesDllGetOtherUsersHandleFn = GamesDllGetHandleFn;
using GamesDllGetScrViewHandleFn = GamesDllGetHandleFn;
using GamesDllGetMobMHandleFn = GamesDllGetHandleFn;
using GamesDllGetCursorMHandleFn = GamesDllGetHandleFn;
using GamesDllGetItemMHandleFn = GamesDllGetHandleFn;
using GamesDllGetSpecialWeaponMHandleFn = GamesDllGetHandleFn;

// The module of the sibling component that the host's getter `getter` names
// (e.g. GamesDllGetWeaponHandle): null when the host lacks that getter or
// the component's file was missing.
inline HINSTANCE ComponentModuleOf(GamesDllGetHandleFn getter) { return getter ? getter() : nullptr; }
#define HOST_COMPONENT(host, getter) ComponentModuleOf(BIND_EXPORT(host, getter))
// "GamesDllGetEventM_SoloHandle" (solo mission hosts): the event processor.
using GamesDllGetEventM_SoloHandleFn = GamesDllGetHandleFn;

// Message ids of the host: the zone-move pair it handles and the frames it sends.
constexpr BYTE kMsgZoneMove = 0x22;    // server: [3..10] zone and cell, [11..] map name
constexpr BYTE kMsgZoneChange = 0x23;  // answer: [3] 1 granted
constexpr BYTE kMsgUserListEnd = 0x1C;
constexpr BYTE kMsgUserListLeave = 0x1D;
constexpr BYTE kMsgLocation = 0x1A;       // [3] location byte
constexpr BYTE kMsgMissionReward = 0x34;  // [3..6] u32 reward of a solo mission

// The event hosts' frames: the server's event end and team result, the
// Velka event's start (answered with the same id) and its result at the end.
constexpr BYTE kMsgEventEnd = 0x28;
constexpr BYTE kMsgTeamPoints = 0x29;  // [3] the contest's result for the own team
constexpr BYTE kMsgEventStart = 0x2B;
constexpr BYTE kMsgEventResult = 0x2C;  // [3..6] u32 energy total, [7..10] u32 item count
// The match hosts' frames: the position asked for at entry, and the match's
// end (from the server, and sent after the disconnect screen) and its result.
constexpr BYTE kMsgMatchPosition = 0x30;
constexpr BYTE kMsgMatchEnd = 0x44;
constexpr BYTE kMsgMatchOver = 0x45;

// Location bytes of kMsgLocation.
constexpr BYTE kLocationLeave = 2;
constexpr BYTE kLocationField = 3;
constexpr BYTE kLocationShutdown = 5;

// MsgZoneMove: where the map name starts.
constexpr int kZoneMoveMapNameAt = 11;
