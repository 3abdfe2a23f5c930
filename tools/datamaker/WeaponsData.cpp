// The weapons' pictures: shots, beams, bombs and missiles, their trails,
// muzzle flashes, impacts and explosions, the monsters' shots and the
// sword-fire wave. Projectiles turned by direction point along it.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <string>

#include "DataWriter.h"
#include "SpriteSetWriter.h"

namespace datamaker {
namespace {

// Draws its frames from streaks, discs and bars and writes them as sprite sets under the current
// folder. Streak, Blast, Turned and Dots build frames from a few sizes and colours, while
// WriteWeapons draws the shapes that fit none of them. It then hands the finished animations to
// WriteSet, one call for each set, and joins the results into a single bool. The registration at
// the end is what lets the tool's main loop reach WriteWeapons.
constexpr double kDegree = 3.14159265358979323846 / 180.0;

// A streak of `length` pixels through the centre of a `size` square, toward
// direction `d` (10-degree steps, clockwise from +x), its head brighter.
Picture Streak(int size, int d, int length, int thickness, std::uint16_t body, std::uint16_t head) {
  Picture p(size, size);
  // Picture y grows downward, so a growing angle turns clockwise: d = 9 (90 degrees) points
  // straight down.
  const double c = std::cos(d * 10 * kDegree), s = std::sin(d * 10 * kDegree);
  for (int i = -length / 2; i <= length / 2; ++i) {
    const int x = size / 2 + static_cast<int>(std::lround(i * c));
    const int y = size / 2 + static_cast<int>(std::lround(i * s));
    // Each step stamps a square of side 2 * thickness + 1, so the streak reaches `thickness`
    // pixels past both ends and `size` must leave room for that. For length 14, i runs from -7 to
    // 7 and the head colour starts at i = 4, since 14 / 4 is 3.
    p.Fill(x - thickness, y - thickness, x + thickness + 1, y + thickness + 1, i > length / 4 ? head : body);
  }
  return p;
}

// A blast of `frames` pictures of `size`: a disc that swells, then thins
// to a ring as it cools.
SpriteAnimationSpec Blast(const std::string& name, int frames, int size, std::uint16_t hot,
                          std::uint16_t cool) {
  SpriteAnimationSpec a{name, "", 0, {}};
  for (int f = 0; f < frames; ++f) {
    Picture p(size, size);
    // The last frame has radius size / 2 - 1, which keeps the disc inside the picture. With 10
    // frames of size 24 the radius grows from 3 to 11.
    const int r = 3 + (size / 2 - 4) * (f + 1) / frames;
    p.Ellipse(size / 2, size / 2, r, r, f < frames / 2 ? hot : cool);
    // The hole grows faster than the disc: in that example it is 0 in frame 0 and 9 of 11 in frame
    // 9, leaving a thin ring. It stays below r because f is less than frames.
    const int hole = r * f / frames;
    if (hole > 1) p.Ellipse(size / 2, size / 2, hole, hole, 0);
    a.frames.push_back(p);
  }
  return a;
}

// The frame index is the direction in 10-degree steps, so the order and the count of 36 must stay
// as they are.
SpriteAnimationSpec Turned(const std::string& name, int size, int length, int thickness, std::uint16_t body,
                           std::uint16_t head) {
  SpriteAnimationSpec a{name, "", 0, {}};
  for (int d = 0; d < 36; ++d) a.frames.push_back(Streak(size, d, length, thickness, body, head));
  return a;
}

// A puff that swells over four frames and starts again: size 16 gives radii 2, 4, 6, 8, then 2. A
// frame count that is not a multiple of four ends partway through a cycle.
SpriteAnimationSpec Dots(const std::string& name, int frames, int size, std::uint16_t colour) {
  SpriteAnimationSpec a{name, "", 0, {}};
  for (int f = 0; f < frames; ++f) {
    Picture p(size, size);
    const int r = 1 + (size / 2 - 1) * (f % 4 + 1) / 4;
    p.Ellipse(size / 2, size / 2, r, r, colour);
    a.frames.push_back(p);
  }
  return a;
}

// Takes the animations by value so that it can move them into the writer. The path is relative, so
// the game folder must already be the current directory.
bool WriteSet(const std::string& folder, const std::string& set,
              std::vector<SpriteAnimationSpec> animations) {
  SpriteSetWriter writer;
  for (SpriteAnimationSpec& a : animations) writer.Add(std::move(a));
  return writer.Write(".\\Picdata\\GameData\\" + folder + "\\" + set);
}

bool WriteWeapons() {
  const std::uint16_t yellow = Rgb565(255, 230, 80), orange = Rgb565(255, 140, 30), red = Rgb565(220, 50, 30),
                      smoke = Rgb565(150, 150, 150), cyan = Rgb565(90, 230, 255), blue = Rgb565(60, 110, 255),
                      green = Rgb565(120, 255, 120), violet = Rgb565(200, 90, 255),
                      steel = Rgb565(210, 210, 225);
  SpriteAnimationSpec gun{"Weapon_Gun1", "", 0, {}};
  {
    Picture p(8, 8);
    p.Ellipse(4, 4, 3, 3, yellow);
    gun.frames.push_back(p);
  }
  SpriteAnimationSpec beam{"Weapon_Beam", "", 0, {}};
  for (int f = 0; f < 3; ++f) {
    Picture p(24, 24);
    p.Ellipse(12, 12, 6 + 2 * f, 6 + 2 * f, cyan);
    p.Ellipse(12, 12, 3, 3, Rgb565(240, 255, 255));
    beam.frames.push_back(p);
  }
  SpriteAnimationSpec item5 = {"Weapon_Bomb_Item5", "", 0, {}};
  // Three growth stages for each direction, stored together: the frame index is d * 3 + f, so
  // direction 9 starts at frame 27. Lengths are 16, 28 and 40.
  for (int d = 0; d < 36; ++d)
    for (int f = 0; f < 3; ++f)
      item5.frames.push_back(Streak(48, d, 16 + 12 * f, 2 + f, violet, Rgb565(255, 200, 255)));
  SpriteAnimationSpec item3{"Weapon_Bomb_Item3", "", 0, {}};
  for (int f = 0; f < 8; ++f) {
    Picture p(20, 20);
    p.Ellipse(10, 10, 8, 8, green);
    // The white spot circles the ball's centre at radius 5, one eighth of a turn per frame, so the
    // eight frames loop without a jump.
    p.Ellipse(10 + static_cast<int>(std::lround(5 * std::cos(f * 45 * kDegree))),
              10 + static_cast<int>(std::lround(5 * std::sin(f * 45 * kDegree))), 2, 2,
              Rgb565(255, 255, 255));
    item3.frames.push_back(p);
  }
  auto wave = [&](const char* name, bool left) {
    SpriteAnimationSpec a{name, "", 0, {}};
    for (int f = 0; f < 11; ++f) {
      Picture p(40, 56);
      // Grows from 6 to 21 pixels by frame 5 and then holds. The start of 6 matters: bend reaches
      // 5 in the top bar, which leaves that bar one pixel wide in frame 0.
      const int reach = 6 + 3 * std::min(f, 5);
      for (int y = 8; y < 48; y += 4) {
        const int bend = std::abs(y - 28) / 4;
        // Left bars all end at x = 34 and grow leftward, reaching furthest at mid-height; right
        // bars keep their starts and their common end moves right.
        const int x0 = left ? 34 - reach + bend : 6 + bend;
        p.Fill(x0, y, x0 + reach - bend, y + 3, f < 4 ? orange : red);
      }
      a.frames.push_back(p);
    }
    return a;
  };
  std::vector<SpriteAnimationSpec> energyAngles;
  // Here each direction is an animation of its own with a single frame, told apart by name
  // (WEG_Angle00 to WEG_Angle35), not by frame index as in Turned.
  for (int d = 0; d < 36; ++d) {
    char name[24];
    std::snprintf(name, sizeof name, "WEG_Angle%02d", d);
    energyAngles.push_back({name, "", 0, {Streak(24, d, 14, 2, green, Rgb565(230, 255, 230))}});
  }
  SpriteAnimationSpec missile{"Licue_Missile", "", 0, {Streak(20, 0, 14, 2, red, yellow)}};
  // The && chain stops at the first set that fails, so later sets are not written. Set and
  // animation names are separate and may differ, as in BeamExpire and Beam_Expire.
  return WriteSet("Weapon", "Weapon_Gun", {gun}) &&
         WriteSet("Expire", "GunExpire1", {Blast("GunExpire1", 10, 24, yellow, orange)}) &&
         WriteSet("FireAction", "GunFireAction",
                  {Turned("GunFireAction", 24, 14, 2, yellow, Rgb565(255, 255, 220)),
                   Dots("GunFog", 10, 16, smoke)}) &&
         WriteSet("Weapon", "Weapon_Beam", {beam}) &&
         WriteSet("FireAction", "BeamFireAction", {Blast("BeamFireAction", 5, 24, cyan, blue)}) &&
         WriteSet("Expire", "BeamExpire", {Blast("Beam_Expire", 19, 40, cyan, blue)}) &&
         WriteSet("Weapon", "Weapon_Bomb", {Turned("Weapon_Bomb1", 20, 10, 3, steel, orange)}) &&
         WriteSet("Weapon", "Weapon_Bomb_Item1", {Turned("Weapon_Bomb_Item1", 20, 14, 2, steel, red)}) &&
         WriteSet("Weapon", "Weapon_Bomb_Item2", {Turned("Weapon_Bomb_Item2", 20, 14, 2, blue, red)}) &&
         WriteSet("Weapon", "Weapon_Bomb_Item3", {item3}) &&
         WriteSet("Weapon", "Weapon_Bomb_Item4", {Turned("Weapon_Bomb_Item4", 20, 14, 2, violet, red)}) &&
         WriteSet("Weapon", "Weapon_Bomb_Item5", {item5}) &&
         WriteSet("Expire", "SwordFireExpire",
                  {Blast("Left", 5, 40, orange, red), Blast("Right", 5, 40, orange, red)}) &&
         WriteSet("FireAction", "Bomb_Buster", {Dots("Bomb_Buster", 17, 12, smoke)}) &&
         WriteSet("FireAction", "Bomb_Booster2", {Dots("Bomb_Booster2", 17, 12, Rgb565(200, 200, 170))}) &&
         WriteSet("Weapon", "Mob_Bomb",
                  {Dots("Coyote_Spit_Fire", 10, 14, green), Blast("Coyote_Spit_Expire", 19, 32, green, smoke),
                   missile, Blast("Licue_Fx", 17, 56, red, violet)}) &&
         WriteSet("Expire", "BombExpire1", {Blast("BombExpire1", 23, 96, yellow, red)}) &&
         WriteSet("Expire", "BombExpire2", {Blast("BombExpire2", 14, 56, orange, red)}) &&
         WriteSet("Expire", "BombItem3Expire", {Blast("BombItem3Expire", 10, 64, green, cyan)}) &&
         WriteSet("Expire", "BombItem5Expire", {Blast("BombItem5Expire", 12, 80, violet, red)}) &&
         WriteSet("Weapon", "Weapon_EnergyGun", std::move(energyAngles)) &&
         WriteSet("Expire", "EnergyExpire", {Blast("EnergyExpire", 10, 32, green, yellow)}) &&
         WriteSet("FireAction", "EnergyFireAction",
                  {Turned("EnergyFireAction", 24, 12, 3, green, Rgb565(230, 255, 230))}) &&
         WriteSet("Weapon", "SwordFire", {wave("Left", true), wave("Right", false)});
}

// The bool exists for its initializer, which enrols WriteWeapons during static initialization.
const bool registered = RegisterDataWriter("weapons", 10, &WriteWeapons);

}  // namespace
}  // namespace datamaker
