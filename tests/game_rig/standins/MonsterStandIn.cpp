// Stand-in of the solo-mission monster family manager: records its calls.
#include "StandInLog.h"
#include "MunitionsDll/ProjectileRecord.h"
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
PLUGIN_EXPORT void MSoloMobDllServerPlay() { StandInLog("MSoloMobDllServerPlay"); }
PLUGIN_EXPORT void MSoloMobDllSetMobAIPlayMode(int mode) {
  StandInLog("MSoloMobDllSetMobAIPlayMode %d", mode);
}
namespace {
MapCellState* g_dyingCell = nullptr;
std::uint32_t g_hitMob = 0;
std::uint32_t g_placedMob = 0;
MobPosition g_placedAt{0, 0};
}  // namespace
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
// RigMonsterDiesInCell: a monster hit in this cell leaves it at once, and its
// node is spoilt as a freed one would be.
PLUGIN_EXPORT void RigMonsterDiesInCell(MapCellState* cell) { g_dyingCell = cell; }
PLUGIN_EXPORT void MSoloMobDllCheckBombCrash(ProjectileRecord* projectile, std::uint32_t mobId,
                                             std::int32_t* own) {
  StandInLog("MSoloMobDllCheckBombCrash %X %d,%d", mobId, own ? own[0] : -1, own ? own[1] : -1);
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
