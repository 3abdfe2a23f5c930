#include "ClientApp.h"

#include <cstdlib>
#include <string>

#include "BlitDll/BlitDll.h"
#include "ServerSelectDialog.h"
#include "StringTable.h"
#include "platform/system.h"

namespace {

// Moves a TV.ini of the working directory into the Windows directory, where
// every later read and write finds it.
void AdoptWorkingDirectoryConfig() {
  if (!plat::FileExists(".\\TV.ini")) return;
  std::string target = plat::GetWindowsDirectory() + "/TV.ini";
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

  if (const char* seconds = std::getenv("TERVALUNE_HEADLESS_SECONDS"); seconds && plat::IsHeadless()) {
    headlessLimit_ = true;
    headlessEnd_ = plat::GetTickCount() + static_cast<DWORD>(std::atoi(seconds)) * 1000u;
  }
  mainFrame_->StartUp();
  return true;
}

bool CClientApp::OnIdle(long) {
  mainFrame_->RunFrame();
  if (headlessLimit_) EndHeadlessRunWhenDue();
  return true;
}

UINT CClientApp::IdleWaitMs() { return mainFrame_->MsUntilNextFrame(); }

void CClientApp::EndHeadlessRunWhenDue() {
  if (static_cast<int>(plat::GetTickCount() - headlessEnd_) < 0) return;
  headlessLimit_ = false;
  // Keep the last picture, then leave through the ordinary close path.
  if (auto shot = BIND_EXPORT(GameContext().hBlitDll, BlitDllScreenShot)) shot();
  plat::SendMessage(plat::GetMainWindow(), WM_CLOSE, 0, 0);
}
