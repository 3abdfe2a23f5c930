// Entries of the monster species plug-ins (Creep_CoyoteDll and the four other
// species), their monster ids and the records they hand out. The monster
// family manager binds them.
#pragma once

#include <cstdint>

#include "MunitionsDll/ProjectileRecord.h"
#include "SoloEventsDll/RegionEvent.h"
#include "TerrainDll/MapInfo.h"
#include "platform/types.h"

struct SharedGameContext;

// Species codes of the monster ids: id = kMonsterIdBase + 0x1000 * code + slot.
enum MobSpeciesCode : BYTE {
  kMobXauhqui = 0,
  kMobRumany = 1,
  kMobLicue = 2,
  kMobKoshare = 3,
  kMobCoyote = 4,
};
constexpr int kMobSpeciesCount = 5;

constexpr std::uint32_t MobIdOf(int species, int slot) {
  return kMonsterIdBase + 0x1000u * static_cast<std::uint32_t>(species) + static_cast<std::uint32_t>(slot);
}
// The slot number of an id: the low 12 bits of its distance from the base.
constexpr std::uint32_t MobSlotOf(std::uint32_t id) { return (id - kMonsterIdBase) & 0xFFFu; }
// The species code of an id (any value: the caller checks the range).
constexpr std::uint32_t MobSpeciesOf(std::uint32_t id) { return (id - kMonsterIdBase) >> 12; }

// The monster messages from the server (the update only the generic
// manager reads), and the client's defeat report, which shares the spawn's
// id number: F1, 12, 0x50, monster id (u32), value (u32), F2.
constexpr BYTE kMsgMobSpawn = 0x50;
constexpr BYTE kMsgMobRemove = 0x51;
constexpr BYTE kMsgMobTarget = 0x52;
constexpr BYTE kMsgMobAttack = 0x53;
constexpr BYTE kMsgMobUpdate = 0x54;
constexpr BYTE kMsgMobDefeat = 0x50;
constexpr BYTE kMobDefeatLength = 12;

// A monster's map position, pixels (the top-left corner of its picture).
struct MobLocation {
  std::int32_t x, y;
  bool operator==(const MobLocation&) const = default;
};

using MobDll_InitializeFn = void (*)(SharedGameContext* context, HWND mainWindow, HINSTANCE hostModule);
using MobDll_SetMapInfoFn = void (*)(MapHeader* header, MapCell* cells, MapCellState* states);
// "MobDll_SetCrashBlock": one byte per map cell, row by row, nonzero = blocked.
using MobDll_SetCrashBlockFn = void (*)(const BYTE* blocks, std::int32_t width, std::int32_t height);
// "MobDll_SetMobAIPlayMode": 1 local behaviour, 0 server-directed.
using MobDll_SetMobAIPlayModeFn = void (*)(BYTE mode);
// "MobDll_CreateMob": a monster chasing the two 32-bit pixels at `chaseTarget`;
// the request stays the caller's and must outlive the monster.
using MobDll_CreateMobFn = void (*)(const MobSpawnRequest* request, const std::int32_t* chaseTarget);
// "MobDll_GetDamage": a projectile reaching the monster `mobId`; the kill
// points when it kills, else 0. `attacker` (two 32-bit pixels) is kept.
using MobDll_GetDamageFn = std::int32_t (*)(ProjectileRecord* projectile, std::uint32_t mobId,
                                            const std::int32_t* attacker);
using MobDll_DoplayFn = void (*)();
using MobDll_DoServerplay_MobAIFn = void (*)();
// "MobDll_SCProtocol": the monster messages 0x50 to 0x53.
using MobDll_SCProtocolFn = void (*)(const BYTE* frame);
using MobDll_MakeProtocol_MobDefeatFn = void (*)(std::uint32_t value, std::uint32_t mobId);
using MobDll_GetMobPositionFn = MobLocation (*)(std::uint32_t mobId);
// "MobDll_Get_MobLoc_Pointer": the positions of every slot, by slot.
using MobDll_Get_MobLoc_PointerFn = MobLocation* (*)();
using MobDll_GetTotalMobNumFn = std::int32_t (*)();
// "MobDll_GetMobLocation": the positions of the living monsters, their
// number in `count`; valid until the next call.
using MobDll_GetMobLocationFn = MobLocation* (*)(std::int32_t* count);
using MobDll_GetMobNameFn = const char* (*)();
using MobDll_GetFunctionPointer_GetUserLocFn = void (*)(void* function);
using MapDll_InitializeAfterFn = void (*)();
using MobDll_LogRemaindFn = void (*)();
using MobDll_ClearLogFn = void (*)();
using MobDll_GetLogFn = std::int32_t (*)();
using MobDll_DestroyFn = void (*)();
