#include "PacketRing.h"

#include <algorithm>
#include <cstring>

#include "tervalune/Messages.h"

void CPacketRing::AssemblePackets(const BYTE* bytes, int n, IFrameReceiver& receiver) {
  if (n <= 0 || n > kSize) return;
  int frames = 0;
  int taken = 0;
  // A chunk that does not fit beside the bytes held goes in by parts; cutting
  // frees all but an incomplete frame, so each part makes room for the next.
  do {
    int part = std::min(n - taken, kSize - held_);
    Append(bytes + taken, part);
    taken += part;
    if (!CutFrames(receiver, &frames)) {
      Clear();
      return;
    }
  } while (taken < n);
}

void CPacketRing::Clear() {
  read_ = 0;
  held_ = 0;
}

void CPacketRing::Append(const BYTE* bytes, int n) {
  int write = (read_ + held_) & (kSize - 1);
  int first = std::min(n, kSize - write);
  std::memcpy(ring_ + write, bytes, static_cast<std::size_t>(first));
  std::memcpy(ring_, bytes + first, static_cast<std::size_t>(n - first));
  held_ += n;
}

void CPacketRing::Consume(int n) {
  read_ = (read_ + n) & (kSize - 1);
  held_ -= n;
}

bool CPacketRing::CutFrames(IFrameReceiver& receiver, int* frames) {
  while (held_ > 0) {
    if (ring_[read_] != frame::kStart) {
      int skip = 1;
      while (skip < held_ && At(skip) != frame::kStart) ++skip;
      Consume(skip);
      continue;
    }
    if (held_ < 2) break;
    int length = At(frame::kLengthAt);
    if (length < frame::kMinLength) {
      Consume(1);  // not a frame: look for the next start byte
      continue;
    }
    if (held_ < length) break;
    BYTE* start = ring_ + read_;
    int beforeEnd = kSize - read_;
    if (length > beforeEnd) {
      std::memcpy(flat_, start, static_cast<std::size_t>(beforeEnd));
      std::memcpy(flat_ + beforeEnd, ring_, static_cast<std::size_t>(length - beforeEnd));
      start = flat_;
    }
    // The ring is consistent before the receiver runs: it may receive again.
    Consume(length);
    receiver.OnPacketReceived(start, length);
    if (++*frames == kMaxFramesPerCall) return false;
  }
  return true;
}
