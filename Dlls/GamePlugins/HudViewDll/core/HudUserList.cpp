// The screen view's user list board and the player's alliances.
#include "CHudView.h"

namespace hudview {

void CHudView::SetNewUser(UserRecord*) {}
void CHudView::ReleaseUser(UserRecord*) {}
void CHudView::DeleteUserListData() {}
void CHudView::Initialize_AllyData() {}
void CHudView::AllyAllSameSide() {}
void CHudView::RebuildUserListPages() {}
void CHudView::DrawUserListMenu() {}
BYTE CHudView::ClickUserListScroll(POINT) { return 0; }
void CHudView::ClickUserListTabs(POINT) {}
void CHudView::OnKillScore(const BYTE*) {}
void CHudView::OnAllySet(const BYTE*) {}
void CHudView::OnAllyUnset(const BYTE*) {}
void CHudView::ClickAllyRow(POINT) {}
void CHudView::SaveAndClearAllies() { users_.allies.Clear(); }

}  // namespace hudview
