/*
 * Maps ids to what the host needs for them: a library path and chat box state for interface
 * screens, a window message for game modes, and a file and channel count for sounds. When a screen
 * leaves, the host looks in the game table first; only an id absent there is sought among the
 * screens. Lookups return pointers into constant tables, or null for an unknown id.
 */
#include "ScreenTable.h"

#include <algorithm>
#include <iterator>

#include "tervalune/Messages.h"

namespace {

// HiddenResetUsers makes the host reset the chat box's user list before hiding it, where Hidden
// only hides it.
constexpr ScreenDllEntry kScreens[] = {
    {ScreenIntro, ".\\Dlls\\InterfacePlugins\\IntroScreenDll.dll", ChatBoxState::Hidden},
    {ScreenLogin, ".\\Dlls\\InterfacePlugins\\LoginScreenDll.dll", ChatBoxState::Hidden},
    {ScreenSignUp, ".\\Dlls\\InterfacePlugins\\SignUpScreenDll.dll", ChatBoxState::Hidden},
    {ScreenLobby, ".\\Dlls\\InterfacePlugins\\LobbyScreenDll.dll", ChatBoxState::HiddenResetUsers},
    {ScreenMenu, ".\\Dlls\\InterfacePlugins\\MenuScreen.dll", ChatBoxState::Shown},
    {ScreenCasino, ".\\Dlls\\InterfacePlugins\\CasinoScreenDll.dll", ChatBoxState::Shown},
    {ScreenTactics, ".\\Dlls\\TacticsScreenDll.dll", ChatBoxState::Hidden},
    {ScreenBank, ".\\Dlls\\InterfacePlugins\\BankScreenDll.dll", ChatBoxState::Shown},
    {ScreenArmory, ".\\Dlls\\InterfacePlugins\\ArmoryScreenDll.dll", ChatBoxState::Shown},
    {ScreenBoard, ".\\Dlls\\InterfacePlugins\\BoardScreenDll.dll", ChatBoxState::Shown},
    {ScreenBoardWrite, ".\\Dlls\\InterfacePlugins\\BoardWriteScreenDll.dll", ChatBoxState::Hidden},
    {ScreenBoardRead, ".\\Dlls\\InterfacePlugins\\BoardReadScreenDll.dll", ChatBoxState::Hidden},
    {ScreenStorage, ".\\Dlls\\InterfacePlugins\\StorageScreenDll.dll", ChatBoxState::Hidden},
    {ScreenMission, ".\\Dlls\\InterfacePlugins\\MissionScreenDll.dll", ChatBoxState::Shown},
    {ScreenIdCheck, ".\\Dlls\\InterfacePlugins\\IdCheckScreenDll.dll", ChatBoxState::Hidden},
    {ScreenRoulette, ".\\Dlls\\InterfacePlugins\\RouletteMiniDll.dll", ChatBoxState::Hidden},
    {ScreenPampam, ".\\Dlls\\InterfacePlugins\\PampamMiniDll.dll", ChatBoxState::Hidden},
    {ScreenSlot, ".\\Dlls\\InterfacePlugins\\SlotMiniDll.dll", ChatBoxState::Hidden},
    {ScreenEventRooms, ".\\Dlls\\GamePlugins\\Eve_Velka_RoomScreen.dll", ChatBoxState::Hidden},
};

// With the flag false the host posts zeros instead of the parameters it was given on leaving.
constexpr GameEntry kGameEntries[] = {
    {ScreenGameField, WM_ENTER_FIELD, false},
    {ScreenSoloMission, WM_ENTER_SOLO_MISSION, true},
    {ScreenMultiMission, WM_ENTER_MULTI_MISSION, true},
    {ScreenMatch, WM_ENTER_MATCH, true},
    {ScreenEvent, WM_ENTER_EVENT, true},
    {ScreenBeginner, WM_ENTER_BEGINNER, true},
};

// N is deduced from the array, so a new row needs no count changed. The first match wins, so a
// duplicate id later in a table has no effect.
template <class Entry, std::size_t N>
const Entry* FindById(const Entry (&table)[N], ScreenId id) {
  auto it = std::find_if(std::begin(table), std::end(table), [id](const Entry& e) { return e.id == id; });
  return it == std::end(table) ? nullptr : &*it;
}

}  // namespace

// The size is fixed: with fewer rows the rest would be zeros, and LoadSounds would pass null paths
// on.
const InterfaceSound kInterfaceSounds[11] = {
    {kSoundButtonOn, ".\\Sound\\button on.wav", 2},
    {kSoundConnect, ".\\Sound\\connect.wav", 1},
    {kSoundOpen, ".\\Sound\\open.wav", 1},
    {kSoundOk, ".\\Sound\\ok.wav", 2},
    {kSoundPushButton, ".\\Sound\\push button02.wav", 2},
    {kSoundWave, ".\\Sound\\wave1.bin", 2},
    {kSoundBankWindowOpen, ".\\Sound\\Bank window open.wav", 1},
    {kSoundChar, ".\\Sound\\char02.wav", 2},
    {kSoundWindow, ".\\Sound\\window02.wav", 1},
    {kSoundLobbyChatWindow, ".\\Sound\\LobbyChatwindow.wav", 1},
    {kSoundMissionLightBar, ".\\Sound\\MissionLightBar.wav", 1},
};

// On null, SelectScreen shows an error box and leaves nextScreenPath unchanged.
const ScreenDllEntry* FindScreen(ScreenId id) { return FindById(kScreens, id); }
const GameEntry* FindGameEntry(ScreenId id) { return FindById(kGameEntries, id); }
