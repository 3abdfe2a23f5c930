// The August-15 record, the private-combat view with the two sides shown:
// sixteen drawing steps without the last-kill line, no shortcut digits and no
// Team key, no last-kill or item-use gate, literal texts, Enter alone for a
// shout, no word filter, key-capture line or explain board, drops capped at
// 500, the event's one minimap clipped at 400 cells and never doubled, every
// player on the radar in his side's colour, the older three-cell strip that
// appends to the map items' box, the event's lighter weight checks, and the
// arrival tab coloured by side before the normal tabs.
#include "HudVariant.h"

namespace hudview {

HudVariant Event815Variant() {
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
  v.texts.moneyRefused = "#초보보호 상태에서 돈을 버릴 수 없습니다.";
  v.texts.mineralsRefused = "#초보보호 상태에서 광물을 버릴 수 없습니다.";
  v.texts.userEnter = "#%s : 입장하셨습니다";
  v.texts.userLeave = "#%s : 퇴장하셨습니다";
  v.texts.kill = "#%s : %s폭파시킴";
  v.texts.selfDestruction = "#%s : 자폭되었습니다.";
  v.texts.allySet = "#%s : %s님과 동맹관계를 설정하였습니다.";
  v.texts.allyUnset = "#%s : %s님과 동맹을 해지하였습니다.";
  v.moneyDropCap = 500;
  v.shortcutDigits = false;
  v.wordFilter = v.keyCapture = v.shoutWithCtrl = false;
  v.lastKillCopy = v.explainBoard = false;
  v.userList = HudUserList::kEventTabs;
  v.minimap = HudMinimap{".\\map\\Event815_Minimap", "Event_Minimap", 1, false};
  v.minimapClipCells = 400;
  v.doubledRadar = false;
  v.radarDots = HudRadarDots::kAllByAlly;
  v.itemBox = HudItemBox::kSlotsAppend;
  v.panel = ThreeCellPanel();
  v.legCheck = HudLegCheck::kNever;
  v.generatorCheck = HudGeneratorCheck::kBodyOnly;
  v.bagCheck = HudBagCheck::kPlain;
  v.selectsUsedCellsOnly = true;
  return v;
}

}  // namespace hudview
