// The other players' pictures: the robot layer sets of the five body types,
// the defeat explosion, the part-expiry puff, the name-tag backgrounds, the
// booster flame, the sword swings and hit flash, the splinters and the
// beginner shield.
#include <cmath>
#include <string>

#include "DataWriter.h"
#include "SpriteSetWriter.h"

namespace datamaker {
namespace {

// The robot layers share this canvas and are laid out about x = 40, so a sword or shield layer
// fits a hull drawn at the same place.
constexpr int kLayerWidth = 80, kLayerHeight = 88;
constexpr double kPi = 3.14159265358979323846;

constexpr std::uint16_t kBodyColour[5] = {Rgb565(150, 150, 170), Rgb565(200, 70, 60), Rgb565(70, 170, 80),
                                          Rgb565(70, 100, 210), Rgb565(220, 190, 60)};
constexpr std::uint16_t kDark = Rgb565(50, 50, 60);
constexpr std::uint16_t kSteel = Rgb565(225, 225, 235);
constexpr std::uint16_t kShield = Rgb565(110, 200, 230);

// A dot of `r` pixels at `angle` degrees (clockwise from +x) and `distance` from (cx, cy).
void Dot(Picture& p, int cx, int cy, double angle, double distance, int r, std::uint16_t colour) {
  // Picture rows run downwards, so a growing angle turns clockwise: 90 is below the centre and -90
  // above it. The dot is a square of 2r + 1 pixels, 3 x 3 for r = 1.
  const int x = cx + static_cast<int>(std::lround(distance * std::cos(angle * kPi / 180)));
  const int y = cy + static_cast<int>(std::lround(distance * std::sin(angle * kPi / 180)));
  p.Fill(x - r, y - r, x + r + 1, y + r + 1, colour);
}

// The robot's hull, with its eye turned by `turn` (0 right .. 10 left).
Picture Hull(int body, int turn) {
  Picture p(kLayerWidth, kLayerHeight);
  const std::uint16_t colour = kBodyColour[body];
  p.Fill(26, 58, 36, 86, kDark);  // legs
  p.Fill(44, 58, 54, 86, kDark);
  // The hull widens with the body index, from a half-width of 22 for body 0 to 26 for body 4.
  p.Ellipse(40, 40, 22 + body, 24, colour);
  // The eye's centre goes from x = 54 at turn 0 through 40 at turn 5 to 26 at turn 10.
  const int eye = 54 - turn * 28 / 10;
  p.Fill(eye - 5, 28, eye + 5, 34, kSteel);
  return p;
}

// `direction` counts steps of 10 degrees clockwise from +x. Steps 10 to 27 (100 to 270 degrees)
// use the hull facing left, the others the one facing right, so straight down (9) counts as right
// and straight up (27) as left. The shield goes on the side away from the eye.
Picture GunLayer(int body, int direction, bool shield) {
  Picture p = Hull(body, direction >= 10 && direction <= 27 ? 10 : 0);
  // Dots 5 pixels wide at steps of 2 overlap into a solid barrel.
  for (int d = 14; d <= 36; d += 2) Dot(p, 40, 44, direction * 10.0, d, 2, kDark);
  if (shield)
    p.Fill(direction >= 10 && direction <= 27 ? 58 : 12, 36, direction >= 10 && direction <= 27 ? 68 : 22, 66,
           kShield);
  return p;
}

// Only the blade on a transparent picture. For turns 6 to 10 the grip moves from x = 56 to 24 and
// the angle is mirrored: -60 becomes 240, which points up and to the left.
Picture SwordLayer(int turn, double angle) {
  Picture p(kLayerWidth, kLayerHeight);
  const bool left = turn > 5;
  for (int d = 8; d <= 34; d += 2) Dot(p, left ? 24 : 56, 48, left ? 180 - angle : angle, d, 1, kSteel);
  return p;
}

// Uses the same places as GunLayer's shield, on the side opposite to SwordLayer's blade.
Picture ShieldLayer(int turn) {
  Picture p(kLayerWidth, kLayerHeight);
  const int x = turn > 5 ? 58 : 12;
  p.Fill(x, 36, x + 10, 66, kShield);
  return p;
}

// Builds the ten animations of one body and writes them as one set. Gun frames are indexed by
// direction (0 to 35), turn frames by turn (0 to 10) and attack frames by time (0 to 14).
bool WriteBodySet(int body) {
  SpriteSetWriter set;
  SpriteAnimationSpec gunShield{"Gun_Shield", "", 0, {}}, gun{"Gun", "", 0, {}};
  for (int d = 0; d < 36; ++d) {
    gunShield.frames.push_back(GunLayer(body, d, true));
    gun.frames.push_back(GunLayer(body, d, false));
  }
  SpriteAnimationSpec turn{"Turn", "", 0, {}}, ssTurn{"SS_Turn", "", 0, {}}, ssSword{"SS_Sword", "", 0, {}},
      ssShield{"SS_Shield", "", 0, {}};
  for (int t = 0; t <= 10; ++t) {
    turn.frames.push_back(Hull(body, t));
    ssTurn.frames.push_back(Hull(body, t));
    ssSword.frames.push_back(SwordLayer(t, -60));
    ssShield.frames.push_back(ShieldLayer(t));
  }
  SpriteAnimationSpec leftShield{"SA_Left_Shield", "", 0, {}}, leftAttack{"SA_Left_Attack", "", 0, {}},
      rightShield{"SA_Right_Shield", "", 0, {}}, rightAttack{"SA_Right_Attack", "", 0, {}};
  for (int f = 0; f < 15; ++f) {
    // Runs from -90 (straight up) in steps of 12 to 78 at frame 14, just short of straight down.
    const double angle = -90 + f * 12;  // the blade sweeps down over the swing
    Picture left = Hull(body, 10), right = Hull(body, 0);
    for (int d = 8; d <= 34; d += 2) {
      Dot(left, 24, 48, 180 - angle, d, 1, kSteel);
      Dot(right, 56, 48, angle, d, 1, kSteel);
    }
    leftAttack.frames.push_back(left);
    rightAttack.frames.push_back(right);
    leftShield.frames.push_back(ShieldLayer(10));
    rightShield.frames.push_back(ShieldLayer(0));
  }
  // The list holds pointers so that the specs can be moved into the set; they must not be used
  // after this loop. Its order is the order in which the set receives them.
  for (auto* a : {&gunShield, &gun, &turn, &ssTurn, &ssSword, &ssShield, &leftShield, &leftAttack,
                  &rightShield, &rightAttack})
    set.Add(std::move(*a));
  return set.Write(".\\KitCharacter\\GameObject\\Gather_Part" + std::to_string(body + 1));
}

// Stops at the first body that fails; sets are numbered from 1, so body 0 goes to Gather_Part1.
bool WriteRobotLayers() {
  for (int body = 0; body < 5; ++body)
    if (!WriteBodySet(body)) return false;
  return true;
}

// A ring of fire that grows and fades over `frames` pictures of `size`.
SpriteAnimationSpec Burst(const char* name, int frames, int size) {
  SpriteAnimationSpec a{name, "", 0, {}};
  for (int f = 0; f < frames; ++f) {
    Picture p(size, size);
    // The radius grows from 4 to size / 2 - 1, so the last frame still fits: 4 + 43 * 28 / 28 = 47
    // for size 96. The inner test avoids a division by zero for a single frame.
    const int r = 4 + (size / 2 - 5) * f / (frames > 1 ? frames - 1 : 1);
    // Falls from 255 but stays above 75: the last of 29 frames has 255 - 173 = 82.
    const int fade = 255 - 180 * f / frames;
    p.Ellipse(size / 2, size / 2, r, r, Rgb565(fade, fade * 2 / 3, 40));
    // A brighter core that leaves a 4-pixel rim, left out while the fire is too small for it.
    if (r > 6) p.Ellipse(size / 2, size / 2, r - 4, r - 4, Rgb565(fade, fade, 120));
    a.frames.push_back(p);
  }
  return a;
}

bool WriteEffects() {
  SpriteSetWriter expire, partExpire, tags, buster, sword, splinters, shield;
  expire.Add(Burst("ObjectExpire", 29, 96));
  partExpire.Add(Burst("Object_Part_Expire", 15, 40));

  SpriteAnimationSpec tag{"GatherInterface", "", 0, {}};
  // These three tags must come first, as they take frames 0 to 2 and the balloon pictures follow.
  for (std::uint16_t colour : {Rgb565(30, 90, 30), Rgb565(110, 30, 30), Rgb565(30, 70, 120)}) {
    Picture p(86, 14);
    p.Fill(0, 0, 86, 14, colour);
    p.Frame(0, 0, 86, 14, kSteel);
    tag.frames.push_back(p);
  }
  // Frames 3 to 5: the screen view's chat balloon (board, side, light).
  Picture board(130, 52);
  board.Fill(0, 0, 130, 52, Rgb565(20, 40, 70));
  board.Frame(0, 0, 130, 52, Rgb565(160, 200, 255));
  Picture side(12, 20);
  side.Fill(0, 0, 12, 20, Rgb565(160, 200, 255));
  Picture light(8, 8);
  light.Ellipse(4, 4, 3, 3, Rgb565(255, 250, 150));
  for (Picture* frame : {&board, &side, &light}) tag.frames.push_back(*frame);
  tags.Add(std::move(tag));

  SpriteAnimationSpec flame{"GatherBuster", "", 0, {}};
  for (int f = 0; f < 2; ++f) {
    Picture p(14, 22);
    // The second flame is longer and yellower; its top would start at y = -2 and is clipped.
    p.Ellipse(7, 8, 5, 7 + f * 3, Rgb565(255, 140 + 80 * f, 30));
    flame.frames.push_back(p);
  }
  buster.Add(std::move(flame));

  auto swing = [](const char* name, int frames, bool left) {
    SpriteAnimationSpec a{name, "", 0, {}};
    for (int f = 0; f < frames; ++f) {
      Picture p(56, 56);
      // Eleven dots make an arc of 80 degrees around a point near the picture's edge, and each
      // frame turns it 20 degrees further.
      for (int s = -40; s <= 40; s += 8)
        Dot(p, left ? 48 : 8, 28, (left ? 180 : 0) + s + f * 20, 22, 2, Rgb565(200, 240, 255));
      a.frames.push_back(p);
    }
    return a;
  };
  sword.Add(swing("Left_Swing", 4, true));
  sword.Add(swing("Right_Swing", 4, false));
  sword.Add(Burst("Flash", 8, 40));
  sword.Add(swing("F4_Swing_Left", 3, true));
  sword.Add(swing("F4_Swing_Right", 3, false));
  sword.Add(swing("F5_Swing_Left", 3, true));
  sword.Add(swing("F5_Swing_Right", 3, false));

  for (auto [name, size] : {std::pair{"큰파편", 10}, std::pair{"작은파편", 5}}) {
    SpriteAnimationSpec a{name, "", 0, {}};
    for (int f = 0; f < 12; ++f) {
      Picture p(size, size);
      // Cuts 0, 1 or 2 pixels off the left and bottom in turn, so the shape repeats every three
      // frames while the colour darkens over all twelve.
      p.Fill(f % 3, 0, size, size - f % 3, Rgb565(180 - 8 * f, 160 - 8 * f, 150));
      a.frames.push_back(p);
    }
    splinters.Add(std::move(a));
  }

  for (auto [name, colour] :
       {std::pair{"Shield", Rgb565(255, 230, 120)}, std::pair{"Normal", Rgb565(120, 220, 255)}}) {
    SpriteAnimationSpec a{name, "", 0, {}};
    for (int f = 0; f < 11; ++f) {
      Picture p(116, 100);
      p.Ellipse(58, 50, 56 - f % 3, 48 - f % 3, colour);
      // Colour 0 clears the inside back to transparent and leaves a 3-pixel rim. It is passed
      // directly because Rgb565 never returns 0. The f % 3 shrinks both ellipses alike, so the rim
      // pulses at constant thickness.
      p.Ellipse(58, 50, 53 - f % 3, 45 - f % 3, 0);
      a.frames.push_back(p);
    }
    shield.Add(std::move(a));
  }

  // The first failed write ends the chain, and the sets after it are not written.
  return expire.Write(".\\PicData\\GameData\\Expire\\ObjectExpire") &&
         partExpire.Write(".\\PicData\\GameData\\Expire\\Object_Part_Expire") &&
         tags.Write(".\\Picdata\\GameData\\ETC\\GatherInterface") &&
         buster.Write(".\\Picdata\\GameData\\BusterAction\\GatherBuster") &&
         sword.Write(".\\Picdata\\GameData\\Fx\\Sword_Effect") &&
         splinters.Write(".\\Picdata\\GameData\\Fx\\pyun") &&
         shield.Write(".\\Picdata\\GameData\\Etc\\Beginner_Shield");
}

}  // namespace

// Initialising these two constants is what registers the writers.
const bool registeredRivalLayers = RegisterDataWriter("rival robot layers", 10, &WriteRobotLayers);
const bool registeredRivalEffects = RegisterDataWriter("rival effects", 10, &WriteEffects);

}  // namespace datamaker
