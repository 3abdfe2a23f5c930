// The screen view's chat: input line, chat log, list box, balloons and the
// operator message.
#include "CHudView.h"

#include "platform/window.h"
#include "tervalune/SharedGameContext.h"

namespace hudview {

void CHudView::ResetChat() {
  CloseChatEdit();
  chat_.openRequest = 0;
  chat_.openingStage = 0;
  chat_.lastChatKey = 0;
  chat_.shout = 0;
  chat_.listBoxShown = 0;
  chat_.scrollDrag = 0;
  for (ChatLogLine& line : chat_.log) line = ChatLogLine{};
  chat_.oldest = chat_.next = 0;
  chat_.masterText[0] = '\0';
}

void CHudView::CloseChatEdit() {
  if (chat_.edit) {
    chat_.edit.reset();
    if (context_) context_->presentExceptRect.left = 0;
  }
  chat_.chatOpen = 0;
}

void CHudView::ChattingKeyUp(WPARAM) {}
void CHudView::SCProtocol(const BYTE*) {}
void CHudView::SendProtocol(int) {}
void CHudView::DrawChatLog() {}
void CHudView::DrawLastKillLine() {}
void CHudView::DrawChatBox() {}
void CHudView::DrawMasterMessage() {}
void CHudView::DrawChatBalloons() {}
void CHudView::DrawChatListBox() {}
void CHudView::ScrollChatListBox(BYTE) {}
int CHudView::CheckChatLine(char*) { return 0; }
void CHudView::AddSystemLine(const char*) {}
void CHudView::AdvanceChatLog() {}
void CHudView::AddChatBalloon(const char*, const char*) {}
void CHudView::SetMasterMessage(const char*) {}
void CHudView::DropMoney(int) {}
void CHudView::DropMinerals(int) {}

}  // namespace hudview
