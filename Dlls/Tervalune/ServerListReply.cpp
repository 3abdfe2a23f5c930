// The server-list service's reply datagrams and the request, read and
// written without the platform library.
#include "ServerList.h"

#include <cstring>

#include "common/ByteOrder.h"

namespace serverlist {
namespace {

// Reads a zero-terminated text of at most `fieldSize` - 1 bytes at `*pos`.
bool ReadText(const BYTE* data, std::size_t size, std::size_t* pos, std::size_t fieldSize, std::string* out) {
  // The search covers only the bytes left after *pos, so text that is not terminated within the
  // datagram is refused instead of being read past its end.
  const void* end = std::memchr(data + *pos, 0, size - *pos);
  if (!end) return false;
  std::size_t length = static_cast<const BYTE*>(end) - (data + *pos);
  if (length >= fieldSize) return false;
  out->assign(reinterpret_cast<const char*>(data + *pos), length);
  *pos += length + 1;
  return true;
}

bool ReadU32(const BYTE* data, std::size_t size, std::size_t* pos, DWORD* out) {
  // Subtracting is sound because *pos never passes size: it starts at 1 in a non-empty datagram
  // and moves only over bytes already checked.
  if (size - *pos < 4) return false;
  *out = common::LoadU32(data + *pos);
  *pos += 4;
  return true;
}

}  // namespace

std::optional<Reply> ParseReply(const BYTE* data, std::size_t size) {
  if (size == 0) return std::nullopt;
  Reply reply{};
  std::size_t pos = 1;
  bool ok = false;
  switch (data[0]) {
    case static_cast<BYTE>(ReplyKind::kGameServer):
      reply.kind = ReplyKind::kGameServer;
      // The fields are read in wire order through the shared pos, and && stops at the first that
      // fails, so a truncated datagram yields no reply. Bytes after the last field are ignored.
      ok = ReadText(data, size, &pos, kNameSize, &reply.name) &&
           ReadText(data, size, &pos, kServerAddressSize, &reply.address) &&
           ReadU32(data, size, &pos, &reply.userCount) && ReadU32(data, size, &pos, &reply.batch);
      break;
    case static_cast<BYTE>(ReplyKind::kLine):
      reply.kind = ReplyKind::kLine;
      ok = ReadText(data, size, &pos, kLineAddressSize, &reply.address) &&
           ReadU32(data, size, &pos, &reply.batch);
      break;
    default: break;
  }
  if (!ok) return std::nullopt;
  return reply;
}

std::array<BYTE, kRequestSize> MakeRequest(DWORD tickCount) {
  std::array<BYTE, kRequestSize> request{};
  // Byte 0 is 1 and the tick count follows from byte 1; bytes not written stay zero.
  request[0] = 1;
  common::StoreU32(&request[1], tickCount);
  return request;
}

void Tables::Apply(const Reply& reply) {
  if (reply.kind == ReplyKind::kGameServer) {
    servers.Add(GameServerEntry{reply.userCount, reply.name, reply.address}, reply.batch);
  } else {
    // A line starts as kNoAnswer; the dialog's timer later overwrites it with the pinger's value.
    lines.Add(ServerLineEntry{reply.address, kNoAnswer}, reply.batch);
  }
}

}  // namespace serverlist
