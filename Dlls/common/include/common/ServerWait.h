// How long the client waits for an answer of the server before it says that
// none came and lets the player go on, and what it says then: the waiting
// boxes of the interface screens and the game hosts' connection notice.
#pragma once

#include "platform/types.h"

namespace server_wait {

constexpr DWORD kAnswerTimeoutMs = 20000;
constexpr const char* kNoAnswerText = "서버의 응답이 없습니다.\n잠시 후 다시 시도해 주십시오.";

}  // namespace server_wait
