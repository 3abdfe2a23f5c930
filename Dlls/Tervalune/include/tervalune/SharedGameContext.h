// The record through which the main program and every plug-in share state.
//
// One global object of the main program, alive for the whole process; its
// address is the second argument of every top-level plug-in's initialisation
// and is handed on to every screen and game component. All access happens on
// the user-interface thread. Every module is built against this one
// declaration: the layout is a contract between separately built modules.
#pragma once

#include <cstdint>
#include <string>

#include "common/CharacterDataStore.h"
#include "common/GadgetCatalogue.h"
#include "platform/types.h"

struct ItemRecord;  // the item record of the game world components

// Indexes of SharedGameContext::equippedParts.
enum EquippedSlot : int {
  kSlotHead,
  kSlotBody,
  kSlotArms,
  kSlotLegs,
  kSlotBooster,
  kSlotBag,
  kSlotRightWeapon,
  kSlotLeftWeapon,
  kSlotShoulderWeapon,
  kSlotSpecialWeapon,
  kEquippedSlotCount
};

// Values of SharedGameContext::bodyEnergy below zero: the robot's state.
constexpr std::int32_t kBodyDestroyed = 0;
constexpr std::int32_t kBodyDestroyedReported = -1;
constexpr std::int32_t kBodyLeaveGame = -2;

// SharedGameContext::selectedWeaponSlot values.
constexpr BYTE kWeaponSlotRight = 5;
constexpr BYTE kWeaponSlotShoulder = 7;
constexpr BYTE kWeaponSlotSpecial = 8;
constexpr BYTE kWeaponSlotNone = 255;

struct SharedGameContext {
  HMODULE hPlugin = nullptr;          // library producing the frames: a game host or the current screen
  HMODULE hBlitDll = nullptr;         // graphics library
  HMODULE hAudioDll = nullptr;        // sound library
  HMODULE hNoticeBoardDll = nullptr;  // on-screen message list
  CGadgetCatalogue gadgets;           // special-weapon catalogue
  HMODULE hChatBoxDll = nullptr;      // chat box library (interface host)
  std::int32_t chatBoxLoaded = 0;
  CCharacterDataStore characterData;  // robot part tables and images
  std::int16_t currentScreenId = 0;   // screen on display
  std::uint16_t nextScreenId = 0;     // screen or game-entry id to go to next
  std::int32_t inGame = 0;            // 1 in the game mode
  const char* nextScreenPath = nullptr;
  RECT viewRect{};  // (0, 0, screen width, screen height)
  std::int32_t screenWidth = 0;
  std::int32_t screenHeight = 0;
  RECT presentExceptRect{};  // left out of partial presents; left edge 0 excludes nothing
  std::string gameId;        // the player's game id (at most 19 bytes)
  std::int32_t headEnergyMax = 0;
  std::int32_t bodyEnergyMax = 0;
  std::int32_t armsEnergyMax = 0;
  std::int32_t legsEnergyMax = 0;
  std::int32_t headEnergy = 0;
  std::int32_t bodyEnergy = 0;  // the robot's life; see kBody* for its states
  std::int32_t armsEnergy = 0;
  std::int32_t legsEnergy = 0;
  std::int32_t boosterCapacity = 0;
  std::int32_t boosterEnergy = 0;
  std::int32_t bagWeight = 0;  // weight of the used item-box slots
  std::int32_t attackAbility = 0;
  std::int32_t defenceAbility = 0;
  ItemRecord* equippedParts[kEquippedSlotCount] = {};
  BYTE selectedWeaponSlot = 0;
  std::uint32_t money = 0;
  std::uint32_t minerals = 0;
  std::uint32_t ownUserId = 0;
  std::uint32_t lastAttackerId = 0;
  std::int32_t zoneX = 0;
  std::int32_t zoneY = 0;
  std::int32_t receiveLatency = 0;
  std::int32_t lastReceiveTick = 0;
  BYTE dialogActive = 0;              // the in-game message box is shown
  BYTE dialogKind = 0;                // 1 quit confirmation, 2 help, 3 notice
  BYTE matchChat = 0;                 // 1 while in a match room
  std::int32_t generatorReserve = 0;  // generator capacity the equipped body still supplies
  BYTE quitRequested = 0;             // 1 after OK in the quit box: leave, never answer with a new life
};
