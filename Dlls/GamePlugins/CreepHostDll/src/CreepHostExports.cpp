// The generic monster manager's entries, each forwarding to the one object,
// and the entries it answers for the components written against the
// solo-mission monster family manager.
#include <iterator>
#include <memory>
#include <type_traits>
#include <vector>

#include "GenericMobManager.h"
#include "HudViewDll/HudViewEntries.h"
#include "SoloCreep_CoyoteFamilyDll/MonsterFamilyEntries.h"
#include "common/ErrorLog.h"
#include "gamehost/HostEntries.h"
#include "platform/system.h"

namespace {
std::unique_ptr<creephost::CGenericMobManager> g_manager;
}  // namespace

PLUGIN_EXPORT void CreepHostDllInitialize(SharedGameContext* context, HWND mainWindow, HINSTANCE hostModule) {
  if (g_manager) CErrorLog::ShowError("CreepHostDll.dll의 클래스가 해지 되지 않았습니다.");
  g_manager.reset();
  g_manager = std::make_unique<creephost::CGenericMobManager>();
  g_manager->Initialize(context, mainWindow, hostModule);
}
PLUGIN_EXPORT void CreepHostDllInitializeAfter() {
  if (g_manager) g_manager->InitializeAfter();
}
PLUGIN_EXPORT void CreepHostDllSetMapInfo(MapHeader* header, MapCell* cells, MapCellState* states) {
  if (g_manager) g_manager->SetMapInfo(header, cells, states);
}
PLUGIN_EXPORT void CreepHostDllSCProtocol(const BYTE* frame) {
  if (g_manager) g_manager->OnFrame(frame);
}
PLUGIN_EXPORT void CreepHostDllDraw() {
  if (g_manager) g_manager->Draw();
}
PLUGIN_EXPORT void CreepHostDllCheckBombCrash(ProjectileRecord* projectile, std::uint32_t mobId) {
  if (g_manager) g_manager->CheckBombCrash(projectile, mobId);
}
PLUGIN_EXPORT MobNode* CreepHostDllGetMobData() { return g_manager ? g_manager->MobData() : nullptr; }
PLUGIN_EXPORT MobNode* CreepHostDllSearchMob(std::uint32_t mobId) {
  return g_manager ? g_manager->Search(mobId) : nullptr;
}
PLUGIN_EXPORT void CreepHostDllRemoveAllMobs() {
  if (g_manager) g_manager->RemoveAllMobs();
}
PLUGIN_EXPORT void CreepHostDllMakeProtocol_MobDefeat(std::uint32_t mobId, std::uint32_t value) {
  if (g_manager) g_manager->MakeProtocol_MobDefeat(mobId, value);
}
PLUGIN_EXPORT void CreepHostDllDestroy() { g_manager.reset(); }

static_assert(std::is_same_v<decltype(&CreepHostDllInitialize), CreepHostDllInitializeFn>);
static_assert(std::is_same_v<decltype(&CreepHostDllInitializeAfter), CreepHostDllInitializeAfterFn>);
static_assert(std::is_same_v<decltype(&CreepHostDllSetMapInfo), CreepHostDllSetMapInfoFn>);
static_assert(std::is_same_v<decltype(&CreepHostDllSCProtocol), CreepHostDllSCProtocolFn>);
static_assert(std::is_same_v<decltype(&CreepHostDllDraw), CreepHostDllDrawFn>);
static_assert(std::is_same_v<decltype(&CreepHostDllCheckBombCrash), CreepHostDllCheckBombCrashFn>);
static_assert(std::is_same_v<decltype(&CreepHostDllGetMobData), CreepHostDllGetMobDataFn>);
static_assert(std::is_same_v<decltype(&CreepHostDllSearchMob), CreepHostDllSearchMobFn>);
static_assert(std::is_same_v<decltype(&CreepHostDllRemoveAllMobs), CreepHostDllRemoveAllMobsFn>);
static_assert(
    std::is_same_v<decltype(&CreepHostDllMakeProtocol_MobDefeat), CreepHostDllMakeProtocol_MobDefeatFn>);
static_assert(std::is_same_v<decltype(&CreepHostDllDestroy), CreepHostDllDestroyFn>);

// ---- The family manager's names ------------------------------------------------------------
// The base weapons, other players and screen view bind the solo-mission
// monster family manager's entries by name on the monster module the host
// hands out, which in the multi mission is this one. These adapters answer
// those names with this manager's entries (other argument orders, a node in
// place of a position) without exporting them: the platform's loader finds
// them through the alias table registered when the library is loaded.
namespace {

void AdaptedCheckBombCrash(ProjectileRecord* projectile, std::uint32_t mobId, std::int32_t*) {
  CreepHostDllCheckBombCrash(projectile, mobId);
}

MobPosition* AdaptedSearchMob(std::uint32_t mobId) {
  MobNode* m = CreepHostDllSearchMob(mobId);
  return m ? &m->position : nullptr;
}

void AdaptedMakeProtocol_MobDefeat(std::int32_t attack, std::uint32_t mobId) {
  CreepHostDllMakeProtocol_MobDefeat(mobId, static_cast<std::uint32_t>(attack));
}

// The radar's monster positions: the screen view's own answer entry on the
// host's screen-view module.
void AdaptedRequestMobLocation() {
  static std::vector<std::int32_t> positions;
  if (!g_manager) return;
  auto getter = BIND_EXPORT(g_manager->HostModule(), GamesDllGetScrViewHandle);
  auto radar = BIND_EXPORT(getter ? getter() : nullptr, ScrDllDrawRadarDataMob);
  if (!radar) return;
  positions.clear();
  for (const MobNode* m = g_manager->MobData()->next; m; m = m->next)
    positions.insert(positions.end(), {m->position.x, m->position.y});
  radar(static_cast<int>(positions.size() / 2), positions.data());
}

static_assert(std::is_same_v<decltype(&AdaptedCheckBombCrash), MSoloMobDllCheckBombCrashFn>);
static_assert(std::is_same_v<decltype(&AdaptedSearchMob), MSoloMobDllSearchMobFn>);
static_assert(std::is_same_v<decltype(&AdaptedMakeProtocol_MobDefeat), MSoloMobDllMakeProtocol_MobDefeatFn>);
static_assert(std::is_same_v<decltype(&AdaptedRequestMobLocation), MSoloMobDllRequestMobLocationFn>);

const plat::EntryAlias kFamilyManagerNames[] = {
    {"MSoloMobDllCheckBombCrash", reinterpret_cast<void*>(&AdaptedCheckBombCrash)},
    {"MSoloMobDllSearchMob", reinterpret_cast<void*>(&AdaptedSearchMob)},
    {"MSoloMobDllMakeProtocol_MobDefeat", reinterpret_cast<void*>(&AdaptedMakeProtocol_MobDefeat)},
    {"MSoloMobDllRequestMobLocation", reinterpret_cast<void*>(&AdaptedRequestMobLocation)},
};
const bool g_namesRegistered =
    (plat::RegisterEntryAliases(kFamilyManagerNames, std::size(kFamilyManagerNames)), true);

}  // namespace
