/*
 * Packs a monster id and a value into a framed message and passes it to the main window.
 */
#include "WorldSprites/MonsterMessages.h"

#include "Creep_CoyoteDll/MobSpeciesEntries.h"
#include "common/ByteOrder.h"
#include "platform/window.h"
#include "tervalune/Messages.h"

namespace world {

void SendMobDefeat(HWND mainWindow, BYTE* buffer, std::uint32_t mobId, std::uint32_t value) {
  buffer[0] = frame::kStart;
  buffer[1] = kMobDefeatLength;
  buffer[2] = kMsgMobDefeat;
  // The id fills bytes 3 to 6 and the value bytes 7 to 10, so the end mark follows at 11.
  common::StoreU32(&buffer[3], mobId);
  common::StoreU32(&buffer[7], value);
  buffer[11] = frame::kEnd;
  if (mainWindow)
    plat::SendMessage(mainWindow, WM_PACKET_SEND, reinterpret_cast<WPARAM>(buffer), kMobDefeatLength);
}

}  // namespace world
