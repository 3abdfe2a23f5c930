// The entries every build of the other players exports: each forwards to
// the one manager. The entries only some builds have are in entries/.
#include <memory>
#include <type_traits>

#include "RivalsBuild.h"
#include "common/ErrorLog.h"

namespace {
// It is null before the first initialize and after a destroy. The entries test it, so a call
// outside that span does nothing or answers null or 0.
std::unique_ptr<rivals::COtherUserManager> g_manager;
}

// Lends the manager without giving it away. The pointer must not be kept, because a destroy or a
// second initialize ends the object behind it.
rivals::COtherUserManager* rivals::Running() { return g_manager.get(); }

// Builds the manager for this build's variant and then initializes it. On a repeated call the
// error is shown and work goes on: the new manager is constructed first, then the assignment
// destroys the old one, and only then does the new one bind and load.
PLUGIN_EXPORT void RivalsDllInitialize(SharedGameContext* context, HWND mainWindow, HINSTANCE hostModule) {
  const rivals::RivalsVariant& variant = rivals::BuildVariant();
  if (g_manager) CErrorLog::ShowError(variant.reinitializeError);
  g_manager = std::make_unique<rivals::COtherUserManager>(variant);
  g_manager->Initialize(context, mainWindow, hostModule);
}
// The second step of the start: it fetches the own robot's record through a binding made in
// Initialize, so it must come after that. Until then the manager has no own record.
PLUGIN_EXPORT void RivalsDllInitializeAfter() {
  if (g_manager) g_manager->InitializeAfter();
}
// The destructor still uses the map's cells, the own robot's record and the sprite release entry,
// so the components behind them must outlive this call.
PLUGIN_EXPORT void RivalsDllDestroy() { g_manager.reset(); }
// The frame is only read during the call and dispatched by its message id.
PLUGIN_EXPORT void RivalsDllSCProtocol(const BYTE* frame) {
  if (g_manager) g_manager->OnFrame(frame);
}
PLUGIN_EXPORT void RivalsDllSetMapInfo(MapHeader* header, MapCell* cells, MapCellState* states) {
  if (g_manager) g_manager->SetMapInfo(header, cells, states);
}
PLUGIN_EXPORT void RivalsDllDraw() {
  if (g_manager) g_manager->Draw();
}
PLUGIN_EXPORT void RivalsDllDrawMytype() {
  if (g_manager) g_manager->DrawMytype();
}
PLUGIN_EXPORT void RivalsDllCheckBombCrash(ProjectileRecord* bomb, std::uint32_t targetId) {
  if (g_manager) g_manager->CheckBombCrash(bomb, targetId);
}
PLUGIN_EXPORT UserRecord* RivalsDllGetOtheruserinfo() { return g_manager ? g_manager->Anchor() : nullptr; }
// The answer is a BYTE used as a flag: 1 for an ally, and 0 otherwise or with no manager.
PLUGIN_EXPORT BYTE RivalsDllGetAllyCheckMytype(UserRecord* other) {
  return g_manager ? g_manager->AllyCheckMytype(other) : 0;
}
PLUGIN_EXPORT BYTE RivalsDllGetAllyCheckOthertype_with_Mytype(UserRecord* other) {
  return g_manager ? g_manager->AllyCheckOtherWithMytype(other) : 0;
}
// Null means either that the id is not found or that no manager exists.
PLUGIN_EXPORT UserRecord* RivalsDllSearchOtherUserInfo(std::uint32_t id) {
  return g_manager ? g_manager->Search(id) : nullptr;
}
PLUGIN_EXPORT UserRecord* RivalsDllGetSelectedOtherUserInfo() {
  return g_manager ? g_manager->Hovered() : nullptr;
}
PLUGIN_EXPORT void RivalsDllDeleteAllUsers() {
  if (g_manager) g_manager->DeleteAllUsers();
}
PLUGIN_EXPORT void RivalsDllMytypePartExpire() {
  if (g_manager) g_manager->MytypePartExpire();
}
PLUGIN_EXPORT void RivalsDllProcessSwordAttack(ProjectileRecord* stroke) {
  if (g_manager) g_manager->ProcessSwordAttack(stroke);
}
PLUGIN_EXPORT BYTE RivalsDllGetAllyCheck(std::uint32_t a, std::uint32_t b) {
  return g_manager ? g_manager->AllyCheck(a, b) : 0;
}

// Each check ties an export to its declared function type. A changed parameter or return type then
// stops the build rather than leaving the declared type out of step with the function.
static_assert(std::is_same_v<decltype(&RivalsDllInitialize), RivalsDllInitializeFn>);
static_assert(std::is_same_v<decltype(&RivalsDllInitializeAfter), RivalsDllInitializeAfterFn>);
static_assert(std::is_same_v<decltype(&RivalsDllDestroy), RivalsDllDestroyFn>);
static_assert(std::is_same_v<decltype(&RivalsDllSCProtocol), RivalsDllSCProtocolFn>);
static_assert(std::is_same_v<decltype(&RivalsDllSetMapInfo), RivalsDllSetMapInfoFn>);
static_assert(std::is_same_v<decltype(&RivalsDllDraw), RivalsDllDrawFn>);
static_assert(std::is_same_v<decltype(&RivalsDllDrawMytype), RivalsDllDrawMytypeFn>);
static_assert(std::is_same_v<decltype(&RivalsDllCheckBombCrash), RivalsDllCheckBombCrashFn>);
static_assert(std::is_same_v<decltype(&RivalsDllGetOtheruserinfo), RivalsDllGetOtheruserinfoFn>);
static_assert(std::is_same_v<decltype(&RivalsDllGetAllyCheckMytype), RivalsDllGetAllyCheckMytypeFn>);
static_assert(std::is_same_v<decltype(&RivalsDllGetAllyCheckOthertype_with_Mytype),
                             RivalsDllGetAllyCheckOthertype_with_MytypeFn>);
static_assert(std::is_same_v<decltype(&RivalsDllSearchOtherUserInfo), RivalsDllSearchOtherUserInfoFn>);
static_assert(
    std::is_same_v<decltype(&RivalsDllGetSelectedOtherUserInfo), RivalsDllGetSelectedOtherUserInfoFn>);
static_assert(std::is_same_v<decltype(&RivalsDllDeleteAllUsers), RivalsDllDeleteAllUsersFn>);
static_assert(std::is_same_v<decltype(&RivalsDllMytypePartExpire), RivalsDllMytypePartExpireFn>);
static_assert(std::is_same_v<decltype(&RivalsDllProcessSwordAttack), RivalsDllProcessSwordAttackFn>);
static_assert(std::is_same_v<decltype(&RivalsDllGetAllyCheck), RivalsDllGetAllyCheckFn>);
