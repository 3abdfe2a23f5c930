// What the solo mission hosts share: the mission folders' components with
// the event processor, one fixed zone, local monsters, the training loop,
// the gateway entry animation, and the result at the exit.
#include "FieldHost.h"
#include "HostVariant.h"

namespace fieldhost {
namespace {

constexpr Component kSoloLoadOrder[] = {kRobot,      kMap,  kWeapons, kRivals,  kCursor, kMonsters,
                                        kScreenView, kLoot, kPrompt,  kGadgets, kEvents};

// Mission 1's loading steps; mission 2 shows other percentages before the
// cursor, the monsters and the map items.
constexpr LoadStep kSoloStartSteps[] = {
    {-1, kMap},        {10, kRobot}, {20, kRivals},  {30, kWeapons}, {50, kCursor}, {60, kMonsters},
    {70, kScreenView}, {90, kLoot},  {100, kPrompt}, {-1, kGadgets}, {-1, kEvents},
};

// The robot library stays loaded. The event processor is destroyed and
// freed too, so that the next mission starts it afresh.
constexpr ReleaseStep kSoloReleaseSteps[] = {
    {kRobot, true},   {kMap, false},      {kRivals, false},     {kWeapons, false},
    {kCursor, false}, {kMonsters, false}, {kScreenView, false}, {kLoot, false},
    {kPrompt, false}, {kGadgets, false},  {kEvents, false},
};

constexpr DrawStep kSoloFrameOrder[] = {
    DrawStep::kMap,        DrawStep::kLoot,    DrawStep::kMonsters,    DrawStep::kRivals,
    DrawStep::kRobot,      DrawStep::kWeapons, DrawStep::kGadgets,     DrawStep::kEvents,
    DrawStep::kScreenView, DrawStep::kPrompt,  DrawStep::kCoordinates, DrawStep::kCursor,
};

constexpr SoundFile kSoloSounds[] = {
    {".\\Sound\\GunFire.wav", 122, 4},
    {".\\Sound\\Missile01.wav", 113, 3},
    {".\\Sound\\Expire10.wav", 135, 3},
    {".\\Sound\\Empty_gun.WAV", 123, 2},
    {".\\Sound\\GunExpire.wav", 124, 2},
    {".\\Sound\\accel.wav", 136, 2},
    {".\\Sound\\energy_gun_fire.wav", 409, 2},
    {".\\Sound\\OpenWindow03.wav", 137, 1},
    {".\\Sound\\CloseWindow01.wav", 138, 1},
    {".\\Sound\\button on.wav", 118, 1},
    {".\\Sound\\Gateway.wav", 132, 1},
    {".\\Sound\\GatherExpire.wav", 1000, 1},
    {".\\Sound\\Sword_Using.wav", 400, 3},
    {".\\Sound\\Sword_defeat.wav", 401, 3},
    {".\\Sound\\Background\\BG_Training.wav", 702, 0},
    {".\\Sound\\mineral_out.wav", 402, 2},
    {".\\Sound\\GetItem.wav", 403, 2},
    {".\\Sound\\ok.wav", 404, 2},
    {".\\Sound\\Warning.wav", 410, 1},
    {".\\Sound\\Nuclear_Time.wav", 412, 8},
    {".\\Sound\\Nuclear_Bomb.wav", 411, 1},
    {".\\Sound\\shieldfilm.wav", 414, 2},
    {".\\Sound\\FlashBomb.wav", 415, 2},
    {".\\Sound\\ShadowShark.wav", 416, 1},
    {".\\Sound\\WarningMessage.wav", 600, 1},
    {".\\Sound\\Mob\\Create_Mob.wav", 520, 1},
};

constexpr int kSoloLeaveFrames[] = {CFieldHost::kSendUserListEnd};
constexpr int kTrainingLoop = 702;
constexpr std::int32_t kScreenMission = 15;

}  // namespace

HostVariant SoloMissionVariant() {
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
  v.zoneMap = false;
  v.sounds = kSoloSounds;
  v.startLoop = kTrainingLoop;
  v.entryFrames = {};
  v.shutdownFrames = {};
  v.leaveFrames = kSoloLeaveFrames;
  v.monsterPlay = MonsterPlay::kLocal;
  v.appear = Appear::kGatewayAtEntry;
  v.notice = StartNotice::kClosed;
  v.idleAlways = true;
  v.coordinatesRight = 170;
  v.returnScreen = kScreenMission;
  v.extraEntries = kBindDrawTextEx | kBindAbsoluteMytypeLoc;
  v.hooks.onExit = ShowMissionResult;
  return v;
}

}  // namespace fieldhost
