// Stand-in of the other players: records its calls. A test places a few
// rivals (RigPlaceRival) that the weapons find, names the ids whose
// projectile hit test hits (RigSetBombHit), and strokes handed over are
// kept on their attacker's record.
#include <cstring>
#include <type_traits>

#include "MunitionsDll/ProjectileRecord.h"
#include "RivalsDll/RivalsEntries.h"
#include "RobotDll/RobotEntries.h"
#include "StandInLog.h"
#include "gamehost/HostEntries.h"
#include "platform/system.h"

namespace {
// Answers the weapon code's questions about the other players from a small table of records that a
// test fills. A search goes through the placed records first and then tries the own record,
// fetched from the robot module that the host names. A projectile check compares the given id with
// the ids the test listed. A sword stroke changes owner here: it ends up on its attacker's record
// or is deleted. RivalsDllInitialize has to run before a test places rivals or names hits, because
// it empties both lists.
constexpr int kRivals = 8;
UserRecord g_rivals[kRivals];
int g_count = 0;
std::uint32_t g_hitIds[kRivals];
int g_hitCount = 0;
RobotDllGetMytypeDataFn g_own = nullptr;

void DropStrokes() {
  for (UserRecord& r : g_rivals) {
    delete r.swordAttack;
    r.swordAttack = nullptr;
  }
}
}  // namespace

PLUGIN_EXPORT UserRecord* RigPlaceRival(std::uint32_t id, std::int32_t x, std::int32_t y, BYTE direction) {
  if (g_count == kRivals) return nullptr;
  UserRecord& r = g_rivals[g_count++];
  r = UserRecord{};
  r.id = id;
  r.x = x;
  r.y = y;
  r.direction = direction;
  r.swordFrame = -1;
  r.active = 1;
  return &r;
}
PLUGIN_EXPORT void RigSetBombHit(std::uint32_t id) {
  if (g_hitCount < kRivals) g_hitIds[g_hitCount++] = id;
}

PLUGIN_EXPORT void RivalsDllInitialize(SharedGameContext*, HWND, HINSTANCE host) {
  // Strokes are freed before the count is reset: RigPlaceRival overwrites a whole slot, so a
  // stroke still held by a reused slot would leak.
  DropStrokes();
  g_count = g_hitCount = 0;
  HINSTANCE robot = nullptr;
  if (auto getter = BIND_EXPORT(host, GamesDllGetMyTypeHandle)) robot = getter();
  g_own = BIND_EXPORT(robot, RobotDllGetMytypeData);
  StandInLog("RivalsDllInitialize");
}
PLUGIN_EXPORT void RivalsDllInitializeAfter() { StandInLog("RivalsDllInitializeAfter"); }
PLUGIN_EXPORT void RivalsDllSetMapInfo(MapHeader*, MapCell*, MapCellState*) {
  StandInLog("RivalsDllSetMapInfo");
}
PLUGIN_EXPORT void RivalsDllSCProtocol(const BYTE* frame) {
  StandInLog("RivalsDllSCProtocol %02X", frame[2]);
}
PLUGIN_EXPORT void RivalsDllDraw() { StandInLog("RivalsDllDraw"); }
PLUGIN_EXPORT void RivalsDllDeleteAllUsers() { StandInLog("RivalsDllDeleteAllUsers"); }
PLUGIN_EXPORT void RivalsDllDestroy() {
  DropStrokes();
  StandInLog("RivalsDllDestroy");
}
PLUGIN_EXPORT UserRecord* RivalsDllSearchOtherUserInfo(std::uint32_t id) {
  for (int i = 0; i < g_count; ++i)
    if (g_rivals[i].id == id) return &g_rivals[i];
  UserRecord* own = g_own ? g_own() : nullptr;
  return own && own->id == id ? own : nullptr;
}
PLUGIN_EXPORT void RivalsDllCheckBombCrash(ProjectileRecord* bomb, std::uint32_t id) {
  StandInLog("RivalsDllCheckBombCrash %u", id);
  for (int i = 0; i < g_hitCount; ++i)
    if (g_hitIds[i] == id) bomb->hit = 1;
}
PLUGIN_EXPORT void RivalsDllProcessSwordAttack(ProjectileRecord* stroke) {
  StandInLog("RivalsDllProcessSwordAttack %u", stroke->ownerId);
  UserRecord* attacker = RivalsDllSearchOtherUserInfo(stroke->ownerId);
  // No stroke is kept for an unknown attacker or for the own robot. This function owns the stroke
  // by now, so it has to delete it.
  if (!attacker || attacker == (g_own ? g_own() : nullptr)) {
    delete stroke;
    return;
  }
  // If the same stroke is handed over twice, deleting it would leave the record pointing at freed
  // memory; only a different, older stroke is freed.
  if (attacker->swordAttack != stroke) delete attacker->swordAttack;
  attacker->swordAttack = stroke;
  attacker->swordFrame = 0;
}

PLUGIN_EXPORT void RivalsDllAllUser_ZeroScore() { StandInLog("RivalsDllAllUser_ZeroScore"); }
static_assert(std::is_same_v<decltype(&RivalsDllAllUser_ZeroScore), RivalsDllAllUser_ZeroScoreFn>);
