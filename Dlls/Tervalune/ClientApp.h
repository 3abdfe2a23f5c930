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
  // A run ends by itself at the input script's `end` line, and a headless
  // one also after TERVALUNE_HEADLESS_SECONDS or TERVALUNE_HEADLESS_FRAMES
  // frames.
  bool runEnding_ = false;  // the run was ended: it closes
  bool headlessTimeLimit_ = false;
  DWORD headlessEnd_ = 0;
  bool headlessFrameLimit_ = false;
  long headlessFramesLeft_ = 0;
  bool RunOver() const;
  // Keeps the last picture, then closes through the ordinary close path.
  void EndRun();
};
