// Solo mission 2's game host: map MS_02, start and exit at the same gateway,
// its own robot and screen view, other loading steps, the end sound
// registered at start, and the money goal after every frame.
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
  static const std::vector<SoundFile> sounds = [] {
    const std::span<const SoundFile> common = SoloMissionVariant().sounds;
    std::vector<SoundFile> list(common.begin(), common.end());
    list.push_back({".\\Sound\\MoneyResult.wav", 602, 1});
    return list;
  }();
  static const HostVariant variant = [] {
    HostVariant v = SoloMissionVariant();
    v.components[kRobot] = {".\\Dlls\\MissionPlugins_Solo2\\MissionSolo2_RobotDll.dll",
                            "MissionSolo2_RobotDll.dll file이 발견되지 않습니다."};
    v.components[kMap] = {".\\Dlls\\MissionPlugins_Solo2\\MissionSolo2_TerrainDll.dll", nullptr};
    v.components[kScreenView] = {".\\Dlls\\MissionPlugins_Solo2\\MissionSolo2_HudViewDll.dll",
                                 "MissionSolo2_HudViewDll.dll file이 발견되지 않습니다."};
    v.startSteps = kStartSteps;
    v.fixedMap = "MS_02";
    v.regionFile = ".\\map\\MS_02.rgn";
    v.fixedStartCell = POINT{56, 94};
    v.fixedGateway = GatewayCell{56, 94};
    v.sounds = sounds;
    v.extraEntries |= kBindSetScore;
    v.hooks.afterFrame = MissionGoal;
    return v;
  }();
  return variant;
}

}  // namespace fieldhost

FIELDHOST_EXPORTS_COMMON;
FIELDHOST_EXPORT_GamesDllGetGatewayLoc;
FIELDHOST_EXPORT_GETTER(GamesDllGetEventM_SoloHandle, kEvents);
