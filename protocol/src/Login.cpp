/*
 * Packs and unpacks the login request, two zero-ended texts, and its one-byte result, both under
 * one id, so the direction of travel tells them apart.
 */
#include "protocol/Login.h"

namespace protocol {

Bytes EncodeLogin(std::string_view gameId, std::string_view password) {
  return FrameWriter(id::kLogin).Text(gameId).Text(password).Finish();
}

std::optional<Login> DecodeLogin(const FrameView& frame) {
  if (frame.id != id::kLogin) return std::nullopt;
  PayloadReader reader(frame.payload);
  Login login;
  login.gameId = reader.Text(kMaxLoginGameId);
  login.password = reader.Text(kMaxLoginPassword);
  // An empty game id is refused here, while an empty password is passed on to the caller.
  if (!reader.Done() || login.gameId.empty()) return std::nullopt;
  return login;
}

Bytes EncodeLoginResult(LoginResult result) {
  return FrameWriter(id::kLogin).U8(static_cast<std::uint8_t>(result)).Finish();
}

std::optional<std::uint8_t> DecodeLoginResult(const FrameView& frame) {
  if (frame.id != id::kLogin || frame.payload.size() != 1) return std::nullopt;
  return frame.payload[0];
}

}  // namespace protocol
