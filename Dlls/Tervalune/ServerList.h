// The server-list service's replies and the tables the server selection
// dialog builds from them.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "platform/types.h"

namespace serverlist {

constexpr int kMaxEntries = 50;
// Field sizes, the zero byte included.
constexpr std::size_t kNameSize = 100;
constexpr std::size_t kServerAddressSize = 104;
constexpr std::size_t kLineAddressSize = 100;
constexpr int kRequestSize = 6;
// Response time of a line that has not answered.
constexpr std::int32_t kNoAnswer = 10000;

enum class ReplyKind : BYTE { kLine = 1, kGameServer = 2 };

// One reply datagram. A line reply carries only the address and the batch.
struct Reply {
  ReplyKind kind;
  std::string name;
  std::string address;
  DWORD userCount = 0;
  DWORD batch = 0;
};

// Reads a reply: kind byte, zero-terminated texts, then the little-endian
// 32-bit fields. Empty for anything else: an unknown kind, a text without its
// zero byte or longer than its field, missing fields.
std::optional<Reply> ParseReply(const BYTE* data, std::size_t size);

// The request: kind 1, the client's tick count, one unused byte.
std::array<BYTE, kRequestSize> MakeRequest(DWORD tickCount);

struct GameServerEntry {
  DWORD userCount = 0;
  std::string name;
  std::string address;
};

struct ServerLineEntry {
  std::string address;
  std::int32_t responseTime = kNoAnswer;
};

// Entries of the current batch, in arrival order. A reply of another batch
// starts the table again with itself; replies past the 50th of a batch are
// dropped.
template <class Entry>
struct BatchTable {
  std::array<Entry, kMaxEntries> entries{};
  int count = 0;
  DWORD batch = 0;

  void Add(const Entry& entry, DWORD replyBatch) {
    if (replyBatch != batch) {
      count = 0;
      batch = replyBatch;
    }
    if (count < kMaxEntries) entries[count++] = entry;
  }
};

struct Tables {
  BatchTable<GameServerEntry> servers;
  BatchTable<ServerLineEntry> lines;

  void Apply(const Reply& reply);
};

// What the dialog's list shows for the lines on a timer tick.
struct LineListView {
  std::array<std::string, kMaxEntries> texts;
  int best = -1;  // the fastest line that answered, -1 when none did
};
LineListView BuildLineList(const BatchTable<ServerLineEntry>& lines);

}  // namespace serverlist
