// The state panel, the booster gauge, the counters and the energy warning.
#include "CHudView.h"

namespace hudview {

void CHudView::DrawBoosterGauge() {}
void CHudView::DrawStatePanel() {}
void CHudView::DrawMineralCount() {}
void CHudView::DrawMoneyCount() {}
void CHudView::DrawNumber(std::int32_t, int, int) {}
void CHudView::CheckEnergyWarning() {}
void CHudView::DrawBagLoad() {}
void CHudView::DrawAttackDefence() {}
void CHudView::RepaintWeaponSlots() {}

}  // namespace hudview
