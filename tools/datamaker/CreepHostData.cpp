// The generic monster manager's sprite set ".\Picdata\GameData\Mob\Mob1":
// the Pump (a grey pump with a piston and a nozzle) and the Slime (a purple
// blob). The Pump's piston goes up and down while it stands and its nozzle
// spurts towards the attack's direction; the Slime swells and shrinks while
// it stands (its start picture, then five rows of five) and stretches
// towards the attack's direction; both sink away when they die. The speed
// table the manager reads is the ability tables' ".\data\SpeedAbility.con".
#include <string>
#include <vector>

#include "DataWriter.h"
#include "SpriteSetWriter.h"

namespace datamaker {
namespace {

constexpr int kPumpWidth = 56, kPumpHeight = 60;
constexpr int kSlimeWidth = 60, kSlimeHeight = 48;
constexpr const char* kDirections[4] = {"Right", "Down", "Left", "Up"};
// Unit steps of the four attack directions: right, down, left, up.
constexpr int kStep[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};

// A Pump: body, piston raised by `lift`, nozzle spurt `reach` pixels in
// direction group `group` (-1: none), sunk by `sink` pixels.
Picture Pump(int lift, int group, int reach, int sink) {
  const std::uint16_t body = Rgb565(150, 155, 165), dark = Rgb565(60, 65, 75), spurt = Rgb565(80, 170, 250);
  Picture p(kPumpWidth, kPumpHeight);
  const int top = 20 + sink;
  if (top < kPumpHeight - 4) {
    p.Fill(14, top, 42, kPumpHeight - 4, body);
    p.Frame(14, top, 42, kPumpHeight - 4, dark);
    p.Fill(24, top - 12 - lift + sink / 2, 32, top, dark);                         // piston rod
    p.Fill(18, top - 16 - lift + sink / 2, 38, top - 12 - lift + sink / 2, dark);  // handle
    p.Fill(10, kPumpHeight - 6, 46, kPumpHeight - 2, dark);                        // foot
  }
  if (group >= 0) {
    const int cx = 28, cy = top + 14;
    for (int i = 0; i < reach; ++i)
      p.Fill(cx + kStep[group][0] * i - 2, cy + kStep[group][1] * i - 2, cx + kStep[group][0] * i + 2,
             cy + kStep[group][1] * i + 2, spurt);
  }
  return p;
}

// A Slime: a blob of half-width `rx` and half-height `ry`, stretched
// `reach` pixels in direction group `group` (-1: none), sunk by `sink`.
Picture Slime(int rx, int ry, int group, int reach, int sink) {
  const std::uint16_t body = Rgb565(160, 70, 200), eye = Rgb565(250, 250, 250);
  Picture p(kSlimeWidth, kSlimeHeight);
  const int cx = kSlimeWidth / 2, cy = kSlimeHeight - 4 - ry / 2 + sink / 2;
  const int sy = ry - sink > 2 ? ry - sink : 2;
  p.Ellipse(cx, cy, rx, sy, body);
  if (group >= 0)
    p.Ellipse(cx + kStep[group][0] * reach, cy + kStep[group][1] * reach / 2, rx / 2, sy / 2, body);
  if (sink == 0) {
    p.Fill(cx - 8, cy - 4, cx - 4, cy, eye);
    p.Fill(cx + 4, cy - 4, cx + 8, cy, eye);
  }
  return p;
}

SpriteAnimationSpec Animation(const std::string& key, std::vector<Picture> frames) {
  return SpriteAnimationSpec{key, "", 0, std::move(frames)};
}

bool WriteCreepHostSprites() {
  std::vector<SpriteAnimationSpec> a;
  std::vector<Picture> frames;
  for (int f = 0; f < 5; ++f) frames.push_back(Pump(2 * f, -1, 0, 0));
  a.push_back(Animation("Pump_Stay", std::move(frames)));
  for (int g = 0; g < 4; ++g)
    a.push_back(
        Animation(std::string("Pump_Attack_") + kDirections[g], {Pump(0, g, 12, 0), Pump(8, g, 24, 0)}));
  frames.clear();
  for (int f = 0; f < 7; ++f) frames.push_back(Pump(0, -1, 0, 6 * f));
  a.push_back(Animation("Pump_Death", std::move(frames)));

  // Slime_Stay: the start picture, then row r (a size) and column c (a wobble).
  frames.clear();
  frames.push_back(Slime(20, 14, -1, 0, 0));
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 5; ++c) frames.push_back(Slime(20 + r + c, 14 + r - c / 2, -1, 0, 0));
  a.push_back(Animation("Slime_Stay", std::move(frames)));
  for (int g = 0; g < 4; ++g)
    a.push_back(Animation(std::string("Slime_Attack_") + kDirections[g],
                          {Slime(22, 14, g, 6, 0), Slime(22, 14, g, 12, 0), Slime(22, 14, g, 18, 0)}));
  frames.clear();
  for (int f = 0; f < 7; ++f) frames.push_back(Slime(20 + 2 * f, 14, -1, 0, 2 * f));
  a.push_back(Animation("Slime_Death", std::move(frames)));
  return WriteSpriteSet(".\\Picdata\\GameData\\Mob\\Mob1", std::move(a));
}

const bool registered = RegisterDataWriter("generic monster sprites", 20, &WriteCreepHostSprites);

}  // namespace
}  // namespace datamaker
