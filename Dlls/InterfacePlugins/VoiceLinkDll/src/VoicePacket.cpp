/*
 * Writes and reads the sequence number in the packet header, and decides which datagrams and which
 * peer addresses are acceptable. The functions keep no state, so the caller supplies the addresses
 * to compare.
 */
#include "VoicePacket.h"

#include "platform/net.h"

namespace voice {

void StampSequence(BYTE* header, std::uint32_t sequence) {
  // Byte by byte, so the host's byte order does not matter: 0x01020304 is stored as 04 03 02 01 in
  // bytes 4 to 7.
  for (std::size_t i = 0; i < 4; ++i) header[kSequenceAt + i] = static_cast<BYTE>(sequence >> (8 * i));
}

std::uint32_t ReadSequence(const BYTE* packet) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) value |= static_cast<std::uint32_t>(packet[kSequenceAt + i]) << (8 * i);
  return value;
}

bool AcceptVoiceDatagram(const BYTE* data, int length, std::uint32_t source, std::uint32_t ownAddress,
                         std::uint32_t peerAddress) {
  if (data == nullptr || length != static_cast<int>(kPacketSize)) return false;
  if (source == ownAddress || source != peerAddress) return false;
  return ReadSequence(data) != kDroppedSequence;
}

bool ParsePeerAddress(const char* text, std::uint32_t* ip, BroadcastTest isLocalBroadcast) {
  std::uint32_t parsed = 0;
  if (!plat::net::ParseIPv4(text, &parsed)) return false;
  const std::uint32_t first = parsed >> 24;
  if (first == 0 || first >= 224) return false;  // "this network", multicast, reserved, limited broadcast
  if (first == 127 && (parsed & 0xFFu) == 0xFFu) return false;
  if ((isLocalBroadcast ? isLocalBroadcast : plat::net::IsBroadcastAddress)(parsed)) return false;
  *ip = parsed;
  return true;
}

}  // namespace voice
