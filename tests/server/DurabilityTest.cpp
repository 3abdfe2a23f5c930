// A server killed with SIGKILL loses nothing it answered: the real program
// over a database file, a player's actions answered, the process killed at
// once (or in the middle of a stream of actions), started again, and what
// was answered is there, with no action half kept.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "ServerProcess.h"
#include "TestSocket.h"
#include "TestStores.h"
#include "accounts/Secrets.h"
#include "economy/Rules.h"
#include "protocol/Economy.h"
#include "protocol/Login.h"
#include "protocol/Messages.h"
#include "storage/PostgresStorage.h"
#include "storage/SqliteStorage.h"

namespace servertest {
namespace {

namespace id = protocol::id;
namespace category = protocol::category;
using protocol::Bytes;

constexpr int kWaitMs = 10000;
constexpr std::int64_t kMoney = 1000000;

// A player's connection that reads whole frames.
class Client {
 public:
  explicit Client(std::uint16_t port) : socket_(TestSocket::Connect(port)) {}
  bool Connected() const { return socket_ != nullptr; }
  void Send(const Bytes& frame) { socket_->Send(frame); }
  // The next frame; empty when none came in time.
  Bytes Next() {
    while (frames_.empty()) {
      Bytes got = socket_->Receive(1, kWaitMs);
      if (got.empty()) return {};
      std::span<const std::uint8_t> input(got);
      Bytes frame;
      while (cutter_.Next(&input, &frame) == protocol::FrameCutter::Result::kFrame) frames_.push_back(frame);
    }
    Bytes frame = frames_.front();
    frames_.erase(frames_.begin());
    return frame;
  }
  // The next frame of `frameId`, those before it dropped.
  Bytes NextOf(std::uint8_t frameId) {
    for (Bytes frame = Next(); !frame.empty(); frame = Next())
      if (frame[2] == frameId) return frame;
    return {};
  }
  bool LogIn() {
    Send(protocol::EncodeLogin("pilot", "secret"));
    Bytes answer = NextOf(id::kLogin);
    return answer.size() == 5 && answer[3] == 1;
  }
  // The account's figures (the store's money frame that follows them read too).
  protocol::AccountStatus Account() {
    Send(protocol::EncodeEmpty(id::kAccountStatus));
    auto status = protocol::DecodeAccountStatus(View(NextOf(id::kAccountStatus)));
    NextOf(id::kStoreMoney);
    return status.value_or(protocol::AccountStatus{-1, -1, -1});
  }
  std::vector<protocol::StoredPart> Storage() {
    Send(protocol::EncodeEmpty(id::kStoredPart));
    // The list has no end mark: the account asked after it comes after its last part.
    Send(protocol::EncodeEmpty(id::kAccountStatus));
    std::vector<protocol::StoredPart> parts;
    for (Bytes frame = Next(); !frame.empty() && frame[2] != id::kStoreMoney; frame = Next())
      if (frame[2] == id::kStoredPart) parts.push_back(*protocol::DecodeStoredPart(View(frame)));
    return parts;
  }
  static protocol::FrameView View(const Bytes& frame) {
    protocol::FrameView view;
    protocol::ViewFrame(frame, &view);
    return view;
  }

 private:
  std::unique_ptr<TestSocket> socket_;
  protocol::FrameCutter cutter_;
  std::vector<Bytes> frames_;
};

std::int32_t I32(const Bytes& frame, std::size_t at) {
  return static_cast<std::int32_t>(frame[at] | frame[at + 1] << 8 | frame[at + 2] << 16 |
                                   frame[at + 3] << 24);
}

// The server over its SQLite file, or over PostgreSQL (storage = postgres).
class DurabilityTest : public ::testing::TestWithParam<Store> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server::InitSecrets());
    std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(test.begin(), test.end(), '/', '-');
    data_ = std::filesystem::temp_directory_path() /
            ("tervalune-durability-" + std::to_string(getpid()) + "-" + test);
    std::filesystem::remove_all(data_);
    std::filesystem::create_directories(data_);
    std::unique_ptr<server::Storage> store;
    if (GetParam() == Store::kPostgres) {
      std::string connection;
      NewPostgresDatabase(&connection);
      if (IsSkipped() || HasFatalFailure()) return;
      const std::filesystem::path file = data_ / "postgres-connection";
      std::ofstream(file) << connection << "\n";
      chmod(file.c_str(), 0600);
      settings_ = "storage = postgres\n";
      store = server::PostgresStorage::Open(connection);
    } else {
      store = server::SqliteStorage::Open((data_ / "tervalune.db").string());
    }
    // A player with the starting kit, rich enough for a long stream of purchases.
    std::string error;
    auto catalogue = server::economy::Catalogue::Load(std::getenv("TERVALUNE_GAME_DIR"), &error);
    ASSERT_TRUE(catalogue) << error;
    ASSERT_TRUE(store);
    server::NewAccount account;
    account.name = "pilot";
    account.passwordHash = *server::HashPassword("secret", server::PasswordCost::Least());
    account.residentDigest = "r";
    ASSERT_TRUE(store->Transact([&](server::Transaction& t) {
      if (t.CreateAccount(account, 5) != server::CreateAccountResult::kCreated) return false;
      const server::AccountId id = t.FindAccount("pilot")->id;
      if (!server::economy::GiveStartingKit(t, id, *catalogue) ||
          !t.AddMoney(id, server::Money::kMoney, kMoney - server::economy::kStartingMoney))
        return false;
      // The gun worn down to 100 of its 1000.
      for (const server::Item& item : t.ListItems(id, server::ItemPlace::kEquipped))
        if (item.kind == category::kRightWeapon) return t.SetItemEnergy(id, item.id, 100);
      return false;
    }));
  }
  void TearDown() override {
    server_.Stop(SIGKILL);
    std::filesystem::remove_all(data_);
  }
  // Starts the server and logs in.
  std::unique_ptr<Client> StartAndLogIn() {
    EXPECT_TRUE(server_.Start(data_, settings_)) << server_.Log();
    auto client = std::make_unique<Client>(server_.GamePort());
    if (!client->Connected()) {
      ADD_FAILURE() << "no connection";
      return nullptr;
    }
    EXPECT_TRUE(client->LogIn()) << server_.Log();
    return client;
  }
  static std::size_t CountOf(const std::vector<protocol::StoredPart>& parts, std::uint8_t c,
                             std::uint16_t itemId) {
    return static_cast<std::size_t>(std::count_if(parts.begin(), parts.end(), [&](auto& p) {
      return p.values.category == c && p.values.itemId == itemId;
    }));
  }

  std::filesystem::path data_;
  std::string settings_;
  ServerProcess server_;
};

TEST_P(DurabilityTest, WhatWasAnsweredOutlivesASigkillAtOnce) {
  auto client = StartAndLogIn();
  ASSERT_TRUE(client);
  const auto kit = client->Storage();
  const std::uint32_t gun = std::find_if(kit.begin(), kit.end(), [](auto& p) {
                              return p.values.category == category::kRightWeapon;
                            })->serial;
  // A purchase, a sale of what was bought before it, a deposit, a repair.
  client->Send(protocol::EncodeItemKind(id::kStoreBuy, {category::kLegs, 1}));
  ASSERT_EQ(I32(client->NextOf(id::kStoreBuy), 5), kMoney - 2000);
  const std::uint32_t legs = client->Storage().back().serial;
  client->Send(protocol::EncodeItemKind(id::kStoreBuy, {category::kHead, 3}));
  ASSERT_EQ(I32(client->NextOf(id::kStoreBuy), 5), kMoney - 6000);
  client->Send(protocol::EncodeSellRequest({category::kLegs, 1, legs}));
  ASSERT_EQ(I32(client->NextOf(id::kStoreSell), 5), kMoney - 5000);
  client->Send(protocol::EncodeAmount(id::kBankDeposit, 700));
  ASSERT_EQ(I32(client->NextOf(id::kBankDeposit), 3), kMoney - 5700);
  client->Send(protocol::EncodeRepairRequest({category::kRightWeapon, 5, gun, 0, 0}));
  const Bytes repaired = client->NextOf(id::kRepair);
  ASSERT_EQ(repaired[10], 1);
  ASSERT_EQ(I32(repaired, 11), kMoney - 5790);
  EXPECT_TRUE(WIFSIGNALED(server_.Stop(SIGKILL)));

  client = StartAndLogIn();
  ASSERT_TRUE(client);
  const protocol::AccountStatus account = client->Account();
  EXPECT_EQ(account.money, kMoney - 5790);
  EXPECT_EQ(account.balance, 700);
  const auto parts = client->Storage();
  EXPECT_EQ(parts.size(), 8u);
  EXPECT_EQ(CountOf(parts, category::kHead, 3), 1u);
  EXPECT_EQ(CountOf(parts, category::kLegs, 1), 0u);
  for (const auto& p : parts) {
    if (p.serial == gun) {
      EXPECT_EQ(p.values.durability, 1000);
    }
  }
}

TEST_P(DurabilityTest, AKillInAStreamOfActionsKeepsEveryAnsweredOneAndNoHalfOne) {
  // Deposits of 1 coren, and every 100th action a purchase (1000 coren and a
  // head), sent without waiting; the server is killed after some answers,
  // while it still works through the rest.
  constexpr int kActions = 5000, kEvery = 100, kBurst = 2500;
  for (int killAfter : {1, 2501}) {
    SCOPED_TRACE(killAfter);
    auto client = StartAndLogIn();
    ASSERT_TRUE(client);
    const protocol::AccountStatus start = client->Account();
    const std::size_t headsBefore = CountOf(client->Storage(), category::kHead, 0);
    // Sent in bursts, each read back before the next, until the burst in
    // which the kill comes: of it only a few answers are read.
    int boughtAnswered = 0, depositedAnswered = 0, sent = 0;
    while (sent < kActions) {
      Bytes burst;
      const int first = sent;
      for (; sent < first + kBurst; ++sent) {
        const Bytes frame = sent % kEvery == 0 ? protocol::EncodeItemKind(id::kStoreBuy, {category::kHead, 0})
                                               : protocol::EncodeAmount(id::kBankDeposit, 1);
        burst.insert(burst.end(), frame.begin(), frame.end());
      }
      client->Send(burst);
      const bool last = sent > killAfter;
      for (int i = first; i < (last ? killAfter : sent); ++i) {
        const Bytes frame = client->Next();
        ASSERT_FALSE(frame.empty());
        (frame[2] == id::kStoreBuy ? boughtAnswered : depositedAnswered) += 1;
      }
      if (last) break;
    }
    server_.Stop(SIGKILL);

    client = StartAndLogIn();
    ASSERT_TRUE(client);
    const protocol::AccountStatus now = client->Account();
    const auto bought =
        static_cast<std::int64_t>(CountOf(client->Storage(), category::kHead, 0) - headsBefore);
    const std::int64_t deposited = now.balance - start.balance;
    const std::int64_t kept = bought + deposited;
    std::printf("killed after %d answers: %lld of %d actions kept\n", killAfter, static_cast<long long>(kept),
                kActions);
    EXPECT_GE(bought, boughtAnswered);
    EXPECT_GE(deposited, depositedAnswered);
    // Kept in the order sent, each whole: the first `kept` actions, and the
    // money went exactly where they took it.
    EXPECT_EQ(bought, (kept + kEvery - 1) / kEvery);
    EXPECT_EQ(now.money, start.money - 1000 * bought - deposited);
    server_.Stop(SIGKILL);
  }
}

INSTANTIATE_TEST_SUITE_P(Stores, DurabilityTest, ::testing::Values(Store::kSqlite, Store::kPostgres),
                         StoreName);

}  // namespace
}  // namespace servertest
