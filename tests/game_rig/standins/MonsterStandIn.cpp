// Stand-in of the solo-mission monster family manager: records its calls.
#include <type_traits>

#include "StandInLog.h"
#include "SoloCreep_CoyoteFamilyDll/MonsterFamilyEntries.h"

PLUGIN_EXPORT void MSoloMobDllInitialize(SharedGameContext*, HWND, HINSTANCE) {
  StandInLog("MSoloMobDllInitialize");
}
PLUGIN_EXPORT void MSoloMobDllInitializeAfter() { StandInLog("MSoloMobDllInitializeAfter"); }
PLUGIN_EXPORT void MSoloMobDllDestroy() { StandInLog("MSoloMobDllDestroy"); }
PLUGIN_EXPORT void MSoloMobDllSetMapInfo(MapHeader*, MapCell*, MapCellState*) {
  StandInLog("MSoloMobDllSetMapInfo");
}
PLUGIN_EXPORT void MSoloMobDllSCProtocol(const BYTE* frame) {
  StandInLog("MSoloMobDllSCProtocol %02X", frame[2]);
}
// Logs the spawn event (spawn word, cell, carried item) and the position the
// monsters would chase.
PLUGIN_EXPORT void MSoloMobDllCreateMob(MobSpawnRequest* request, std::int32_t* chaseTarget) {
  StandInLog("MSoloMobDllCreateMob %u %d,%d item %u:%u chase %d,%d", request->data.spawn.spawnWord,
             request->cellX, request->cellY, request->data.spawn.itemKind, request->data.spawn.itemId,
             chaseTarget ? chaseTarget[0] : -1, chaseTarget ? chaseTarget[1] : -1);
}
PLUGIN_EXPORT void MSoloMobDllServerPlay() { StandInLog("MSoloMobDllServerPlay"); }
PLUGIN_EXPORT void MSoloMobDllSetMobAIPlayMode(int mode) {
  StandInLog("MSoloMobDllSetMobAIPlayMode %d", mode);
}
namespace {
MapCellState* g_dyingCell = nullptr;
}  // namespace
// RigMonsterDiesInCell: a monster hit in this cell leaves it at once, and its
// node is spoilt as a freed one would be.
PLUGIN_EXPORT void RigMonsterDiesInCell(MapCellState* cell) { g_dyingCell = cell; }
PLUGIN_EXPORT void MSoloMobDllCheckBombCrash(ProjectileRecord*, std::uint32_t mobId, std::int32_t* own) {
  StandInLog("MSoloMobDllCheckBombCrash %X %d,%d", mobId, own ? own[0] : -1, own ? own[1] : -1);
  if (!g_dyingCell) return;
  for (MapCellNode** at = &g_dyingCell->first; *at; at = &(*at)->next) {
    if ((*at)->objectId != mobId) continue;
    MapCellNode* node = *at;
    *at = node->next;
    node->next = nullptr;
    node->objectId = 0xDEADu;
    return;
  }
}
static_assert(std::is_same_v<decltype(&MSoloMobDllCreateMob), MSoloMobDllCreateMobFn>);
