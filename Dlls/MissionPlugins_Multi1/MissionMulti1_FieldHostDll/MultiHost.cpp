// The multi mission's game host: the base components with the generic
// monster manager, the fixed map MM_01 entered at its gateway, the bar
// loading screen, three coordinate lines, the mission music, and the
// mission screen after the end mark or the exit. It has no gateway getter.
#include <algorithm>
#include <iterator>
#include <vector>

#include "FieldHost.h"
#include "HostExports.h"

namespace fieldhost {
namespace {

constexpr int kMissionLoop = 128;
constexpr POINT kGatewayStart[] = {{59, 99}};
constexpr ZoneSpec kMultiZones[] = {{0, 0, "MM_01", {59, 99}, {0, 0}, kGatewayStart}};

constexpr LoadStep kMultiStartSteps[] = {
    {-1, kMap},        {10, kRobot}, {20, kRivals}, {30, kWeapons}, {40, kCursor},         {50, kMonsters},
    {60, kScreenView}, {70, kLoot},  {80, kPrompt}, {-1, kGadgets}, {90, kComponentCount},
};
constexpr DrawStep kMultiFrameOrder[] = {
    DrawStep::kMap,    DrawStep::kLoot,        DrawStep::kMonsters, DrawStep::kRivals,
    DrawStep::kRobot,  DrawStep::kWeapons,     DrawStep::kGadgets,  DrawStep::kScreenView,
    DrawStep::kPrompt, DrawStep::kCoordinates, DrawStep::kCursor,
};

// The normal game's list without the zone loop, the monster appearance,
// the teleports and the field's newer weapons, with the mission loop in the
// zone loop's place and the monsters' sounds.
const std::vector<SoundFile>& MultiSounds() {
  static const std::vector<SoundFile> sounds = [] {
    std::vector<SoundFile> list;
    for (const SoundFile& s : FieldSounds()) {
      if (s.id == kHomeLoop) {
        list.push_back({".\\Sound\\main01-11khz8bit.wav", kMissionLoop, 0});
        continue;
      }
      if (s.id >= 417 && s.id != 1000) continue;
      if (s.id == 406) {
        list.push_back({".\\Sound\\MobAttack1.wav", 405, 2});
        list.push_back(s);
        list.push_back({".\\Sound\\mob1_Die.wav", 407, 2});
        list.push_back({".\\Sound\\mob1_.attacked.wav", 408, 2});
        continue;
      }
      list.push_back(s);
    }
    return list;
  }();
  return sounds;
}

HostVariant MakeMultiVariant() {
  HostVariant v = FieldVariant();
  v.components[kMonsters] = {".\\dlls\\GamePlugins\\CreepHostDll.dll",
                             " CreepHostDll.dll file이 발견되지 않습니다."};
  v.startSteps = kMultiStartSteps;
  v.finalLoading = 100;
  v.frameOrder = kMultiFrameOrder;
  v.zones = kMultiZones;
  v.fixedMap = "MM_01";
  v.zoneMap = false;
  v.sounds = MultiSounds();
  v.startLoop = kMissionLoop;
  v.stopLoopAtUnload = kMissionLoop;
  v.leaveFrames = {};
  v.zoneMusic = false;
  v.reloadStartsWeapons = false;
  v.beginnerShield = false;
  v.monsterPlay = MonsterPlay::kCreepHost;
  v.appear = Appear::kGatewayAtEntry;
  v.startShiftX = -30;
  v.loading = LoadingScreen::kBar;
  v.coordinatesRight = 170;
  v.coordinates = Coordinates::kCellZoneGateway;
  v.returnScreen = ScreenMission;
  v.extraEntries = 0;
  return v;
}

}  // namespace

const HostVariant& BuildVariant() {
  static const HostVariant variant = MakeMultiVariant();
  return variant;
}

}  // namespace fieldhost

FIELDHOST_EXPORTS_COMMON;
