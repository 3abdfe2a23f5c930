// The entries of the own-robot plug-in (every build compiles this file).
#include <memory>
#include <type_traits>

#include "Directions.h"
#include "PlayerRobot.h"
#include "RobotDll/RobotEntries.h"
#include "common/ErrorLog.h"

namespace {
// Internal linkage keeps this pointer private to this source: the entries here work only on the
// robot that their own RobotDllInitialize made, not on one held by another source file.
std::unique_ptr<robot::CPlayerRobot> g_robot;
}

// The message reports that the earlier robot was not released. After it the new robot is
// constructed, the pointer switches to it, and only then is the old one deleted. Initialize runs
// last and therefore on the new robot.
PLUGIN_EXPORT int RobotDllInitialize(HWND mainWindow, SharedGameContext* context, HINSTANCE hostModule) {
  if (g_robot) CErrorLog::ShowError("mytype가 해지 되지 않았습니다");
  g_robot = std::make_unique<robot::CPlayerRobot>();
  g_robot->Initialize(mainWindow, context, hostModule);
  return 1;
}

// Destroys the robot and leaves the pointer null, which turns the guarded entries into no-ops
// until the next RobotDllInitialize. Calling it with no robot is harmless and also gives 1.
PLUGIN_EXPORT int RobotDllDestroy() {
  g_robot.reset();
  return 1;
}

// Has an effect only after RobotDllInitialize; called earlier it is silently dropped and not made
// up for later.
PLUGIN_EXPORT void RobotDllInitializeAfter() {
  if (g_robot) g_robot->InitializeAfter();
}

PLUGIN_EXPORT void RobotDllSetMapInfo(MapHeader* header, MapCell* cells, MapCellState* states) {
  if (g_robot) g_robot->SetMapInfo(header, cells, states);
}

// A frame that arrives while no robot exists is dropped, and the host still gets 1.
PLUGIN_EXPORT int RobotDllGetProtocol(const BYTE* frame) { return g_robot ? g_robot->GetProtocol(frame) : 1; }

PLUGIN_EXPORT void RobotDllOnIdle() {
  if (g_robot) g_robot->OnIdle();
}

PLUGIN_EXPORT void RobotDllDraw() {
  if (g_robot) g_robot->Draw();
}

PLUGIN_EXPORT void RobotDllGetWindowMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (g_robot) g_robot->GetWindowMessage(message, wParam, lParam);
}

PLUGIN_EXPORT void RobotDllSetLocation(POINT location) {
  if (g_robot) g_robot->SetLocation(location);
}

// A null out is allowed and comes back as null. If there is no robot, the caller's point is
// returned unchanged, so a returned pointer doesn't prove that a location was written.
PLUGIN_EXPORT POINT* RobotDllGetLocation(POINT* out) {
  if (g_robot && out) *out = g_robot->Location();
  return out;
}

PLUGIN_EXPORT POINT* RobotDllGetCenterLocation(POINT* out) {
  if (g_robot && out) *out = g_robot->CenterLocation();
  return out;
}

PLUGIN_EXPORT POINT* RobotDllGetAbsoluteMytypeLoc(POINT* out) {
  if (g_robot && out) *out = g_robot->ScreenLocation();
  return out;
}

PLUGIN_EXPORT RECT* RobotDllGetRect(RECT* out) { return out; }

PLUGIN_EXPORT void RobotDllSendProtocol(int code) {
  if (g_robot) g_robot->SendProtocol(code);
}

// The null result is the one way in this interface to see that no robot exists; the numeric
// queries answer 0, which may also be a real value.
PLUGIN_EXPORT UserRecord* RobotDllGetMytypeData() { return g_robot ? g_robot->Own() : nullptr; }

// Depends only on the two differences, not on the robot, so it can be called at any time.
PLUGIN_EXPORT std::int8_t RobotDllGetAngle(std::int32_t dx, std::int32_t dy) {
  return robot::AngleOf(dx, dy);
}

PLUGIN_EXPORT void RobotDllCheckBombCrash(ProjectileRecord* projectile) {
  if (g_robot) g_robot->CheckBombCrash(projectile);
}

PLUGIN_EXPORT void RobotDllCheckBombCrash_Nuclear(std::uint32_t attacker, std::int32_t attack,
                                                  std::int32_t blastX, std::int32_t blastY) {
  if (g_robot) g_robot->CheckBombCrashNuclear(attacker, attack, blastX, blastY);
}

// With no robot there is nothing to hit, so the answer is 0.
PLUGIN_EXPORT BYTE RobotDllCheckSwordCrash(UserRecord* attacker) {
  return g_robot ? g_robot->CheckSwordCrash(attacker) : 0;
}

PLUGIN_EXPORT std::uint32_t RobotDllCheckSwordCrash_OtherUser() {
  return g_robot ? g_robot->CheckSwordCrashOtherUser() : 0;
}

PLUGIN_EXPORT std::int32_t RobotDllGetEnergy() { return g_robot ? g_robot->Energy() : 0; }

PLUGIN_EXPORT std::int32_t RobotDllGetAccelUsing() { return g_robot ? g_robot->BoosterInUse() : 0; }

PLUGIN_EXPORT BYTE RobotDllGetLButtonDownStatus() { return g_robot ? g_robot->LeftButtonDown() : 0; }

PLUGIN_EXPORT void RobotDllSet_Attack_DefenseAblity() {
  if (g_robot) g_robot->SetAbilities();
}

PLUGIN_EXPORT void RobotDllCalculate_Energy() {
  if (g_robot) g_robot->CalculateEnergy();
}

// Uses a static function, so it needs no guard and gives a level for any score passed in, not just
// the robot's own.
PLUGIN_EXPORT std::int8_t RobotDllCalcul_Level_Value(std::int32_t score) {
  return robot::CPlayerRobot::LevelOf(score);
}

PLUGIN_EXPORT void RobotDllSetStopMove() {
  if (g_robot) g_robot->StopMove();
}

PLUGIN_EXPORT void RobotDllSetFullBooster() {
  if (g_robot) g_robot->SetFullBooster();
}

PLUGIN_EXPORT void RobotDllSetEmptyBooster() {
  if (g_robot) g_robot->SetEmptyBooster();
}

// Taking the address gives the entry's exact pointer type, which must equal the type of the same
// name ending in Fn. If RobotDllGetAngle were changed to return int, the build would stop here
// instead of the host calling through a pointer of the wrong type.
#define ROBOT_ENTRY_MATCHES(name) static_assert(std::is_same_v<decltype(&name), name##Fn>)
// Each entry exported above has its line in this list. Nothing detects a missing line, so add one
// together with each new entry.
ROBOT_ENTRY_MATCHES(RobotDllInitialize);
ROBOT_ENTRY_MATCHES(RobotDllInitializeAfter);
ROBOT_ENTRY_MATCHES(RobotDllSetMapInfo);
ROBOT_ENTRY_MATCHES(RobotDllDestroy);
ROBOT_ENTRY_MATCHES(RobotDllGetProtocol);
ROBOT_ENTRY_MATCHES(RobotDllOnIdle);
ROBOT_ENTRY_MATCHES(RobotDllDraw);
ROBOT_ENTRY_MATCHES(RobotDllGetWindowMessage);
ROBOT_ENTRY_MATCHES(RobotDllSetLocation);
ROBOT_ENTRY_MATCHES(RobotDllGetLocation);
ROBOT_ENTRY_MATCHES(RobotDllGetCenterLocation);
ROBOT_ENTRY_MATCHES(RobotDllGetAbsoluteMytypeLoc);
ROBOT_ENTRY_MATCHES(RobotDllGetRect);
ROBOT_ENTRY_MATCHES(RobotDllSendProtocol);
ROBOT_ENTRY_MATCHES(RobotDllGetMytypeData);
ROBOT_ENTRY_MATCHES(RobotDllGetAngle);
ROBOT_ENTRY_MATCHES(RobotDllCheckBombCrash);
ROBOT_ENTRY_MATCHES(RobotDllCheckBombCrash_Nuclear);
ROBOT_ENTRY_MATCHES(RobotDllCheckSwordCrash);
ROBOT_ENTRY_MATCHES(RobotDllCheckSwordCrash_OtherUser);
ROBOT_ENTRY_MATCHES(RobotDllGetEnergy);
ROBOT_ENTRY_MATCHES(RobotDllGetAccelUsing);
ROBOT_ENTRY_MATCHES(RobotDllGetLButtonDownStatus);
ROBOT_ENTRY_MATCHES(RobotDllSet_Attack_DefenseAblity);
ROBOT_ENTRY_MATCHES(RobotDllCalculate_Energy);
ROBOT_ENTRY_MATCHES(RobotDllCalcul_Level_Value);
ROBOT_ENTRY_MATCHES(RobotDllSetStopMove);
ROBOT_ENTRY_MATCHES(RobotDllSetFullBooster);
ROBOT_ENTRY_MATCHES(RobotDllSetEmptyBooster);
