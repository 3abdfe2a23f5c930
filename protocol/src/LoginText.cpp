/*
 * Writes a login as bare text, game id and password each followed by a separator, and collects one
 * from input that may come in pieces, leaving the bytes after the second separator to the caller.
 */
#include "protocol/LoginText.h"

#include <algorithm>

namespace protocol {

Bytes EncodeLoginText(std::string_view gameId, std::string_view password) {
  Bytes bytes(gameId.begin(), gameId.end());
  bytes.push_back(kLoginSeparator);
  bytes.insert(bytes.end(), password.begin(), password.end());
  bytes.push_back(kLoginSeparator);
  return bytes;
}

LoginTextReader::Result LoginTextReader::Next(std::span<const std::uint8_t>* input, Login* login) {
  while (!broken_ && !input->empty()) {
    const char c = static_cast<char>((*input)[0]);
    *input = input->subspan(1);
    if (text_.empty() && static_cast<std::uint8_t>(c) == kFrameStart) broken_ = true;
    // With one separator already stored, this is the second, which ends the login and is not
    // stored itself.
    if (c == kLoginSeparator && std::count(text_.begin(), text_.end(), kLoginSeparator) == 1) {
      const std::size_t bar = text_.find(kLoginSeparator);
      if (bar == 0) {
        broken_ = true;
        break;
      }
      login->gameId = text_.substr(0, bar);
      login->password = text_.substr(bar + 1);
      // The bytes are overwritten first because clear alone would leave the password in the
      // string's buffer.
      std::fill(text_.begin(), text_.end(), '\0');
      text_.clear();
      return Result::kLogin;
    }
    if (broken_ || text_.size() == kMaxLoginText) {
      broken_ = true;
      break;
    }
    text_ += c;
  }
  if (broken_) {
    std::fill(text_.begin(), text_.end(), '\0');
    return Result::kBroken;
  }
  return Result::kNeedMore;
}

}  // namespace protocol
