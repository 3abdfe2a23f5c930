/*
 * Starts the client and drives it from the idle call. Start-up has a fixed order: strings and
 * configuration first, then the server choice, the main window, its sockets and finally the first
 * plug-in work. Each idle call runs a frame if one is due and then checks whether the run should
 * end. Cancelling the server choice or failing to create the window stops the start.
 */
#include "ClientApp.h"

#include <string>

#include "BlitDll/BlitDll.h"
#include "ServerSelectDialog.h"
#include "common/AppMessage.h"
#include "StringTable.h"
#include "platform/system.h"
#include "platform/testing.h"

namespace {

// Moves a TV.ini of the working directory into the Windows directory, where
// every later read and write finds it.
void AdoptWorkingDirectoryConfig() {
  if (!plat::FileExists(".\\TV.ini")) return;
  std::string target = plat::GetWindowsDirectory() + "/TV.ini";
  // The original is deleted only after a successful copy, so a failed copy loses no settings.
  if (plat::CopyFile(".\\TV.ini", target, false)) plat::DeleteFile(".\\TV.ini");
}

}  // namespace

bool CClientApp::InitInstance() {
  RegisterMainStringTable();
  AdoptWorkingDirectoryConfig();
  if (!SelectServerLine()) return false;

  mainFrame_ = std::make_unique<CMainFrame>();
  if (!mainFrame_->CreateMainWindow()) return false;
  mainFrame_->CreateSocketWindows();

  if (plat::IsHeadless()) {
    const plat::HeadlessLimits limits = plat::GetHeadlessLimits();
    if (limits.seconds) {
      headlessEnd_ = plat::GetTickCount() + *limits.seconds * 1000u;
      headlessTimeLimit_ = true;
    }
    if (limits.frames) {
      headlessFramesLeft_ = *limits.frames;
      headlessFrameLimit_ = true;
    }
  }
  mainFrame_->StartUp();
  return true;
}

bool CClientApp::OnIdle(long) {
  if (mainFrame_->RunFrame()) {
    plat::test::NoteFrameDrawn();
    // Idle calls that ran no frame do not use up the limit.
    if (headlessFrameLimit_) --headlessFramesLeft_;
  }
  if (!runEnding_ && RunOver()) EndRun();
  return true;
}

UINT CClientApp::IdleWaitMs() { return mainFrame_->MsUntilNextFrame(); }

const char* CClientApp::Title() const { return common::kApplicationTitle; }

bool CClientApp::RunOver() const {
  // The signed difference keeps the test right when the tick count wraps.
  if (headlessTimeLimit_ && static_cast<int>(plat::GetTickCount() - headlessEnd_) >= 0) return true;
  if (headlessFrameLimit_ && headlessFramesLeft_ <= 0) return true;
  return plat::test::RunEndRequested();
}

void CClientApp::EndRun() {
  // Set before the close message, which is handled inside the call, so that a nested idle call
  // cannot end the run twice.
  runEnding_ = true;
  // Keep the last picture, then leave through the ordinary close path.
  if (auto shot = BIND_EXPORT(GameContext().hBlitDll, BlitDllScreenShot)) shot();
  plat::SendMessage(plat::GetMainWindow(), WM_CLOSE, 0, 0);
}
