// Checks of CP949 text from outside: the game's text is CP949 bytes, where a
// byte of 0x81 or above starts a two-byte character.
#pragma once

#include <string_view>

namespace protocol {

// True when `text` is whole CP949 characters: single bytes 0x20-0x7E and
// two-byte characters with a lead byte 0x81-0xFE and a trail byte in
// 0x41-0x5A, 0x61-0x7A or 0x81-0xFE. Control bytes are not text.
bool IsCp949Text(std::string_view text);

}  // namespace protocol
