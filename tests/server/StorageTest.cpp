// The stores, SQLite and PostgreSQL alike: their schema, their rules and
// what a transaction keeps; then what PostgreSQL alone must do, with other
// servers writing the same database.
#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "Log.h"
#include "ServerTestKit.h"
#include "TestStores.h"
#include "storage/PostgresStorage.h"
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

// The default `resident` is shared, so accounts made with it count as one person's against the
// limit given to CreateAccount. Pass a resident of its own where the test is about something else.
server::NewAccount Account(const std::string& name, const std::string& resident = "person") {
  server::NewAccount account;
  account.name = name;
  account.passwordHash = "$argon2id$not-a-real-hash";
  account.residentDigest = resident;
  return account;
}

// A database of the test's own in the store `kind`: a file, or a database
// in the program's PostgreSQL cluster (the test skips where none is installed).
class StoreFixture {
 public:
  // Makes it; the test is skipped or failed when it cannot be had.
  void Make(Store kind) {
    // Set before anything can fail: the destructor goes by it, and the default would send a
    // PostgreSQL run into Remove with an empty path.
    kind_ = kind;
    if (kind == Store::kPostgres) {
      // A skip or a fatal failure in here only returns from the helper, so SetUp has to ask for
      // both before it opens the store.
      NewPostgresDatabase(&connection_);
    } else {
      // A parameterised test's name holds a slash, as in "AlliesAndBoardPosts/x", which the path
      // would read as a folder; it becomes "AlliesAndBoardPosts-x". The process id keeps runs at
      // the same time apart.
      std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
      std::replace(test.begin(), test.end(), '/', '-');
      path_ = (std::filesystem::temp_directory_path() /
               ("tervalune-storage-" + std::to_string(getpid()) + "-" + test + ".db"))
                  .string();
      Remove();
    }
  }
  ~StoreFixture() {
    if (kind_ == Store::kSqlite) Remove();
  }
  // Each call makes a separate handle on the same database. The tests use this to reopen it and to
  // play a second server.
  std::unique_ptr<server::Storage> Open() const {
    if (kind_ == Store::kPostgres) return server::PostgresStorage::Open(connection_);
    return server::SqliteStorage::Open(path_);
  }
  const std::string& connection() const { return connection_; }

 private:
  void Remove() {
    // SQLite's write-ahead log keeps the two suffixed files beside the database. Removing a file
    // that does not exist is no error, so this also serves before the first use.
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path_ + suffix);
  }

  Store kind_ = Store::kSqlite;
  std::string path_, connection_;
};

class StorageTest : public ::testing::TestWithParam<Store> {
 protected:
  void SetUp() override {
    database_.Make(GetParam());
    if (IsSkipped() || HasFatalFailure()) return;
    store_ = database_.Open();
    ASSERT_TRUE(store_);
  }
  // Closes the handle before `database_` is destroyed and removes the file under it.
  void TearDown() override { store_.reset(); }
  // The name doubles as the resident, so each account is a person of its own and the limit of 5 is
  // not what decides. The id is read back in the same transaction; on failure the test goes on
  // with a default id.
  AccountId Make(const std::string& name) {
    AccountId id;
    EXPECT_TRUE(store_->Transact([&](Transaction& t) {
      if (t.CreateAccount(Account(name, name), 5) != CreateAccountResult::kCreated) return false;
      id = t.FindAccount(name)->id;
      return true;
    }));
    return id;
  }
  // Runs `f` in a transaction that commits whatever `f` returns, so it serves for writes as well
  // as reads. A call refused with false comes back as that result and does not undo the
  // transaction; use Transact directly to test an undone action.
  template <class F>
  auto Read(F f) {
    // The result type must be default-constructible. When the action is run again, the last run's
    // value replaces the earlier one.
    decltype(f(std::declval<Transaction&>())) result{};
    store_->Transact([&](Transaction& t) {
      result = f(t);
      return true;
    });
    return result;
  }

  StoreFixture database_;
  std::unique_ptr<server::Storage> store_;
};

INSTANTIATE_TEST_SUITE_P(Stores, StorageTest, ::testing::Values(Store::kSqlite, Store::kPostgres), StoreName);

TEST_P(StorageTest, TheSchemaIsMigratedOnceAndDataOutlivesTheProcessesHandle) {
  EXPECT_EQ(Read([](Transaction& t) { return t.SchemaVersion(); }), server::Migrations().back().version);
  const AccountId kim = Make("kim");
  ASSERT_TRUE(store_->Transact([&](Transaction& t) { return t.AddMoney(kim, Money::kMoney, 500); }));
  // The first handle must be gone before the second opens, so that what is read next comes from
  // the database and not from anything the old handle held.
  store_.reset();
  store_ = database_.Open();
  ASSERT_TRUE(store_);
  EXPECT_EQ(Read([](Transaction& t) { return t.SchemaVersion(); }), server::Migrations().back().version);
  EXPECT_EQ(Read([&](Transaction& t) { return t.LoadCharacter(kim)->money; }), 500);
}

TEST_P(StorageTest, GameIdsAreUniqueWhateverTheirAsciiCaseAndFivePerPerson) {
  Make("Pilot");
  // The resident differs from Pilot's, so the name alone can be the ground for refusal. The lookup
  // below finds the account in any case but returns the spelling it was made with.
  EXPECT_EQ(Read([](Transaction& t) { return t.CreateAccount(Account("pilot", "other"), 5); }),
            CreateAccountResult::kNameTaken);
  EXPECT_EQ(Read([](Transaction& t) { return t.FindAccount("PILOT")->name; }), "Pilot");
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(
        Read([&](Transaction& t) { return t.CreateAccount(Account("alt" + std::to_string(i), "one"), 5); }),
        CreateAccountResult::kCreated);
  // alt0 to alt4 have used up the five of "one"; the name alt5 is free, so only the count can
  // refuse it.
  EXPECT_EQ(Read([](Transaction& t) { return t.CreateAccount(Account("alt5", "one"), 5); }),
            CreateAccountResult::kTooManyForResident);
  // Only ASCII letters fold: CP949's capital and small alpha (0xA5C1, 0xA5E1)
  // are two game ids, though their second bytes differ as 'A' and 'a' do.
  Make("\xA5\xC1");
  EXPECT_EQ(Read([](Transaction& t) { return t.CreateAccount(Account("\xA5\xE1", "greek"), 5); }),
            CreateAccountResult::kCreated);
  EXPECT_EQ(Read([](Transaction& t) { return t.FindAccount("\xA5\xE1")->name; }), "\xA5\xE1");
  // A new account starts with its character.
  auto character = Read([](Transaction& t) { return t.LoadCharacter(t.FindAccount("alt0")->id); });
  ASSERT_TRUE(character);
  EXPECT_EQ(character->level, 1);
  EXPECT_EQ(character->money, 0);
}

TEST_P(StorageTest, MoneyNeverGoesBelowZeroAndAnUndoneActionKeepsNothing) {
  const AccountId kim = Make("kim");
  // One action: pay 300 into the bank out of 200 fails as a whole.
  ASSERT_TRUE(store_->Transact([&](Transaction& t) { return t.AddMoney(kim, Money::kMoney, 200); }));
  // The bank is paid first and that step succeeds, 0 + 300. The second would leave 200 - 300 =
  // -100 and is refused, so the action returns false and the bank's 300 must be undone with it.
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

TEST_P(StorageTest, ARecordChangeAddsUpAndNeverCountsKillsOrDeathsBelowZero) {
  const AccountId kim = Make("kim");
  // The four numbers are changes to points, score, kills and deaths, in that order. Points have no
  // floor: -12 + 5 gives -7.
  EXPECT_TRUE(Read([&](Transaction& t) { return t.ChangeRecord(kim, {-12, 30, 1, 0}); }));
  EXPECT_TRUE(Read([&](Transaction& t) { return t.ChangeRecord(kim, {5, 0, 0, 2}); }));
  // One kill less two would be -1, so the whole change is refused and the kill counted above
  // stays.
  EXPECT_FALSE(store_->Transact([&](Transaction& t) { return t.ChangeRecord(kim, {0, 0, -2, 0}); }));
  auto character = Read([&](Transaction& t) { return t.LoadCharacter(kim); });
  EXPECT_EQ(character->points, -7);
  EXPECT_EQ(character->score, 30);
  EXPECT_EQ(character->kills, 1);
  EXPECT_EQ(character->deaths, 2);
}

TEST_P(StorageTest, ItemsHaveOneOwnerAndOneItemASlot) {
  const AccountId kim = Make("kim"), lee = Make("lee");
  // The leading 0 stands in the id's place; the store gives the id and AddItem returns it, or
  // nothing when the slot is taken.
  auto head = Read([&](Transaction& t) {
    return t.AddItem(kim, Item{0, ItemPlace::kEquipped, 1, 1, 1001, 80, 1});
  });
  ASSERT_TRUE(head);
  // A different item id but the same owner, place and slot, which is what makes it a clash.
  EXPECT_FALSE(Read([&](Transaction& t) {
    return t.AddItem(kim, Item{0, ItemPlace::kEquipped, 1, 1, 1002, 80, 1});
  }));
  // Another account can neither move, change nor remove it.
  EXPECT_FALSE(Read([&](Transaction& t) { return t.MoveItem(lee, *head, ItemPlace::kBag, 0); }));
  EXPECT_FALSE(Read([&](Transaction& t) { return t.SetItemEnergy(lee, *head, 1); }));
  EXPECT_FALSE(Read([&](Transaction& t) { return t.RemoveItem(lee, *head); }));
  // The same calls succeed for the owner, so the refusals above came from the ownership. The
  // energy set here must survive the move that follows.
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

TEST_P(StorageTest, ItemsArrangedAtOnceSwapSlotsAndKeepTheirRounds) {
  const AccountId kim = Make("kim"), lee = Make("lee");
  std::int64_t a = 0, b = 0, theirs = 0;
  ASSERT_TRUE(store_->Transact([&](Transaction& t) {
    a = *t.AddItem(kim, Item{0, ItemPlace::kEquipped, 1, 1, 0, 500, 1, 0});
    b = *t.AddItem(kim, Item{0, ItemPlace::kStorage, 0, 1, 1, 600, 1, 0});
    // Lee's item lies in storage slot 0, as kim's `b` does: slots are counted for each owner
    // separately.
    theirs = *t.AddItem(lee, Item{0, ItemPlace::kStorage, 0, 5, 2, 700, 1, 80});
    return t.SetItemMagazine(lee, theirs, 75);
  }));
  // The two heads change places in one go; the first slot of each is the other's.
  EXPECT_TRUE(Read([&](Transaction& t) {
    // Moved one after the other, `a` would find storage slot 0 still held by `b`. The arrangement
    // is therefore judged by where all its items end, not by the steps between.
    return t.ArrangeItems(kim, {{a, ItemPlace::kStorage, 0}, {b, ItemPlace::kEquipped, 1}});
  }));
  EXPECT_EQ(Read([&](Transaction& t) { return t.FindItem(kim, b); })->place, ItemPlace::kEquipped);
  EXPECT_EQ(Read([&](Transaction& t) { return t.FindItem(kim, a); })->slot, 0);
  // Another's item is neither found nor arranged, nor two items put in one slot.
  EXPECT_FALSE(Read([&](Transaction& t) { return t.FindItem(kim, theirs).has_value(); }));
  EXPECT_FALSE(Read([&](Transaction& t) { return t.ArrangeItems(kim, {{theirs, ItemPlace::kBag, 0}}); }));
  // Both want bag slot 3, which is empty beforehand; the clash is within the request itself.
  EXPECT_FALSE(Read([&](Transaction& t) {
    return t.ArrangeItems(kim, {{a, ItemPlace::kBag, 3}, {b, ItemPlace::kBag, 3}});
  }));
  EXPECT_FALSE(Read([&](Transaction& t) { return t.SetItemMagazine(kim, theirs, 1); }));
  // Read as the owner: the refused change to 1 has left the 75 set at the start.
  EXPECT_EQ(Read([&](Transaction& t) { return t.FindItem(lee, theirs); })->magazine, 75);
  // A character starts once.
  EXPECT_FALSE(Read([&](Transaction& t) { return t.LoadCharacter(kim)->started; }));
  ASSERT_TRUE(store_->Transact([&](Transaction& t) {
    t.MarkStarted(kim);
    return true;
  }));
  EXPECT_TRUE(Read([&](Transaction& t) { return t.LoadCharacter(kim)->started; }));
}

TEST_P(StorageTest, AlliesAndBoardPosts) {
  const AccountId kim = Make("kim");
  EXPECT_TRUE(Read([&](Transaction& t) { return t.AddAlly(kim, "lee"); }));
  EXPECT_FALSE(Read([&](Transaction& t) { return t.AddAlly(kim, "lee"); }));
  EXPECT_TRUE(Read([&](Transaction& t) { return t.AddAlly(kim, "park"); }));
  EXPECT_TRUE(Read([&](Transaction& t) { return t.RemoveAlly(kim, "lee"); }));
  EXPECT_EQ(Read([&](Transaction& t) { return t.ListAllies(kim); }), std::vector<std::string>{"park"});
  // A refused call changes nothing, and the rest of its action is kept.
  EXPECT_TRUE(
      store_->Transact([&](Transaction& t) { return !t.AddAlly(kim, "park") && t.AddAlly(kim, "choi"); }));
  // "choi" was added after "park" yet comes first, so the list is in order of name and not of
  // adding.
  EXPECT_EQ(Read([&](Transaction& t) { return t.ListAllies(kim); }),
            (std::vector<std::string>{"choi", "park"}));

  Read([&](Transaction& t) { return t.AddPost(kim, "first", "a", 100); });
  const auto second = Read([&](Transaction& t) { return t.AddPost(kim, "second", "b", 200); });
  auto posts = Read([&](Transaction& t) { return t.ListPosts(0, 10); });
  ASSERT_EQ(posts.size(), 2u);
  // The later post comes first in the list.
  EXPECT_EQ(posts[0].title, "second");
  EXPECT_EQ(posts[0].author, "kim");
  EXPECT_EQ(Read([&](Transaction& t) { return t.FindPost(second); })->body, "b");
}

TEST_P(StorageTest, TextFromOutsideIsDataNotSql) {
  // Kept as its bytes: quotes, a backslash, CP949 text and a byte no
  // encoding reads.
  for (const std::string name : {"x'); DROP TABLE accounts; --", "\\x'\xB1\xE8\xFF"}) {
    // Make uses the name as the resident too, so the same bytes pass through both columns, and
    // below through the ally list.
    Make(name);
    EXPECT_EQ(Read([&](Transaction& t) { return t.FindAccount(name)->name; }), name);
    const AccountId id = Read([&](Transaction& t) { return t.FindAccount(name)->id; });
    EXPECT_TRUE(Read([&](Transaction& t) { return t.AddAlly(id, name); }));
    EXPECT_EQ(Read([&](Transaction& t) { return t.ListAllies(id); }), std::vector<std::string>{name});
  }
}

// ---- PostgreSQL with other servers on the same database ------------------------------

class PostgresStorageTest : public StorageTest {
 protected:
  // The base goes first: it makes the database and opens `store_`, and only then can a second
  // handle join. Its skip or failure merely returns here, hence the same check again.
  void SetUp() override {
    StorageTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    other_ = database_.Open();
    ASSERT_TRUE(other_);
  }
  std::unique_ptr<server::Storage> other_;  // another server's connection
};

// Only the tests written for this class run here; those of StorageTest belong to their own suite
// and are not repeated.
INSTANTIATE_TEST_SUITE_P(Store, PostgresStorageTest, ::testing::Values(Store::kPostgres), StoreName);

TEST_P(PostgresStorageTest, AnActionOvertakenByAnotherServerRunsAgainOnWhatItKept) {
  const AccountId kim = Make("kim");
  // Kept outside the action so that it survives a rerun. It also lets the other server pay only
  // once; paying in each run would overtake each run.
  int runs = 0;
  std::int64_t seen = -1;
  ASSERT_TRUE(store_->Transact([&](Transaction& t) {
    seen = t.LoadCharacter(kim)->money;
    // Another server pays 100 after this action has read the money.
    if (++runs == 1) {
      EXPECT_TRUE(other_->Transact([&](Transaction& o) { return o.AddMoney(kim, Money::kMoney, 100); }));
    }
    // The first run read 0 and is overtaken, so its write is not kept. The second reads 100 and
    // adds 10, which gives 110; a write based on the old reading would have lost the 100.
    return t.AddMoney(kim, Money::kMoney, 10);
  }));
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(seen, 100);
  EXPECT_EQ(Read([&](Transaction& t) { return t.LoadCharacter(kim)->money; }), 110);
}

TEST_P(PostgresStorageTest, TwoServersCannotBothTakeAPersonsLastGameId) {
  // Each counts the person's game ids, finds room for one more, and makes
  // it: the one that commits second must see the other's.
  int runs = 0;
  CreateAccountResult result{};
  EXPECT_FALSE(store_->Transact([&](Transaction& t) {
    // The answer is not used. The lookup makes this transaction read before the other server
    // commits; in PostgreSQL's stricter isolation levels the first query, not the start of the
    // transaction, fixes what it sees.
    t.FindAccount("first");
    if (++runs == 1) {
      EXPECT_TRUE(other_->Transact([&](Transaction& o) {
        return o.CreateAccount(Account("second", "same person"), 1) == CreateAccountResult::kCreated;
      }));
    }
    // With a limit of 1, the first run finds no game id of this person and is overtaken by
    // "second". The rerun counts one and is refused, so the action returns false and Transact with
    // it.
    result = t.CreateAccount(Account("first", "same person"), 1);
    return result == CreateAccountResult::kCreated;
  }));
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(result, CreateAccountResult::kTooManyForResident);
}

TEST_P(PostgresStorageTest, ADatabaseThatCannotBeReachedIsSaidOnceWithoutThePassword) {
  std::vector<std::string> lines;
  server::SetLogSink([&](const std::string& line) { lines.push_back(line); });
  // libpq takes a host that begins with a slash as the folder of a Unix socket, so this fails at
  // once without any network.
  EXPECT_FALSE(server::PostgresStorage::Open("host=/nonexistent-folder dbname=game password=hunter2"));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("cannot connect"), std::string::npos) << lines[0];
  // A string libpq cannot read would be quoted in its message.
  EXPECT_FALSE(server::PostgresStorage::Open("password='hunter2 dbname=game"));
  server::SetLogSink(nullptr);
  ASSERT_EQ(lines.size(), 2u);
  for (const std::string& line : lines) EXPECT_EQ(line.find("hunter2"), std::string::npos) << line;
}

TEST_P(PostgresStorageTest, ALostConnectionIsMadeAgainAndTheActionGoesOn) {
  const AccountId kim = Make("kim");
  // The database ends the server's connections (as a restart would).
  PGconn* admin = PQconnectdb(database_.connection().c_str());
  PGresult* ended = PQexec(admin,
                           "SELECT pg_terminate_backend(pid) FROM pg_stat_activity "
                           "WHERE application_name = 'tervalune-server'");
  EXPECT_EQ(PQresultStatus(ended), PGRES_TUPLES_OK) << PQerrorMessage(admin);
  PQclear(ended);
  PQfinish(admin);
  std::vector<std::string> lines;
  server::SetLogSink([&](const std::string& line) { lines.push_back(line); });
  // This action meets the dead connection and still returns true, so reconnecting happens within
  // the call. The total of 10 shows that neither payment was lost or made twice.
  EXPECT_TRUE(store_->Transact([&](Transaction& t) { return t.AddMoney(kim, Money::kMoney, 5); }));
  EXPECT_TRUE(store_->Transact([&](Transaction& t) { return t.AddMoney(kim, Money::kMoney, 5); }));
  // The sink holds a reference to the local `lines`, so it is taken off before an assertion below
  // can leave the test.
  server::SetLogSink(nullptr);
  EXPECT_EQ(Read([&](Transaction& t) { return t.LoadCharacter(kim)->money; }), 10);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("lost"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find("again"), std::string::npos) << lines[1];
}

TEST_P(PostgresStorageTest, TheConnectionFileIsItsOwnersAlone) {
  const std::string path =
      (std::filesystem::temp_directory_path() / ("tervalune-connection-" + std::to_string(getpid())))
          .string();
  // The unnamed stream is closed at the end of this statement, so the text is on disk before the
  // file is read. The first line is a comment that the reader must pass over.
  std::ofstream(path) << "# the game's database\n" << database_.connection() << "\n";
  chmod(path.c_str(), 0640);
  // The content is already valid; the group's read permission alone makes the file refused.
  EXPECT_FALSE(server::PostgresStorage::ReadConnectionFile(path));
  chmod(path.c_str(), 0600);
  const auto connection = server::PostgresStorage::ReadConnectionFile(path);
  // Removed before the assertions, so a failing one does not leave the connection string behind.
  std::filesystem::remove(path);
  ASSERT_TRUE(connection);
  EXPECT_EQ(*connection, database_.connection());
  EXPECT_TRUE(server::PostgresStorage::Open(*connection));
}

}  // namespace
}  // namespace servertest
