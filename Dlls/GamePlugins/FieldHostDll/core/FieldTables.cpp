// The normal game's routing table and zones: data that the mode builds
// start from.
#include <iterator>

#include "FieldHost.h"
#include "HostVariant.h"
#include "HudViewDll/HudViewEntries.h"
#include "LootDll/LootEntries.h"
#include "RivalsDll/RivalsEntries.h"
#include "RobotDll/RobotEntries.h"
#include "SoloCreep_CoyoteFamilyDll/MonsterFamilyEntries.h"
#include "TerrainDll/TerrainEntries.h"

namespace fieldhost {
namespace {

// Holds the constant data that turns the generic host into the normal game: message routes, zones
// with their start cells, sounds, and the orders of loading, starting, releasing and drawing.
// FieldVariant gathers these tables into one HostVariant, which a CFieldHost then refers to for
// its whole life. The functions after it hand out single tables, so another build can reuse some
// and replace others. The tables are built at compile time and are never written, so references
// and views of them stay valid as long as the library is loaded.
constexpr PacketRouteTable MakeFieldRoutes() {
  // The braces zero the table first, so an id that is not listed below keeps the route whose value
  // is zero. A new message therefore needs its own line here before it takes another route.
  PacketRouteTable t{};
  t[kMsgZoneEnter] = kRouteRobot;
  t[kMsgRobotData] = kRouteRobot;
  t[kMsgBlockDestroy] = kRouteRobot;
  for (BYTE id : {kMsgUserEnter, kMsgUserAction, kMsgUserLeave, kMsgUserDefeat, kMsgPartChange})
    t[id] = kRouteRivals;
  for (BYTE id : {kMsgDropAck, kMsgPickupResult, kMsgItemRemoved, kMsgItemDropped}) t[id] = kRouteLoot;
  for (BYTE id : {kMsgChat, kMsgChatShout, kMsgAllySet, kMsgAllyUnset}) t[id] = kRouteScreenView;
  t[kMsgMapObjectState] = kRouteMap;
  // Both zone messages share a route of their own instead of one named after a component, because
  // the host itself runs zone moves.
  t[kMsgZoneMove] = kRouteZoneMove;
  t[kMsgZoneChange] = kRouteZoneMove;
  for (BYTE id : {kMsgMobSpawn, kMsgMobRemove, kMsgMobTarget, kMsgMobAttack, kMsgMobUpdate})
    t[id] = kRouteMonsters;
  return t;
}

// Being constexpr, the table is filled by the compiler and has static storage. FieldVariant
// depends on that when it stores the table's address.
constexpr PacketRouteTable kFieldRoutes = MakeFieldRoutes();

// The start cells of each zone, one chosen by the tick count at entry; the
// last five of zone (1, 1) are (0, 0) as they have always been.
constexpr POINT kStartA0000[] = {{55, 93},   {90, 93},   {118, 57},  {197, 48},  {336, 52},  {148, 113},
                                 {201, 121}, {269, 98},  {307, 96},  {353, 94},  {129, 180}, {199, 170},
                                 {222, 140}, {254, 132}, {326, 155}, {359, 142}, {279, 192}, {62, 210},
                                 {141, 216}, {66, 253},  {154, 262}, {189, 249}, {278, 266}, {327, 260},
                                 {361, 272}, {128, 285}, {104, 307}, {64, 339},  {194, 348}, {213, 307},
                                 {247, 283}, {347, 301}, {327, 337}};
// A zone reaches its list through ZoneSpec::startCells, so the lists need not be equally long,
// although all four here hold 33 points.
constexpr POINT kStartA0100[] = {{65, 110},  {70, 187},  {72, 287},  {65, 344},  {92, 202},  {128, 120},
                                 {148, 227}, {145, 256}, {136, 290}, {142, 73},  {161, 154}, {169, 267},
                                 {179, 329}, {206, 276}, {222, 71},  {205, 100}, {201, 132}, {224, 191},
                                 {243, 290}, {235, 321}, {239, 134}, {267, 247}, {277, 127}, {274, 161},
                                 {293, 201}, {322, 72},  {318, 133}, {325, 177}, {337, 211}, {317, 246},
                                 {295, 277}, {343, 287}, {317, 313}};
constexpr POINT kStartA0200[] = {{64, 95},   {95, 90},   {143, 44},  {160, 93},  {189, 87},  {149, 116},
                                 {117, 147}, {106, 173}, {58, 190},  {132, 180}, {57, 224},  {69, 248},
                                 {72, 330},  {110, 306}, {110, 306}, {130, 323}, {169, 277}, {170, 331},
                                 {221, 301}, {223, 157}, {241, 95},  {248, 120}, {281, 93},  {356, 87},
                                 {345, 123}, {341, 152}, {266, 162}, {257, 226}, {283, 226}, {303, 219},
                                 {323, 289}, {350, 289}, {356, 350}};
constexpr POINT kStartA0101[] = {
    {75, 37},   {89, 75},   {64, 96},   {62, 132},  {57, 177},  {55, 220},  {38, 242},  {77, 253}, {69, 329},
    {127, 350}, {137, 309}, {143, 248}, {142, 226}, {106, 202}, {110, 168}, {133, 131}, {164, 97}, {147, 43},
    {253, 42},  {257, 95},  {292, 95},  {242, 117}, {229, 149}, {269, 147}, {310, 210}, {59, 215}, {246, 261},
    {276, 338}, {0, 0},     {0, 0},     {0, 0},     {0, 0},     {0, 0}};

// The order in which the libraries are loaded.
constexpr Component kFieldLoadOrder[] = {kRobot,    kMap,        kWeapons, kRivals, kCursor,
                                         kMonsters, kScreenView, kLoot,    kPrompt, kGadgets};

// Each row gives a path, the sound's number and a third value. The row with number 700 carries the
// same file as kHomeMusic and the same number as kHomeLoop, which FieldVariant sets as startLoop,
// so the row and those constants have to change together. kOtherLoop, 701, has no row here.
constexpr SoundFile kFieldSounds[] = {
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
    {".\\Sound\\Background\\BG_Zone00.wav", 700, 0},
    {".\\Sound\\mineral_out.wav", 402, 2},
    {".\\Sound\\GetItem.wav", 403, 2},
    {".\\Sound\\ok.wav", 404, 2},
    {".\\Sound\\BeAttacked.wav", 406, 2},
    {".\\Sound\\Warning.wav", 410, 1},
    {".\\Sound\\Nuclear_Time.wav", 412, 8},
    {".\\Sound\\Nuclear_Bomb.wav", 411, 1},
    {".\\Sound\\shieldfilm.wav", 414, 2},
    {".\\Sound\\FlashBomb.wav", 415, 2},
    {".\\Sound\\ShadowShark.wav", 416, 1},
    {".\\Sound\\Yark.wav", 417, 2},
    {".\\Sound\\Teleport_FadeOut.wav", 418, 2},
    {".\\Sound\\Teleport_FadeIn.wav", 419, 2},
    {".\\Sound\\Mob\\Create_Mob.wav", 520, 1},
    {".\\Sound\\raisershot.wav", 450, 4},
    {".\\Sound\\energytan.wav", 451, 5},
    {".\\Sound\\missile4.wav", 452, 4},
    {".\\Sound\\missile6.wav", 453, 4},
    {".\\Sound\\energypo.wav", 454, 3},
    {".\\Sound\\swordlight.wav", 455, 3},
    {".\\Sound\\energypobomb.wav", 456, 3},
    {".\\Sound\\m6bomb.wav", 457, 6},
    {".\\Sound\\missile2.wav", 458, 3},
    {".\\Sound\\boosterfill.wav", 460, 2},
    {".\\Sound\\swordbomb.wav", 461, 3},
    {".\\Sound\\energytanbomb.wav", 462, 3},
};

// Zone, map, gateway cell, marker offset, start cells.
constexpr ZoneSpec kFieldZones[] = {
    {0, 0, "A0000", {105, 142}, {153, 14}, kStartA0000},
    {1, 0, "A0100", {130, 180}, {146, 14}, kStartA0100},
    {2, 0, "A0200", {176, 172}, {139, 14}, kStartA0200},
    {1, 1, "A0101", {86, 200}, {146, 21}, kStartA0101},
};

// Each of the ten components appears exactly once, and the map comes before the robot, the reverse
// of the load order. Three rows name kComponentCount, which is the size of the host's module array
// and not a component, so code that walks this list must test for it before using it as an index.
// The last four rows carry -1 where the others carry a number from 10 to 100.
constexpr LoadStep kFieldStartSteps[] = {
    {10, kMap},      {13, kRobot},          {25, kRivals},         {30, kWeapons},         {50, kCursor},
    {60, kMonsters}, {70, kComponentCount}, {80, kComponentCount}, {100, kComponentCount}, {-1, kScreenView},
    {-1, kLoot},     {-1, kPrompt},         {-1, kGadgets},
};
// The robot library stays loaded: only its object goes.
constexpr ReleaseStep kFieldReleaseSteps[] = {
    {kRivals, false}, {kWeapons, false}, {kCursor, false},  {kMonsters, false}, {kScreenView, false},
    {kLoot, false},   {kPrompt, false},  {kGadgets, false}, {kMap, false},      {kRobot, true},
};
// DoPlay runs these steps from first to last, so a later step draws over an earlier one: the map
// lies under everything and the cursor on top. kRobotWhenAppeared, unlike kRobot, leaves the own
// robot out until the entry animation has been played.
constexpr DrawStep kFieldFrameOrder[] = {
    DrawStep::kMap,
    DrawStep::kLoot,
    DrawStep::kMonsters,
    DrawStep::kRivals,
    DrawStep::kRobotWhenAppeared,
    DrawStep::kWeapons,
    DrawStep::kGadgets,
    DrawStep::kScreenView,
    DrawStep::kPrompt,
    DrawStep::kCoordinates,
    DrawStep::kZoneMap,
    DrawStep::kCursor,
};
// This list and the two after it hold SendProtocol codes, not message ids: 26 then 1 on entry, 5
// then 0 at shutdown, 29 then 2 on leaving. The order within a list is part of the data.
constexpr int kFieldEntryFrames[] = {CFieldHost::kSendLocationField, CFieldHost::kSendZoneEnter};
constexpr int kFieldShutdownFrames[] = {CFieldHost::kSendDropAck, CFieldHost::kSendShutdownLocation};
constexpr int kFieldLeaveFrames[] = {CFieldHost::kSendUserListLeave, CFieldHost::kSendLeaveLocation};

}  // namespace

// Returns a fresh HostVariant by value, so a caller can change its copy without touching the
// tables. Members that are not assigned here, the hooks among them, keep their initial values, and
// DoPlay tests each hook before calling it.
HostVariant FieldVariant() {
  HostVariant v{};
  // The rows do not name their component, so position alone tells them apart and a row must not be
  // moved. The second value is the text for a library that is not found; the first row has none,
  // and the eleventh row is left empty.
  v.components = {{
      {".\\dlls\\GamePlugins\\TerrainDll.dll", nullptr},
      {".\\dlls\\GamePlugins\\RobotDll.dll", " robotdll.dll file이 발견되지 않습니다."},
      {".\\dlls\\GamePlugins\\MunitionsDll.dll", "MunitionsDll.dll file이 발견되지 않습니다."},
      {".\\dlls\\GamePlugins\\RivalsDll.dll", " RivalDll.dll file이 발견되지 않습니다."},
      {".\\dlls\\GamePlugins\\PointerDll.dll", " PointerDll.dll file이 발견되지 않습니다."},
      {".\\dlls\\MissionPlugins_Solo1\\SoloCreep_CoyoteFamilyDll.dll",
       "SoloCreep_CoyoteFamilyDll.dll file이 발견되지 않습니다."},
      {".\\dlls\\GamePlugins\\HudViewDll.dll", " HudViewDll.dll file이 발견되지 않습니다."},
      {".\\dlls\\GamePlugins\\LootDll.dll", " LootDll.dll file이 발견되지 않습니다."},
      {".\\dlls\\GamePlugins\\PromptDll.dll", " Prompt.dll file이 발견되지 않습니다."},
      {".\\dlls\\GamePlugins\\GadgetsDll.dll", " GadgetsDll.dll file이 발견되지 않습니다."},
      {},
  }};
  v.loadOrder = kFieldLoadOrder;
  v.startSteps = kFieldStartSteps;
  v.releaseSteps = kFieldReleaseSteps;
  v.frameOrder = kFieldFrameOrder;
  // Only the address is stored, so a table put here by another build must outlive the variant and
  // every host made from it.
  v.routes = &kFieldRoutes;
  v.zones = kFieldZones;
  v.sounds = kFieldSounds;
  // The value is 700, the number of BG_Zone00.wav in the sounds above. A build that replaces the
  // sounds has to keep such a row or set another loop.
  v.startLoop = kHomeLoop;
  v.entryFrames = kFieldEntryFrames;
  v.shutdownFrames = kFieldShutdownFrames;
  v.leaveFrames = kFieldLeaveFrames;
  return v;
}

// The reference is to the constant table itself, so a build that needs a few different routes
// copies it and edits the copy.
const PacketRouteTable& FieldRoutes() { return kFieldRoutes; }
std::span<const ZoneSpec> FieldZones() { return kFieldZones; }
// Copies the four zones and points all of them at the same start cells; map, gateway and marker
// offset stay as they are. startCells is a view, so the caller's points are not copied and must
// live as long as the returned zones are used.
std::vector<ZoneSpec> FieldZonesStartingAt(std::span<const POINT> startCells) {
  std::vector<ZoneSpec> zones(std::begin(kFieldZones), std::end(kFieldZones));
  for (ZoneSpec& zone : zones) zone.startCells = startCells;
  return zones;
}
std::span<const SoundFile> FieldSounds() { return kFieldSounds; }
std::span<const Component> FieldLoadOrder() { return kFieldLoadOrder; }

}  // namespace fieldhost
