// Entries of the generic monster manager (CreepHostDll), the monster
// component of the multi mission: a list of the monsters the server
// announces, moved, drawn and hit as the monster messages direct. The game
// host binds seven of them; the hit test, the list and the defeat report
// are for the other components.
#pragma once

#include <cstdint>

#include "Creep_CoyoteDll/MobSpeciesEntries.h"
#include "MunitionsDll/ProjectileRecord.h"
#include "TerrainDll/MapInfo.h"
#include "platform/types.h"

struct SharedGameContext;

// The monster kinds the manager draws.
enum CreepKind : BYTE { kCreepPump = 0, kCreepSlime = 1 };

// One monster of the list, zero-filled at its MsgMobSpawn.
struct MobNode {
  std::uint32_t id;
  BYTE kind;                  // CreepKind
  std::uint16_t attackPower;  // damage of its strikes and shots
  BYTE updateBlock[4];        // MsgMobUpdate: shot speed index, shot range (hundreds), two kept
  BYTE pose;
  BYTE attackCounter;  // 0 idle; Pump 2, Slime 3 when an attack starts
  BYTE speedIndex;
  std::int8_t direction;  // 0-35, steps of 10 degrees
  BYTE targetExtra;       // kept from MsgMobTarget
  MobLocation position;   // map pixels, top-left of its 60 × 60 square
  MobLocation target;
  std::int32_t cellX, cellY;  // top-left cell of the 2 × 2 cells listing its id
  DWORD lastMoveTick;
  std::uint32_t attackExtra;  // kept from MsgMobAttack
  BYTE updateExtra[20];       // kept from MsgMobUpdate
  MobNode* next;
};

using CreepHostDllInitializeFn = void (*)(SharedGameContext* context, HWND mainWindow, HINSTANCE hostModule);
using CreepHostDllInitializeAfterFn = void (*)();
using CreepHostDllSetMapInfoFn = void (*)(MapHeader* header, MapCell* cells, MapCellState* states);
// "CreepHostDllSCProtocol": the monster messages 0x50 to 0x54.
using CreepHostDllSCProtocolFn = void (*)(const BYTE* frame);
// "CreepHostDllDraw": moves and draws the monsters and their death effects.
using CreepHostDllDrawFn = void (*)();
// "CreepHostDllCheckBombCrash": hit test of a projectile against the monster `mobId`.
using CreepHostDllCheckBombCrashFn = void (*)(ProjectileRecord* projectile, std::uint32_t mobId);
// "CreepHostDllGetMobData": the list's anchor; its `next` is the first monster.
using CreepHostDllGetMobDataFn = MobNode* (*)();
// "CreepHostDllSearchMob": the first monster with the id, or null.
using CreepHostDllSearchMobFn = MobNode* (*)(std::uint32_t mobId);
using CreepHostDllRemoveAllMobsFn = void (*)();
// "CreepHostDllMakeProtocol_MobDefeat": sends MsgMobDefeat (monster id, value).
using CreepHostDllMakeProtocol_MobDefeatFn = void (*)(std::uint32_t mobId, std::uint32_t value);
using CreepHostDllDestroyFn = void (*)();
