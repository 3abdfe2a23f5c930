// The equipment check and the user-status file that the storage writes and
// the mission room reads.
#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <iterator>
#include <string>
#include <vector>

#include "EconomyKit/EquipmentCheck.h"
#include "EconomyKit/PartItemNode.h"
#include "EconomyKit/StatusFile.h"
#include "TempFolderTest.h"
#include "platform/system.h"

namespace {

// CheckEquipment's result is compared with these texts byte for byte, so the spaces before the
// line breaks in the second one count too.
const char kLegText[] = "다리의 지탱 무게의 부족\n다리를 검사해 보세요.";
const char kGeneratorText[] = "출력이 부족합니다. \n몸의 제너레이터 부분을 \n검사해 보세요.";

struct Part {
  BYTE category;
  BYTE place;
  std::int32_t weight;  // legs: supported weight
  std::int32_t output;  // body: generator capacity
};

// A list of nodes in the given order.
class PartList {
 public:
  // The nodes are all created first and linked in a second pass. The links are raw pointers into
  // nodes_, so a list must outlive whatever walks it from Head().
  explicit PartList(const std::vector<Part>& parts) {
    for (const Part& part : parts) {
      CPartItemNode& node = nodes_.emplace_back();
      node.category = part.category;
      node.place = part.place;
      node.record.SetU32(part_field::kWeight, static_cast<DWORD>(part.weight));
      node.record.SetU32(part_field::kBoosterValue, static_cast<DWORD>(part.output));
    }
    // Writing i + 1 < size() rather than i < size() - 1 keeps an empty list out of the loop, since
    // the unsigned size would wrap around.
    for (std::size_t i = 0; i + 1 < nodes_.size(); ++i) nodes_[i].next = &nodes_[i + 1];
  }
  const CPartItemNode* Head() const { return nodes_.empty() ? nullptr : &nodes_.front(); }

 private:
  std::deque<CPartItemNode> nodes_;
};

class EquipmentTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    // Static storage keeps the table alive after SetUp returns, whether or not the registration
    // copies it.
    static const plat::StringTableEntry kTexts[] = {{83, kLegText}, {84, kGeneratorText}};
    plat::RegisterStringTable(plat::GetMainModule(), kTexts, std::size(kTexts));
  }
};

// Head, body (generator 100), arms, leg (carries 50) and booster, each of
// weight 10 and output 20 but the leg's and the body's own values.
std::vector<Part> CompleteRobot() {
  // The cases below change parts by position: 0 head, 1 body, 2 arms, 3 leg, 4 booster.
  return {{PartHead, PlaceEquipped, 10, 20},
          {PartBody, PlaceEquipped, 10, 100},
          {PartArms, PlaceEquipped, 10, 20},
          {PartLeg, PlaceEquipped, 50, 20},
          {PartBooster, PlaceEquipped, 10, 20}};
}

}  // namespace

TEST_F(EquipmentTest, StatusFileHoldsTheFirstFailingCheckPerRobot) {
  struct Case {
    const char* name;
    std::vector<Part> parts;
    std::string text;
  };
  std::vector<Case> cases;
  cases.push_back({"complete and within limits", CompleteRobot(), ""});
  cases.push_back({"nothing at all", {}, "Not establish head"});
  // The leg's zero output and the missing body change nothing, because the missing head is
  // reported first.
  cases.push_back(
      {"without head and body (only the first is named)",
       {{PartArms, PlaceEquipped, 1, 1}, {PartLeg, PlaceEquipped, 99, 0}, {PartBooster, PlaceEquipped, 1, 1}},
       "Not establish head"});
  {
    auto robot = CompleteRobot();
    robot[2].place = PlaceBag;  // arms carried, not mounted
    cases.push_back({"arms in the bag", robot, "Not establish arm"});
  }
  {
    auto robot = CompleteRobot();
    robot.erase(robot.begin() + 4);
    robot.push_back({PartRW, PlaceEquipped, 1, 1});
    robot.push_back({PartBag, PlaceStorage, 1, 1});
    cases.push_back({"weapons are not required, a booster is", robot, "Not establish booster"});
  }
  {
    auto robot = CompleteRobot();
    robot[3].weight = 40;  // others weigh exactly 40
    cases.push_back({"legs carry exactly the others' weight", robot, ""});
    // The earlier case holds its own copy of robot, so this change affects only the next one: 4
    // parts of 10 weigh 40, over 39.
    robot[3].weight = 39;
    cases.push_back({"one unit over the legs", robot, kLegText});
  }
  {
    auto robot = CompleteRobot();
    robot[1].output = 80;  // head, arms, leg and booster use 80
    cases.push_back({"generator feeds exactly the others", robot, ""});
    robot[1].output = 79;
    cases.push_back({"generator one unit short (the legs count)", robot, kGeneratorText});
    // Output is still 79 against the 80 needed, so both limits fail here and the expected text
    // shows which is tested first.
    robot[3].weight = 0;
    cases.push_back({"legs are checked before the generator", robot, kLegText});
  }
  {
    auto robot = CompleteRobot();
    // The first leg would still carry 50, but the later one carries 0 against a load of at least
    // 40.
    robot.push_back({PartLeg, PlaceEquipped, 0, 0});  // a later mounted leg wins
    cases.push_back({"the last mounted leg carries", robot, kLegText});
    robot.back().place = PlaceStorage;
    cases.push_back({"a stored leg counts for nothing", robot, ""});
  }

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PartList list(c.parts);
    char text[economy::kStatusTextSize];
    // With the buffer prefilled, an empty result shows only if the check writes the terminator
    // itself, also when it succeeds.
    std::memset(text, 'x', sizeof text);
    EXPECT_EQ(economy::CheckEquipment(list.Head(), text, sizeof text), c.text.empty());
    EXPECT_EQ(std::string(text), c.text);
    ASSERT_TRUE(economy::WriteStatusFile(text));
    // The file includes the terminating NUL, so a passing robot leaves one byte, not an empty
    // file.
    EXPECT_EQ(Read("GStatus"), c.text + std::string(1, '\0'));
  }
}

TEST_F(EquipmentTest, ResetEmptiesTheFileAndReadersStayInTheirBuffer) {
  ASSERT_TRUE(economy::WriteStatusFile("Not establish leg"));
  ASSERT_TRUE(economy::EmptyStatusFile());
  // Zero bytes here, unlike writing an empty text, which stores its NUL.
  EXPECT_EQ(Read("GStatus").size(), 0u);
  char text[300];
  std::strcpy(text, "stale");
  economy::ReadStatusFile(text, sizeof text);
  EXPECT_STREQ(text, "");

  // A file longer than the reader's buffer (and without a NUL) is cut.
  Write("GStatus", std::string(1000, 'A'));
  char small[8];
  std::memset(small, 'z', sizeof small);
  // A size of 5 leaves room for four letters and the NUL; small[5] is the first byte past it and
  // must keep its 'z'.
  economy::ReadStatusFile(small, 5);
  EXPECT_STREQ(small, "AAAA");
  EXPECT_EQ(small[5], 'z');

  // The explicit length, 18 letters plus the NUL, keeps the terminator in the file; without it the
  // string would stop before the NUL.
  Write("GStatus", std::string("Not establish head\0", 19));
  economy::ReadStatusFile(text, sizeof text);
  EXPECT_STREQ(text, "Not establish head");

  // A missing file must read as empty text, replacing the old buffer content.
  std::filesystem::remove(root_ / "GStatus");
  std::strcpy(text, "stale");
  economy::ReadStatusFile(text, sizeof text);
  EXPECT_STREQ(text, "");
}

TEST_F(EquipmentTest, UnwritableStatusFileIsReported) {
  // A directory cannot be opened as a file for writing, so both calls fail, even with nothing to
  // write.
  std::filesystem::create_directory(root_ / "GStatus");  // a folder in its place
  EXPECT_FALSE(economy::WriteStatusFile(""));
  EXPECT_FALSE(economy::EmptyStatusFile());
}
