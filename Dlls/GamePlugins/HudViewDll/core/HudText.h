// Texts of the screen view's system lines and reading of the received
// frames' fields, shared by the chat, user list and item box sources.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/types.h"

struct UserRecord;

namespace hudview {

// String `id` of the main program's string table formatted with the
// arguments (the texts are the program's own; names from the network are
// only ever arguments).
std::string SystemText(UINT id, ...);

// A record's name (at most the size of its field, without its NUL).
std::string NameOf(const UserRecord& record);

// The 32-bit little-endian value at byte `at` of a received frame, when the
// frame's length byte says it holds it (before its end byte).
std::optional<std::uint32_t> FrameU32(const BYTE* frame, int at);

// Right and bottom edges lie outside the rectangle.
inline bool InRect(const RECT& r, POINT p) {
  return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

// String ids of the system lines.
constexpr UINT kTextMoneyRefused = 1201;
constexpr UINT kTextMineralsRefused = 1202;
constexpr UINT kTextUserEnter = 1203;
constexpr UINT kTextUserLeave = 1204;
constexpr UINT kTextKill = 1205;
constexpr UINT kTextSelfDestruction = 1206;
constexpr UINT kTextAllySet = 1207;
constexpr UINT kTextAllyUnset = 1208;
constexpr UINT kTextLegsOverloaded = 1209;
constexpr UINT kTextBagOverloaded = 1210;
constexpr UINT kTextGeneratorShort = 1211;

}  // namespace hudview
