// The frame of the game-server and sign-up-server traffic: 0xF1, the total
// length in one byte (start and end bytes included, so at most 255), the id,
// the payload, 0xF2. Multi-byte fields are little-endian.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace protocol {

using Bytes = std::vector<std::uint8_t>;

inline constexpr std::uint8_t kFrameStart = 0xF1;
inline constexpr std::uint8_t kFrameEnd = 0xF2;
inline constexpr std::size_t kMinFrameLength = 4;
inline constexpr std::size_t kMaxFrameLength = 255;
inline constexpr std::size_t kMaxPayload = kMaxFrameLength - kMinFrameLength;

// A whole frame seen as its id and payload; it points into the frame's bytes.
struct FrameView {
  std::uint8_t id = 0;
  std::span<const std::uint8_t> payload;
};

// The id and payload of a whole frame; false when `frame` is not one (wrong
// start or end byte, or a length byte that disagrees with its size).
bool ViewFrame(std::span<const std::uint8_t> frame, FrameView* view);

// Builds one frame. Texts are written as their bytes and a zero byte. A frame
// that grows past 255 bytes is broken: Finish() then gives no bytes at all.
class FrameWriter {
 public:
  explicit FrameWriter(std::uint8_t id);
  FrameWriter& U8(std::uint8_t value);
  FrameWriter& U16(std::uint16_t value);
  FrameWriter& U32(std::uint32_t value);
  FrameWriter& Raw(std::span<const std::uint8_t> bytes);
  FrameWriter& Text(std::string_view text);
  // The frame, or empty when it would be longer than 255 bytes.
  Bytes Finish() const;

 private:
  Bytes bytes_;
};

// Reads a payload front to back. Every read is bounded: a read past the end
// (or a text without its zero byte within its limit) marks the reader failed
// and gives zeros and empty texts from then on, so a handler reads all its
// fields and checks once.
class PayloadReader {
 public:
  explicit PayloadReader(std::span<const std::uint8_t> payload) : rest_(payload) {}
  std::uint8_t U8();
  std::uint16_t U16();
  std::uint32_t U32();
  // The bytes up to the next zero byte, which is consumed; fails when there is
  // none or the text is longer than `maxBytes`.
  std::string Text(std::size_t maxBytes);
  bool Failed() const { return failed_; }
  // True when every read succeeded and the whole payload was read.
  bool Done() const { return !failed_ && rest_.empty(); }

 private:
  bool Take(std::size_t count, std::span<const std::uint8_t>* taken);

  std::span<const std::uint8_t> rest_;
  bool failed_ = false;
};

// Cuts frames out of a byte stream that arrives in chunks. It keeps at most
// one unfinished frame (255 bytes). A stream that cannot be frames (a first
// byte other than 0xF1, a length below 4, a last byte other than 0xF2) is
// broken for good: a stream has no way to find the next frame.
class FrameCutter {
 public:
  enum class Result { kFrame, kNeedMore, kBroken };

  // Takes bytes from `input` into the unfinished frame and reports what that
  // gave: a whole frame (in `frame`; call again with the rest of `input`),
  // the need for more bytes (all of `input` was taken), or a broken stream.
  Result Next(std::span<const std::uint8_t>* input, Bytes* frame);
  bool Broken() const { return broken_; }
  // True when part of a frame has come and the rest has not.
  bool Midway() const { return !pending_.empty(); }
  // What broke the stream, for the log.
  const char* Problem() const { return problem_; }

 private:
  Bytes pending_;
  bool broken_ = false;
  const char* problem_ = "";
};

}  // namespace protocol
