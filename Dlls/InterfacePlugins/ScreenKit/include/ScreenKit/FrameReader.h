// A bounded view of one received frame: 0xF1, the total length, the id, the
// payload and 0xF2. Fields are read only when they lie before the closing
// byte, so a short frame never makes a screen read past its end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "common/ByteOrder.h"
#include "platform/types.h"
#include "tervalune/Messages.h"

namespace screenkit {

class FrameReader {
 public:
  explicit FrameReader(const BYTE* frame) : frame_(frame) {
    if (frame_ && frame_[0] == frame::kStart && frame_[frame::kLengthAt] >= frame::kMinLength) {
      // The payload ends before the closing byte.
      end_ = static_cast<std::size_t>(frame_[frame::kLengthAt]) - 1;
    }
  }

  bool IsValid() const { return end_ != 0; }
  BYTE Id() const { return IsValid() ? frame_[frame::kIdAt] : 0; }
  // Total length counting both end bytes (the length byte).
  std::size_t Length() const { return IsValid() ? end_ + 1 : 0; }
  // Bytes [at, at + width) lie inside the payload.
  bool Has(std::size_t at, std::size_t width) const {
    return IsValid() && at >= static_cast<std::size_t>(frame::kPayloadAt) && at + width <= end_;
  }

  BYTE U8(std::size_t at) const { return frame_[at]; }
  WORD U16(std::size_t at) const { return common::LoadU16(frame_ + at); }
  DWORD U32(std::size_t at) const { return common::LoadU32(frame_ + at); }
  std::int32_t I32(std::size_t at) const { return static_cast<std::int32_t>(U32(at)); }
  const BYTE* At(std::size_t at) const { return frame_ + at; }

  // Copies the NUL-terminated text at `at` into `out` (always terminated, cut
  // to size - 1 bytes and to the payload). Returns the position after the
  // text's terminator, or the payload's end when the text runs to it.
  std::size_t Text(std::size_t at, char* out, std::size_t size) const {
    std::size_t n = 0;
    std::size_t pos = at;
    while (pos < end_ && frame_[pos] != 0) {
      if (n + 1 < size) out[n++] = static_cast<char>(frame_[pos]);
      ++pos;
    }
    if (size > 0) out[n] = '\0';
    return pos < end_ ? pos + 1 : end_;
  }
  // Position of the NUL that ends the text at `at`, or the payload's end.
  std::size_t TextEnd(std::size_t at) const {
    std::size_t pos = at;
    while (pos < end_ && frame_[pos] != 0) ++pos;
    return pos;
  }
  std::size_t PayloadEnd() const { return end_; }

 private:
  const BYTE* frame_;
  std::size_t end_ = 0;
};

}  // namespace screenkit
