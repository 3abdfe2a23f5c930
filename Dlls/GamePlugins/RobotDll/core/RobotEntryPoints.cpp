// The bodies of the robot's entries: each forwards to the one robot object.
// A build exports those its list names (RobotExportList.h).
#include "RobotExportList.h"

#include <memory>

#include "common/Directions.h"
#include "PlayerRobot.h"
#include "common/ErrorLog.h"

namespace robot::entries {

namespace {
// The robot lives from RobotDllInitialize to RobotDllDestroy. Outside that span it is null: calls
// that would act on it do nothing, and queries return a neutral value such as 0 or a null pointer.
std::unique_ptr<robot::CPlayerRobot> g_robot;
}

// If a robot still exists, the variant's text is reported and the robot is then replaced. The
// assignment builds the new robot completely before it deletes the old one, so for a moment both
// exist and neither may rely on being the only one.
int RobotDllInitialize(HWND mainWindow, SharedGameContext* context, HINSTANCE hostModule) {
  const robot::RobotVariant& variant = robot::BuildVariant();
  if (g_robot) CErrorLog::ShowError(variant.notReleasedText);
  g_robot = std::make_unique<robot::CPlayerRobot>(variant);
  g_robot->Initialize(mainWindow, context, hostModule);
  return 1;
}

int RobotDllDestroy() {
  // Resetting an empty pointer does nothing, so a second destroy also returns 1.
  g_robot.reset();
  return 1;
}

void RobotDllInitializeAfter() {
  if (g_robot) g_robot->InitializeAfter();
}

void RobotDllSetMapInfo(MapHeader* header, MapCell* cells, MapCellState* states) {
  if (g_robot) g_robot->SetMapInfo(header, cells, states);
}

// Without a robot the result is 1, the same value CPlayerRobot::GetProtocol returns for each
// frame, so the host can't tell the two cases apart.
int RobotDllGetProtocol(const BYTE* frame) { return g_robot ? g_robot->GetProtocol(frame) : 1; }

void RobotDllOnIdle() {
  if (g_robot) g_robot->OnIdle();
}

void RobotDllDraw() {
  if (g_robot) g_robot->Draw();
}

void RobotDllGetWindowMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (g_robot) g_robot->GetWindowMessage(message, wParam, lParam);
}

void RobotDllSetLocation(POINT location) {
  if (g_robot) g_robot->SetLocation(location);
}

// The caller's pointer comes back whether or not it was written. Without a robot the point keeps
// its old contents, so the caller should set it beforehand.
POINT* RobotDllGetLocation(POINT* out) {
  if (g_robot && out) *out = g_robot->Location();
  return out;
}

POINT* RobotDllGetCenterLocation(POINT* out) {
  if (g_robot && out) *out = g_robot->CenterLocation();
  return out;
}

POINT* RobotDllGetAbsoluteMytypeLoc(POINT* out) {
  if (g_robot && out) *out = g_robot->ScreenLocation();
  return out;
}

RECT* RobotDllGetRect(RECT* out) { return out; }

void RobotDllSendProtocol(int code) {
  if (g_robot) g_robot->SendProtocol(code);
}

UserRecord* RobotDllGetMytypeData() { return g_robot ? g_robot->Own() : nullptr; }

// Needs no robot, so it works before RobotDllInitialize. The direction is narrowed to a signed
// byte.
std::int8_t RobotDllGetAngle(std::int32_t dx, std::int32_t dy) {
  return static_cast<std::int8_t>(common::DirectionOf(dx, dy));
}

void RobotDllCheckBombCrash(ProjectileRecord* projectile) {
  if (g_robot) g_robot->CheckBombCrash(projectile);
}

void RobotDllCheckBombCrash_Nuclear(std::uint32_t attacker, std::int32_t attack, std::int32_t blastX,
                                    std::int32_t blastY) {
  if (g_robot) g_robot->CheckBombCrashNuclear(attacker, attack, blastX, blastY);
}

BYTE RobotDllCheckSwordCrash(UserRecord* attacker) {
  return g_robot ? g_robot->CheckSwordCrash(attacker) : 0;
}

std::uint32_t RobotDllCheckSwordCrash_OtherUser() {
  return g_robot ? g_robot->CheckSwordCrashOtherUser() : 0;
}

std::int32_t RobotDllGetEnergy() { return g_robot ? g_robot->Energy() : 0; }

std::int32_t RobotDllGetAccelUsing() { return g_robot ? g_robot->BoosterInUse() : 0; }

BYTE RobotDllGetLButtonDownStatus() { return g_robot ? g_robot->TakeLeftButtonDown() : 0; }

void RobotDllSet_Attack_DefenseAblity() {
  if (g_robot) g_robot->SetAbilities();
}

void RobotDllCalculate_Energy() {
  if (g_robot) g_robot->CalculateEnergy();
}

// LevelOf is static, so the level can be computed without a robot.
std::int8_t RobotDllCalcul_Level_Value(std::int32_t score) { return robot::CPlayerRobot::LevelOf(score); }

void RobotDllSetStopMove() {
  if (g_robot) g_robot->StopMove();
}

void RobotDllSetFullBooster() {
  if (g_robot) g_robot->SetFullBooster();
}

void RobotDllSetEmptyBooster() {
  if (g_robot) g_robot->SetEmptyBooster();
}

// Only a variant that carries a preset does anything here. OnEventRobotData runs the same preset
// when robot data arrives, so it can be applied more than once.
void RobotDllSetNewUser() {
  if (g_robot && g_robot->Variant().preset) g_robot->RunPreset(*g_robot->Variant().preset);
}

}  // namespace robot::entries
