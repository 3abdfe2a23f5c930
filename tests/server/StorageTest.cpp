// The SQLite store: its schema, its rules and what a transaction keeps.
#include <gtest/gtest.h>

#include <filesystem>

#include "ServerTestKit.h"
#include "storage/Schema.h"
#include "storage/SqliteStorage.h"

namespace servertest {
namespace {

using server::AccountId;
using server::CreateAccountResult;
using server::Item;
using server::ItemPlace;
using server::Money;
using server::Transaction;

server::NewAccount Account(const std::string& name, const std::string& resident = "person") {
  server::NewAccount account;
  account.name = name;
  account.passwordHash = "$argon2id$not-a-real-hash";
  account.residentDigest = resident;
  return account;
}

class StorageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = std::filesystem::temp_directory_path() /
            ("tervalune-storage-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".db");
    Remove();
    store_ = server::SqliteStorage::Open(path_.string());
    ASSERT_TRUE(store_);
  }
  void TearDown() override {
    store_.reset();
    Remove();
  }
  void Remove() {
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path_.string() + suffix);
  }
  AccountId Make(const std::string& name) {
    AccountId id;
    EXPECT_TRUE(store_->Transact([&](Transaction& t) {
      if (t.CreateAccount(Account(name, name), 5) != CreateAccountResult::kCreated) return false;
      id = t.FindAccount(name)->id;
      return true;
    }));
    return id;
  }
  template <class F>
  auto Read(F f) {
    decltype(f(std::declval<Transaction&>())) result{};
    store_->Transact([&](Transaction& t) {
      result = f(t);
      return true;
    });
    return result;
  }

  std::filesystem::path path_;
  std::unique_ptr<server::SqliteStorage> store_;
};

TEST_F(StorageTest, TheSchemaIsMigratedOnceAndDataOutlivesTheProcessesHandle) {
  EXPECT_EQ(store_->SchemaVersion(), server::Migrations().back().version);
  const AccountId kim = Make("kim");
  ASSERT_TRUE(store_->Transact([&](Transaction& t) { return t.AddMoney(kim, Money::kMoney, 500); }));
  store_.reset();
  store_ = server::SqliteStorage::Open(path_.string());
  ASSERT_TRUE(store_);
  EXPECT_EQ(store_->SchemaVersion(), server::Migrations().back().version);
  EXPECT_EQ(Read([&](Transaction& t) { return t.LoadCharacter(kim)->money; }), 500);
}

TEST_F(StorageTest, GameIdsAreUniqueWhateverTheirAsciiCaseAndFivePerPerson) {
  Make("Pilot");
  EXPECT_EQ(Read([](Transaction& t) { return t.CreateAccount(Account("pilot", "other"), 5); }),
            CreateAccountResult::kNameTaken);
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(
        Read([&](Transaction& t) { return t.CreateAccount(Account("alt" + std::to_string(i), "one"), 5); }),
        CreateAccountResult::kCreated);
  EXPECT_EQ(Read([](Transaction& t) { return t.CreateAccount(Account("alt5", "one"), 5); }),
            CreateAccountResult::kTooManyForResident);
  // A new account starts with its character.
  auto character = Read([](Transaction& t) { return t.LoadCharacter(t.FindAccount("alt0")->id); });
  ASSERT_TRUE(character);
  EXPECT_EQ(character->level, 1);
  EXPECT_EQ(character->money, 0);
}

TEST_F(StorageTest, MoneyNeverGoesBelowZeroAndAnUndoneActionKeepsNothing) {
  const AccountId kim = Make("kim");
  // One action: pay 300 into the bank out of 200 fails as a whole.
  ASSERT_TRUE(store_->Transact([&](Transaction& t) { return t.AddMoney(kim, Money::kMoney, 200); }));
  EXPECT_FALSE(store_->Transact([&](Transaction& t) {
    return t.AddMoney(kim, Money::kBank, 300) && t.AddMoney(kim, Money::kMoney, -300);
  }));
  auto character = Read([&](Transaction& t) { return t.LoadCharacter(kim); });
  EXPECT_EQ(character->money, 200);
  EXPECT_EQ(character->bank, 0);
  EXPECT_TRUE(store_->Transact([&](Transaction& t) {
    return t.AddMoney(kim, Money::kMoney, -150) && t.AddMoney(kim, Money::kBank, 150);
  }));
  character = Read([&](Transaction& t) { return t.LoadCharacter(kim); });
  EXPECT_EQ(character->money, 50);
  EXPECT_EQ(character->bank, 150);
  EXPECT_FALSE(Read([&](Transaction& t) { return t.AddMoney(kim, Money::kMinerals, -1); }));
}

TEST_F(StorageTest, ARecordChangeAddsUpAndNeverCountsKillsOrDeathsBelowZero) {
  const AccountId kim = Make("kim");
  EXPECT_TRUE(Read([&](Transaction& t) { return t.ChangeRecord(kim, {-12, 30, 1, 0}); }));
  EXPECT_TRUE(Read([&](Transaction& t) { return t.ChangeRecord(kim, {5, 0, 0, 2}); }));
  EXPECT_FALSE(store_->Transact([&](Transaction& t) { return t.ChangeRecord(kim, {0, 0, -2, 0}); }));
  auto character = Read([&](Transaction& t) { return t.LoadCharacter(kim); });
  EXPECT_EQ(character->points, -7);
  EXPECT_EQ(character->score, 30);
  EXPECT_EQ(character->kills, 1);
  EXPECT_EQ(character->deaths, 2);
}

TEST_F(StorageTest, ItemsHaveOneOwnerAndOneItemASlot) {
  const AccountId kim = Make("kim"), lee = Make("lee");
  auto head = Read([&](Transaction& t) {
    return t.AddItem(kim, Item{0, ItemPlace::kEquipped, 1, 1, 1001, 80, 1});
  });
  ASSERT_TRUE(head);
  EXPECT_FALSE(Read([&](Transaction& t) {
    return t.AddItem(kim, Item{0, ItemPlace::kEquipped, 1, 1, 1002, 80, 1});
  }));
  // Another account can neither move, change nor remove it.
  EXPECT_FALSE(Read([&](Transaction& t) { return t.MoveItem(lee, *head, ItemPlace::kBag, 0); }));
  EXPECT_FALSE(Read([&](Transaction& t) { return t.SetItemEnergy(lee, *head, 1); }));
  EXPECT_FALSE(Read([&](Transaction& t) { return t.RemoveItem(lee, *head); }));
  EXPECT_TRUE(Read([&](Transaction& t) { return t.SetItemEnergy(kim, *head, 55); }));
  EXPECT_TRUE(Read([&](Transaction& t) { return t.MoveItem(kim, *head, ItemPlace::kStorage, 4); }));
  auto stored = Read([&](Transaction& t) { return t.ListItems(kim, ItemPlace::kStorage); });
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0].itemId, 1001u);
  EXPECT_EQ(stored[0].energy, 55);
  EXPECT_EQ(stored[0].slot, 4);
  EXPECT_TRUE(Read([&](Transaction& t) { return t.ListItems(kim, ItemPlace::kEquipped); }).empty());
  EXPECT_TRUE(Read([&](Transaction& t) { return t.RemoveItem(kim, *head); }));
}

TEST_F(StorageTest, ItemsArrangedAtOnceSwapSlotsAndKeepTheirRounds) {
  const AccountId kim = Make("kim"), lee = Make("lee");
  std::int64_t a = 0, b = 0, theirs = 0;
  ASSERT_TRUE(store_->Transact([&](Transaction& t) {
    a = *t.AddItem(kim, Item{0, ItemPlace::kEquipped, 1, 1, 0, 500, 1, 0});
    b = *t.AddItem(kim, Item{0, ItemPlace::kStorage, 0, 1, 1, 600, 1, 0});
    theirs = *t.AddItem(lee, Item{0, ItemPlace::kStorage, 0, 5, 2, 700, 1, 80});
    return t.SetItemMagazine(lee, theirs, 75);
  }));
  // The two heads change places in one go; the first slot of each is the other's.
  EXPECT_TRUE(Read([&](Transaction& t) {
    return t.ArrangeItems(kim, {{a, ItemPlace::kStorage, 0}, {b, ItemPlace::kEquipped, 1}});
  }));
  EXPECT_EQ(Read([&](Transaction& t) { return t.FindItem(kim, b); })->place, ItemPlace::kEquipped);
  EXPECT_EQ(Read([&](Transaction& t) { return t.FindItem(kim, a); })->slot, 0);
  // Another's item is neither found nor arranged, nor two items put in one slot.
  EXPECT_FALSE(Read([&](Transaction& t) { return t.FindItem(kim, theirs).has_value(); }));
  EXPECT_FALSE(Read([&](Transaction& t) { return t.ArrangeItems(kim, {{theirs, ItemPlace::kBag, 0}}); }));
  EXPECT_FALSE(Read([&](Transaction& t) {
    return t.ArrangeItems(kim, {{a, ItemPlace::kBag, 3}, {b, ItemPlace::kBag, 3}});
  }));
  EXPECT_FALSE(Read([&](Transaction& t) { return t.SetItemMagazine(kim, theirs, 1); }));
  EXPECT_EQ(Read([&](Transaction& t) { return t.FindItem(lee, theirs); })->magazine, 75);
  // A character starts once.
  EXPECT_FALSE(Read([&](Transaction& t) { return t.LoadCharacter(kim)->started; }));
  ASSERT_TRUE(store_->Transact([&](Transaction& t) {
    t.MarkStarted(kim);
    return true;
  }));
  EXPECT_TRUE(Read([&](Transaction& t) { return t.LoadCharacter(kim)->started; }));
}

TEST_F(StorageTest, AlliesAndBoardPosts) {
  const AccountId kim = Make("kim");
  EXPECT_TRUE(Read([&](Transaction& t) { return t.AddAlly(kim, "lee"); }));
  EXPECT_FALSE(Read([&](Transaction& t) { return t.AddAlly(kim, "lee"); }));
  EXPECT_TRUE(Read([&](Transaction& t) { return t.AddAlly(kim, "park"); }));
  EXPECT_TRUE(Read([&](Transaction& t) { return t.RemoveAlly(kim, "lee"); }));
  EXPECT_EQ(Read([&](Transaction& t) { return t.ListAllies(kim); }), std::vector<std::string>{"park"});

  Read([&](Transaction& t) { return t.AddPost(kim, "first", "a", 100); });
  const auto second = Read([&](Transaction& t) { return t.AddPost(kim, "second", "b", 200); });
  auto posts = Read([&](Transaction& t) { return t.ListPosts(0, 10); });
  ASSERT_EQ(posts.size(), 2u);
  EXPECT_EQ(posts[0].title, "second");
  EXPECT_EQ(posts[0].author, "kim");
  EXPECT_EQ(Read([&](Transaction& t) { return t.FindPost(second); })->body, "b");
}

TEST_F(StorageTest, TextFromOutsideIsDataNotSql) {
  const std::string name = "x'); DROP TABLE accounts; --";
  Make(name);
  EXPECT_TRUE(Read([&](Transaction& t) { return t.FindAccount(name).has_value(); }));
  EXPECT_EQ(Read([&](Transaction& t) { return t.FindAccount(name)->name; }), name);
}

}  // namespace
}  // namespace servertest
