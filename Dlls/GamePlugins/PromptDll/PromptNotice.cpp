// The normal build's wait notice: text 5200 of the main program's string table.
#include <string>

#include "platform/system.h"

namespace prompt {
std::string NoticeText() { return plat::LoadString(plat::GetMainModule(), 5200); }
}  // namespace prompt
