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
  // The main window's caption, also the real window's before it exists.
  const char* Title() const override;

 private:
  std::unique_ptr<CMainFrame> mainFrame_;
  // Headless runs end by themselves after TERVALUNE_HEADLESS_SECONDS, after
  // TERVALUNE_HEADLESS_FRAMES frames or at the input script's `end` line.
  bool headlessRun_ = false;
  bool headlessTimeLimit_ = false;
  DWORD headlessEnd_ = 0;
  bool headlessFrameLimit_ = false;
  long headlessFramesLeft_ = 0;
  bool HeadlessRunOver() const;
  // Keeps the last picture, then closes through the ordinary close path.
  void EndHeadlessRun();
};
