// The web pages the screens open in the web view: settings of TV.ini
// (section "Web"), with local defaults.
#pragma once

#include <string>

namespace screenkit {

std::string BoardPageAddress();  // "Board"
std::string HelpPageAddress();   // "Help"

}  // namespace screenkit

#include "platform/types.h"

namespace screenkit {

// The system cursor over a web view (whose page takes the mouse), the
// screen's own cursor elsewhere; hidden again when the object goes.
class CWebViewCursor {
 public:
  ~CWebViewCursor();
  // Shows or hides the system cursor for the cursor position.
  void Update(const RECT& webView);
  bool Shown() const { return shown_; }

 private:
  bool shown_ = false;
};

}  // namespace screenkit
