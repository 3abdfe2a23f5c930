// What a build of the screen view changes of the normal build: the message
// ids, the frame's drawing steps, the key table, the caps, the gates, the
// texts, the panels it has and the item box it talks to. The normal build
// uses the defaults; each mode build's thin source hands the core its own
// record, and its hudview_build line names its exports (HudBuilds.cmake).
// The builds and where they differ:
//   normal, beginner, Velka event: the 22 entries, the full view (the
//     beginner and Velka builds differ in their minimap, kill line, ally
//     file and user list board);
//   private-combat and August-15 events: 21 entries, three item cells
//     appending to the box, literal texts, no word filter;
//   standard match: 21 entries, match ids, thirteen steps, chat in the log;
//   solo missions 1 and 2: 21 entries, ten steps, no messages at all, the
//     item box a chain of heap records.
#pragma once

#include <array>
#include <cstdint>

#include "platform/types.h"

namespace hudview {

// The panels of the frame, in the normal build's order.
enum class HudStep : BYTE {
  kTotalMap,
  kChatLog,
  kLastKillLine,
  kRightPanel,
  kBoosterGauge,
  kStatePanel,
  kChatBox,
  kHeldItem,
  kMineralCount,
  kMoneyCount,
  kUserListMenu,
  kHoverInfo,
  kGatewayArrow,
  kMasterMessage,
  kChatBalloons,
  kChatListBox,
  kEnergyWarning,
};
constexpr int kMaxHudSteps = 17;

// What a key does while no chat line is open.
enum class HudKeyAction : BYTE {
  kTotalMap,      // Tab
  kCycleWeapon,   // Shift
  kGatewayArrow,  // Space
  kUseItem,       // 1 to 9: the first nine item box entries
  kHelp,          // F1
  kStatePanel,    // F2
  kItemBox,       // F3
  kPlayerTab,     // F4
  kTeamTab,       // F5
  kScreenShot,    // F12
};
struct HudKey {
  WPARAM first, last;  // virtual-key codes, a range
  HudKeyAction action;
};
constexpr int kMaxHudKeys = 12;

// Message ids of the frames the view reads and sends; 0: the build has no
// such message.
struct HudMessageIds {
  BYTE chatIn = 0x07, shoutIn = 0x08, userEnter = 0x03, userLeave = 0x0A, userDefeat = 0x0B, allySet = 0x25,
       allyUnset = 0x26;
  BYTE chatOut = 0x07, shoutOut = 0x08, equipChangeOut = 0x0A;
};

// The interval gates a build starts (bits of HudGates' members).
enum HudGateBit : std::uint16_t {
  kGateRadarRefresh = 1 << 0,
  kGateOwnMarker = 1 << 1,
  kGateTotalMap = 1 << 2,
  kGateItemUse = 1 << 3,
  kGateChatList = 1 << 4,
  kGateShout = 1 << 5,
  kGateLastKill = 1 << 6,
  kGateMaster = 1 << 7,
  kGateBalloon = 1 << 8,
  kGateChatSend = 1 << 9,
  kGatesAll = 0x3FF,
};

// The item box the map items keep and how the view talks to it.
enum class HudItemBox : BYTE {
  kSlotsExchange,  // 100 slots; a drop exchanges with the selected slot (LootDllSet_Trunk_AddItem)
  kSlotsAppend,    // 100 slots; drops and returned parts are copied into the first free slot
  kChain,          // a chain of heap records behind an anchor; the box takes the records it is given
};

// The weight checks (refusals write a system line unless said otherwise).
enum class HudLegCheck : BYTE { kEquipped, kNever, kEquippedButSpecial };
enum class HudGeneratorCheck : BYTE { kReserve, kBodyOnly };
enum class HudBagCheck : BYTE { kLessLeavingPart, kPlain };

// How the radar draws the other players.
enum class HudRadarDots : BYTE {
  kInWindow,   // 4x4 inside the radar window, coloured by alliance
  kAll,        // 2x2 everywhere, one colour
  kAllByAlly,  // 2x2 everywhere, coloured by alliance
};

// The user list board.
enum class HudUserList : BYTE {
  kNone,          // no board, no user lists (the solo builds)
  kFull,          // player tabs and the ally page
  kNoTeamButton,  // player tabs only (match, beginner, Velka)
  kArrivalOnly,   // the Player button opens and closes the arrival tab (private combat)
  kEventTabs,     // the private-combat arrival tab, then the normal tabs (August-15)
};

// The minimap: by zone from the shared sheets, or one fixed sheet.
struct HudMinimap {
  const char* sheet = nullptr;      // null: the zone's frame of the shared minimap sheets
  const char* animation = nullptr;  // of the fixed sheet
  int wholeMapFrame = -1;           // frame of the fixed sheet for the total map; -1: none
  bool loadedOnce = false;          // ScrDllLoadMinimapSprite is empty; the sheet loads with the view
};

// The places of the right-hand panel that the three-cell builds move.
struct HudPanelLayout {
  const char* radarAnimation = "GameInt_Radar";  // of the radar sheet; its strip has `cells` cells
  int rightHoverBottom = 366, rightClickBottom = 360;
  int radarButtonItemBoxY = 321, radarButtonRectItemBoxTop = 328;
  int scrollDownY = 316;
  int cells = 6;
  std::array<RECT, 6> cellsRelative{RECT{14, 4, 63, 32},    RECT{14, 41, 63, 69},   RECT{14, 78, 63, 106},
                                    RECT{14, 115, 63, 143}, RECT{14, 152, 63, 180}, RECT{14, 189, 63, 217}};
  int scrollStop = 94;  // the last `cells` entries fill the strip from here
};

// The older panel of the solo and event builds: the radar sheet's
// "MainRadar" frames, a shorter panel and a strip of three cells.
inline HudPanelLayout ThreeCellPanel() {
  HudPanelLayout p;
  p.radarAnimation = "MainRadar";
  p.rightHoverBottom = 254;
  p.rightClickBottom = 256;
  p.radarButtonItemBoxY = 211;
  p.radarButtonRectItemBoxTop = 218;
  p.scrollDownY = 205;
  p.cells = 3;
  p.cellsRelative = {RECT{14, 4, 62, 31}, RECT{14, 40, 62, 68}, RECT{14, 78, 62, 105}};
  p.scrollStop = 97;
  return p;
}

// Texts the build holds itself instead of taking them from the main
// program's string table; null: the string of the table.
struct HudTexts {
  const char* reinitializeError = "scrview가 해지 되지 않았습니다";
  const char* rivalsMissingError = " RivalDll.dll file이 발견되지 않습니다.";
  const char* legsOverloaded = nullptr;  // string 1209
  const char* bagOverloaded = nullptr;   // string 1210
  const char* generatorShort = nullptr;  // string 1211
  bool operatorTagFromTable = true;      // string 1200; else the literal tag
  // The system lines of strings 1201 to 1208 (drops refused, entry, leave,
  // kill, self-destruction, ally set and unset) when the build holds them.
  std::array<const char*, 8> systemLines{};
};

struct HudVariant {
  HudMessageIds messages{};
  std::array<HudStep, kMaxHudSteps> steps{
      HudStep::kTotalMap,     HudStep::kChatLog,       HudStep::kLastKillLine, HudStep::kRightPanel,
      HudStep::kBoosterGauge, HudStep::kStatePanel,    HudStep::kChatBox,      HudStep::kHeldItem,
      HudStep::kMineralCount, HudStep::kMoneyCount,    HudStep::kUserListMenu, HudStep::kHoverInfo,
      HudStep::kGatewayArrow, HudStep::kMasterMessage, HudStep::kChatBalloons, HudStep::kChatListBox,
      HudStep::kEnergyWarning};
  int stepCount = 17;
  std::array<HudKey, kMaxHudKeys> keys{
      HudKey{9, 9, HudKeyAction::kTotalMap},       HudKey{16, 16, HudKeyAction::kCycleWeapon},
      HudKey{32, 32, HudKeyAction::kGatewayArrow}, HudKey{49, 57, HudKeyAction::kUseItem},
      HudKey{112, 112, HudKeyAction::kHelp},       HudKey{113, 113, HudKeyAction::kStatePanel},
      HudKey{114, 114, HudKeyAction::kItemBox},    HudKey{115, 115, HudKeyAction::kPlayerTab},
      HudKey{116, 116, HudKeyAction::kTeamTab},    HudKey{123, 123, HudKeyAction::kScreenShot}};
  int keyCount = 10;
  std::uint16_t gates = kGatesAll;
  HudTexts texts{};

  // Caps.
  int moneyDropCap = 3000;  // the "#MO" and "#MI" chat commands
  bool shortcutDigits = true;

  // Panels the build has.
  bool chat = true;           // chat line, list box, balloons, operator message; font and key-capture line
  bool wordFilter = true;     // the forbidden-word file
  bool keyCapture = true;     // the key-capture edit line that holds the focus
  bool shoutWithCtrl = true;  // Ctrl+Enter opens a shout line (the private-combat build: without Ctrl)
  bool chatToLog = false;     // received chat lines go into the six-line log, not into balloons
  bool lastKillCopy = true;   // a kill line is also copied into the last-kill line
  bool topScoreLine = false;  // the best score under the last-kill line (the Velka event)
  bool explainBoard = true;   // the board over the radar (ScrDllDrawOtherUserInfo)
  bool allyFile = true;       // the ally list is read and written
  bool beginnerTag = true;    // the attack line reads "Beginner" for a beginner robot
  bool energyValues = true;   // the part energy bars carry their values
  bool heldItemThrow = true;  // a left press on the battle throws the held item
  HudUserList userList = HudUserList::kFull;

  // Radar and maps.
  HudMinimap minimap{};
  int minimapClipCells = 0;  // 0: the map's size; else the minimap is clipped at this many cells
  // A head with item id 2 doubles the window of the minimap and that of the
  // radar background (with the window of the players' dots).
  bool minimapDoubles = true;
  bool radarBackDoubles = true;
  HudRadarDots radarDots = HudRadarDots::kInWindow;
  COLORREF monsterDotColour = 0xF0CAA6;

  // Item box and equipment.
  HudItemBox itemBox = HudItemBox::kSlotsExchange;
  HudPanelLayout panel{};
  HudLegCheck legCheck = HudLegCheck::kEquipped;
  HudGeneratorCheck generatorCheck = HudGeneratorCheck::kReserve;
  HudBagCheck bagCheck = HudBagCheck::kLessLeavingPart;
  bool selectsUsedCellsOnly = false;  // only a used cell is selected (hovered) and framed
};

// The normal build's record.
inline const HudVariant& NormalVariant() {
  static const HudVariant variant{};
  return variant;
}

// Takes the key that does `action` out of the record's key table.
inline void DropKey(HudVariant& variant, HudKeyAction action) {
  int kept = 0;
  for (int i = 0; i < variant.keyCount && i < kMaxHudKeys; ++i) {
    const HudKey key = variant.keys[static_cast<std::size_t>(i)];
    if (key.action != action) variant.keys[static_cast<std::size_t>(kept++)] = key;
  }
  variant.keyCount = kept;
}

// The solo mission 2 build's record; the solo mission 1 build starts from it.
HudVariant SoloMissionVariant();

// The records of the mode builds, each defined in its build's folder (the
// tests compile them too).
HudVariant MatchStandardVariant();
HudVariant BeginnerVariant();
HudVariant PrivateCombatVariant();
HudVariant VelkaEventVariant();
HudVariant Event815Variant();

}  // namespace hudview
