// Solo mission 2's game host: map MS_02, start and exit at the same gateway,
// its own robot and screen view, other loading steps, the end sound
// registered at start, and the money goal after every frame.
#include <vector>

#include "FieldHost.h"
#include "HostExports.h"

namespace fieldhost {
namespace {

constexpr LoadStep kStartSteps[] = {
    {-1, kMap},        {10, kRobot}, {20, kRivals},  {30, kWeapons}, {40, kCursor}, {50, kMonsters},
    {70, kScreenView}, {80, kLoot},  {100, kPrompt}, {-1, kGadgets}, {-1, kEvents},
};

}  // namespace

const HostVariant& BuildVariant() {
  static const HostVariant variant = [] {
    // Start and exit at the gateway.
    HostVariant v = SoloMissionVariant("MS_02", POINT{56, 94}, GatewayCell{56, 94});
    v.components[kRobot] = {".\\Dlls\\MissionPlugins_Solo2\\MissionSolo2_RobotDll.dll",
                            "MissionSolo2_RobotDll.dll file이 발견되지 않습니다."};
    v.components[kMap] = {".\\Dlls\\MissionPlugins_Solo2\\MissionSolo2_TerrainDll.dll", nullptr};
    v.components[kScreenView] = {".\\Dlls\\MissionPlugins_Solo2\\MissionSolo2_HudViewDll.dll",
                                 "MissionSolo2_HudViewDll.dll file이 발견되지 않습니다."};
    v.startSteps = kStartSteps;
    // The result's end sound is registered with the others.
    static std::vector<SoundFile> sounds(v.sounds.begin(), v.sounds.end());
    sounds.push_back({".\\Sound\\MoneyResult.wav", 602, 1});
    v.sounds = sounds;
    v.extraEntries |= kBindSetScore;
    v.hooks.afterFrame = MissionGoal;
    return v;
  }();
  return variant;
}

}  // namespace fieldhost

FIELDHOST_EXPORTS_SOLO;
