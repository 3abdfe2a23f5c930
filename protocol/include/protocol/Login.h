// The login on the game server's connection: the login screen sends the game
// id and the password in one frame of id 0x60 (an id no screen beside it
// uses), and the server answers with one result byte. A wrong login leaves
// the connection open, so that the player can try again; the password
// travels in clear, as the sign-up form's does.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "protocol/Frame.h"

namespace protocol {

namespace id {
inline constexpr std::uint8_t kLogin = 0x60;
}  // namespace id

// The longest game id (the client's field) and password (the sign-up form's
// limit is 8; a little room for accounts made otherwise) a login may carry.
inline constexpr std::size_t kMaxLoginGameId = 19;
inline constexpr std::size_t kMaxLoginPassword = 32;

enum class LoginResult : std::uint8_t {
  kAccepted = 1,
  kWrongLogin = 2,  // no such game id, or a wrong password (the same answer for both)
};

struct Login {
  std::string gameId;
  std::string password;
};

Bytes EncodeLogin(std::string_view gameId, std::string_view password);
// The login, when the frame holds a non-empty game id and a password within their limits.
std::optional<Login> DecodeLogin(const FrameView& frame);
Bytes EncodeLoginResult(LoginResult result);
// The result byte as sent; nothing when the frame is not one byte.
std::optional<std::uint8_t> DecodeLoginResult(const FrameView& frame);

}  // namespace protocol
