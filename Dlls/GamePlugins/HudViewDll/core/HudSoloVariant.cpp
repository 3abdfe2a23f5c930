// The solo missions' reduced screen view: no messages, no chat, user list or
// alliances, ten drawing steps, the older three-cell right-hand panel and
// the map items' chain for an item box.
#include "HudVariant.h"

namespace hudview {

// Starts from HudVariant's defaults and overwrites the fields in which this view differs, so a
// field not named here keeps its default. The result is returned by value and steers which
// pictures CHudView loads and how it draws its panels and radar.
HudVariant SoloMissionVariant() {
  HudVariant v;
  v.messages = HudMessageIds{0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  v.steps = {HudStep::kChatLog,      HudStep::kRightPanel,   HudStep::kBoosterGauge, HudStep::kStatePanel,
             HudStep::kHeldItem,     HudStep::kMineralCount, HudStep::kMoneyCount,   HudStep::kHoverInfo,
             HudStep::kGatewayArrow, HudStep::kEnergyWarning};
  // Has to match the number of steps listed above, just as keyCount has to match the keys.
  v.stepCount = 10;
  v.keys = {HudKey{16, 16, HudKeyAction::kCycleWeapon}, HudKey{112, 112, HudKeyAction::kHelp},
            HudKey{113, 113, HudKeyAction::kStatePanel}, HudKey{114, 114, HudKeyAction::kItemBox},
            HudKey{123, 123, HudKeyAction::kScreenShot}};
  v.keyCount = 5;
  v.gates = kGateRadarRefresh | kGateOwnMarker;
  v.texts.reinitializeError = "ms1_scrview가 해지 되지 않았습니다";
  v.texts.legsOverloaded = "#다리의 무게용량이 부족합니다.(%d/%d ,%d)";
  v.texts.bagOverloaded = "#트렁크의 무게용량이 부족합니다.(%d/%d , %d)";
  v.texts.generatorShort = "#제너레이터 용량이 부족합니다.(%d/%d ,%d)";
  v.texts.operatorTagFromTable = false;
  v.shortcutDigits = false;
  v.chat = v.wordFilter = v.keyCapture = false;
  v.lastKillCopy = v.explainBoard = v.allyFile = false;
  // Attack and defence are shown even for a beginner, and the energy bars carry no numbers.
  v.beginnerTag = v.energyValues = false;
  v.userList = HudUserList::kNone;
  // The -1 leaves the total map without a picture.
  v.minimap = HudMinimap{".\\map\\MS_02_Minimap", "MS_02_Minimap", -1, true};
  v.minimapClipCells = 400;
  v.minimapDoubles = v.radarBackDoubles = false;
  // Every player's dot gets the enemy colour, allies included.
  v.radarDots = HudRadarDots::kAll;
  v.monsterDotColour = 0xCF;
  v.itemBox = HudItemBox::kChain;
  v.panel = ThreeCellPanel();
  v.legCheck = HudLegCheck::kEquippedButSpecial;
  v.bagCheck = HudBagCheck::kPlain;
  v.selectsUsedCellsOnly = true;
  return v;
}

}  // namespace hudview
