// The application object: start-up and the frame loop's idle call.
#pragma once

#include <memory>

#include "MainFrame.h"
#include "platform/window.h"

class CClientApp : public plat::Application {
 public:
  bool InitInstance() override;
  // Runs a frame of the active plug-in when it is due; always asks for more.
  bool OnIdle(long count) override;
  // The loop sleeps until the next frame is due.
  UINT IdleWaitMs() override;

 private:
  std::unique_ptr<CMainFrame> mainFrame_;
  // Headless runs started with TERVALUNE_HEADLESS_SECONDS end by themselves.
  DWORD headlessEnd_ = 0;
  bool headlessLimit_ = false;
  void EndHeadlessRunWhenDue();
};
