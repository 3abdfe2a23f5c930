// The right-hand panel: radar, minimaps, total map and gateway arrow.
#include "CHudView.h"

namespace hudview {

void CHudView::DrawRightPanel() {}
void CHudView::DrawTotalMap() {}
void CHudView::ToggleTotalMap() { totalMap_ = static_cast<BYTE>(1 - totalMap_); }
void CHudView::DrawGatewayArrow() {}
void CHudView::LoadMinimapSprite(int, int) {}
void CHudView::DrawRadarDataMob(int, const std::int32_t*) {}
void CHudView::DrawOtherUserInfo(UserRecord* user) {
  pointedUser_ = user;
  explainRequest_ = 1;
}

}  // namespace hudview
