/*
 * Answers the monster libraries' calls to the game host, robot, weapons, event processor, screen
 * view and sound library, and records them for the tests. The handle getters return this module's
 * own handle, so a lookup by name on any of these components ends here. Everything shares the one
 * state g, where tests set the robot's place and behaviour and read back what was called.
 * MobNeighboursReset has to supply the handle before the getters can return it.
 */
#include "MobNeighbours.h"

#include <algorithm>
#include <cmath>

#include "AudioDll/AudioDll.h"
#include "HudViewDll/HudViewEntries.h"
#include "MunitionsDll/MunitionsEntries.h"
#include "RobotDll/RobotEntries.h"
#include "SoloEventsDll/SoloEventsEntries.h"
#include "gamehost/SpriteRecord.h"

namespace {
MobNeighbourState g{};
}  // namespace

PLUGIN_EXPORT MobNeighbourState* MobNeighboursState() { return &g; }
PLUGIN_EXPORT void MobNeighboursReset(HMODULE self) {
  // Assigned in place, so pointers from MobNeighboursState stay valid; this clears self too, hence
  // the order.
  g = MobNeighbourState{};
  g.self = self;
}

// The game host.
PLUGIN_EXPORT HINSTANCE GamesDllGetMyTypeHandle() { return g.self; }
PLUGIN_EXPORT HINSTANCE GamesDllGetWeaponHandle() { return g.self; }
PLUGIN_EXPORT HINSTANCE GamesDllGetScrViewHandle() { return g.self; }
PLUGIN_EXPORT HINSTANCE GamesDllGetMapHandle() { return g.self; }
PLUGIN_EXPORT HINSTANCE GamesDllGetEventM_SoloHandle() { return g.eventsMissing ? nullptr : g.self; }

// The own robot.
PLUGIN_EXPORT POINT* RobotDllGetLocation(POINT* out) {
  *out = g.own;
  return out;
}
PLUGIN_EXPORT POINT* RobotDllGetAbsoluteMytypeLoc(POINT* out) {
  *out = g.anchor;
  return out;
}
PLUGIN_EXPORT void RobotDllCheckBombCrash(ProjectileRecord* strike) {
  ++g.strikes;
  // Copied before the hit is decided, so lastStrike.hit holds the incoming value.
  g.lastStrike = *strike;
  g.lastStrikeSurface = strike->sprite ? strike->sprite->surface : -1;
  if (g.robotBox) {
    // The robot's rule: its 96 x 96 box against the strike's picture box.
    constexpr std::int32_t kRobotSize = 96;
    // Touching edges do not count: with the robot at x = 1000, a 10 wide picture at 990 misses and
    // one at 991 can hit.
    const std::int32_t width = strike->sprite ? strike->sprite->GetWidth() : 0;
    const std::int32_t height = strike->sprite ? strike->sprite->GetHeight() : 0;
    if (strike->x < g.own.x + kRobotSize && g.own.x < strike->x + width && strike->y < g.own.y + kRobotSize &&
        g.own.y < strike->y + height)
      strike->hit = 1;
  }
  if (g.robotHit) strike->hit = 1;
  if (!strike->hit) return;
  ++g.hits;
  // Each owner is listed once, while hits counts every hit.
  if (std::find(g.hitters, g.hitters + g.hitterCount, strike->ownerId) == g.hitters + g.hitterCount &&
      g.hitterCount < 64)
    g.hitters[g.hitterCount++] = strike->ownerId;
}

PLUGIN_EXPORT UserRecord* RobotDllGetMytypeData() {
  // Static, so the returned pointer outlives the call; the id is refreshed each time.
  static UserRecord own{};
  own.id = g.ownId;
  return &own;
}
PLUGIN_EXPORT std::int8_t RobotDllGetAngle(std::int32_t dx, std::int32_t dy) {
  if (dx == 0 && dy == 0) return 9;
  const double degrees =
      std::atan2(static_cast<double>(dy), static_cast<double>(dx)) * 180.0 / 3.14159265358979;
  // Adding 36 before the remainder keeps negative angles in 0 to 35: straight up is -90 degrees,
  // -9 + 36 = 27.
  return static_cast<std::int8_t>((static_cast<int>(std::lround(degrees / 10.0)) + 36) % 36);
}

// The weapons.
PLUGIN_EXPORT void MunitionsDllMobWeaponFire(MobFireRecord* shot) {
  // The list keeps the first 64 shots, but the counter runs on.
  if (g.shots < 64) g.shotList[g.shots] = *shot;
  ++g.shots;
}

// The event processor.
PLUGIN_EXPORT void Event_SoloDllDropItem(BYTE kind, std::uint16_t id, std::int32_t x, std::int32_t y) {
  if (g.drops < 16) g.dropList[g.drops] = {kind, id, x, y};
  ++g.drops;
}

// The screen view.
PLUGIN_EXPORT void ScrDllDrawRadarDataMob(int count, const std::int32_t* positions) {
  ++g.radarCalls;
  g.radarCount = count;
  // Two values per monster, cut at 512; radarCount keeps the count as given.
  std::copy(positions, positions + std::min(2 * count, 512), g.radar);
}

// The sound library.
PLUGIN_EXPORT BOOL SoundMDllLoadSound(const char*, int soundId, int) {
  if (g.soundsLoaded < 32) g.loadedIds[g.soundsLoaded++] = soundId;
  return 1;
}
PLUGIN_EXPORT void SoundMDllPlaySetting(const void*, int soundId) {
  if (g.soundCount < 256) g.sounds[g.soundCount++] = soundId;
}
