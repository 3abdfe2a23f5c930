// CMainFrame as the network host: every frame received from the two
// connections, the frames the plug-ins send, and the close on a fatal network
// failure.
#include <cstdio>

#include "MainFrame.h"
#include "platform/testing.h"
#include "tervalune/Messages.h"

namespace {

// Tells an input script's `wait send` and `wait recv` lines the id of a frame
// that passed ("0x30").
void NoteFramePassed(const char* kind, const BYTE* frame, int length) {
  if (!frame || length <= frame::kIdAt) return;
  char id[8];
  std::snprintf(id, sizeof id, "0x%02X", frame[frame::kIdAt]);
  plat::test::NoteRunEvent(kind, id);
}

}  // namespace

void CMainFrame::OnPacketReceived(BYTE* frame, int length) {
  NoteFramePassed("recv", frame, length);
  HandleServerFrame(
      frame, length,
      [this](BYTE* f, int l) {
        if (entries_.GetProtocol) entries_.GetProtocol(f, l);
      },
      *this);
}

void CMainFrame::CloseWithNotice(const char* noticeProgram) { StartNoticeAndClose(noticeProgram); }

LRESULT CMainFrame::SendFrame(const BYTE* frame, int length) {
  NoteFramePassed("send", frame, length);
  return connections_.OnPacketSend(frame, length);
}
