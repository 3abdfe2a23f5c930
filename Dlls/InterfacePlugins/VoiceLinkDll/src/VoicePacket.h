// The voice datagram and the test of a received one.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/types.h"

namespace voice {

constexpr std::uint16_t kVoicePort = 7771;
constexpr int kSampleRate = 8000;
constexpr std::size_t kBlockSamples = 320;                        // 40 ms of 8-bit mono
constexpr std::size_t kGsmBlockSize = 65;                         // two GSM frames, WAV49 packing
constexpr std::size_t kHeaderSize = 12;                           // in front of every capture buffer
constexpr std::size_t kPacketSize = kHeaderSize + kGsmBlockSize;  // 77
constexpr std::size_t kSequenceAt = 4;
constexpr std::uint32_t kDroppedSequence = 0xFFFFFFFFu;
constexpr BYTE kSilence = 0x80;

// Writes the sequence into a packet header (little-endian).
void StampSequence(BYTE* header, std::uint32_t sequence);
std::uint32_t ReadSequence(const BYTE* packet);

// A received datagram is played only when it has the packet's exact length,
// comes from the peer (never from this host's own address) and its sequence
// is not the dropped value.
bool AcceptVoiceDatagram(const BYTE* data, int length, std::uint32_t source, std::uint32_t ownAddress,
                         std::uint32_t peerAddress);

// Whether an address names a broadcast of this host's networks.
using BroadcastTest = bool (*)(std::uint32_t ip);

// Parses the peer address the chat box hands over: the dotted IPv4 address
// of one host. Talk must never reach a whole network, so false for anything
// else: 0.x.x.x, multicast and the reserved addresses above it (with
// 255.255.255.255), the broadcasts of the loopback net (127.x.y.255) and
// every address `isLocalBroadcast` names (by default the broadcast
// addresses of this host's interfaces). A directed broadcast of a network
// this host is not on cannot be told from a host; the socket does not allow
// broadcasts, so the system refuses to send to the ones it knows.
bool ParsePeerAddress(const char* text, std::uint32_t* ip, BroadcastTest isLocalBroadcast = nullptr);

}  // namespace voice
