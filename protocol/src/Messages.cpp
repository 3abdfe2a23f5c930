/*
 * Covers the plainest message shapes, with no payload, one byte, one text or two, and takes the id
 * as a parameter so that messages can share them. Decoders of these shapes look at the payload
 * alone, so the caller must have chosen by id already. Strokes differ: their id decides the
 * layout, so DecodeStroke checks it and keeps it in the result.
 */
#include "protocol/Messages.h"

namespace protocol {

Bytes EncodeEmpty(std::uint8_t id) { return FrameWriter(id).Finish(); }

bool DecodeEmpty(const FrameView& frame) { return frame.payload.empty(); }

Bytes EncodeByte(std::uint8_t id, std::uint8_t value) { return FrameWriter(id).U8(value).Finish(); }

std::optional<std::uint8_t> DecodeByte(const FrameView& frame) {
  if (frame.payload.size() != 1) return std::nullopt;
  return frame.payload[0];
}

Bytes EncodeText(std::uint8_t id, std::string_view text) { return FrameWriter(id).Text(text).Finish(); }

std::optional<std::string> DecodeText(const FrameView& frame, std::size_t maxBytes) {
  PayloadReader reader(frame.payload);
  std::string text = reader.Text(maxBytes);
  if (!reader.Done()) return std::nullopt;
  return text;
}

Bytes EncodeTextPair(std::uint8_t id, std::string_view first, std::string_view second) {
  return FrameWriter(id).Text(first).Text(second).Finish();
}

std::optional<TextPair> DecodeTextPair(const FrameView& frame, std::size_t maxFirst, std::size_t maxSecond) {
  PayloadReader reader(frame.payload);
  TextPair pair;
  pair.first = reader.Text(maxFirst);
  pair.second = reader.Text(maxSecond);
  // One test serves both texts: if the first fails, the second read returns empty and the failure
  // stands.
  if (!reader.Done()) return std::nullopt;
  return pair;
}

// A segment sends two points and a colour, 9 bytes; the other strokes send one point and a colour,
// 5 bytes.
Bytes EncodeStroke(const Stroke& stroke) {
  FrameWriter writer(stroke.id);
  writer.U16(stroke.x1).U16(stroke.y1);
  if (stroke.id == id::kWhiteboardSegment) writer.U16(stroke.x2).U16(stroke.y2);
  // An erase still sends a colour byte, as 0, because DecodeStroke reads one for each of the three
  // ids.
  return writer.U8(stroke.id == id::kWhiteboardErase ? 0 : stroke.colour).Finish();
}

std::optional<Stroke> DecodeStroke(const FrameView& frame) {
  if (frame.id != id::kWhiteboardErase && frame.id != id::kWhiteboardBrush &&
      frame.id != id::kWhiteboardSegment)
    return std::nullopt;
  PayloadReader reader(frame.payload);
  Stroke stroke;
  stroke.id = frame.id;
  stroke.x1 = reader.U16();
  stroke.y1 = reader.U16();
  if (frame.id == id::kWhiteboardSegment) {
    stroke.x2 = reader.U16();
    stroke.y2 = reader.U16();
  }
  stroke.colour = reader.U8();
  if (!reader.Done()) return std::nullopt;
  return stroke;
}

}  // namespace protocol
