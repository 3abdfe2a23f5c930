// The private-combat record: the normal view without the last-kill line, the
// item use gate, the shortcut digits, the word filter, the key-capture line
// and the radar's explain board; its texts held in the code; Enter alone
// opening a shout line; drops capped at 500; the event's one minimap, every
// player a dot on the radar; the older three-cell strip appending to the
// map items' box; light weight checks; and a board that only opens and closes
// its arrival tab.
#include "HudVariant.h"

namespace hudview {

HudVariant PrivateCombatVariant() {
  HudVariant v;
  v.steps = {HudStep::kTotalMap,      HudStep::kChatLog,      HudStep::kRightPanel,  HudStep::kBoosterGauge,
             HudStep::kStatePanel,    HudStep::kChatBox,      HudStep::kHeldItem,    HudStep::kMineralCount,
             HudStep::kMoneyCount,    HudStep::kUserListMenu, HudStep::kHoverInfo,   HudStep::kGatewayArrow,
             HudStep::kMasterMessage, HudStep::kChatBalloons, HudStep::kChatListBox, HudStep::kEnergyWarning};
  v.stepCount = 16;
  DropKey(v, HudKeyAction::kUseItem);
  DropKey(v, HudKeyAction::kTeamTab);
  v.gates = static_cast<std::uint16_t>(kGatesAll & ~(kGateItemUse | kGateLastKill));
  v.texts.bagOverloaded = "#트렁크의 무게용량이 부족합니다.(%d/%d , %d)";
  v.texts.operatorTagFromTable = false;
  v.texts.systemLines = {"#초보보호 상태에서 돈을 버릴 수 없습니다.",
                         "#초보보호 상태에서 광물을 버릴 수 없습니다.",
                         "#%s : 입장하셨습니다",
                         "#%s : 퇴장하셨습니다",
                         "#%s : %s폭파시킴",
                         "#%s : 자폭되었습니다.",
                         "#%s : %s님과 동맹관계를 설정하였습니다.",
                         "#%s : %s님과 동맹을 해지하였습니다."};
  v.moneyDropCap = 500;
  v.shortcutDigits = false;
  v.wordFilter = v.keyCapture = false;
  v.shoutWithCtrl = false;
  v.lastKillCopy = false;
  v.explainBoard = false;
  v.userList = HudUserList::kArrivalOnly;
  v.minimap = HudMinimap{".\\map\\Event815_Minimap", "Event_Minimap", 1, false};
  v.minimapClipCells = 400;
  v.minimapDoubles = false;
  v.radarDots = HudRadarDots::kAll;
  v.itemBox = HudItemBox::kSlotsAppend;
  v.panel = ThreeCellPanel();
  v.legCheck = HudLegCheck::kNever;
  v.generatorCheck = HudGeneratorCheck::kBodyOnly;
  v.bagCheck = HudBagCheck::kPlain;
  v.selectsUsedCellsOnly = true;
  return v;
}

}  // namespace hudview
