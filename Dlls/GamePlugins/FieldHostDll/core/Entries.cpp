/*
 * Fills the tables of library entry points that the game host calls through, one struct per kind
 * of library, from a module handle. CFieldHost drives this during start: graphics and sound come
 * first, from handles in the shared context, then the components from the libraries it loaded,
 * with each component's Initialize following its Bind. Flags from the host variant choose optional
 * exports; an entry not asked for keeps its old value, which is null in a fresh table. Monsters
 * can come from either of two libraries, and the static_asserts prove at compile time that both
 * fit the same pointers.
 */
#include "Entries.h"

#include <type_traits>

#include "HostVariant.h"
#include "platform/system.h"

namespace fieldhost {

// Runs even with a null handle: BindGraphics reports the missing library and calls this all the
// same. The extras are a bit set, so the optional entries can be asked for in any mix.
void BlitEntries::Bind(HMODULE m, std::uint32_t extras) {
  ClearCurrentAll = BIND_EXPORT(m, BlitDllClearCurrentAll);
  CurrentPrintAll = BIND_EXPORT(m, BlitDllCurrentPrintAll);
  CurrentPrintExceptRect = BIND_EXPORT(m, BlitDllCurrentPrintExceptRect);
  ClearPreviousAll = BIND_EXPORT(m, BlitDllClearPreviousAll);
  DrawText = BIND_EXPORT(m, BlitDllDrawText);
  // Without this bit the export is not looked up at all, and a Call on the null entry does
  // nothing.
  if (extras & kBindDrawTextEx) DrawTextEx = BIND_EXPORT(m, BlitDllDrawTextEx);
  FadeInOut = BIND_EXPORT(m, BlitDllFadeInOut);
  SetPalette = BIND_EXPORT(m, BlitDllSetPalette);
  CurrentPrintShake = BIND_EXPORT(m, BlitDllCurrentPrintShake);
  PreviousPrintSprite = BIND_EXPORT(m, BlitDllPreviousPrintSprite);
  ReleaseSprite = BIND_EXPORT(m, BlitDllReleaseSprite);
  BitToSurfaceGxBmp = BIND_EXPORT(m, BlitDllBitToSurfaceGxBmp);
  SpriteToSpriteCopy = BIND_EXPORT(m, BlitDllSpriteToSpriteCopy);
  // The event variant sets kBindPaletteEffect and kBindSetNewUser and no other bit, so it gets
  // this entry but neither DrawTextEx nor DrawRect.
  if (extras & kBindPaletteEffect)
    PreviousPrintPalettEffect = BIND_EXPORT(m, BlitDllPreviousPrintPalettEffect);
  if (extras & kBindDrawRect) DrawRect = BIND_EXPORT(m, BlitDllDrawRect);
}

// The host passes stopLoopAtUnload != 0, the same value Unload tests before it calls
// StopSoundLoop. The two must agree, or the stop at shutdown would be skipped without notice.
void SoundEntries::Bind(HMODULE m, bool stopLoop) {
  Initialize = BIND_EXPORT(m, SoundMDllInitialize);
  Destroy = BIND_EXPORT(m, SoundMDllDestroy);
  LoadSound = BIND_EXPORT(m, SoundMDllLoadSound);
  PlaySetting = BIND_EXPORT(m, SoundMDllPlaySetting);
  PlaySound = BIND_EXPORT(m, SoundMDllPlaySound);
  LoadSoundLoop = BIND_EXPORT(m, SoundMDllLoadSoundLoop);
  PlaySoundLoop = BIND_EXPORT(m, SoundMDllPlaySoundLoop);
  DeleteSoundLoop = BIND_EXPORT(m, SoundMDllDeleteSoundLoop);
  if (stopLoop) StopSoundLoop = BIND_EXPORT(m, SoundMDllStopSoundLoop);
}

void RobotEntries::Bind(HMODULE m, std::uint32_t extras) {
  Initialize = BIND_EXPORT(m, RobotDllInitialize);
  Destroy = BIND_EXPORT(m, RobotDllDestroy);
  GetProtocol = BIND_EXPORT(m, RobotDllGetProtocol);
  OnIdle = BIND_EXPORT(m, RobotDllOnIdle);
  Draw = BIND_EXPORT(m, RobotDllDraw);
  GetLocation = BIND_EXPORT(m, RobotDllGetLocation);
  SetMapInfo = BIND_EXPORT(m, RobotDllSetMapInfo);
  InitializeAfter = BIND_EXPORT(m, RobotDllInitializeAfter);
  SendProtocol = BIND_EXPORT(m, RobotDllSendProtocol);
  GetMytypeData = BIND_EXPORT(m, RobotDllGetMytypeData);
  GetLButtonDownStatus = BIND_EXPORT(m, RobotDllGetLButtonDownStatus);
  GetWindowMessage = BIND_EXPORT(m, RobotDllGetWindowMessage);
  // CEventPlay::NewLife tests this entry for null and sends the player to the lobby when it is
  // missing, so a variant that gives new lives has to set the bit.
  if (extras & kBindSetNewUser) SetNewUser = BIND_EXPORT(m, RobotDllSetNewUser);
  if (extras & kBindAbsoluteMytypeLoc) GetAbsoluteMytypeLoc = BIND_EXPORT(m, RobotDllGetAbsoluteMytypeLoc);
}

// The host calls Initialize, LoadMap, SetViewRect and GetMapInfo in that order as soon as this
// returns.
void MapEntries::Bind(HMODULE m) {
  Initialize = BIND_EXPORT(m, MapMDllInitialize);
  LoadMap = BIND_EXPORT(m, MapMDllLoadMap);
  DrawMap = BIND_EXPORT(m, MapMDllDrawMap);
  Destroy = BIND_EXPORT(m, MapMDllDestroy);
  GetMapInfo = BIND_EXPORT(m, MapMDllGetMapInfo);
  SetViewRect = BIND_EXPORT(m, MapMDllSetViewRect);
  DrawZoneMoveObjectAni = BIND_EXPORT(m, MapMDllDrawZoneMoveObjectAni);
  SCProtocol = BIND_EXPORT(m, MapMDllSCProtocol);
}

void WeaponEntries::Bind(HMODULE m) {
  Initialize = BIND_EXPORT(m, MunitionsDllInitialize);
  DrawWeapon = BIND_EXPORT(m, MunitionsDllDrawWeapon);
  SCProtocol = BIND_EXPORT(m, MunitionsDllSCProtocol);
  Destroy = BIND_EXPORT(m, MunitionsDllDestroy);
  SetMapInfo = BIND_EXPORT(m, MunitionsDllSetMapInfo);
  // A second start phase: the host calls it after the start steps have bound the components and
  // SetMapInfoAll has handed out the map.
  InitializeAfter = BIND_EXPORT(m, MunitionsDllInitializeAfter);
}

void RivalEntries::Bind(HMODULE m) {
  Initialize = BIND_EXPORT(m, RivalsDllInitialize);
  Destroy = BIND_EXPORT(m, RivalsDllDestroy);
  SCProtocol = BIND_EXPORT(m, RivalsDllSCProtocol);
  Draw = BIND_EXPORT(m, RivalsDllDraw);
  SetMapInfo = BIND_EXPORT(m, RivalsDllSetMapInfo);
  InitializeAfter = BIND_EXPORT(m, RivalsDllInitializeAfter);
  DeleteAllUsers = BIND_EXPORT(m, RivalsDllDeleteAllUsers);
}

void CursorEntries::Bind(HMODULE m) {
  // The export is spelled this way, and its Fn type too; correcting the spelling here alone would
  // break the binding.
  Initialize = BIND_EXPORT(m, PointerDllInitiailize);
  Destroy = BIND_EXPORT(m, PointerDllDestroy);
  SetMapInfo = BIND_EXPORT(m, PointerDllSetMapInfo);
  Draw = BIND_EXPORT(m, PointerDllDraw);
}

// The local flag splits the table: local play gets SetCrashBlock, Play and GetScore but no
// ServerPlay, and the other mode gets ServerPlay but none of those three. The half left out stays
// null in a fresh table, so a Call to it is skipped.
void MonsterEntries::Bind(HMODULE m, bool local, std::uint32_t extras) {
  Initialize = BIND_EXPORT(m, MSoloMobDllInitialize);
  InitializeAfter = BIND_EXPORT(m, MSoloMobDllInitializeAfter);
  Destroy = BIND_EXPORT(m, MSoloMobDllDestroy);
  SetMapInfo = BIND_EXPORT(m, MSoloMobDllSetMapInfo);
  if (local) SetCrashBlock = BIND_EXPORT(m, MSoloMobDllSetCrashBlock);
  SCProtocol = BIND_EXPORT(m, MSoloMobDllSCProtocol);
  if (local) {
    Play = BIND_EXPORT(m, MSoloMobDllPlay);
    GetScore = BIND_EXPORT(m, MSoloMobDllGetScore);
  } else {
    ServerPlay = BIND_EXPORT(m, MSoloMobDllServerPlay);
  }
  SetMobAIPlayMode = BIND_EXPORT(m, MSoloMobDllSetMobAIPlayMode);
  // Depends on its own bit alone, not on the local flag.
  if (extras & kBindSetScore) SetScore = BIND_EXPORT(m, MSoloMobDllSetScore);
}

// The manager's entries have the family manager's types: the same calls
// under other names.
static_assert(std::is_same_v<CreepHostDllInitializeFn, MSoloMobDllInitializeFn>);
// There is one assertion for each slot that both managers fill; another shared slot in
// BindCreepHost needs its own line here.
static_assert(std::is_same_v<CreepHostDllDestroyFn, MSoloMobDllDestroyFn>);
static_assert(std::is_same_v<CreepHostDllSCProtocolFn, MSoloMobDllSCProtocolFn>);
static_assert(std::is_same_v<CreepHostDllSetMapInfoFn, MSoloMobDllSetMapInfoFn>);
// The one pair with different names: Draw is stored as ServerPlay, so a changed signature on
// either side stops the build here.
static_assert(std::is_same_v<CreepHostDllDrawFn, MSoloMobDllServerPlayFn>);
static_assert(std::is_same_v<CreepHostDllInitializeAfterFn, MSoloMobDllInitializeAfterFn>);

// Fills the same struct from the other library, so the host's later calls need not know which
// manager is loaded. SetMobAIPlayMode and the local-play entries are not touched; in a fresh table
// they stay null.
void MonsterEntries::BindCreepHost(HMODULE m) {
  Initialize = BIND_EXPORT(m, CreepHostDllInitialize);
  Destroy = BIND_EXPORT(m, CreepHostDllDestroy);
  SCProtocol = BIND_EXPORT(m, CreepHostDllSCProtocol);
  SetMapInfo = BIND_EXPORT(m, CreepHostDllSetMapInfo);
  ServerPlay = BIND_EXPORT(m, CreepHostDllDraw);
  InitializeAfter = BIND_EXPORT(m, CreepHostDllInitializeAfter);
  // Has no counterpart in Bind, so it stays null when the family manager is bound.
  RemoveAllMobs = BIND_EXPORT(m, CreepHostDllRemoveAllMobs);
}

void ScreenViewEntries::Bind(HMODULE m) {
  Initialize = BIND_EXPORT(m, ScrDllInitialize);
  Destroy = BIND_EXPORT(m, ScrDllDestroy);
  SCProtocol = BIND_EXPORT(m, ScrDllSCProtocol);
  Draw = BIND_EXPORT(m, ScrDllDraw);
  InitializeAfter = BIND_EXPORT(m, ScrDllInitializeAfter);
  DeleteUserListData = BIND_EXPORT(m, ScrDllDeleteUserListData);
  SetMapInfo = BIND_EXPORT(m, ScrDllSetMapInfo);
  LoadMinimapSprite = BIND_EXPORT(m, ScrDllLoadMinimapSprite);
}

void LootEntries::Bind(HMODULE m, std::uint32_t extras) {
  Initialize = BIND_EXPORT(m, LootDllInitialize);
  InitializeAfter = BIND_EXPORT(m, LootDllInitializeAfter);
  Destroy = BIND_EXPORT(m, LootDllDestroy);
  SCProtocol = BIND_EXPORT(m, LootDllSCProtocol);
  SetMapInfo = BIND_EXPORT(m, LootDllSetMapInfo);
  Draw = BIND_EXPORT(m, LootDllDraw);
  if (extras & kBindItemBoxList) GetItemBoxList = BIND_EXPORT(m, LootDllGetItemBoxList);
}

void PromptEntries::Bind(HMODULE m) {
  Initialize = BIND_EXPORT(m, PromptDllInitiailize);
  Destroy = BIND_EXPORT(m, PromptDllDestroy);
  Draw = BIND_EXPORT(m, PromptDllDraw);
}

void GadgetEntries::Bind(HMODULE m) {
  Initialize = BIND_EXPORT(m, GadgetsDllInitiailize);
  Destroy = BIND_EXPORT(m, GadgetsDllDestroy);
  SCProtocol = BIND_EXPORT(m, GadgetsDllSCProtocol);
  // With neither SetMapInfo nor InitializeAfter in this table, the map hand-over and the second
  // start phase pass the gadgets by.
  Draw = BIND_EXPORT(m, GadgetsDllDraw);
}

void EventEntries::Bind(HMODULE m) {
  Initialize = BIND_EXPORT(m, Event_SoloDllInitialize);
  InitializeAfter = BIND_EXPORT(m, Event_SoloDllInitializeAfter);
  // Called straight after Initialize, and only when the variant names a region file.
  LoadEventFile = BIND_EXPORT(m, Event_SoloDllLoadEventFile);
  SetMapInfo = BIND_EXPORT(m, Event_SoloDllSetMapInfo);
  Destroy = BIND_EXPORT(m, Event_SoloDllDestroy);
  Doplay = BIND_EXPORT(m, Event_SoloDllDoplay);
  MytypeCellChange = BIND_EXPORT(m, Event_SoloDllMytypeCellChange);
}

}  // namespace fieldhost
