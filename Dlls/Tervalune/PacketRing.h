// The receive ring of a server connection and the frame cutter.
#pragma once

#include "platform/types.h"

// Receives the frames cut from a connection, one by one, in order.
class IFrameReceiver {
 public:
  virtual ~IFrameReceiver() = default;
  // `frame` holds `length` bytes (4 to 255) and starts with 0xF1; it is valid
  // only during the call.
  virtual void OnPacketReceived(BYTE* frame, int length) = 0;
};

// A 4096-byte ring that collects the bytes of a connection and cuts them into
// frames. A frame is handed on in place, or from a flat copy when it crosses
// the ring's end. Bytes before a start byte, and a start byte whose length is
// below the smallest frame, are skipped, so the cutter finds the next frame
// after garbage.
class CPacketRing {
 public:
  static constexpr int kSize = 4096;
  // Frames handed on per call at most; the ring is emptied after the last one.
  static constexpr int kMaxFramesPerCall = 1001;

  // Appends `n` received bytes (a chunk of more than kSize bytes is dropped
  // whole) and hands every complete frame to `receiver`.
  void AssemblePackets(const BYTE* bytes, int n, IFrameReceiver& receiver);
  // Forgets every byte held.
  void Clear();
  int HeldBytes() const { return held_; }

 private:
  BYTE At(int offset) const { return ring_[(read_ + offset) & (kSize - 1)]; }
  void Append(const BYTE* bytes, int n);
  void Consume(int n);
  // Cuts the complete frames held; false once the per-call limit is reached.
  bool CutFrames(IFrameReceiver& receiver, int* frames);

  BYTE ring_[kSize];
  BYTE flat_[kSize];  // a frame that crosses the ring's end
  int read_ = 0;      // position of the first byte held
  int held_ = 0;      // bytes held from read_ on, wrapping at the end
};
