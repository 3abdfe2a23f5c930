// The entries the game host binds: the graphics and sound libraries' and
// those of its ten components. Every pointer may be null (a missing library
// or entry); callers go through Call, which skips a null entry.
#pragma once

#include <cstdint>
#include <utility>

#include "AudioDll/AudioDll.h"
#include "BlitDll/BlitDll.h"
#include "CreepHostDll/CreepHostEntries.h"
#include "GadgetsDll/GadgetsEntries.h"
#include "HudViewDll/HudViewEntries.h"
#include "LootDll/LootEntries.h"
#include "MunitionsDll/MunitionsEntries.h"
#include "PointerDll/PointerEntries.h"
#include "PromptDll/PromptEntries.h"
#include "RivalsDll/RivalsEntries.h"
#include "RobotDll/RobotEntries.h"
#include "SoloEventsDll/SoloEventsEntries.h"
#include "SoloCreep_CoyoteFamilyDll/MonsterFamilyEntries.h"
#include "TerrainDll/TerrainEntries.h"

namespace fieldhost {

// Calls `entry` when it is bound; a value-initialised result otherwise.
template <class Fn, class... Args>
auto Call(Fn entry, Args&&... args) {
  using Result = decltype(entry(std::forward<Args>(args)...));
  // A skipped call yields null for a pointer, 0 for a number and nothing for void, so the caller
  // cannot tell it from an entry that returned zero. Initialize relies on this: without
  // GetMytypeData, own_ becomes null and no start position is written. Output parameters are left
  // as they were, so they must hold usable values before the call.
  if (!entry) return Result();
  // The arguments are evaluated by the caller before the null check, so their side effects happen
  // even when the entry is skipped.
  return entry(std::forward<Args>(args)...);
}

// Bound from the handle in the shared context, not from a library the host loads; that is why
// Unload keeps this table while it clears the components' tables.
struct BlitEntries {
  BlitDllClearCurrentAllFn ClearCurrentAll = nullptr;
  BlitDllCurrentPrintAllFn CurrentPrintAll = nullptr;
  BlitDllCurrentPrintExceptRectFn CurrentPrintExceptRect = nullptr;
  BlitDllClearPreviousAllFn ClearPreviousAll = nullptr;
  BlitDllDrawTextFn DrawText = nullptr;
  BlitDllFadeInOutFn FadeInOut = nullptr;
  BlitDllSetPaletteFn SetPalette = nullptr;
  BlitDllCurrentPrintShakeFn CurrentPrintShake = nullptr;
  BlitDllPreviousPrintSpriteFn PreviousPrintSprite = nullptr;
  // ShowPicture passes this pointer and BitToSurfaceGxBmp straight to the sprite frame helpers, so
  // these two are also used outside Call.
  BlitDllReleaseSpriteFn ReleaseSprite = nullptr;
  BlitDllBitToSurfaceGxBmpFn BitToSurfaceGxBmp = nullptr;
  BlitDllSpriteToSpriteCopyFn SpriteToSpriteCopy = nullptr;
  // This entry and the two after it are optional: each is bound only when its bit is set in the
  // variant's extraEntries.
  BlitDllPreviousPrintPalettEffectFn PreviousPrintPalettEffect = nullptr;
  BlitDllDrawTextExFn DrawTextEx = nullptr;
  BlitDllDrawRectFn DrawRect = nullptr;
  void Bind(HMODULE module, std::uint32_t extras);
};

// Initialize comes first, then the sounds are registered, and Destroy comes last. Unload keeps the
// pointers after Destroy, so a non-null entry here does not mean the library is still initialised.
struct SoundEntries {
  SoundMDllInitializeFn Initialize = nullptr;
  SoundMDllDestroyFn Destroy = nullptr;
  SoundMDllLoadSoundFn LoadSound = nullptr;
  SoundMDllPlaySettingFn PlaySetting = nullptr;
  SoundMDllPlaySoundFn PlaySound = nullptr;
  SoundMDllLoadSoundLoopFn LoadSoundLoop = nullptr;
  SoundMDllPlaySoundLoopFn PlaySoundLoop = nullptr;
  // Takes no part in the shown shutdown, which uses StopSoundLoop and then Destroy.
  SoundMDllDeleteSoundLoopFn DeleteSoundLoop = nullptr;
  SoundMDllStopSoundLoopFn StopSoundLoop = nullptr;  // only for a build that stops its loop
  // A false stopLoop leaves StopSoundLoop unchanged rather than setting it to null.
  void Bind(HMODULE module, bool stopLoop);
};

struct RobotEntries {
  RobotDllInitializeFn Initialize = nullptr;
  RobotDllDestroyFn Destroy = nullptr;
  RobotDllGetProtocolFn GetProtocol = nullptr;
  RobotDllOnIdleFn OnIdle = nullptr;
  RobotDllDrawFn Draw = nullptr;
  // Writes the location through a pointer; ShowPicture calls it in each frame and discards the
  // result.
  RobotDllGetLocationFn GetLocation = nullptr;
  RobotDllSetMapInfoFn SetMapInfo = nullptr;
  RobotDllInitializeAfterFn InitializeAfter = nullptr;
  RobotDllSendProtocolFn SendProtocol = nullptr;
  // Returns the robot's own record, which the host keeps in own_ and writes positions to. It is
  // asked for after InitializeAfter.
  RobotDllGetMytypeDataFn GetMytypeData = nullptr;
  RobotDllGetLButtonDownStatusFn GetLButtonDownStatus = nullptr;
  RobotDllGetWindowMessageFn GetWindowMessage = nullptr;
  // Optional, behind kBindAbsoluteMytypeLoc.
  RobotDllGetAbsoluteMytypeLocFn GetAbsoluteMytypeLoc = nullptr;
  // Optional, behind kBindSetNewUser. For an event this gives the robot its equipment again, after
  // a destroyed robot and after a team contest.
  RobotDllSetNewUserFn SetNewUser = nullptr;
  void Bind(HMODULE module, std::uint32_t extras);
};

struct MapEntries {
  MapMDllInitializeFn Initialize = nullptr;
  MapMDllLoadMapFn LoadMap = nullptr;
  MapMDllDrawMapFn DrawMap = nullptr;
  MapMDllDestroyFn Destroy = nullptr;
  // Fills three pointers, the header, the cells and the states, which the host then passes on to
  // each component that has a SetMapInfo.
  MapMDllGetMapInfoFn GetMapInfo = nullptr;
  // Called on every map load, even when there is no map file to load.
  MapMDllSetViewRectFn SetViewRect = nullptr;
  MapMDllDrawZoneMoveObjectAniFn DrawZoneMoveObjectAni = nullptr;
  MapMDllSCProtocolFn SCProtocol = nullptr;
  void Bind(HMODULE module);
};

struct WeaponEntries {
  MunitionsDllInitializeFn Initialize = nullptr;
  MunitionsDllDrawWeaponFn DrawWeapon = nullptr;
  MunitionsDllSCProtocolFn SCProtocol = nullptr;
  MunitionsDllDestroyFn Destroy = nullptr;
  MunitionsDllSetMapInfoFn SetMapInfo = nullptr;
  MunitionsDllInitializeAfterFn InitializeAfter = nullptr;
  void Bind(HMODULE module);
};

struct RivalEntries {
  // Takes the context before the window, the reverse of the robot's and the weapons' Initialize.
  RivalsDllInitializeFn Initialize = nullptr;
  RivalsDllDestroyFn Destroy = nullptr;
  RivalsDllSCProtocolFn SCProtocol = nullptr;
  RivalsDllDrawFn Draw = nullptr;
  RivalsDllSetMapInfoFn SetMapInfo = nullptr;
  RivalsDllInitializeAfterFn InitializeAfter = nullptr;
  RivalsDllDeleteAllUsersFn DeleteAllUsers = nullptr;
  void Bind(HMODULE module);
};

struct CursorEntries {
  PointerDllInitiailizeFn Initialize = nullptr;
  PointerDllDestroyFn Destroy = nullptr;
  PointerDllSetMapInfoFn SetMapInfo = nullptr;
  PointerDllDrawFn Draw = nullptr;
  void Bind(HMODULE module);
};

// One table for two libraries: Bind fills it from a monster family manager, BindCreepHost from the
// generic one. Which entries are set therefore depends on the variant's monsterPlay, and callers
// have to allow for a null one.
struct MonsterEntries {
  MSoloMobDllInitializeFn Initialize = nullptr;
  MSoloMobDllInitializeAfterFn InitializeAfter = nullptr;
  MSoloMobDllDestroyFn Destroy = nullptr;
  MSoloMobDllSetMapInfoFn SetMapInfo = nullptr;
  MSoloMobDllSCProtocolFn SCProtocol = nullptr;
  // Null in local play, where Play is bound instead; frame code that calls only ServerPlay then
  // draws no monsters.
  MSoloMobDllServerPlayFn ServerPlay = nullptr;
  // Null with the generic manager, so the host's play mode setting has no effect there.
  MSoloMobDllSetMobAIPlayModeFn SetMobAIPlayMode = nullptr;
  // The solo missions' local play.
  MSoloMobDllSetCrashBlockFn SetCrashBlock = nullptr;
  MSoloMobDllPlayFn Play = nullptr;
  MSoloMobDllGetScoreFn GetScore = nullptr;
  // Needs kBindSetScore, whether or not play is local.
  MSoloMobDllSetScoreFn SetScore = nullptr;
  // The generic monster manager's own entry.
  CreepHostDllRemoveAllMobsFn RemoveAllMobs = nullptr;
  // Pass local as true only for MonsterPlay::kLocal, because the host builds the blocked-cell grid
  // for SetCrashBlock in that mode alone.
  void Bind(HMODULE module, bool local, std::uint32_t extras);
  // The generic monster manager's entries in the places of the family
  // manager's that do the same (its frame in ServerPlay's).
  void BindCreepHost(HMODULE module);
};

struct ScreenViewEntries {
  ScrDllInitializeFn Initialize = nullptr;
  ScrDllDestroyFn Destroy = nullptr;
  ScrDllSCProtocolFn SCProtocol = nullptr;
  ScrDllDrawFn Draw = nullptr;
  ScrDllInitializeAfterFn InitializeAfter = nullptr;
  ScrDllDeleteUserListDataFn DeleteUserListData = nullptr;
  // The screen view gets the same three map pointers as the components that move things on the
  // field.
  ScrDllSetMapInfoFn SetMapInfo = nullptr;
  ScrDllLoadMinimapSpriteFn LoadMinimapSprite = nullptr;
  void Bind(HMODULE module);
};

struct LootEntries {
  LootDllInitializeFn Initialize = nullptr;
  LootDllInitializeAfterFn InitializeAfter = nullptr;
  LootDllDestroyFn Destroy = nullptr;
  LootDllSCProtocolFn SCProtocol = nullptr;
  LootDllSetMapInfoFn SetMapInfo = nullptr;
  LootDllDrawFn Draw = nullptr;
  // Optional, behind kBindItemBoxList.
  LootDllGetItemBoxListFn GetItemBoxList = nullptr;
  void Bind(HMODULE module, std::uint32_t extras);
};

// Has no SCProtocol, so packets cannot be handed to this component.
struct PromptEntries {
  PromptDllInitiailizeFn Initialize = nullptr;
  PromptDllDestroyFn Destroy = nullptr;
  PromptDllDrawFn Draw = nullptr;
  void Bind(HMODULE module);
};

struct GadgetEntries {
  GadgetsDllInitiailizeFn Initialize = nullptr;
  GadgetsDllDestroyFn Destroy = nullptr;
  GadgetsDllSCProtocolFn SCProtocol = nullptr;
  GadgetsDllDrawFn Draw = nullptr;
  void Bind(HMODULE module);
};

// The solo missions' event processor.
struct EventEntries {
  Event_SoloDllInitializeFn Initialize = nullptr;
  Event_SoloDllInitializeAfterFn InitializeAfter = nullptr;
  // Takes a path, and is called between Initialize and the map hand-over.
  Event_SoloDllLoadEventFileFn LoadEventFile = nullptr;
  Event_SoloDllSetMapInfoFn SetMapInfo = nullptr;
  Event_SoloDllDestroyFn Destroy = nullptr;
  Event_SoloDllDoplayFn Doplay = nullptr;
  Event_SoloDllMytypeCellChangeFn MytypeCellChange = nullptr;
  void Bind(HMODULE module);
};

// Everything the host binds; one per host module.
struct BoundEntries {
  // Unload copies blit and sound aside, resets the whole struct and puts these two back, because
  // their libraries are not freed there. A new member that must outlive the components needs the
  // same treatment.
  BlitEntries blit;
  SoundEntries sound;
  RobotEntries robot;
  MapEntries map;
  WeaponEntries weapons;
  RivalEntries rivals;
  CursorEntries cursor;
  MonsterEntries monsters;
  ScreenViewEntries screenView;
  LootEntries loot;
  PromptEntries prompt;
  GadgetEntries gadgets;
  // A host that does not bind this component leaves the table null, and the start and shutdown
  // calls to it are skipped.
  EventEntries events;
};

}  // namespace fieldhost
