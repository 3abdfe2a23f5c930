// The pictures of items lying on the map: one 20-frame animation per kind of
// item, a coloured token whose highlight circles round it.
#include "DataWriter.h"
#include "Picture.h"
#include "SpriteSetWriter.h"

namespace datamaker {
namespace {

constexpr int kSize = 28;
constexpr int kFrames = 20;

struct DropPicture {
  const char* animation;
  std::uint16_t colour;
  bool round;
};

bool WriteDropItemPictures() {
  const DropPicture kinds[] = {
      {"DropItemHead", Rgb565(230, 200, 60), true},   {"DropItemBody", Rgb565(60, 140, 230), false},
      {"DropItemArms", Rgb565(120, 200, 90), false},  {"DropItemGun", Rgb565(150, 150, 160), false},
      {"DropItemShield", Rgb565(90, 110, 220), true}, {"DropItemBackWeapon", Rgb565(200, 90, 40), false},
      {"DropItemLeg", Rgb565(160, 100, 200), false},  {"DropItemBooster", Rgb565(250, 120, 30), true},
      {"DropItemBox", Rgb565(150, 110, 60), false},   {"DropItemMineral", Rgb565(80, 230, 230), true},
      {"DropItemMoney", Rgb565(250, 220, 40), true},  {"DropItemSword", Rgb565(220, 220, 250), false},
      {"DropItemSpw", Rgb565(240, 60, 120), true},
  };
  SpriteSetWriter set;
  for (const DropPicture& kind : kinds) {
    SpriteAnimationSpec animation{kind.animation, "", 0, {}};
    for (int f = 0; f < kFrames; ++f) {
      Picture p(kSize, kSize);
      if (kind.round) p.Ellipse(kSize / 2, kSize / 2, 11, 11, kind.colour);
      else p.Fill(3, 3, kSize - 3, kSize - 3, kind.colour);
      p.Frame(3, 3, kSize - 3, kSize - 3, Rgb565(30, 30, 30));
      // A highlight that walks round the token, one step a frame.
      const int step = f % 10;
      const int hx = f < 10 ? 5 + 2 * step : kSize - 7 - 2 * step;
      const int hy = f < 10 ? 6 : kSize - 8;
      p.Fill(hx, hy, hx + 3, hy + 3, Rgb565(255, 255, 255));
      animation.frames.push_back(p);
    }
    set.Add(std::move(animation));
  }
  return set.Write(".\\Picdata\\GameData\\Etc\\Dropitem");
}

const bool registered = RegisterDataWriter("map item pictures", 10, &WriteDropItemPictures);

}  // namespace
}  // namespace datamaker
