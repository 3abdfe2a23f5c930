// Stand-in of the own robot: keeps the own record, closes the entry notice
// when the server answers the zone entry, takes its position from a zone
// move, takes its id from the zone entry's answer, opens the quit box on
// Escape, asks for a move to zone (1, 0) on F5, uses a shield film on F6
// and reports a press of the left button at least once, even when the
// release came in the same pass of the message loop.
// RigArmZoneMove makes it request a zone move from inside the handling of
// the next frame it gets, as the real robot does when a move puts it on a
// gateway.
#include <cstring>
#include <type_traits>

#include "StandInLog.h"
#include "MunitionsDll/ProjectileRecord.h"
#include "RobotDll/RobotEntries.h"
#include "common/ByteOrder.h"
#include "gamehost/HostEntries.h"
#include "tervalune/Messages.h"
#include "platform/system.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "tervalune/Messages.h"
#include "tervalune/SharedGameContext.h"

namespace {
SharedGameContext* g_context = nullptr;
HINSTANCE g_host = nullptr;
UserRecord g_own{};
BYTE g_leftDown = 0;
bool g_pressLatched = false;
bool g_armed = false;
std::int32_t g_move[4] = {};
BYTE g_swordHitsOwn = 0;
std::uint32_t g_ownSwordHit = 0;
BYTE g_bombHitsOwn = 0;
std::int32_t g_accel = 0;
DWORD g_clockStepOnLocation = 0;
int g_drawsBeforeClose = 0;
}  // namespace

// RigPostCloseAtDraw: the `n`th draw from now on posts WM_CLOSE to the main
// window, as the window's close button does while a picture shows.
PLUGIN_EXPORT void RigPostCloseAtDraw(int n) { g_drawsBeforeClose = n; }

// RigSetClockStepOnLocation: the test clock runs on by `ms` at every ask for
// the robot's place from now on, as the time moves on while a slow frame is
// drawn.
PLUGIN_EXPORT void RigSetClockStepOnLocation(DWORD ms) { g_clockStepOnLocation = ms; }

// RigSetAccel: whether the booster is in use from now on.
PLUGIN_EXPORT void RigSetAccel(std::int32_t using_) { g_accel = using_; }
PLUGIN_EXPORT std::int32_t RobotDllGetAccelUsing() { return g_accel; }

// RigSetSwordHits: what the two sword hit tests answer from now on.
PLUGIN_EXPORT void RigSetSwordHits(BYTE hitsOwn, std::uint32_t ownStrokeHits) {
  g_swordHitsOwn = hitsOwn;
  g_ownSwordHit = ownStrokeHits;
}

// RigSetBombHitsOwn: whether the own projectile hit test hits from now on.
PLUGIN_EXPORT void RigSetBombHitsOwn(BYTE hits) { g_bombHitsOwn = hits; }

PLUGIN_EXPORT void RigArmZoneMove(std::int32_t zoneX, std::int32_t zoneY, std::int32_t cellX,
                                  std::int32_t cellY) {
  g_armed = true;
  g_move[0] = zoneX;
  g_move[1] = zoneY;
  g_move[2] = cellX;
  g_move[3] = cellY;
}

PLUGIN_EXPORT int RobotDllInitialize(HWND, SharedGameContext* context, HINSTANCE host) {
  g_context = context;
  g_host = host;
  g_own = UserRecord{};
  g_own.active = 1;
  g_leftDown = 0;
  g_pressLatched = false;
  g_armed = false;
  g_swordHitsOwn = 0;
  g_ownSwordHit = 0;
  g_bombHitsOwn = 0;
  g_clockStepOnLocation = 0;
  StandInLog("RobotDllInitialize");
  return 1;
}
PLUGIN_EXPORT int RobotDllDestroy() {
  StandInLog("RobotDllDestroy");
  return 1;
}
PLUGIN_EXPORT int RobotDllGetProtocol(const BYTE* frame) {
  StandInLog("RobotDllGetProtocol %02X", frame[2]);
  // The match builds take the answer to their entry as MsgMatchPosition (0x30).
  if ((frame[2] == kMsgZoneEnter || frame[2] == 0x30) && g_context) {
    // The own id, as the robot takes it from the answer.
    if (frame[1] >= 8 && common::LoadU32(frame + 3) != 0)
      g_own.id = g_context->ownUserId = common::LoadU32(frame + 3);
    g_context->dialogActive = 0;
    g_context->dialogKind = 0;
    g_context->bodyEnergy = 100;
  } else if (frame[2] == 0x22 && frame[1] >= 13) {
    g_own.x = common::LoadU16(frame + 7) * 32;
    g_own.y = common::LoadU16(frame + 9) * 32;
  }
  if (g_armed) {
    g_armed = false;
    if (auto move = BIND_EXPORT(g_host, GamesDllZoneMove)) move(g_move[0], g_move[1], g_move[2], g_move[3]);
  }
  return 1;
}
PLUGIN_EXPORT void RobotDllOnIdle() { StandInLog("RobotDllOnIdle"); }
PLUGIN_EXPORT void RobotDllDraw() {
  StandInLog("RobotDllDraw");
  if (g_drawsBeforeClose > 0 && --g_drawsBeforeClose == 0)
    plat::PostMessage(plat::GetMainWindow(), WM_CLOSE, 0, 0);
}
PLUGIN_EXPORT void RobotDllGetWindowMessage(UINT message, WPARAM wParam, LPARAM) {
  // The screen view's key-capture line holds the focus and forwards the keys.
  if (message == WM_EDIT_KEYDOWN) message = WM_KEYDOWN;
  if (message == WM_KEYDOWN && wParam == VK_ESCAPE && g_context) {
    g_context->dialogKind = 1;
    g_context->dialogActive = 1;
  }
  if (message == WM_KEYDOWN && wParam == VK_F1 + 4) {  // F5
    if (auto move = BIND_EXPORT(g_host, GamesDllZoneMove)) move(1, 0, 65, 110);
  }
  if (message == WM_KEYDOWN && wParam == VK_F1 + 5) {  // F6: use the shield film where the robot stands
    const BYTE use[] = {0xF1,
                        13,
                        0x04,
                        static_cast<BYTE>(g_own.x),
                        static_cast<BYTE>(g_own.x >> 8),
                        static_cast<BYTE>(g_own.y),
                        static_cast<BYTE>(g_own.y >> 8),
                        g_own.direction,
                        1,
                        8,
                        0,
                        0,
                        0xF2};
    plat::SendMessage(plat::GetMainWindow(), WM_PACKET_SEND, reinterpret_cast<WPARAM>(use), sizeof use);
  }
  if (message == WM_LBUTTONDOWN) g_leftDown = 1, g_pressLatched = true;
  if (message == WM_LBUTTONUP) g_leftDown = 0;
}
PLUGIN_EXPORT void RobotDllSetLocation(POINT p) {
  g_own.x = p.x;
  g_own.y = p.y;
}
PLUGIN_EXPORT POINT* RobotDllGetLocation(POINT* out) {
  if (g_clockStepOnLocation) plat::test::AdvanceClock(g_clockStepOnLocation);
  if (out) *out = {g_own.x, g_own.y};
  return out;
}
// The robot's place on the screen: none (the caller's point stays as it
// was) until RigSetScreenPlace gives one.
namespace {
bool g_hasScreenPlace = false;
POINT g_screenPlace{};
}  // namespace
PLUGIN_EXPORT void RigSetScreenPlace(std::int32_t x, std::int32_t y) {
  g_hasScreenPlace = true;
  g_screenPlace = {x, y};
}
PLUGIN_EXPORT POINT* RobotDllGetAbsoluteMytypeLoc(POINT* out) {
  if (out && g_hasScreenPlace) *out = g_screenPlace;
  return out;
}
PLUGIN_EXPORT RECT* RobotDllGetRect(RECT* out) { return out; }
PLUGIN_EXPORT void RobotDllSetMapInfo(MapHeader*, MapCell*, MapCellState*) {
  StandInLog("RobotDllSetMapInfo");
}
PLUGIN_EXPORT void RobotDllInitializeAfter() { StandInLog("RobotDllInitializeAfter"); }
PLUGIN_EXPORT void RobotDllSendProtocol(int code) { StandInLog("RobotDllSendProtocol %d", code); }
PLUGIN_EXPORT std::int32_t RobotDllGetEnergy() { return g_context ? g_context->bodyEnergy : 0; }
PLUGIN_EXPORT UserRecord* RobotDllGetMytypeData() { return &g_own; }
// One level per 100 points, at most 10 either way.
PLUGIN_EXPORT std::int8_t RobotDllCalcul_Level_Value(std::int32_t points) {
  const std::int32_t level = points / 100;
  return static_cast<std::int8_t>(level > 10 ? 10 : level < -10 ? -10 : level);
}
PLUGIN_EXPORT void RobotDllSet_Attack_DefenseAblity() { StandInLog("RobotDllSet_Attack_DefenseAblity"); }
PLUGIN_EXPORT BYTE RobotDllCheckSwordCrash(UserRecord* attacker) {
  StandInLog("RobotDllCheckSwordCrash %u", attacker ? attacker->id : 0u);
  return g_swordHitsOwn;
}
PLUGIN_EXPORT void RobotDllCheckBombCrash(ProjectileRecord* projectile) {
  StandInLog("RobotDllCheckBombCrash %u", projectile->ownerId);
  if (g_bombHitsOwn) projectile->hit = 1;
}
PLUGIN_EXPORT void RobotDllSetStopMove() { StandInLog("RobotDllSetStopMove"); }
PLUGIN_EXPORT std::uint32_t RobotDllCheckSwordCrash_OtherUser() { return g_ownSwordHit; }
PLUGIN_EXPORT BYTE RobotDllGetLButtonDownStatus() {
  const BYTE down = g_leftDown || g_pressLatched;
  g_pressLatched = false;
  return down;
}

static_assert(std::is_same_v<decltype(&RobotDllInitialize), RobotDllInitializeFn>);
static_assert(std::is_same_v<decltype(&RobotDllGetProtocol), RobotDllGetProtocolFn>);
static_assert(std::is_same_v<decltype(&RobotDllGetLocation), RobotDllGetLocationFn>);
static_assert(std::is_same_v<decltype(&RobotDllGetWindowMessage), RobotDllGetWindowMessageFn>);
static_assert(std::is_same_v<decltype(&RobotDllGetMytypeData), RobotDllGetMytypeDataFn>);
static_assert(std::is_same_v<decltype(&RobotDllGetAbsoluteMytypeLoc), RobotDllGetAbsoluteMytypeLocFn>);
static_assert(std::is_same_v<decltype(&RobotDllCalcul_Level_Value), RobotDllCalcul_Level_ValueFn>);
static_assert(std::is_same_v<decltype(&RobotDllCheckSwordCrash), RobotDllCheckSwordCrashFn>);
static_assert(std::is_same_v<decltype(&RobotDllCheckBombCrash), RobotDllCheckBombCrashFn>);
static_assert(std::is_same_v<decltype(&RobotDllSetStopMove), RobotDllSetStopMoveFn>);
static_assert(
    std::is_same_v<decltype(&RobotDllCheckSwordCrash_OtherUser), RobotDllCheckSwordCrash_OtherUserFn>);

// What the special weapons ask of the own robot. It has no place on the
// screen to give: each component takes its own default.
PLUGIN_EXPORT void RobotDllCheckBombCrash_Nuclear(std::uint32_t attacker, std::int32_t attack, std::int32_t x,
                                                  std::int32_t y) {
  StandInLog("RobotDllCheckBombCrash_Nuclear %u %d %d,%d", attacker, attack, x, y);
}
PLUGIN_EXPORT void RobotDllSetEmptyBooster() { StandInLog("RobotDllSetEmptyBooster"); }
PLUGIN_EXPORT void RobotDllSetFullBooster() { StandInLog("RobotDllSetFullBooster"); }
static_assert(std::is_same_v<decltype(&RobotDllCheckBombCrash_Nuclear), RobotDllCheckBombCrash_NuclearFn>);

// The event builds' new life: the parts and their energies restored (the
// event robot stand-in, which includes this file, has its own; the one
// without the new life has none).
#if !defined(STANDIN_OWN_NEW_LIFE) && !defined(STANDIN_WITHOUT_NEW_LIFE)
PLUGIN_EXPORT void RobotDllSetNewUser() {
  StandInLog("RobotDllSetNewUser");
  if (g_context) g_context->bodyEnergy = 100;
}
static_assert(std::is_same_v<decltype(&RobotDllSetNewUser), RobotDllSetNewUserFn>);
#endif
