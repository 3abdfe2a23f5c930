// What the solo mission hosts share: the mission folders' components with
// the event processor, one fixed zone, local monsters, the training loop,
// the gateway entry animation, and the result at the exit.
#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "FieldHost.h"
#include "HostVariant.h"

namespace fieldhost {
namespace {

constexpr int kTrainingLoop = 702;
constexpr int kMonsterAppears = 520;

constexpr Component kSoloLoadOrder[] = {kRobot,      kMap,  kWeapons, kRivals,  kCursor, kMonsters,
                                        kScreenView, kLoot, kPrompt,  kGadgets, kEvents};

// Mission 1's loading steps; mission 2 shows other percentages before the
// cursor, the monsters and the map items.
constexpr LoadStep kSoloStartSteps[] = {
    {-1, kMap},        {10, kRobot}, {20, kRivals},  {30, kWeapons}, {50, kCursor}, {60, kMonsters},
    {70, kScreenView}, {90, kLoot},  {100, kPrompt}, {-1, kGadgets}, {-1, kEvents},
};

// The normal game's order, with the event processor: the components that
// keep nodes in the map's cell lists take them out when destroyed, so the
// map goes after them, and the other players hold the own robot's record
// until they go, so the robot goes last (its library stays loaded). The
// event processor is destroyed and freed too, so that the next mission
// starts it afresh.
constexpr ReleaseStep kSoloReleaseSteps[] = {
    {kRivals, false},     {kWeapons, false}, {kCursor, false}, {kMonsters, false},
    {kScreenView, false}, {kLoot, false},    {kPrompt, false}, {kGadgets, false},
    {kEvents, false},     {kMap, false},     {kRobot, true},
};
constexpr DrawStep kSoloFrameOrder[] = {
    DrawStep::kMap,        DrawStep::kLoot,    DrawStep::kMonsters,    DrawStep::kRivals,
    DrawStep::kRobot,      DrawStep::kWeapons, DrawStep::kGadgets,     DrawStep::kEvents,
    DrawStep::kScreenView, DrawStep::kPrompt,  DrawStep::kCoordinates, DrawStep::kCursor,
};

// The normal game's list with the training loop in place of the zone loop,
// the warning message added before the monster's appearance, and no sounds
// of the field's weapons and teleports.
const std::vector<SoundFile>& SoloSounds() {
  static const std::vector<SoundFile> sounds = [] {
    constexpr int kLeftOut[] = {406, 417, 418, 419, 450, 451, 452, 453,
                                454, 455, 456, 457, 458, 460, 461, 462};
    std::vector<SoundFile> list;
    for (const SoundFile& s : FieldSounds()) {
      if (std::find(std::begin(kLeftOut), std::end(kLeftOut), s.id) != std::end(kLeftOut)) continue;
      if (s.id == kHomeLoop) {
        list.push_back({".\\Sound\\Background\\BG_Training.wav", kTrainingLoop, 0});
        continue;
      }
      if (s.id == kMonsterAppears) list.push_back({".\\Sound\\WarningMessage.wav", 600, 1});
      list.push_back(s);
    }
    return list;
  }();
  return sounds;
}

constexpr int kSoloLeaveFrames[] = {CFieldHost::kSendUserListEnd};

}  // namespace

HostVariant SoloMissionVariant(const char* map, POINT startCell, GatewayCell gateway) {
  HostVariant v = FieldVariant();
  v.components = {{
      {".\\Dlls\\MissionPlugins_Solo1\\MissionSolo1_TerrainDll.dll", nullptr},
      {".\\Dlls\\MissionPlugins_Solo1\\MissionSolo1_RobotDll.dll",
       "mission_solo1_robotdll.dll file이 발견되지 않습니다."},
      {".\\dlls\\MissionPlugins_Solo1\\MissionSolo1_MunitionsDll.dll",
       "mission_solo1_MunitionsDll.dll file이 발견되지 않습니다."},
      {".\\dlls\\MissionPlugins_Solo1\\MissionSolo1_RivalsDll.dll",
       "mission_solo1_RivalDll.dll file이 발견되지 않습니다."},
      {".\\dlls\\MissionPlugins_Solo1\\MissionSolo1_PointerDll.dll",
       "mission_solo1_PointerDll.dll file이 발견되지 않습니다."},
      {".\\dlls\\MissionPlugins_Solo1\\SoloCreep_CoyoteFamilyDll.dll",
       "SoloCreep_CoyoteFamilyDll.dll file이 발견되지 않습니다."},
      {".\\Dlls\\MissionPlugins_Solo1\\MissionSolo1_HudViewDll.dll",
       "mission_solo1_HudViewDll.dll file이 발견되지 않습니다."},
      {".\\dlls\\MissionPlugins_Solo1\\MissionSolo1_LootDll.dll",
       "mission_solo1_LootDll.dll file이 발견되지 않습니다."},
      {".\\dlls\\MissionPlugins_Solo1\\MissionSolo1_PromptDll.dll",
       "mission_solo1_Prompt.dll file이 발견되지 않습니다."},
      {".\\dlls\\MissionPlugins_Solo1\\MissionSolo1_GadgetsDll.dll",
       "mission_solo1_GadgetsDll.dll file이 발견되지 않습니다."},
      {".\\Dlls\\MissionPlugins_Solo1\\SoloEventsDll.dll", "SoloEventsDll.dll file이 발견되지 않습니다."},
  }};
  v.loadOrder = kSoloLoadOrder;
  v.startSteps = kSoloStartSteps;
  v.releaseSteps = kSoloReleaseSteps;
  v.frameOrder = kSoloFrameOrder;
  v.zoneFrames = ZoneFrames::kConfirmOnly;
  v.specialShotToRivals = true;
  v.asksZoneChange = false;
  v.zones = {};
  v.fixedMap = map;
  v.regionFile = std::string(".\\map\\") + map + ".rgn";
  v.fixedStartCell = startCell;
  v.fixedGateway = gateway;
  v.zoneMap = false;
  v.sounds = SoloSounds();
  v.startLoop = kTrainingLoop;
  v.entryFrames = {};
  v.shutdownFrames = {};
  v.leaveFrames = kSoloLeaveFrames;
  v.monsterPlay = MonsterPlay::kLocal;
  v.startKeepsLoadingPicture = true;
  v.appear = Appear::kGatewayAtEntry;
  v.notice = StartNotice::kClosed;
  v.idleAlways = true;
  v.coordinatesRight = 170;
  v.returnScreen = ScreenMission;
  v.extraEntries = kBindDrawTextEx | kBindAbsoluteMytypeLoc;
  v.hooks.onExit = ShowMissionResult;
  return v;
}

}  // namespace fieldhost
