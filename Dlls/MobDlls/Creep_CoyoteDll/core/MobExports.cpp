// The entries of a monster species plug-in, each forwarding to the one
// object. Every species build compiles this list with its own record.
#include <memory>
#include <type_traits>

#include "MobSpeciesManager.h"
#include "common/ErrorLog.h"

namespace {
// Null before MobDll_Initialize and again after MobDll_Destroy. The forwarding entries test it, so
// a call outside that span does nothing or answers 0, null or a zero position.
std::unique_ptr<creep::CMobSpeciesManager> g_manager;
}

// Each build defines the species it plays.
const creep::SpeciesVariant& CreepBuildVariant();

// A second call without a destroy between reports the species' own error text and leaves the
// running object, its slots and its context as they were.
PLUGIN_EXPORT void MobDll_Initialize(SharedGameContext* context, HWND mainWindow, HINSTANCE hostModule) {
  const creep::SpeciesVariant& variant = CreepBuildVariant();
  if (g_manager) {
    CErrorLog::ShowError(variant.reinitializeError);
    return;
  }
  // The manager keeps a reference to the record, not a copy, so what CreepBuildVariant returns
  // must outlive the object.
  g_manager = std::make_unique<creep::CMobSpeciesManager>(variant);
  g_manager->Initialize(context, mainWindow, hostModule);
}
PLUGIN_EXPORT void MobDll_SetMapInfo(MapHeader* header, MapCell* cells, MapCellState* states) {
  if (g_manager) g_manager->SetMapInfo(header, cells, states);
}
PLUGIN_EXPORT void MobDll_SetCrashBlock(const BYTE* blocks, std::int32_t width, std::int32_t height) {
  if (g_manager) g_manager->SetCrashBlock(blocks, width, height);
}
PLUGIN_EXPORT void MobDll_SetMobAIPlayMode(BYTE mode) {
  if (g_manager) g_manager->SetPlayMode(mode);
}
PLUGIN_EXPORT void MobDll_CreateMob(const MobSpawnRequest* request, const std::int32_t* chaseTarget) {
  if (g_manager) g_manager->CreateMob(request, chaseTarget);
}
// A result of 0 does not tell a miss from a hit that did not kill; the projectile's hit mark does.
PLUGIN_EXPORT std::int32_t MobDll_GetDamage(ProjectileRecord* projectile, std::uint32_t mobId,
                                            const std::int32_t* attacker) {
  return g_manager ? g_manager->GetDamage(projectile, mobId, attacker) : 0;
}
PLUGIN_EXPORT void MobDll_Doplay() {
  if (g_manager) g_manager->PlayLocal();
}
PLUGIN_EXPORT void MobDll_DoServerplay_MobAI() {
  if (g_manager) g_manager->PlayServer();
}
PLUGIN_EXPORT void MobDll_SCProtocol(const BYTE* frame) {
  if (g_manager) g_manager->OnFrame(frame);
}
// The entry takes the value first and SendDefeat the id first. Both are 32-bit unsigned, so the
// compiler would not notice a swap.
PLUGIN_EXPORT void MobDll_MakeProtocol_MobDefeat(std::uint32_t value, std::uint32_t mobId) {
  if (g_manager) g_manager->SendDefeat(mobId, value);
}
PLUGIN_EXPORT MobLocation MobDll_GetMobPosition(std::uint32_t mobId) {
  return g_manager ? g_manager->PositionOf(mobId) : MobLocation{};
}
// Points into the manager's own array, indexed by slot with the unused slot 0 included; it must
// not be used after MobDll_Destroy.
PLUGIN_EXPORT MobLocation* MobDll_Get_MobLoc_Pointer() {
  return g_manager ? g_manager->Positions() : nullptr;
}
// Counts the species' slots, slot 0 included, not the living monsters; it is the length of the
// array above.
PLUGIN_EXPORT std::int32_t MobDll_GetTotalMobNum() { return g_manager ? g_manager->SlotCount() : 0; }
// Without an object the count is still written, so a caller looping up to it does not touch the
// null result.
PLUGIN_EXPORT MobLocation* MobDll_GetMobLocation(std::int32_t* count) {
  if (g_manager) return g_manager->LivePositions(count);
  if (count) *count = 0;
  return nullptr;
}
// Read from the build's record rather than the object, so the name is available before
// initialisation and after a destroy.
PLUGIN_EXPORT const char* MobDll_GetMobName() { return CreepBuildVariant().name; }
// This entry and the four after it do no work for these species: the pointer is ignored and the
// log value is a constant 0.
PLUGIN_EXPORT void MobDll_GetFunctionPointer_GetUserLoc(void*) {}
PLUGIN_EXPORT void MapDll_InitializeAfter() {}
PLUGIN_EXPORT void MobDll_LogRemaind() {}
PLUGIN_EXPORT void MobDll_ClearLog() {}
PLUGIN_EXPORT std::int32_t MobDll_GetLog() { return 0; }
// The destructor takes the listed monsters out of the map's cell lists, so the cell states given
// to MobDll_SetMapInfo must still exist here.
PLUGIN_EXPORT void MobDll_Destroy() { g_manager.reset(); }

// These checks hold each entry to the function type in MobSpeciesEntries.h. A changed signature
// stops the build instead of being called through a mismatched pointer.
static_assert(std::is_same_v<decltype(&MobDll_Initialize), MobDll_InitializeFn>);
static_assert(std::is_same_v<decltype(&MobDll_SetMapInfo), MobDll_SetMapInfoFn>);
static_assert(std::is_same_v<decltype(&MobDll_SetCrashBlock), MobDll_SetCrashBlockFn>);
static_assert(std::is_same_v<decltype(&MobDll_SetMobAIPlayMode), MobDll_SetMobAIPlayModeFn>);
static_assert(std::is_same_v<decltype(&MobDll_CreateMob), MobDll_CreateMobFn>);
static_assert(std::is_same_v<decltype(&MobDll_GetDamage), MobDll_GetDamageFn>);
static_assert(std::is_same_v<decltype(&MobDll_Doplay), MobDll_DoplayFn>);
static_assert(std::is_same_v<decltype(&MobDll_DoServerplay_MobAI), MobDll_DoServerplay_MobAIFn>);
static_assert(std::is_same_v<decltype(&MobDll_SCProtocol), MobDll_SCProtocolFn>);
static_assert(std::is_same_v<decltype(&MobDll_MakeProtocol_MobDefeat), MobDll_MakeProtocol_MobDefeatFn>);
static_assert(std::is_same_v<decltype(&MobDll_GetMobPosition), MobDll_GetMobPositionFn>);
static_assert(std::is_same_v<decltype(&MobDll_Get_MobLoc_Pointer), MobDll_Get_MobLoc_PointerFn>);
static_assert(std::is_same_v<decltype(&MobDll_GetTotalMobNum), MobDll_GetTotalMobNumFn>);
static_assert(std::is_same_v<decltype(&MobDll_GetMobLocation), MobDll_GetMobLocationFn>);
static_assert(std::is_same_v<decltype(&MobDll_GetMobName), MobDll_GetMobNameFn>);
static_assert(
    std::is_same_v<decltype(&MobDll_GetFunctionPointer_GetUserLoc), MobDll_GetFunctionPointer_GetUserLocFn>);
static_assert(std::is_same_v<decltype(&MapDll_InitializeAfter), MapDll_InitializeAfterFn>);
static_assert(std::is_same_v<decltype(&MobDll_LogRemaind), MobDll_LogRemaindFn>);
static_assert(std::is_same_v<decltype(&MobDll_ClearLog), MobDll_ClearLogFn>);
static_assert(std::is_same_v<decltype(&MobDll_GetLog), MobDll_GetLogFn>);
static_assert(std::is_same_v<decltype(&MobDll_Destroy), MobDll_DestroyFn>);
