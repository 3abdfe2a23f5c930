/*
 * Defines the frame that messages travel in: start byte, length, id, payload and end byte, with
 * the length counting the whole frame. FrameWriter holds the length at 0 until Finish knows it.
 * FrameCutter collects whole frames from stream input in pieces of any size, ViewFrame checks a
 * frame and exposes its payload, and PayloadReader consumes a payload from the front. Numbers go
 * low byte first and texts end in a zero byte. An error in the reader or the cutter is final, and
 * later calls fail as well.
 */
#include "protocol/Frame.h"

#include <algorithm>

namespace protocol {

bool ViewFrame(std::span<const std::uint8_t> frame, FrameView* view) {
  if (frame.size() < kMinFrameLength || frame.size() > kMaxFrameLength) return false;
  if (frame[0] != kFrameStart || frame[1] != frame.size() || frame.back() != kFrameEnd) return false;
  view->id = frame[2];
  // The view points into the caller's bytes, which must outlive it. A 4-byte frame gives an empty
  // payload.
  view->payload = frame.subspan(3, frame.size() - kMinFrameLength);
  return true;
}

FrameWriter::FrameWriter(std::uint8_t id) : bytes_{kFrameStart, 0, id} {}

FrameWriter& FrameWriter::U8(std::uint8_t value) {
  bytes_.push_back(value);
  return *this;
}

FrameWriter& FrameWriter::U16(std::uint16_t value) {
  bytes_.push_back(static_cast<std::uint8_t>(value));
  bytes_.push_back(static_cast<std::uint8_t>(value >> 8));
  return *this;
}

FrameWriter& FrameWriter::U32(std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
  return *this;
}

FrameWriter& FrameWriter::Raw(std::span<const std::uint8_t> bytes) {
  bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
  return *this;
}

FrameWriter& FrameWriter::Text(std::string_view text) {
  bytes_.insert(bytes_.end(), text.begin(), text.end());
  bytes_.push_back(0);
  return *this;
}

Bytes FrameWriter::Finish() const {
  // The added 1 is the end byte still to come. A message that is too long gives empty Bytes, not a
  // cut frame.
  if (bytes_.size() + 1 > kMaxFrameLength) return {};
  Bytes frame = bytes_;
  frame.push_back(kFrameEnd);
  frame[1] = static_cast<std::uint8_t>(frame.size());
  return frame;
}

bool PayloadReader::Take(std::size_t count, std::span<const std::uint8_t>* taken) {
  // The flag stays set, so a smaller read after a failed one cannot succeed on the bytes left
  // over.
  if (failed_ || rest_.size() < count) {
    failed_ = true;
    return false;
  }
  *taken = rest_.first(count);
  rest_ = rest_.subspan(count);
  return true;
}

std::uint8_t PayloadReader::U8() {
  std::span<const std::uint8_t> b;
  return Take(1, &b) ? b[0] : 0;
}

std::uint16_t PayloadReader::U16() {
  std::span<const std::uint8_t> b;
  return Take(2, &b) ? static_cast<std::uint16_t>(b[0] | (b[1] << 8)) : 0;
}

std::uint32_t PayloadReader::U32() {
  std::span<const std::uint8_t> b;
  if (!Take(4, &b)) return 0;
  return static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
         (static_cast<std::uint32_t>(b[2]) << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
}

std::string PayloadReader::Text(std::size_t maxBytes) {
  if (failed_) return {};
  const auto zero = std::find(rest_.begin(), rest_.end(), std::uint8_t{0});
  const auto length = static_cast<std::size_t>(zero - rest_.begin());
  // The limit does not count the zero byte: with maxBytes 1, one character and its zero pass, and
  // two characters fail.
  if (zero == rest_.end() || length > maxBytes) {
    failed_ = true;
    return {};
  }
  std::string text(rest_.begin(), zero);
  rest_ = rest_.subspan(length + 1);
  return text;
}

FrameCutter::Result FrameCutter::Next(std::span<const std::uint8_t>* input, Bytes* frame) {
  if (broken_) return Result::kBroken;
  while (!input->empty()) {
    // Take the bytes up to the length byte, then up to the frame's end.
    std::size_t want = pending_.size() < 2 ? 2 : pending_[1];
    // The subtraction cannot wrap: pending_ holds at most one byte while want is 2, and after that
    // lengths below 4 are refused and a complete frame is handed out at once.
    const std::size_t take = std::min(want - pending_.size(), input->size());
    pending_.insert(pending_.end(), input->begin(), input->begin() + static_cast<long>(take));
    *input = input->subspan(take);
    if (!pending_.empty() && pending_[0] != kFrameStart) {
      broken_ = true;
      problem_ = "a frame that does not start with 0xF1";
      return Result::kBroken;
    }
    if (pending_.size() == 2 && pending_[1] < kMinFrameLength) {
      broken_ = true;
      problem_ = "a frame length below 4";
      return Result::kBroken;
    }
    if (pending_.size() >= 2 && pending_.size() == pending_[1]) {
      if (pending_.back() != kFrameEnd) {
        broken_ = true;
        problem_ = "a frame that does not end with 0xF2";
        return Result::kBroken;
      }
      *frame = std::move(pending_);
      // A moved-from vector has no promised content, so it is emptied before the next frame is
      // collected.
      pending_.clear();
      return Result::kFrame;
    }
  }
  return Result::kNeedMore;
}

}  // namespace protocol
