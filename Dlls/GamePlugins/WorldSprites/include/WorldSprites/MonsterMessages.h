// The defeat report that both monster components send: a hit of the own
// robot's projectile on a monster, or a monster that burst on the own robot.
#pragma once

#include <cstdint>

#include "platform/types.h"

namespace world {

// Builds MsgMobDefeat (monster id, value) in `buffer` (kMobDefeatLength
// bytes at least) and hands it to the main window to send; nothing is sent
// without a main window.
void SendMobDefeat(HWND mainWindow, BYTE* buffer, std::uint32_t mobId, std::uint32_t value);

}  // namespace world
