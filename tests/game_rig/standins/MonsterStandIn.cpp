// Stand-in of the solo-mission monster family manager: records its calls.
#include <string>
#include <type_traits>

#include "StandInLog.h"
#include "MunitionsDll/ProjectileRecord.h"
#include "SoloCreep_CoyoteFamilyDll/MonsterFamilyEntries.h"

namespace {
std::int32_t g_score = 0;
const MapHeader* g_header = nullptr;
}  // namespace

PLUGIN_EXPORT void MSoloMobDllInitialize(SharedGameContext*, HWND, HINSTANCE) {
  StandInLog("MSoloMobDllInitialize");
}
PLUGIN_EXPORT void MSoloMobDllInitializeAfter() { StandInLog("MSoloMobDllInitializeAfter"); }
PLUGIN_EXPORT void MSoloMobDllDestroy() { StandInLog("MSoloMobDllDestroy"); }
PLUGIN_EXPORT void MSoloMobDllSetMapInfo(MapHeader* header, MapCell*, MapCellState*) {
  g_header = header;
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
PLUGIN_EXPORT void MSoloMobDllPlay() { StandInLog("MSoloMobDllPlay"); }
PLUGIN_EXPORT std::int32_t MSoloMobDllGetScore() { return g_score; }
PLUGIN_EXPORT void MSoloMobDllSetScore(std::int32_t score) {
  g_score = score;
  StandInLog("MSoloMobDllSetScore %d", score);
}
// RigSetMobScore: the mission score the manager reports.
PLUGIN_EXPORT void RigSetMobScore(std::int32_t score) { g_score = score; }
// The grid is logged row by row, "-" for none.
PLUGIN_EXPORT void MSoloMobDllSetCrashBlock(const BYTE* blocked) {
  std::string rows;
  if (blocked && g_header && g_header->layerSizes) {
    const MapLayerSize size = g_header->MainSize();
    for (int y = 0; y < size.height; ++y) {
      if (y) rows += '/';
      for (int x = 0; x < size.width; ++x) rows += static_cast<char>('0' + blocked[y * size.width + x]);
    }
  }
  StandInLog("MSoloMobDllSetCrashBlock %s", rows.empty() ? "-" : rows.c_str());
}
PLUGIN_EXPORT void MSoloMobDllSetMobAIPlayMode(int mode) {
  StandInLog("MSoloMobDllSetMobAIPlayMode %d", mode);
}
namespace {
MapCellState* g_dyingCell = nullptr;
std::uint32_t g_hitMob = 0;
std::uint32_t g_placedMob = 0;
MobPosition g_placedAt{0, 0};
const std::int32_t* g_chaseTarget = nullptr;
}  // namespace
// RigChaseTarget: the own position a hit handed over last, kept as the
// species keep it to chase the robot and read at every later step.
PLUGIN_EXPORT const std::int32_t* RigChaseTarget() { return g_chaseTarget; }
// RigMonsterIsHit: the hit test of this monster sets the projectile's hit.
PLUGIN_EXPORT void RigMonsterIsHit(std::uint32_t mobId) { g_hitMob = mobId; }
// RigPlaceMonster: the one monster MSoloMobDllSearchMob finds, and its place.
PLUGIN_EXPORT void RigPlaceMonster(std::uint32_t mobId, std::int32_t x, std::int32_t y) {
  g_placedMob = mobId;
  g_placedAt = {x, y};
}
PLUGIN_EXPORT MobPosition* MSoloMobDllSearchMob(std::uint32_t mobId) {
  StandInLog("MSoloMobDllSearchMob %X", mobId);
  return mobId == g_placedMob && mobId != 0 ? &g_placedAt : nullptr;
}
PLUGIN_EXPORT void MSoloMobDllMakeProtocol_MobDefeat(std::int32_t attack, std::uint32_t mobId) {
  StandInLog("MSoloMobDllMakeProtocol_MobDefeat %d %X", attack, mobId);
}
// RigMonsterDiesInCell: a monster hit in this cell leaves it at once, and its
// node is spoilt as a freed one would be.
PLUGIN_EXPORT void RigMonsterDiesInCell(MapCellState* cell) { g_dyingCell = cell; }
PLUGIN_EXPORT void MSoloMobDllCheckBombCrash(ProjectileRecord* projectile, std::uint32_t mobId,
                                             std::int32_t* own) {
  StandInLog("MSoloMobDllCheckBombCrash %X %d,%d", mobId, own ? own[0] : -1, own ? own[1] : -1);
  if (own) g_chaseTarget = own;
  if (projectile) {
    StandInLog("RigMobHitRecord %d,%d damage %d", projectile->x, projectile->y, projectile->damage);
    if (mobId == g_hitMob) projectile->hit = 1;
  }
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
static_assert(
    std::is_same_v<decltype(&MSoloMobDllMakeProtocol_MobDefeat), MSoloMobDllMakeProtocol_MobDefeatFn>);
