// The screen view's user list board and the player's alliances.
#include "CHudView.h"

namespace hudview {

void CAllyList::Init(HWND mainWindow, HMODULE, std::uint32_t) { mainWindow_ = mainWindow; }
void CAllyList::LoadFile(std::uint32_t) {}
void CAllyList::SaveFile() {}
void CAllyList::Clear() {
  while (first_) {
    AllyNode* next = first_->next;
    delete first_;
    first_ = next;
  }
  count_ = 0;
}
bool CAllyList::Contains(std::uint32_t) const { return false; }
void CAllyList::AddAlly(std::uint32_t) {}
void CAllyList::RemoveAlly(std::uint32_t) {}
void CAllyList::AnnounceIfAlly(std::uint32_t) {}
void CAllyList::SendAllyMessage(std::uint32_t, bool) {}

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
void CHudView::SaveAndClearAllies() { users_.allies.Clear(); }

}  // namespace hudview
