/*
 * Encodes and decodes the datagrams that ask for the server list and answer it. They are not
 * frames: the first byte says which datagram it is, and the datagram's own size marks the end.
 * Numbers and texts are laid out as in frames, so PayloadReader can read them once the first byte
 * is skipped. Writing goes through the two append helpers, because FrameWriter would add start,
 * length and end bytes.
 */
#include "protocol/ServerList.h"

namespace protocol {
namespace {

void AppendU32(Bytes* out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out->push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void AppendText(Bytes* out, std::string_view text) {
  out->insert(out->end(), text.begin(), text.end());
  out->push_back(0);
}

}  // namespace

Bytes EncodeServerListRequest(std::uint32_t tick) {
  Bytes request{kServerListRequest};
  AppendU32(&request, tick);
  // Brings the request to 6 bytes: 1 for the type, 4 for the tick and this zero.
  request.push_back(0);
  return request;
}

std::optional<ServerListRequest> DecodeServerListRequest(std::span<const std::uint8_t> datagram) {
  if (datagram.size() != kServerListRequestSize || datagram[0] != kServerListRequest) return std::nullopt;
  PayloadReader reader(datagram.subspan(1));
  // Only the tick is read; the byte after it is not looked at.
  ServerListRequest request{reader.U32()};
  return request;
}

Bytes EncodeGameServerReply(const GameServerReply& reply) {
  Bytes datagram{kGameServerReply};
  // Cut to the decoder's own limit, since DecodeGameServerReply refuses a reply whose name is even
  // one byte longer.
  AppendText(&datagram, reply.name.substr(0, kMaxServerName));
  AppendText(&datagram, reply.address.substr(0, kMaxGameServerAddress));
  AppendU32(&datagram, reply.userCount);
  AppendU32(&datagram, reply.batch);
  return datagram;
}

Bytes EncodeLineReply(const LineReply& reply) {
  Bytes datagram{kLineReply};
  AppendText(&datagram, reply.address.substr(0, kMaxLineAddress));
  AppendU32(&datagram, reply.batch);
  return datagram;
}

std::optional<GameServerReply> DecodeGameServerReply(std::span<const std::uint8_t> datagram) {
  // The empty test has to come first, as datagram[0] needs at least one byte.
  if (datagram.empty() || datagram[0] != kGameServerReply) return std::nullopt;
  PayloadReader reader(datagram.subspan(1));
  GameServerReply reply;
  reply.name = reader.Text(kMaxServerName);
  reply.address = reader.Text(kMaxGameServerAddress);
  reply.userCount = reader.U32();
  reply.batch = reader.U32();
  if (!reader.Done()) return std::nullopt;
  return reply;
}

std::optional<LineReply> DecodeLineReply(std::span<const std::uint8_t> datagram) {
  if (datagram.empty() || datagram[0] != kLineReply) return std::nullopt;
  PayloadReader reader(datagram.subspan(1));
  LineReply reply;
  reply.address = reader.Text(kMaxLineAddress);
  reply.batch = reader.U32();
  if (!reader.Done()) return std::nullopt;
  return reply;
}

}  // namespace protocol
