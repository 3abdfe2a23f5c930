// The screen view's chat, user list, ally and item box pictures, the
// operator message box.
#include <string>

#include "DataWriter.h"
#include "Picture.h"
#include "SpriteSetWriter.h"

namespace datamaker {
namespace {

constexpr std::uint16_t kPanel = Rgb565(30, 45, 70);
constexpr std::uint16_t kEdge = Rgb565(150, 180, 220);
constexpr std::uint16_t kLit = Rgb565(250, 230, 90);
constexpr std::uint16_t kTick = Rgb565(60, 230, 90);
constexpr std::uint16_t kOtherTick = Rgb565(230, 120, 60);

Picture Block(int width, int height, std::uint16_t face, std::uint16_t edge) {
  Picture p(width, height);
  p.Fill(0, 0, width, height, face);
  p.Frame(0, 0, width, height, edge);
  return p;
}

SpriteAnimationSpec Animation(const char* key, std::vector<Picture> frames) {
  return SpriteAnimationSpec{key, "", 0, std::move(frames)};
}

// The chat input box with its Enter and Esc buttons and the shout mark; the
// chat list box with its thumb, new-line mark and lit buttons.
bool WriteChatSheet() {
  Picture input = Block(300, 46, kPanel, kEdge);
  input.Fill(8, 9, 276, 25, Rgb565(10, 15, 25));  // where the edit line sits
  Picture board = Block(375, 106, Rgb565(15, 25, 40), kEdge);
  board.Fill(348, 26, 358, 36, kEdge);   // scroll-up button
  board.Fill(348, 91, 358, 101, kEdge);  // scroll-down button
  board.Frame(351, 7, 371, 21, kEdge);   // close button
  SpriteSetWriter set;
  set.Add(Animation("GameInt_Chat", {input, Block(36, 14, kTick, kEdge), Block(30, 14, kOtherTick, kEdge),
                                     Block(8, 16, kLit, kLit)}));
  set.Add(Animation("ChatBox",
                    {board, Block(8, 8, kEdge, kLit), Block(24, 18, kLit, kEdge), Block(8, 8, kTick, kTick),
                     Block(9, 10, kLit, kEdge), Block(9, 10, kLit, kEdge)}));
  return set.Write(".\\Picdata\\GameData\\GameInterface\\GameInt_Chat");
}

// The user list menu and board, the tab marks, the scroll buttons, the row
// mark and the four ally boxes; the [All] row of the ally page.
bool WriteUserListSheets() {
  Picture menu = Block(120, 21, kPanel, kEdge);
  menu.Frame(2, 9, 52, 20, kEdge);
  menu.Frame(54, 9, 98, 20, kEdge);
  Picture box = Block(14, 12, Rgb565(240, 240, 240), kEdge);
  Picture ticked = box;
  ticked.Fill(3, 3, 11, 9, kTick);
  Picture other = box;
  other.Fill(3, 3, 11, 9, kOtherTick);
  Picture both = box;
  both.Fill(3, 3, 7, 9, kTick);
  both.Fill(7, 3, 11, 9, kOtherTick);
  SpriteSetWriter list;
  list.Add(Animation("UserList",
                     {menu, Block(120, 106, Rgb565(15, 25, 40), kEdge), Block(50, 11, kLit, kLit),
                      Block(44, 11, kLit, kLit), Block(10, 6, kEdge, kEdge), Block(10, 6, kEdge, kEdge),
                      Block(106, 14, Rgb565(40, 70, 110), kEdge), box, ticked, other, both}));
  SpriteSetWriter ally;
  ally.Add(Animation("GameInt_Ally",
                     {Block(52, 15, Rgb565(60, 110, 200), kEdge), Block(52, 15, Rgb565(90, 150, 250), kLit),
                      Block(52, 15, Rgb565(170, 40, 40), kEdge), Block(52, 15, Rgb565(230, 60, 60), kLit)}));
  return list.Write(".\\PicData\\GameData\\GameInterface\\GameInt_UserList") &&
         ally.Write(".\\PicData\\GameData\\GameInterface\\GameInt_Ally");
}

// One sheet per item kind, a 49x28 icon per item id: the kind's colour with
// a mark that moves with the id.
bool WriteItemPictures() {
  struct Sheet {
    const char* file;
    const char* animation;
    std::uint16_t colour;
  };
  const Sheet sheets[] = {
      {"ItemHead", "ItemHead", Rgb565(230, 200, 60)}, {"ItemBody", "ItemBody", Rgb565(60, 140, 230)},
      {"ItemArms", "ItemArms", Rgb565(120, 200, 90)}, {"ItemRW", "ItemRW", Rgb565(150, 150, 160)},
      {"ItemLW", "ItemLW", Rgb565(90, 110, 220)},     {"ItemSW", "ItemSW", Rgb565(200, 90, 40)},
      {"ItemLeg", "ItemLeg", Rgb565(160, 100, 200)},  {"ItemBooster", "ItemBooster", Rgb565(250, 120, 30)},
      {"ItemBag", "ItemBag", Rgb565(150, 110, 60)},   {"ItemSpw", "ItemSpecialweapon", Rgb565(240, 60, 120)},
  };
  constexpr int kIds = 12;
  for (const Sheet& sheet : sheets) {
    SpriteAnimationSpec animation{sheet.animation, "", 0, {}};
    for (int id = 0; id < kIds; ++id) {
      Picture p = Block(49, 28, sheet.colour, Rgb565(30, 30, 30));
      p.Fill(4 + 3 * id, 20, 8 + 3 * id, 24, Rgb565(255, 255, 255));
      animation.frames.push_back(p);
    }
    SpriteSetWriter set;
    set.Add(std::move(animation));
    if (!set.Write(std::string(".\\PicData\\GameData\\BoxItem\\") + sheet.file)) return false;
  }
  return true;
}

// The operator message: a board with four-frame ornaments on both sides.
bool WriteOperatorMessageSheet() {
  std::vector<Picture> left, right;
  for (int f = 0; f < 4; ++f) {
    Picture p = Block(20, 32, kPanel, kEdge);
    p.Fill(6, 4 + 6 * f, 14, 10 + 6 * f, kLit);
    left.push_back(p);
    right.push_back(p);
  }
  SpriteSetWriter set;
  set.Add(Animation("MessageBox", {Block(272, 32, Rgb565(20, 20, 60), kLit)}));
  set.Add(Animation("Right", right));
  set.Add(Animation("Left", left));
  return set.Write(".\\PicData\\GameData\\GameInterface\\MasterMes");
}

const bool registeredChat = RegisterDataWriter("screen view chat pictures", 10, &WriteChatSheet);
const bool registeredUserList =
    RegisterDataWriter("screen view user list pictures", 10, &WriteUserListSheets);
const bool registeredItems = RegisterDataWriter("screen view item pictures", 10, &WriteItemPictures);
const bool registeredOperator =
    RegisterDataWriter("screen view operator message", 10, &WriteOperatorMessageSheet);

}  // namespace
}  // namespace datamaker
