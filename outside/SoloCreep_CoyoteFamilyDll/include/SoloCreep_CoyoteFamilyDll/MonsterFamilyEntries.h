// Entries of the solo-mission monster family manager that the game hosts
// bind. The hosts rely on no result of these calls.
#pragma once

#include <cstdint>

#include "Creep_CoyoteDll/MobSpeciesEntries.h"
#include "SoloEventsDll/RegionEvent.h"
#include "TerrainDll/MapInfo.h"
#include "platform/types.h"

struct ProjectileRecord;
struct SharedGameContext;

using MSoloMobDllInitializeFn = void (*)(SharedGameContext* context, HWND mainWindow, HINSTANCE hostModule);
using MSoloMobDllInitializeAfterFn = void (*)();
using MSoloMobDllDestroyFn = void (*)();
using MSoloMobDllSetMapInfoFn = void (*)(MapHeader* header, MapCell* cells, MapCellState* states);
// "MSoloMobDllSetCrashBlock": the host's grid of blocked cells, one byte per
// cell of the map's main layer, row by row; the manager only reads it.
using MSoloMobDllSetCrashBlockFn = void (*)(const BYTE* grid);
// "MSoloMobDllSCProtocol": the monster messages 0x50 to 0x54.
using MSoloMobDllSCProtocolFn = void (*)(const BYTE* frame);
// "MSoloMobDllCheckBombCrash": the monster `mobId`'s hit test of a player's
// projectile; sets its hit flag and deals with the damage itself.
using MSoloMobDllCheckBombCrashFn = void (*)(ProjectileRecord* projectile, std::uint32_t mobId,
                                             std::int32_t* ownPosition);
// "MSoloMobDllCreateMob": makes the monsters of a spawn event; they chase the
// position at `chaseTarget` (two 32-bit map pixels) and keep `request`.
using MSoloMobDllCreateMobFn = void (*)(MobSpawnRequest* request, std::int32_t* chaseTarget);
// "MSoloMobDllPlay": the solo missions' local monster frame.
using MSoloMobDllPlayFn = void (*)();
// "MSoloMobDllGetScore": the mission score, the kill points of the
// monsters killed in local play; "MSoloMobDllSetScore" replaces it.
using MSoloMobDllGetScoreFn = std::int32_t (*)();
using MSoloMobDllSetScoreFn = void (*)(std::int32_t score);
// "MSoloMobDllServerPlay": moves and draws the monsters as the server directs.
using MSoloMobDllServerPlayFn = void (*)();
using MSoloMobDllSetMobAIPlayModeFn = void (*)(int mode);
// "MSoloMobDllRequestMobLocation": the manager answers with ScrDllDrawRadarDataMob.
using MSoloMobDllRequestMobLocationFn = void (*)();
// A monster record as the other components read it: the monster's map
// position (top-left, pixels).
using MobPosition = MobLocation;
// "MSoloMobDllSearchMob": the record of the monster `mobId`, or null.
using MSoloMobDllSearchMobFn = MobPosition* (*)(std::uint32_t mobId);
// "MSoloMobDllMakeProtocol_MobDefeat": reports the own sword hit on a monster.
using MSoloMobDllMakeProtocol_MobDefeatFn = void (*)(std::int32_t attack, std::uint32_t mobId);
