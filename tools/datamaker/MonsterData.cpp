// The monster species' data: the sprite set
// ".\Picdata\GameData\Mob\Coyote_Family" with every animation of the five
// species, and their sounds.
// Each species has a shape and colour of its own: the Coyote a brown beast
// with ears, the Koshare a black-and-white striped figure, the Licue a green
// blob, the Rumany a red bomb with a fuse, the Xauhqui a tall blue bird.
// A picture faces the way its animation says; walk frames move the feet,
// wound frames flash pale, death frames sink and fade, turn frames narrow.
#include <string>
#include <vector>

#include "DataWriter.h"
#include "SpriteSetWriter.h"

namespace datamaker {
namespace {

enum class Shape { kBeast, kStriped, kBlob, kBomb, kBird };

struct Look {
  Shape shape;
  int width, height;
  std::uint16_t body, detail;
};

// What a frame shows.
enum class Pose { kWalk, kWound, kDeath, kTurn, kAttack, kStand };

Picture Draw(const Look& look, Pose pose, bool left, int frame, int frames) {
  const int w = look.width, h = look.height;
  Picture p(w, h);
  std::uint16_t body = look.body;
  if (pose == Pose::kWound && frame % 2 == 0) body = Rgb565(250, 250, 250);
  // Death: the body sinks into the ground, frame by frame.
  const int sink = pose == Pose::kDeath ? (h / 2) * frame / (frames > 1 ? frames - 1 : 1) : 0;
  // Turn: the body narrows towards the middle of the turn.
  const int narrow = pose == Pose::kTurn ? (w / 6) * (1 + frame % 3) : 0;
  const int left0 = narrow, right0 = w - narrow;
  const int cx = w / 2, cy = h / 2 + sink / 2;
  const int feet = (pose == Pose::kWalk || pose == Pose::kStand) ? (frame % 2 == 0 ? 2 : -2) : 0;
  const int front = left ? left0 + 4 : right0 - 5;  // where the head or beak is
  switch (look.shape) {
    case Shape::kBeast:
      p.Ellipse(cx, cy + 4, (right0 - left0) / 2 - 4, h / 4, body);
      p.Fill(front - 4, cy - h / 4, front + 4, cy, body);                     // head
      p.Fill(front - 4, cy - h / 4 - 6, front - 1, cy - h / 4, look.detail);  // ears
      p.Fill(front + 1, cy - h / 4 - 6, front + 4, cy - h / 4, look.detail);
      break;
    case Shape::kStriped:
      p.Fill(left0 + 8, 8 + sink, right0 - 8, h - 8, body);
      for (int y = 10 + sink; y < h - 8; y += 6) p.Fill(left0 + 8, y, right0 - 8, y + 3, look.detail);
      p.Ellipse(cx, 8 + sink, 6, 6, look.detail);
      break;
    case Shape::kBlob:
      p.Ellipse(cx, cy + 6, (right0 - left0) / 2 - 2, h / 3 - sink / 3, body);
      p.Fill(front - 2, cy, front + 2, cy + 4, look.detail);  // eye
      break;
    case Shape::kBomb:
      p.Ellipse(cx, cy + 4, (right0 - left0) / 2 - 4, (right0 - left0) / 2 - 4, body);
      p.Fill(cx - 1, cy - h / 3 - 2, cx + 2, cy - h / 5, look.detail);  // fuse
      break;
    case Shape::kBird:
      p.Ellipse(cx, cy, (right0 - left0) / 3, h / 3, body);
      p.Fill(left ? front - 6 : front, cy - h / 4, left ? front : front + 6, cy - h / 4 + 3,
             look.detail);  // beak
      break;
  }
  if (pose == Pose::kAttack) {
    // A claw or strike reaching out in front, longer as the attack goes on.
    const int reach = 4 + 2 * (frame % 6);
    p.Fill(left ? 0 : w - reach, cy - 2, left ? reach : w, cy + 2, look.detail);
  }
  if (pose != Pose::kDeath) {
    p.Fill(cx - 8 + feet, h - 6, cx - 4 + feet, h - 1, look.detail);
    p.Fill(cx + 4 - feet, h - 6, cx + 8 - feet, h - 1, look.detail);
  } else if (frame >= frames - 2) {
    // The last frames leave only a few scattered pieces.
    for (int x = 4; x < w - 4; x += 9) p.Fill(x, h - 4, x + 3, h - 1, look.detail);
  }
  return p;
}

SpriteAnimationSpec Animation(const std::string& key, const Look& look, Pose pose, bool left, int frames) {
  SpriteAnimationSpec animation{key, "", 0, {}};
  for (int f = 0; f < frames; ++f) animation.frames.push_back(Draw(look, pose, left, f, frames));
  return animation;
}

// Animations kept per facing come as a right and a left one.
void AddPair(std::vector<SpriteAnimationSpec>& out, const std::string& prefix, const Look& look, Pose pose,
             int frames) {
  out.push_back(Animation(prefix + "_Right", look, pose, false, frames));
  out.push_back(Animation(prefix + "_Left", look, pose, true, frames));
}

bool WriteMonsterSprites() {
  const Look coyote{Shape::kBeast, 60, 48, Rgb565(170, 110, 50), Rgb565(90, 50, 20)};
  const Look koshare{Shape::kStriped, 44, 56, Rgb565(245, 245, 245), Rgb565(30, 30, 30)};
  const Look licue{Shape::kBlob, 40, 36, Rgb565(90, 210, 90), Rgb565(20, 80, 20)};
  const Look rumany{Shape::kBomb, 40, 44, Rgb565(220, 50, 40), Rgb565(250, 220, 60)};
  const Look xauhqui{Shape::kBird, 48, 60, Rgb565(70, 110, 230), Rgb565(250, 180, 40)};
  std::vector<SpriteAnimationSpec> a;
  AddPair(a, "Coyote_Move", coyote, Pose::kWalk, 7);
  AddPair(a, "Coyote_Defeat", coyote, Pose::kWound, 6);
  AddPair(a, "Coyote_Die", coyote, Pose::kDeath, 10);
  a.push_back(Animation("Coyote_Turn_Right", coyote, Pose::kTurn, false, 6));
  a.push_back(Animation("Coyote_Turn_Left", coyote, Pose::kTurn, true, 6));
  AddPair(a, "Coyote_Attack", coyote, Pose::kAttack, 12);
  AddPair(a, "Koshare_Walk", koshare, Pose::kWalk, 5);
  AddPair(a, "Koshare_Defeat", koshare, Pose::kWound, 4);
  AddPair(a, "Koshare_Expire", koshare, Pose::kDeath, 8);
  a.push_back(Animation("Koshare_Turn_Right", koshare, Pose::kTurn, true, 3));
  a.push_back(Animation("Koshare_Turn_Left", koshare, Pose::kTurn, false, 3));
  AddPair(a, "Licue_Move", licue, Pose::kWalk, 5);
  AddPair(a, "Licue_Defeat", licue, Pose::kWound, 2);
  AddPair(a, "Licue_Die", licue, Pose::kDeath, 7);
  a.push_back(Animation("Licue_Turn_Right", licue, Pose::kTurn, false, 4));
  a.push_back(Animation("Licue_Turn_Left", licue, Pose::kTurn, true, 4));
  AddPair(a, "Rumany_Attack_Move", rumany, Pose::kWalk, 3);
  a.push_back(Animation("Rumany_Attack_Rotate_Right", rumany, Pose::kTurn, false, 3));
  a.push_back(Animation("Rumany_Attack_Rotate_Left", rumany, Pose::kTurn, true, 3));
  a.push_back(Animation("Rumany_Die", rumany, Pose::kDeath, false, 9));
  a.push_back(Animation("Rumany_Attack_Stand", rumany, Pose::kStand, false, 4));
  AddPair(a, "Xauhqui_Move", xauhqui, Pose::kWalk, 5);
  AddPair(a, "Xauhqui_Defeate", xauhqui, Pose::kWound, 4);
  AddPair(a, "Xauhqui_Die", xauhqui, Pose::kDeath, 9);
  a.push_back(Animation("Xauhqui_Turn", xauhqui, Pose::kTurn, false, 3));
  return WriteSpriteSet(".\\Picdata\\GameData\\Mob\\Coyote_Family", std::move(a));
}

// Each species' sounds, a pitch band of its own.
bool WriteMonsterSounds() {
  struct Sound {
    const char* name;
    double frequency;
  };
  const Sound sounds[] = {
      {"Coyote_Attack", 220},   {"Coyote_Move", 180},   {"Coyote_Wounded", 260},  {"Coyote_Die", 140},
      {"Koshare_Attack", 520},  {"Koshare_Move", 480},  {"Koshare_Wounded", 560}, {"Koshare_Die", 440},
      {"Licue_Move", 700},      {"Licue_Die", 640},     {"Rumany_Move", 900},     {"Rumany_Die", 820},
      {"Xauhqui_Attack", 1200}, {"Xauhqui_Move", 1100}, {"Xauhqui_Die", 1000},
  };
  for (const Sound& s : sounds)
    if (!WriteGameFile(std::string(".\\Sound\\Mob\\") + s.name + ".wav", ToneWave(s.frequency))) return false;
  return true;
}

const bool registeredSprites = RegisterDataWriter("monster sprites", 20, &WriteMonsterSprites);
const bool registeredSounds = RegisterDataWriter("monster sounds", 30, &WriteMonsterSounds);

}  // namespace
}  // namespace datamaker
