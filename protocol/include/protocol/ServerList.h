// The server-list service's datagrams (UDP). The client asks once with a
// 6-byte request; the service answers with one datagram per game server
// (kind 2) and one per server line (kind 1). A reply's texts are
// zero-terminated; its 4-byte fields follow them unaligned, little-endian.
// Replies of one batch number belong together: a new batch number restarts
// the client's list.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "protocol/Frame.h"

namespace protocol {

inline constexpr std::size_t kServerListRequestSize = 6;
inline constexpr std::uint8_t kServerListRequest = 1;
inline constexpr std::uint8_t kLineReply = 1;
inline constexpr std::uint8_t kGameServerReply = 2;
// The client's fields: a name of 100 bytes, a game-server address of 104 and
// a line address of 100, each with its zero byte.
inline constexpr std::size_t kMaxServerName = 99;
inline constexpr std::size_t kMaxGameServerAddress = 103;
inline constexpr std::size_t kMaxLineAddress = 99;

struct ServerListRequest {
  std::uint32_t tick = 0;  // the client's tick count, not used by the service
};

struct GameServerReply {
  std::string name;
  std::string address;
  std::uint32_t userCount = 0;
  std::uint32_t batch = 0;
};

struct LineReply {
  std::string address;
  std::uint32_t batch = 0;
};

Bytes EncodeServerListRequest(std::uint32_t tick);
std::optional<ServerListRequest> DecodeServerListRequest(std::span<const std::uint8_t> datagram);
Bytes EncodeGameServerReply(const GameServerReply& reply);
Bytes EncodeLineReply(const LineReply& reply);
std::optional<GameServerReply> DecodeGameServerReply(std::span<const std::uint8_t> datagram);
std::optional<LineReply> DecodeLineReply(std::span<const std::uint8_t> datagram);

}  // namespace protocol
