// The protocol library's decoders of the frames the server reads (and the
// client reads of it): every frame either does not read, or reads to values
// that the encoder writes back as the same frame.
#include <cstdint>

#include "ServerFuzz.h"
#include "protocol/Messages.h"
#include "protocol/SignUp.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  protocol::Bytes whole(data, data + size);
  protocol::FrameView frame;
  if (!protocol::ViewFrame(whole, &frame)) {
    // Made a frame by force (the first byte its id), so that the decoders see every payload.
    if (size < 1 || size > protocol::kMaxPayload + 1) return 0;
    whole = protocol::FrameWriter(data[0]).Raw(std::span<const std::uint8_t>(data + 1, size - 1)).Finish();
    Require(protocol::ViewFrame(whole, &frame), "a built frame views");
  }
  auto same = [&](const protocol::Bytes& encoded) { return encoded == whole; };

  if (protocol::DecodeEmpty(frame)) Require(same(protocol::EncodeEmpty(frame.id)), "empty");
  if (auto value = protocol::DecodeByte(frame)) Require(same(protocol::EncodeByte(frame.id, *value)), "byte");
  for (std::size_t limit : {protocol::kMaxChatText, protocol::kMaxGameId, protocol::kMaxAddressText}) {
    if (auto text = protocol::DecodeText(frame, limit)) {
      Require(text->size() <= limit, "text within its limit");
      Require(same(protocol::EncodeText(frame.id, *text)), "text");
    }
  }
  if (auto pair = protocol::DecodeTextPair(frame, protocol::kMaxGameId, protocol::kMaxChatText)) {
    Require(pair->first.size() <= protocol::kMaxGameId && pair->second.size() <= protocol::kMaxChatText,
            "texts within their limits");
    Require(same(protocol::EncodeTextPair(frame.id, pair->first, pair->second)), "text pair");
  }
  if (auto stroke = protocol::DecodeStroke(frame)) {
    // An erase is written with colour 0 whatever it read.
    auto again = protocol::EncodeStroke(*stroke);
    protocol::FrameView view;
    Require(protocol::ViewFrame(again, &view), "stroke frame");
    auto reread = protocol::DecodeStroke(view);
    Require(reread && reread->x1 == stroke->x1 && reread->y1 == stroke->y1 && reread->x2 == stroke->x2 &&
                reread->y2 == stroke->y2,
            "stroke");
    if (stroke->id != protocol::id::kWhiteboardErase) Require(same(again), "stroke bytes");
  }
  if (auto form = protocol::DecodeSignUpForm(frame)) Require(same(protocol::EncodeSignUpForm(*form)), "form");
  if (auto result = protocol::DecodeSignUpResult(frame))
    Require(same(protocol::EncodeSignUpResult(*result)), "result");
  return 0;
}
