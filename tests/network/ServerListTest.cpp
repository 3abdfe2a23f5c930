// Server-list replies, the batch rule and the line list of the dialog.
#include <gtest/gtest.h>

#include "ServerList.h"
#include "StringTable.h"
#include "peer.h"

namespace {

using peer::ServerListService;
using serverlist::ParseReply;

// Feeds byte strings built by the scripted service's reply makers through the parser and checks
// each later stage. Parse gives an empty optional for a refused reply; an accepted one can go to
// Tables::Apply, which sorts it by kind and batch. BuildLineList then turns a table of lines into
// display texts and the index of the fastest. No socket or window is opened, so a failure points
// at parsing, batching or listing.
std::optional<serverlist::Reply> Parse(const peer::Bytes& b) { return ParseReply(b.data(), b.size()); }

TEST(ServerListReply, ReadsBothKinds) {
  auto server = Parse(ServerListService::GameServerReply("전장", "10.1.2.3", 42, 9));
  ASSERT_TRUE(server);
  EXPECT_EQ(server->kind, serverlist::ReplyKind::kGameServer);
  EXPECT_EQ(server->name, "전장");
  EXPECT_EQ(server->address, "10.1.2.3");
  EXPECT_EQ(server->userCount, 42u);
  EXPECT_EQ(server->batch, 9u);

  auto line = Parse(ServerListService::LineReply("127.0.0.1", 0x01020304));
  ASSERT_TRUE(line);
  EXPECT_EQ(line->kind, serverlist::ReplyKind::kLine);
  EXPECT_EQ(line->address, "127.0.0.1");
  EXPECT_EQ(line->batch, 0x01020304u);
}

TEST(ServerListReply, RefusesMalformedAndOversizedReplies) {
  peer::Bytes line = ServerListService::LineReply("1.2.3.4", 1);
  peer::Bytes noZero{1, '1', '.', '2'};
  peer::Bytes shortBatch(line.begin(), line.end() - 1);
  peer::Bytes unknown = line;
  unknown[0] = 3;
  // The length limits count the text without its zero byte: a line address passes at 99 and fails
  // at 100, a server address passes at 103 and fails at 104.
  struct {
    const char* name;
    peer::Bytes bytes;
    bool accepted;
  } cases[] = {
      {"empty", {}, false},
      {"unknown kind", unknown, false},
      {"text without zero byte", noZero, false},
      {"batch cut short", shortBatch, false},
      {"line address of 99 bytes", ServerListService::LineReply(std::string(99, 'a'), 1), true},
      {"line address of 100 bytes", ServerListService::LineReply(std::string(100, 'a'), 1), false},
      {"name of 100 bytes", ServerListService::GameServerReply(std::string(100, 'n'), "a", 1, 1), false},
      {"server address of 103 bytes", ServerListService::GameServerReply("n", std::string(103, 'a'), 1, 1),
       true},
      {"server address of 104 bytes", ServerListService::GameServerReply("n", std::string(104, 'a'), 1, 1),
       false},
  };
  for (const auto& c : cases) EXPECT_EQ(Parse(c.bytes).has_value(), c.accepted) << c.name;
}

TEST(ServerListTables, NewBatchRestartsTheTable) {
  serverlist::Tables tables;
  // The step from batch 7 to batch 9 drops a and b before c is stored, so c lands at index 0 and
  // the count ends at 2, not 4.
  for (auto [name, batch] : {std::pair{"a", 7u}, {"b", 7u}, {"c", 9u}, {"d", 9u}})
    tables.Apply(*Parse(ServerListService::GameServerReply(name, "1.1.1.1", 0, batch)));
  ASSERT_EQ(tables.servers.count, 2);
  EXPECT_EQ(tables.servers.entries[0].name, "c");
  EXPECT_EQ(tables.servers.entries[1].name, "d");
  EXPECT_EQ(tables.lines.count, 0);
}

TEST(ServerListTables, RepliesPastTheFiftiethOfABatchAreDropped) {
  serverlist::Tables tables;
  // Replies 0 to 49 fill the table and the last ten change nothing; had they overwritten the last
  // slot, entry 49 would read 10.0.0.59.
  for (int i = 0; i < 60; ++i)
    tables.Apply(*Parse(ServerListService::LineReply("10.0.0." + std::to_string(i), 3)));
  EXPECT_EQ(tables.lines.count, serverlist::kMaxEntries);
  EXPECT_EQ(tables.lines.entries[49].address, "10.0.0.49");
}

serverlist::BatchTable<serverlist::ServerLineEntry> Lines(std::initializer_list<std::int32_t> times) {
  serverlist::BatchTable<serverlist::ServerLineEntry> lines;
  for (std::int32_t t : times) lines.Add({"127.0.0.1", t}, 0);
  return lines;
}

TEST(LineList, FastestLineWinsAndTheFirstOfEqualTimes) {
  // The index counts from 0 and the text from 1, so best 1 is shown as 2.
  auto view = serverlist::BuildLineList(Lines({120, 45, 45}));
  EXPECT_EQ(view.best, 1);
  EXPECT_EQ(FormatMainText(kTextFastestLine, view.best + 1), "[현재 가장 빠른 서버 : 2번째]");
}

TEST(LineList, TextsOfAnsweredAndSilentLines) {
  auto view = serverlist::BuildLineList(Lines({45, serverlist::kNoAnswer}));
  EXPECT_EQ(view.texts[0], "서버 1의 응답시간 : 45ms");
  EXPECT_EQ(view.texts[1], "지금 연결 중 입니다.");
}

TEST(LineList, SilentLinesAreNeverTheFastest) {
  // With only silent lines, or none, best is -1, so it must be checked before it is used as an
  // index.
  EXPECT_EQ(serverlist::BuildLineList(Lines({serverlist::kNoAnswer, serverlist::kNoAnswer})).best, -1);
  EXPECT_EQ(serverlist::BuildLineList(Lines({})).best, -1);
}

}  // namespace
