// The normal game's routing table and zones: data that the mode builds
// start from.
#include "HostVariant.h"
#include "HudViewDll/HudViewEntries.h"
#include "LootDll/LootEntries.h"
#include "RivalsDll/RivalsEntries.h"
#include "RobotDll/RobotEntries.h"
#include "SoloCreep_CoyoteFamilyDll/MonsterFamilyEntries.h"
#include "TerrainDll/TerrainEntries.h"

namespace fieldhost {
namespace {

constexpr PacketRouteTable MakeFieldRoutes() {
  PacketRouteTable t{};
  t[kMsgZoneEnter] = kRouteRobot;
  t[kMsgRobotData] = kRouteRobot;
  t[kMsgBlockDestroy] = kRouteRobot;
  for (BYTE id : {kMsgUserEnter, kMsgUserAction, kMsgUserLeave, kMsgUserDefeat, kMsgPartChange})
    t[id] = kRouteRivals;
  for (BYTE id : {kMsgDropAck, kMsgPickupResult, kMsgItemRemoved, kMsgItemDropped}) t[id] = kRouteLoot;
  for (BYTE id : {kMsgChat, kMsgChatShout, kMsgAllySet, kMsgAllyUnset}) t[id] = kRouteScreenView;
  t[kMsgMapObjectState] = kRouteMap;
  t[kMsgZoneMove] = kRouteZoneMove;
  t[kMsgZoneChange] = kRouteZoneMove;
  for (BYTE id : {kMsgMobSpawn, kMsgMobRemove, kMsgMobTarget, kMsgMobAttack, kMsgMobUpdate})
    t[id] = kRouteMonsters;
  return t;
}

constexpr PacketRouteTable kFieldRoutes = MakeFieldRoutes();

// The start cells of each zone, one chosen by the tick count at entry; the
// last five of zone (1, 1) are (0, 0) as they have always been.
constexpr POINT kStartA0000[] = {{55, 93},   {90, 93},   {118, 57},  {197, 48},  {336, 52},  {148, 113},
                                 {201, 121}, {269, 98},  {307, 96},  {353, 94},  {129, 180}, {199, 170},
                                 {222, 140}, {254, 132}, {326, 155}, {359, 142}, {279, 192}, {62, 210},
                                 {141, 216}, {66, 253},  {154, 262}, {189, 249}, {278, 266}, {327, 260},
                                 {361, 272}, {128, 285}, {104, 307}, {64, 339},  {194, 348}, {213, 307},
                                 {247, 283}, {347, 301}, {327, 337}};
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

// Zone, map, gateway cell, marker offset, start cells.
constexpr ZoneSpec kFieldZones[] = {
    {0, 0, "A0000", {105, 142}, {153, 14}, kStartA0000},
    {1, 0, "A0100", {130, 180}, {146, 14}, kStartA0100},
    {2, 0, "A0200", {176, 172}, {139, 14}, kStartA0200},
    {1, 1, "A0101", {86, 200}, {146, 21}, kStartA0101},
};

}  // namespace

const PacketRouteTable& FieldRoutes() { return kFieldRoutes; }
std::span<const ZoneSpec> FieldZones() { return kFieldZones; }

}  // namespace fieldhost
