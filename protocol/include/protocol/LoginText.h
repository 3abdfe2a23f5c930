// The login: the first bytes on the game server's connection, before any
// frame. The login screen hands the main program the text
// "<game id>|<password>", which the main program sends once, unframed and
// followed by one '|' (at most 99 bytes of text).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "protocol/Frame.h"

namespace protocol {

inline constexpr char kLoginSeparator = '|';
inline constexpr std::size_t kMaxLoginText = 99;

struct Login {
  std::string gameId;
  std::string password;
};

// The bytes on the wire, the main program's '|' included.
Bytes EncodeLoginText(std::string_view gameId, std::string_view password);

// Reads the login text from the start of the stream.
class LoginTextReader {
 public:
  enum class Result { kLogin, kNeedMore, kBroken };

  // Takes bytes from `input` up to the end of the login text: the login (the
  // rest of `input` is the first frames), the need for more bytes, or a stream
  // that does not start with a login (a frame first, no end within the limit,
  // an empty game id).
  Result Next(std::span<const std::uint8_t>* input, Login* login);
  // True when part of the login text has come and its end has not.
  bool Midway() const { return !text_.empty(); }

 private:
  std::string text_;
  bool broken_ = false;
};

}  // namespace protocol
