/*
 * Cuts names to a fixed limit and copies zero-terminated texts out of received frames, so callers
 * hold strings independent of the frame.
 */
#include "ChatFrames.h"

#include <cstring>

#include "platform/system.h"
#include "tervalune/Messages.h"

namespace chatbox {

std::string BoundName(std::string_view name) {
  std::size_t end = 0;
  while (end < name.size()) {
    const std::size_t step = plat::IsCp949LeadByte(static_cast<BYTE>(name[end])) ? 2 : 1;
    // A double-byte character that would pass the limit is dropped whole: with 18 bytes taken, a
    // lead byte ends the name at 18, not 19.
    if (end + step > kMaxNameLength || end + step > name.size()) break;
    end += step;
  }
  return std::string(name.substr(0, end));
}

bool ReadFrameTexts(const BYTE* frame, std::string* first, std::string* second, std::size_t skip) {
  if (!frame || frame[frame::kLengthAt] < frame::kMinLength + skip) return false;
  const char* at = reinterpret_cast<const char*>(frame + frame::kPayloadAt + skip);
  std::size_t left = frame[frame::kLengthAt] - frame::kMinLength - skip;
  for (std::string* out : {first, second}) {
    if (!out) break;
    const std::size_t length = strnlen(at, left);
    if (length == left) return false;  // no terminating zero inside the payload
    out->assign(at, length);
    at += length + 1;
    left -= length + 1;
  }
  return true;
}

}  // namespace chatbox
