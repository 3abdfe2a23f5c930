#include "common/SpriteSet.h"

#include "CommonTestSupport.h"
#include "SpriteSetWriter.h"

using datamaker::Picture;
using datamaker::SpriteAnimationSpec;
using datamaker::SpriteSetWriter;

namespace {

Picture Solid(int width, int height, std::uint16_t colour) {
  Picture p(width, height);
  p.Fill(0, 0, width, height, colour);
  return p;
}

// A set with a group "Weapon_Bomb" whose children are two bomb kinds, a
// second animation with the first one's key and an empty animation.
SpriteSetWriter GroupSet() {
  SpriteSetWriter w;
  w.Add({"Weapon_Bomb", "", 0, {Solid(2, 2, 1)}});
  w.Add({"Bomb_Small", "Weapon_Bomb", 1, {Solid(3, 1, 2), Solid(3, 1, 3)}});
  w.Add({"Bomb_Large", "Weapon_Bomb", 2, {Solid(4, 4, 4)}});
  w.Add({"Weapon_Bomb", "", 9, {Solid(1, 1, 5)}});
  w.Add({"Empty", "", 0, {}});
  return w;
}

// Offsets in an index of the writer's layout.
constexpr std::size_t kVersionAt = 8;
constexpr std::size_t kRecordsAt = 20;
constexpr std::size_t FirstFrameAt(std::size_t record) { return kRecordsAt + 92 * record + 84; }
constexpr std::size_t FrameCountAt(std::size_t record) { return kRecordsAt + 92 * record + 88; }

class SpriteSetTest : public CommonTest {
 protected:
  void Write(const SpriteSetWriter& w) { Write(w.IndexBytes(), w.BitBytes()); }
  void Write(const std::vector<BYTE>& index, const std::vector<BYTE>& bits) {
    WriteFile("Set.min", index);
    WriteFile("Set.bit", bits);
  }
  bool Load() { return set.LoadSprite(".\\Set.min", ".\\Set.bit"); }
  CSpriteSet set;
};

}  // namespace

TEST_F(SpriteSetTest, NamedAnimationFramesAndPixels) {
  Write(GroupSet());
  ASSERT_TRUE(Load());
  ASSERT_TRUE(set.SetAnimation("Bomb_Small"));
  EXPECT_EQ(set.GetFrameCount(), 2);
  EXPECT_EQ(set.GetFrameIndex(0), 1);  // the animation's first frame
  EXPECT_EQ(set.GetFrameIndex(2), -1);
  EXPECT_EQ(set.GetFrameName(1), "Bomb_Small_1");

  std::unique_ptr<BYTE[]> pixels;
  PictureHeader header;
  ASSERT_TRUE(set.GetFrameData(1, &pixels, &header));
  EXPECT_EQ(header.Width(), 3u);
  EXPECT_EQ(header.Height(), 1u);
  EXPECT_EQ(header.BitsPerPixel(), 16);
  EXPECT_EQ(pixels[0], 3);  // the second frame's colour

  EXPECT_EQ(set.CountSiblingAnimations(), 0);
  set.ResetAnimation();
  ASSERT_TRUE(set.SetAnimation("Weapon_Bomb"));
  EXPECT_EQ(set.GetFrameCount(), 1);  // the first animation of a key wins
  EXPECT_EQ(set.CountSiblingAnimations(), 2);
  EXPECT_EQ(set.GetSiblingAnimationName(2), "Bomb_Large");
  EXPECT_EQ(set.GetSiblingAnimationName(7), "");
}

TEST_F(SpriteSetTest, SelectionStates) {
  Write(GroupSet());
  ASSERT_TRUE(Load());
  EXPECT_EQ(set.GetSiblingAnimationName(1), std::string(1, '\xFF'));  // nothing selected
  EXPECT_EQ(set.GetFrameCount(), -1);
  EXPECT_FALSE(set.SetAnimation("Missing"));
  EXPECT_EQ(set.GetFrameCount(), -1);

  EXPECT_TRUE(set.SetAnimation("Bomb_Large"));
  EXPECT_FALSE(set.SetAnimation("Bomb_Large"));  // ResetAnimation must come first
  set.ResetAnimation();
  EXPECT_TRUE(set.SetAnimation("Bomb_Large"));

  EXPECT_TRUE(set.SetAnimation(""));  // whole-table mode
  EXPECT_EQ(set.GetFrameCount(), 5);
  EXPECT_EQ(set.GetFrameIndex(3), 3);
  EXPECT_EQ(set.CountSiblingAnimations(), -1);
  EXPECT_EQ(set.GetSiblingAnimationName(1), "");
  EXPECT_EQ(set.GetFrameName(4), "Weapon_Bomb_0");
  std::unique_ptr<BYTE[]> pixels;
  PictureHeader header;
  EXPECT_FALSE(set.GetFrameData(5, &pixels, &header));  // past the table
  EXPECT_EQ(set.GetFrameName(5), "");

  set.ResetAnimation();
  set.SetAnimation("");
  EXPECT_TRUE(set.Unload());
}

TEST_F(SpriteSetTest, EmptyAnimationAndEmptyIndex) {
  Write(GroupSet());
  ASSERT_TRUE(Load());
  ASSERT_TRUE(set.SetAnimation("Empty"));
  EXPECT_EQ(set.GetFrameCount(), 0);

  SpriteSetWriter none;
  Write(none);
  CSpriteSet empty;
  ASSERT_TRUE(empty.LoadSprite(".\\Set.min", ".\\Set.bit"));
  EXPECT_FALSE(empty.SetAnimation("Weapon_Bomb"));
  EXPECT_TRUE(empty.SetAnimation(""));
  EXPECT_EQ(empty.GetFrameCount(), 0);
  EXPECT_TRUE(boxes.empty());
}

TEST_F(SpriteSetTest, RejectedIndexesShowTheReadFailureBox) {
  const std::vector<BYTE> good = GroupSet().IndexBytes();
  auto patched = [&](std::size_t at, DWORD value, int width) {
    std::vector<BYTE> bytes = good;
    width == 2 ? common::StoreU16(&bytes[at], static_cast<WORD>(value)) : common::StoreU32(&bytes[at], value);
    return bytes;
  };
  std::vector<BYTE> wrongTag = good;
  wrongTag[7] = '!';
  const std::vector<std::vector<BYTE>> bad = {
      wrongTag,
      patched(kVersionAt, 0x0201, 2),
      std::vector<BYTE>(good.begin(), good.begin() + 30),  // cut inside the records
      patched(12, 0xFFFFFFF0u, 4),                         // frame table past the end
      patched(16, 0x10000000u, 4),                         // more animations than the file holds
      patched(FirstFrameAt(1), 3, 4),                      // a run out of order
      patched(FrameCountAt(2), 4, 4),                      // a run past the total
      patched(FirstFrameAt(2), 0xFFFFFFFFu, 4),            // first + count wraps
  };
  for (std::size_t i = 0; i < bad.size(); ++i) {
    boxes.clear();
    Write(bad[i], GroupSet().BitBytes());
    CSpriteSet s;
    EXPECT_FALSE(s.LoadSprite(".\\Set.min", ".\\Set.bit")) << "case " << i;
    ASSERT_EQ(boxes.size(), 1u) << "case " << i;
    EXPECT_EQ(boxes[0].caption, "에러 발생");
    EXPECT_EQ(boxes[0].text, ".\\Set.min 파일을 읽지 못했습니다. 시스템을 체크해 보세요");
  }
}

TEST_F(SpriteSetTest, FramePixelsOutsideTheBitFileAreRefused) {
  SpriteSetWriter w = GroupSet();
  std::vector<BYTE> bits = w.BitBytes();
  bits.resize(bits.size() - 1);  // the last frame is one byte short
  Write(w.IndexBytes(), bits);
  ASSERT_TRUE(Load());
  ASSERT_TRUE(set.SetAnimation(""));
  std::unique_ptr<BYTE[]> pixels;
  PictureHeader header;
  EXPECT_TRUE(set.GetFrameData(3, &pixels, &header));
  EXPECT_FALSE(set.GetFrameData(4, &pixels, &header));

  // A frame whose offset + size wraps 32 bits.
  std::vector<BYTE> index = w.IndexBytes();
  std::size_t frameTable = common::LoadU32(&index[12]);
  common::StoreU32(&index[frameTable + 60], 0xFFFFFFF0u);  // offset of frame 0
  common::StoreU32(&index[frameTable + 64], 0x20u);        // size
  Write(index, w.BitBytes());
  CSpriteSet wrapped;
  ASSERT_TRUE(wrapped.LoadSprite(".\\Set.min", ".\\Set.bit"));
  wrapped.SetAnimation("");
  EXPECT_FALSE(wrapped.GetFrameData(0, &pixels, &header));
  EXPECT_TRUE(boxes.empty());
}

// A frame's pixels must fill the picture its header describes, no more and
// no less; a header that is no 8- or 16-bit picture is refused too.
TEST_F(SpriteSetTest, FramesWhosePixelsDoNotMatchTheirHeaderAreRefused) {
  SpriteSetWriter w = GroupSet();  // frame 0 is 2 x 2 at 16 bits: 8 bytes
  const std::vector<BYTE> good = w.IndexBytes();
  const std::size_t frame0 = common::LoadU32(&good[12]);
  const struct {
    const char* name;
    std::size_t at;  // offset in frame 0's record
    DWORD value;
  } cases[] = {
      {"wider than the pixels", 20 + 4, 3},
      {"taller than the pixels", 20 + 8, 3},
      {"pixel count short", 64, 6},
      {"pixel count long", 64, 10},
      {"24 bits per pixel", 20 + 12, 1u | 24u << 16},
      {"header size", 20, 12},
  };
  std::unique_ptr<BYTE[]> pixels;
  PictureHeader header;
  for (const auto& c : cases) {
    std::vector<BYTE> index = good;
    common::StoreU32(&index[frame0 + c.at], c.value);
    Write(index, w.BitBytes());
    CSpriteSet damaged;
    ASSERT_TRUE(damaged.LoadSprite(".\\Set.min", ".\\Set.bit")) << c.name;
    damaged.SetAnimation("");
    EXPECT_FALSE(damaged.GetFrameData(0, &pixels, &header)) << c.name;
    EXPECT_TRUE(damaged.GetFrameData(1, &pixels, &header)) << c.name;
  }
  EXPECT_TRUE(boxes.empty());
}

// A damaged set is noted in "Error.txt" once for each file, without a box;
// the frames that are whole still load. (The file names are this test's
// own: the module remembers what it has logged.)
TEST_F(SpriteSetTest, DamagedFilesAreLoggedOnceAndTheirWholeFramesStillLoad) {
  SpriteSetWriter w = GroupSet();
  std::vector<BYTE> bits = w.BitBytes();
  bits.resize(bits.size() - 1);  // the last frame is one byte short
  WriteFile("Short.min", w.IndexBytes());
  WriteFile("Short.bit", bits);
  WriteFile("Gone.min", w.IndexBytes());
  std::vector<BYTE> odd = w.IndexBytes();
  common::StoreU32(&odd[common::LoadU32(&odd[12]) + 64], 6);  // frame 0: 6 pixel bytes for 8
  WriteFile("Odd.min", odd);
  WriteFile("Odd.bit", w.BitBytes());
  std::unique_ptr<BYTE[]> pixels;
  PictureHeader header;
  for (int load = 0; load < 2; ++load) {
    for (const char* name : {"Short", "Gone", "Odd"}) {
      CSpriteSet damaged;
      ASSERT_TRUE(damaged.LoadSprite(std::string(".\\") + name + ".min", std::string(".\\") + name + ".bit"));
      damaged.SetAnimation("");
      std::vector<bool> loaded;
      for (DWORD i = 0; i < 5; ++i) loaded.push_back(damaged.GetFrameData(i, &pixels, &header));
      if (name == std::string("Short")) {
        EXPECT_EQ(loaded, (std::vector<bool>{true, true, true, true, false}));
      }
      if (name == std::string("Odd")) {
        EXPECT_EQ(loaded, (std::vector<bool>{false, true, true, true, true}));
      }
    }
  }
  EXPECT_EQ(ReadText("Error.txt"),
            ".\\Short.bit : 파일이 손상되었습니다.\n"
            ".\\Gone.bit : 존재하지 않습니다.\n"
            ".\\Odd.min : 파일이 손상되었습니다.\n");
  EXPECT_TRUE(boxes.empty());
}

TEST_F(SpriteSetTest, BitFileHeldWhole) {
  WriteFile("Set.bit", {1, 2, 3});
  CSpriteBitFile bits;
  EXPECT_EQ(bits.GetDataAt(0), nullptr);
  ASSERT_TRUE(bits.Load(".\\Set.bit"));
  EXPECT_EQ(bits.GetLoadMode(), CSpriteBitFile::kWhole);
  ASSERT_NE(bits.GetDataAt(2), nullptr);
  EXPECT_EQ(*bits.GetDataAt(2), 3);
  EXPECT_EQ(bits.GetDataAt(3), nullptr);
  EXPECT_TRUE(bits.LoadSlice(".\\Set.bit", 1, 2) != nullptr);
  EXPECT_EQ(bits.GetLoadMode(), CSpriteBitFile::kSlice);
  EXPECT_EQ(bits.GetDataAt(0), nullptr);
}
