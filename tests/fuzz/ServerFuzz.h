// What the server's fuzz targets share: a check that stops the run (so that
// the fuzzer keeps the input), and a reader of the input as a series of
// operations.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>

#include "protocol/Frame.h"

// Stops the run with `what` when `ok` is false.
inline void Require(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "broken: %s\n", what);
  std::abort();
}

// True when `bytes` is a frame a client can cut: start, length, end, at most 255 bytes.
inline bool IsWellFormedFrame(std::span<const std::uint8_t> bytes) {
  protocol::FrameView view;
  return protocol::ViewFrame(bytes, &view);
}

// The input read front to back; past its end every read gives zeros.
class InputReader {
 public:
  InputReader(const std::uint8_t* data, std::size_t size) : rest_(data, size) {}
  bool Empty() const { return rest_.empty(); }
  std::uint8_t Byte() {
    if (rest_.empty()) return 0;
    const std::uint8_t b = rest_[0];
    rest_ = rest_.subspan(1);
    return b;
  }
  // Up to `count` bytes (fewer at the end).
  std::span<const std::uint8_t> Bytes(std::size_t count) {
    const auto taken = rest_.first(std::min(count, rest_.size()));
    rest_ = rest_.subspan(taken.size());
    return taken;
  }

 private:
  std::span<const std::uint8_t> rest_;
};
