/*
 * Answers the calls the screen view makes to other modules from one shared state, g, so that a
 * test decides what the view sees and checks what it asked for. A test writes g through the
 * pointer from HudNeighboursState, and the getters hand those values out. In the other direction,
 * the counters, the last angle arguments and the sound ids are left in g for the test to read.
 * HudNeighboursReset has to come first, as most handle getters fall back on g.self.
 */
#include "HudNeighbours.h"

#include "AudioDll/AudioDll.h"
#include "LootDll/LootEntries.h"
#include "RivalsDll/RivalsEntries.h"
#include "RobotDll/RobotEntries.h"

namespace {
HudNeighbourState g{};
}  // namespace

PLUGIN_EXPORT HudNeighbourState* HudNeighboursState() { return &g; }
// Clears the fields in place, so a pointer from HudNeighboursState stays valid, but values set
// before the reset are lost.
PLUGIN_EXPORT void HudNeighboursReset(HMODULE self) {
  g = HudNeighbourState{};
  g.self = self;
}

// The game host.
PLUGIN_EXPORT HINSTANCE GamesDllGetMyTypeHandle() { return g.robot ? g.robot : g.self; }
PLUGIN_EXPORT HINSTANCE GamesDllGetCursorMHandle() { return g.self; }
PLUGIN_EXPORT HINSTANCE GamesDllGetOtherUsersHandle() { return g.rivalsMissing ? nullptr : g.self; }
PLUGIN_EXPORT HINSTANCE GamesDllGetItemMHandle() { return g.items ? g.items : g.self; }
PLUGIN_EXPORT HINSTANCE GamesDllGetScrViewHandle() { return g.screenView; }
PLUGIN_EXPORT HINSTANCE GamesDllGetMobMHandle() { return g.mobsMissing ? nullptr : g.self; }
PLUGIN_EXPORT std::int8_t GamesDllGetShakeValue() { return g.shake; }
// The multi-mission host has no gateway entry: the stand-in of that host is
// this one built without it.
#ifndef HUD_NEIGHBOURS_NO_GATEWAY
PLUGIN_EXPORT GatewayCell GamesDllGetGatewayLoc() { return g.gateway; }
#endif

// The own robot.
PLUGIN_EXPORT POINT* RobotDllGetLocation(POINT* out) {
  *out = POINT{g.own.x, g.own.y};
  return out;
}
PLUGIN_EXPORT POINT* RobotDllGetAbsoluteMytypeLoc(POINT* out) {
  *out = g.anchor;
  return out;
}
PLUGIN_EXPORT UserRecord* RobotDllGetMytypeData() { return &g.own; }
PLUGIN_EXPORT void RobotDllSet_Attack_DefenseAblity() { ++g.abilityUpdates; }
PLUGIN_EXPORT std::int8_t RobotDllGetAngle(std::int32_t dx, std::int32_t dy) {
  g.lastAngleDx = dx;
  g.lastAngleDy = dy;
  return g.angle;
}

// The other players.
PLUGIN_EXPORT UserRecord* RivalsDllGetOtheruserinfo() { return &g.head; }
// The own record is not in the list, so it is matched first; an unknown id gives null.
PLUGIN_EXPORT UserRecord* RivalsDllSearchOtherUserInfo(std::uint32_t id) {
  if (id == g.own.id) return &g.own;
  for (UserRecord* r = g.head.next; r; r = r->next)
    if (r->id == id) return r;
  return nullptr;
}

// The map items.
PLUGIN_EXPORT ItemRecord* LootDllGetItemBoxList() { return g.box; }

// The monsters.
PLUGIN_EXPORT void MSoloMobDllRequestMobLocation() { ++g.mobRequests; }

// The sound library.
PLUGIN_EXPORT void SoundMDllPlaySetting(const void*, int soundId) {
  // Sounds past the 64th are dropped, so soundCount stays a valid bound for loops over the array.
  if (g.soundCount < 64) g.sounds[g.soundCount++] = soundId;
}
