// The solo-mission monster family manager: loads the five species plug-ins
// and hands them the hosts' and the components' calls. The species are
// chosen by the monster id (frames, hits, queries) and, for a spawn event,
// by its spawn word: low byte the species code (0 Xauhqui, 1 Rumany,
// 2 Licue, 3 Koshare, 4 Coyote; another value makes nothing), high byte the
// number of monsters (0 makes one). The mission score is the sum of the kill
// points the species return.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "HudViewDll/HudViewEntries.h"
#include "SoloCreep_CoyoteFamilyDll/MonsterFamilyEntries.h"
#include "common/ByteOrder.h"
#include "common/ErrorLog.h"
#include "common/Saturating.h"
#include "gamehost/HostEntries.h"
#include "platform/system.h"

namespace {

// Indexed by species code, so the order must match the codes in the monster ids and spawn words.
constexpr const char* kSpeciesFiles[kMobSpeciesCount] = {
    "Creep_XauhquiDll", "Creep_RumanyDll", "Creep_LicueDll", "Creep_KoshareDll", "Creep_CoyoteDll"};
constexpr BYTE kFirstMonsterMessage = kMsgMobSpawn;
constexpr BYTE kLastSpeciesMessage = kMsgMobAttack;
constexpr BYTE kIdFrameLength = 8;  // the id at bytes 3-6 and the end byte

// The entry points of one species plug-in. All stay null when its library fails to load, and the
// calls below test each pointer, so the other species go on working without it.
struct Species {
  HMODULE module = nullptr;
  MobDll_InitializeFn initialize = nullptr;
  MobDll_SetMapInfoFn setMapInfo = nullptr;
  MobDll_SetCrashBlockFn setCrashBlock = nullptr;
  MobDll_SetMobAIPlayModeFn setPlayMode = nullptr;
  MobDll_CreateMobFn createMob = nullptr;
  MobDll_GetDamageFn getDamage = nullptr;
  MobDll_DoplayFn play = nullptr;
  MobDll_DoServerplay_MobAIFn serverPlay = nullptr;
  MobDll_SCProtocolFn protocol = nullptr;
  MobDll_MakeProtocol_MobDefeatFn defeat = nullptr;
  MobDll_Get_MobLoc_PointerFn positions = nullptr;
  MobDll_GetTotalMobNumFn slots = nullptr;
  MobDll_GetMobLocationFn live = nullptr;
  MapDll_InitializeAfterFn initializeAfter = nullptr;
  MobDll_DestroyFn destroy = nullptr;
};

// The state between calls. `header` and `grid` are the host's own memory, kept as pointers and not
// copied, so the host must keep both alive while they are set here.
struct FamilyManager {
  Species species[kMobSpeciesCount];
  HINSTANCE host = nullptr;
  MapHeader* header = nullptr;
  const BYTE* grid = nullptr;
  std::int32_t score = 0;
  ScrDllDrawRadarDataMobFn radar = nullptr;
  std::vector<std::int32_t> radarPositions;

  // Null for an id whose species code is outside the table; callers must check.
  Species* Of(std::uint32_t id) {
    const std::uint32_t code = MobSpeciesOf(id);
    return code < kMobSpeciesCount ? &species[code] : nullptr;
  }
  // The grid carries no size of its own, so the main layer's size goes with it, or 0 x 0 while no
  // map header is set.
  void ForwardCrashBlock() {
    const std::int32_t width = header ? header->MainSize().width : 0;
    const std::int32_t height = header ? header->MainSize().height : 0;
    for (Species& s : species)
      if (s.setCrashBlock) s.setCrashBlock(grid, width, height);
  }
  // Binds in two steps: the host gives the handle of the view module, and that module holds the
  // radar entry. A found entry is kept; until then each call tries again.
  void BindRadar() {
    if (radar || !host) return;
    auto getter = BIND_EXPORT(host, GamesDllGetScrViewHandle);
    radar = BIND_EXPORT(getter ? getter() : nullptr, ScrDllDrawRadarDataMob);
  }
};

// Null before MSoloMobDllInitialize and after MSoloMobDllDestroy; the exported calls do nothing
// then, or return 0 or null.
std::unique_ptr<FamilyManager> g_family;

void Load(Species& s, const char* file) {
  // Relative to the current directory, for example .\Dlls\MobDlls\Creep_CoyoteDll.dll.
  const std::string path = std::string(".\\Dlls\\MobDlls\\") + file + ".dll";
  s.module = plat::LoadLibrary(path.c_str());
  if (!s.module) {
    CErrorLog::ShowError(std::string(file) + ".dll file이 발견되지 않습니다.");
    return;
  }
  s.initialize = BIND_EXPORT(s.module, MobDll_Initialize);
  s.setMapInfo = BIND_EXPORT(s.module, MobDll_SetMapInfo);
  s.setCrashBlock = BIND_EXPORT(s.module, MobDll_SetCrashBlock);
  s.setPlayMode = BIND_EXPORT(s.module, MobDll_SetMobAIPlayMode);
  s.createMob = BIND_EXPORT(s.module, MobDll_CreateMob);
  s.getDamage = BIND_EXPORT(s.module, MobDll_GetDamage);
  s.play = BIND_EXPORT(s.module, MobDll_Doplay);
  s.serverPlay = BIND_EXPORT(s.module, MobDll_DoServerplay_MobAI);
  s.protocol = BIND_EXPORT(s.module, MobDll_SCProtocol);
  s.defeat = BIND_EXPORT(s.module, MobDll_MakeProtocol_MobDefeat);
  s.positions = BIND_EXPORT(s.module, MobDll_Get_MobLoc_Pointer);
  s.slots = BIND_EXPORT(s.module, MobDll_GetTotalMobNum);
  s.live = BIND_EXPORT(s.module, MobDll_GetMobLocation);
  s.initializeAfter = BIND_EXPORT(s.module, MapDll_InitializeAfter);
  s.destroy = BIND_EXPORT(s.module, MobDll_Destroy);
}

}  // namespace

PLUGIN_EXPORT void MSoloMobDllDestroy() {
  if (!g_family) return;
  for (Species& s : g_family->species) {
    // Must run before FreeLibrary, which may unmap the code this pointer leads to.
    if (s.destroy) s.destroy();
    if (s.module) plat::FreeLibrary(s.module);
  }
  g_family.reset();
}

PLUGIN_EXPORT void MSoloMobDllInitialize(SharedGameContext* context, HWND mainWindow, HINSTANCE hostModule) {
  // A repeated call first shuts down and unloads the earlier set; score, map and grid then start
  // afresh.
  MSoloMobDllDestroy();
  g_family = std::make_unique<FamilyManager>();
  g_family->host = hostModule;
  for (int code = 0; code < kMobSpeciesCount; ++code) {
    Species& s = g_family->species[code];
    Load(s, kSpeciesFiles[code]);
    if (s.initialize) s.initialize(context, mainWindow, hostModule);
  }
}

PLUGIN_EXPORT void MSoloMobDllInitializeAfter() {
  if (!g_family) return;
  for (Species& s : g_family->species)
    if (s.initializeAfter) s.initializeAfter();
  // Tried only after the species have finished their second stage; a failure here is made good by
  // a later radar request.
  g_family->BindRadar();
}

PLUGIN_EXPORT void MSoloMobDllSetMapInfo(MapHeader* header, MapCell* cells, MapCellState* states) {
  if (!g_family) return;
  g_family->header = header;
  for (Species& s : g_family->species)
    if (s.setMapInfo) s.setMapInfo(header, cells, states);
  // A grid that came before the map was forwarded with the size 0 x 0, or with the previous map's
  // size. Sending it again gives the species the size that belongs to the new header, so the host
  // may set map and grid in either order.
  if (g_family->grid) g_family->ForwardCrashBlock();
}

PLUGIN_EXPORT void MSoloMobDllSetCrashBlock(const BYTE* grid) {
  if (!g_family) return;
  g_family->grid = grid;
  g_family->ForwardCrashBlock();
}

// The species take the mode as one byte, so only its low eight bits get through.
PLUGIN_EXPORT void MSoloMobDllSetMobAIPlayMode(int mode) {
  if (!g_family) return;
  for (Species& s : g_family->species)
    if (s.setPlayMode) s.setPlayMode(static_cast<BYTE>(mode));
}

PLUGIN_EXPORT void MSoloMobDllSCProtocol(const BYTE* frame) {
  // Byte 1 is the frame's length; a shorter frame would not hold the whole id that is read from
  // byte 3 below.
  if (!g_family || !frame || frame[1] < kIdFrameLength) return;
  // Updates (0x54) are the generic manager's; the species take 0x50-0x53.
  if (frame[2] < kFirstMonsterMessage || frame[2] > kLastSpeciesMessage) return;
  Species* s = g_family->Of(common::LoadU32(frame + 3));
  if (s && s->protocol) s->protocol(frame);
}

PLUGIN_EXPORT void MSoloMobDllCheckBombCrash(ProjectileRecord* projectile, std::uint32_t mobId,
                                             std::int32_t* ownPosition) {
  if (!g_family || !projectile) return;
  Species* s = g_family->Of(mobId);
  if (!s || !s->getDamage) return;
  // What the species returns here is kill points, not the damage dealt, so it goes straight into
  // the mission score.
  g_family->score = common::AddSaturated(g_family->score, s->getDamage(projectile, mobId, ownPosition));
}

PLUGIN_EXPORT void MSoloMobDllCreateMob(MobSpawnRequest* request, std::int32_t* chaseTarget) {
  if (!g_family || !request) return;
  const std::uint16_t word = request->data.spawn.spawnWord;
  const unsigned code = word & 0xFFu;
  if (code >= kMobSpeciesCount) return;
  Species& s = g_family->species[code];
  if (!s.createMob) return;
  // For example, word 0x0304 makes three monsters of species 4, and 0x0004 makes one. Each call
  // gets the same request and chase target.
  const unsigned count = (word >> 8) == 0 ? 1u : (word >> 8);
  for (unsigned i = 0; i < count; ++i) s.createMob(request, chaseTarget);
}

PLUGIN_EXPORT void MSoloMobDllPlay() {
  if (!g_family) return;
  for (Species& s : g_family->species)
    if (s.play) s.play();
}

PLUGIN_EXPORT void MSoloMobDllServerPlay() {
  if (!g_family) return;
  for (Species& s : g_family->species)
    if (s.serverPlay) s.serverPlay();
}

PLUGIN_EXPORT std::int32_t MSoloMobDllGetScore() { return g_family ? g_family->score : 0; }

// Replaces the sum, and later kills add to the new value. A score set while no manager exists is
// lost.
PLUGIN_EXPORT void MSoloMobDllSetScore(std::int32_t score) {
  if (g_family) g_family->score = score;
}

PLUGIN_EXPORT void MSoloMobDllRequestMobLocation() {
  if (!g_family) return;
  // Tries again in case the view module was not there at MSoloMobDllInitializeAfter.
  g_family->BindRadar();
  if (!g_family->radar) return;
  std::vector<std::int32_t>& out = g_family->radarPositions;
  // Clearing keeps the vector's memory, so repeated requests seldom allocate.
  out.clear();
  for (Species& s : g_family->species) {
    if (!s.live) continue;
    std::int32_t count = 0;
    const MobLocation* live = s.live(&count);
    // Flattens the positions to x, y pairs; a null list is skipped whatever its count says.
    for (std::int32_t i = 0; live && i < count; ++i) out.insert(out.end(), {live[i].x, live[i].y});
  }
  // Two values make one monster: 6 values are sent as a count of 3. The radar is also called with
  // a count of 0, so it learns that no monsters are left. The array stays the manager's and is
  // overwritten by the next request.
  g_family->radar(static_cast<int>(out.size() / 2), out.data());
}

PLUGIN_EXPORT MobPosition* MSoloMobDllSearchMob(std::uint32_t mobId) {
  Species* s = g_family ? g_family->Of(mobId) : nullptr;
  if (!s || !s->positions || !s->slots) return nullptr;
  const std::uint32_t slot = MobSlotOf(mobId);
  MobLocation* positions = s->positions();
  // Slot 0 never names a monster here, and the slot count is an exclusive bound: with 10 slots, 1
  // to 9 are accepted.
  if (!positions || slot == 0 || slot >= static_cast<std::uint32_t>(s->slots())) return nullptr;
  // Points into the species' own array rather than to a copy, so it must not be used once the
  // plug-ins are destroyed.
  return &positions[slot];
}

// The id alone picks the species; a report for an unknown species is dropped.
PLUGIN_EXPORT void MSoloMobDllMakeProtocol_MobDefeat(std::int32_t attack, std::uint32_t mobId) {
  Species* s = g_family ? g_family->Of(mobId) : nullptr;
  if (s && s->defeat) s->defeat(static_cast<std::uint32_t>(attack), mobId);
}

// The hosts bind these exports by name at run time, where no compiler compares the signatures.
// These checks stop the build when a definition and its type in the header drift apart, so change
// both together.
static_assert(std::is_same_v<decltype(&MSoloMobDllInitialize), MSoloMobDllInitializeFn>);
static_assert(std::is_same_v<decltype(&MSoloMobDllInitializeAfter), MSoloMobDllInitializeAfterFn>);
static_assert(std::is_same_v<decltype(&MSoloMobDllDestroy), MSoloMobDllDestroyFn>);
static_assert(std::is_same_v<decltype(&MSoloMobDllSetMapInfo), MSoloMobDllSetMapInfoFn>);
static_assert(std::is_same_v<decltype(&MSoloMobDllSetCrashBlock), MSoloMobDllSetCrashBlockFn>);
static_assert(std::is_same_v<decltype(&MSoloMobDllSetMobAIPlayMode), MSoloMobDllSetMobAIPlayModeFn>);
static_assert(std::is_same_v<decltype(&MSoloMobDllSCProtocol), MSoloMobDllSCProtocolFn>);
static_assert(std::is_same_v<decltype(&MSoloMobDllCheckBombCrash), MSoloMobDllCheckBombCrashFn>);
static_assert(std::is_same_v<decltype(&MSoloMobDllCreateMob), MSoloMobDllCreateMobFn>);
static_assert(std::is_same_v<decltype(&MSoloMobDllPlay), MSoloMobDllPlayFn>);
static_assert(std::is_same_v<decltype(&MSoloMobDllServerPlay), MSoloMobDllServerPlayFn>);
static_assert(std::is_same_v<decltype(&MSoloMobDllGetScore), MSoloMobDllGetScoreFn>);
static_assert(std::is_same_v<decltype(&MSoloMobDllSetScore), MSoloMobDllSetScoreFn>);
static_assert(std::is_same_v<decltype(&MSoloMobDllRequestMobLocation), MSoloMobDllRequestMobLocationFn>);
static_assert(std::is_same_v<decltype(&MSoloMobDllSearchMob), MSoloMobDllSearchMobFn>);
static_assert(
    std::is_same_v<decltype(&MSoloMobDllMakeProtocol_MobDefeat), MSoloMobDllMakeProtocol_MobDefeatFn>);
