// Reading the texts of the chat box's received frames.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/types.h"

namespace chatbox {

constexpr std::size_t kMaxNameLength = 19;  // user names, as the game id

// The zero-terminated texts of a received frame's payload, in order, after
// its first `skip` bytes; false when the frame is too short or a text runs
// past the payload. The frame's length byte bounds every read.
bool ReadFrameTexts(const BYTE* frame, std::string* first, std::string* second = nullptr,
                    std::size_t skip = 0);
// A name cut to kMaxNameLength bytes, never inside a double-byte character.
std::string BoundName(std::string_view name);

}  // namespace chatbox
