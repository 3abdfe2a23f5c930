// The special weapons' effect pictures: shield film, stealth shadow, the
// nuclear countdown and explosion, flash, electronic trap, Turmz bombs,
// Yark repair robot and sparks, and teleport, one sprite set per weapon in
// ".\Picdata\GameData\Weapon".
#include <string>

#include "DataWriter.h"
#include "SpriteSetWriter.h"

namespace datamaker {
namespace {

const std::string kFolder = ".\\Picdata\\GameData\\Weapon\\";

using Frames = std::vector<Picture>;

// A ring: an ellipse of `colour` with its inside left clear.
void Ring(Picture& p, int cx, int cy, int r, int width, std::uint16_t colour) {
  p.Ellipse(cx, cy, r, r, colour);
  if (r > width) p.Ellipse(cx, cy, r - width, r - width, 0);
}

// The shield film round a 96-pixel robot, shimmering; the hit form is redder.
Frames ShieldFilm(int count, bool hit) {
  Frames frames;
  for (int f = 0; f < count; ++f) {
    Picture p(104, 104);
    const int glow = 150 + 100 * (f % 4) / 3;
    Ring(p, 52, 52, 50, 3, hit ? Rgb565(glow, 80, 60) : Rgb565(80, glow, 240));
    for (int a = 0; a < 4; ++a)
      p.Fill(20 + 18 * a, 6 + 6 * ((f + a) % 3), 24 + 18 * a, 10 + 6 * ((f + a) % 3), Rgb565(230, 240, 255));
    frames.push_back(p);
  }
  return frames;
}

// The stealth shadow: a dark fin that grows over the robot frame by frame.
Frames Shadow() {
  Frames frames;
  for (int f = 0; f < 7; ++f) {
    Picture p(96, 96);
    const int h = 12 + 12 * f;
    p.Ellipse(48, 96 - h / 2, 14 + 4 * f, h / 2, Rgb565(40, 40, 70));
    p.Fill(46, 96 - h, 50, 96, Rgb565(90, 90, 130));
    frames.push_back(p);
  }
  return frames;
}

// The seven-segment digit `d` in a 20 x 32 picture.
Picture Digit(int d) {
  static const char* const kSegments[10] = {"abcdef", "bc",     "abdeg", "abcdg",   "bcfg",
                                            "acdfg",  "acdefg", "abc",   "abcdefg", "abcdfg"};
  Picture p(20, 32);
  const std::uint16_t c = Rgb565(255, 60, 40);
  for (const char* s = kSegments[d]; *s; ++s) {
    switch (*s) {
      case 'a': p.Fill(3, 0, 17, 3, c); break;
      case 'b': p.Fill(16, 2, 19, 16, c); break;
      case 'c': p.Fill(16, 16, 19, 30, c); break;
      case 'd': p.Fill(3, 29, 17, 32, c); break;
      case 'e': p.Fill(1, 16, 4, 30, c); break;
      case 'f': p.Fill(1, 2, 4, 16, c); break;
      case 'g': p.Fill(3, 15, 17, 18, c); break;
    }
  }
  return p;
}

bool WriteNuclear() {
  SpriteAnimationSpec explosion{"Spw_Nuclear_Expire", "", 0, {}}, circle{"Circle", "", 0, {}},
      number{"Number", "", 0, {}};
  for (int f = 0; f < 15; ++f) {
    Picture p(150, 150);
    const int r = 20 + 50 * f / 14, heat = 255 - 8 * f;
    p.Ellipse(75, 75, r + 4, r + 4, Rgb565(heat, heat / 3, 20));
    p.Ellipse(75, 75, r, r * 3 / 4, Rgb565(heat, heat * 3 / 4, 60));
    p.Ellipse(75, 75, r / 3, r / 3, Rgb565(255, 255, 200));
    explosion.frames.push_back(p);
  }
  // The countdown ring under the user: a marker runs round, faster at the end.
  for (int f = 0; f < 24; ++f) {
    Picture p(80, 24);
    Ring(p, 40, 12, 11, 2, Rgb565(200, 40, 40));
    p.Fill(4 + 3 * (f % 24), 2, 8 + 3 * (f % 24), 22, Rgb565(255, 200, 40));
    circle.frames.push_back(p);
  }
  // Record n shows the seconds left, 6 down to 1.
  for (int n = 0; n < 6; ++n) number.frames.push_back(Digit(6 - n));
  return WriteSpriteSet(kFolder + "Spw_Nuclear_Expire",
                        {std::move(explosion), std::move(circle), std::move(number)});
}

bool WriteFlash() {
  SpriteAnimationSpec flash{"Spw_FlashBomb", "", 0, {}};
  for (int f = 0; f < 4; ++f) {
    Picture p(64, 64);
    p.Ellipse(32, 32, 31, 31, Rgb565(255, 255, 160 + 30 * f));
    p.Ellipse(32, 32, 18 - 3 * f, 18 - 3 * f, Rgb565(255, 255, 255));
    flash.frames.push_back(p);
  }
  return WriteSpriteSet(kFolder + "Spw_FlashBomb", {std::move(flash)});
}

// The trap's net: a grid whose lines grow in over the opening and flicker in the loop.
Picture Net(int lines, int flicker) {
  Picture p(64, 64);
  const std::uint16_t c = Rgb565(80, 200 + 10 * flicker, 255);
  p.Frame(0, 0, 64, 64, c);
  for (int i = 1; i <= lines; ++i) {
    p.Fill(i * 64 / (lines + 1), 0, i * 64 / (lines + 1) + 1, 64, c);
    p.Fill(0, i * 64 / (lines + 1), 64, i * 64 / (lines + 1) + 1, c);
  }
  return p;
}

bool WriteTrap() {
  SpriteAnimationSpec first{"First", "", 0, {}}, loop{"Loop", "", 0, {}};
  for (int f = 0; f < 13; ++f) first.frames.push_back(Net(f / 2, 0));
  for (int f = 0; f < 7; ++f) loop.frames.push_back(Net(6, f % 3));
  return WriteSpriteSet(kFolder + "Spw_Electtrap", {std::move(first), std::move(loop)});
}

bool WriteTurmz() {
  SpriteAnimationSpec normal{"Normal", "", 0, {}}, expire{"Expire", "", 0, {}};
  for (int f = 0; f < 13; ++f) {
    Picture p(24, 24);
    p.Ellipse(12, 13, 10, 10, Rgb565(70, 70, 80));
    p.Fill(11, 0, 13, 4, Rgb565(200, 160, 60));
    if (f % 4 < 2) p.Fill(9, 10, 15, 16, Rgb565(255, 40, 30));  // the blinking fuse light
    normal.frames.push_back(p);
  }
  for (int f = 0; f < 22; ++f) {
    Picture p(64, 64);
    const int r = 6 + 26 * f / 21, heat = 255 - 7 * f;
    p.Ellipse(32, 32, r, r, Rgb565(heat, heat / 2, 30));
    p.Ellipse(32, 32, r / 2, r / 2, Rgb565(255, heat, 90));
    expire.frames.push_back(p);
  }
  return WriteSpriteSet(kFolder + "Spw_Turmz", {std::move(normal), std::move(expire)});
}

bool WriteYark() {
  SpriteAnimationSpec robot{"Robot", "", 0, {}}, spark{"Spark", "", 0, {}};
  for (int f = 0; f < 6; ++f) {
    Picture p(32, 32);
    p.Fill(8, 10, 24, 26, Rgb565(240, 200, 60));                    // body
    p.Fill(12, 4, 20, 10, Rgb565(200, 200, 210));                   // head
    p.Fill(24, 14 + f % 3, 31, 17 + f % 3, Rgb565(160, 160, 170));  // the working arm
    robot.frames.push_back(p);
    Picture s(16, 16);
    s.Fill(7, 8 - f, 9, 8 + f + 1, Rgb565(255, 255, 120));
    s.Fill(8 - f, 7, 8 + f + 1, 9, Rgb565(255, 255, 120));
    spark.frames.push_back(s);
  }
  return WriteSpriteSet(kFolder + "Spw_Yark", {std::move(robot), std::move(spark)});
}

bool WriteTeleport() {
  SpriteAnimationSpec beam{"Spw_Teleport", "", 0, {}};
  for (int f = 0; f < 15; ++f) {
    Picture p(96, 96);
    const int half = 6 + 3 * (f < 8 ? f : 14 - f);
    p.Fill(48 - half, 0, 48 + half, 96, Rgb565(120, 200, 255));
    p.Fill(48 - half / 3, 0, 48 + half / 3, 96, Rgb565(240, 250, 255));
    beam.frames.push_back(p);
  }
  return WriteSpriteSet(kFolder + "Spw_Teleport", {std::move(beam)});
}

bool WriteSpecialWeaponEffects() {
  return WriteSpriteSet(kFolder + "Spw_Shiled_Film", {{"SPW_Normal", "", 0, ShieldFilm(11, false)},
                                                      {"SPW_Damage", "", 0, ShieldFilm(10, true)}}) &&
         WriteSpriteSet(kFolder + "Spw_Shadow_Shark", {{"Spw_Shadow_Shark", "", 0, Shadow()}}) &&
         WriteNuclear() && WriteFlash() && WriteTrap() && WriteTurmz() && WriteYark() && WriteTeleport();
}

const bool registered = RegisterDataWriter("special-weapon effect pictures", 10, &WriteSpecialWeaponEffects);

}  // namespace
}  // namespace datamaker
