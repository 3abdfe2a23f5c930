/*
 * Shows a text in a message box that belongs to the main window.
 */
#include "common/AppMessage.h"

#include <string>

#include "platform/window.h"

namespace common {

void ShowAppMessage(std::string_view text) {
  plat::MessageBox(plat::GetMainWindow(), std::string(text).c_str(), kApplicationTitle, MB_OK);
}

}  // namespace common
