// The web pages the screens open in the web view: settings of TV.ini
// (section "Web"), with local defaults.
#pragma once

#include <string>

namespace screenkit {

std::string BoardPageAddress();  // "Board"
std::string HelpPageAddress();   // "Help"

}  // namespace screenkit
