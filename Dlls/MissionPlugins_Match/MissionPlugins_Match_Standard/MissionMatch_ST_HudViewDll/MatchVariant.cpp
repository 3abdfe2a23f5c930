// The match record: the match message ids and no others (no entry, shout or
// alliance frames), thirteen drawing steps without the total map, the
// last-kill line and the counters, chat lines in the six-line log, a user
// list board without the ally page, no throw of a held item by a click, drops
// capped at 500, no spacing of item use, every player on the radar, and one
// fixed minimap for every match zone.
#include "HudVariant.h"

namespace hudview {

HudVariant MatchStandardVariant() {
  HudVariant v;
  v.messages = HudMessageIds{.chatIn = 0x37,
                             .shoutIn = 0,
                             .userEnter = 0,
                             .userLeave = 0x3D,
                             .userDefeat = 0x3A,
                             .allySet = 0,
                             .allyUnset = 0,
                             .chatOut = 0x37,
                             .shoutOut = 0x38,
                             .equipChangeOut = 0x39};
  v.steps = {HudStep::kChatLog,      HudStep::kRightPanel,    HudStep::kBoosterGauge, HudStep::kStatePanel,
             HudStep::kChatBox,      HudStep::kHeldItem,      HudStep::kUserListMenu, HudStep::kHoverInfo,
             HudStep::kGatewayArrow, HudStep::kMasterMessage, HudStep::kChatBalloons, HudStep::kChatListBox,
             HudStep::kEnergyWarning};
  v.stepCount = 13;
  DropKey(v, HudKeyAction::kTeamTab);
  v.gates = static_cast<std::uint16_t>(kGatesAll & ~(kGateItemUse | kGateLastKill));
  v.moneyDropCap = 500;
  v.chatToLog = true;
  v.heldItemThrow = false;
  v.userList = HudUserList::kNoTeamButton;
  v.minimap = HudMinimap{".\\map\\Match_Minimap", "Match_Minimap", 0, false};
  v.minimapClipCells = 400;
  v.minimapDoubles = false;
  v.radarDots = HudRadarDots::kAllByAlly;
  return v;
}

}  // namespace hudview
