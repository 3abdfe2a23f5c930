// The application's message box: owned by the main window, the application's
// title as caption, an OK button. Used for the library's file and table
// failures; errors proper go through CErrorLog::ShowError.
#pragma once

#include <string_view>

namespace common {

inline constexpr const char* kApplicationTitle = "Tervalune";

void ShowAppMessage(std::string_view text);

}  // namespace common
