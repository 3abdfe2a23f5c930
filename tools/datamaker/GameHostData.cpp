// The game host's data: the loading pictures, the zone map with its marker
// and the entry animation, the pattern packs of the effects and missiles,
// and the sounds of the game's list that no other data provides.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "DataWriter.h"
#include "SpriteSetWriter.h"
#include "common/ByteOrder.h"
#include "platform/system.h"

namespace datamaker {
namespace {

constexpr int kLoadingWidth = 800, kLoadingHeight = 600;

// Picture 0 the dark background, picture 1 the finished picture that the
// progress uncovers from the left, picture 2 a full piece of the bar that
// the multi mission's host fills by tens (it draws picture 1, dark at its
// top, as the empty pieces).
bool WriteLoading() {
  Picture background(kLoadingWidth, kLoadingHeight), full(kLoadingWidth, kLoadingHeight);
  background.Fill(0, 0, kLoadingWidth, kLoadingHeight, Rgb565(20, 24, 40));
  background.Frame(200, 520, 600, 550, Rgb565(120, 120, 160));
  full.Fill(0, 0, kLoadingWidth, kLoadingHeight, Rgb565(20, 24, 40));
  for (int band = 0; band < 8; ++band)
    full.Fill(0, 120 + band * 40, kLoadingWidth, 140 + band * 40,
              Rgb565(40 + band * 20, 90, 200 - band * 15));
  full.Fill(200, 520, 600, 550, Rgb565(240, 200, 60));
  SpriteSetWriter set;
  Picture piece(18, 14);
  piece.Fill(0, 0, 18, 14, Rgb565(240, 200, 60));
  piece.Frame(0, 0, 18, 14, Rgb565(120, 90, 20));
  set.Add({"Loading", "", 0, {background, full, piece}});
  return set.Write(".\\Picdata\\GameData\\Etc\\Loading");
}

// "GameInt_Etc": pictures 0 to 6 small panel pieces, 7 the zone map (three
// columns and two rows of 7-pixel zones), 8 the zone marker, 9 the frame of
// a monster's hit point bar and 10 to 12 its green, yellow and red fills. "GameInt_Appear":
// 20 pictures of a ring of light that closes in.
bool WriteGameInterface() {
  SpriteAnimationSpec etc{"GameInt_Etc", "", 0, {}};
  for (int i = 0; i < 7; ++i) {
    Picture piece(16, 16);
    piece.Fill(0, 0, 16, 16, Rgb565(80 + 20 * i, 80, 120));
    etc.frames.push_back(piece);
  }
  Picture zoneMap(22, 15);
  zoneMap.Fill(0, 0, 22, 15, Rgb565(30, 60, 30));
  for (int x = 0; x <= 21; x += 7) zoneMap.Fill(x, 0, x + 1, 15, Rgb565(150, 200, 150));
  for (int y = 0; y <= 14; y += 7) zoneMap.Fill(0, y, 22, y + 1, Rgb565(150, 200, 150));
  etc.frames.push_back(zoneMap);
  Picture marker(7, 7);
  marker.Fill(1, 1, 7, 7, Rgb565(255, 60, 60));
  etc.frames.push_back(marker);
  Picture barFrame(32, 5);
  barFrame.Frame(0, 0, 32, 5, Rgb565(230, 230, 230));
  etc.frames.push_back(barFrame);
  for (std::uint16_t colour : {Rgb565(60, 220, 60), Rgb565(240, 220, 40), Rgb565(230, 40, 40)}) {
    Picture fill(2, 2);
    fill.Fill(0, 0, 2, 2, colour);
    etc.frames.push_back(fill);
  }

  SpriteAnimationSpec appear{"GameInt_Appear", "", 0, {}};
  for (int f = 0; f < 20; ++f) {
    Picture p(96, 96);
    const int r = 46 - f * 2;
    p.Ellipse(48, 48, r, r, Rgb565(120 + f * 6, 200, 255));
    if (r > 4) p.Ellipse(48, 48, r - 3, r - 3, 0);
    appear.frames.push_back(p);
  }
  // The screen view's counter digits 0 to 9 (a bar per unit, 8 x 11) and
  // twelve arrows toward the zone gateway, one per 30 degrees clockwise
  // from +x.
  SpriteAnimationSpec digits{"GameInt_Number", "", 0, {}};
  for (int d = 0; d < 10; ++d) {
    Picture p(8, 11);
    p.Fill(0, 0, 8, 11, Rgb565(20, 30, 50));
    for (int unit = 0; unit < d; ++unit)
      p.Fill(1 + (unit % 3) * 2, 1 + (unit / 3) * 3, 2 + (unit % 3) * 2, 3 + (unit / 3) * 3,
             Rgb565(250, 230, 90));
    digits.frames.push_back(p);
  }
  SpriteAnimationSpec arrows{"GameInt_GatewayArrow", "", 0, {}};
  for (int a = 0; a < 12; ++a) {
    Picture p(24, 24);
    const double angle = a * 3.14159265358979 / 6;
    for (int step = 0; step < 10; ++step) {
      const int x = 12 + static_cast<int>(step * std::cos(angle)),
                y = 12 + static_cast<int>(step * std::sin(angle));
      p.Fill(x - 1, y - 1, x + 2, y + 2, step > 6 ? Rgb565(255, 90, 60) : Rgb565(250, 220, 90));
    }
    arrows.frames.push_back(p);
  }
  SpriteSetWriter set;
  set.Add(std::move(etc));
  set.Add(std::move(appear));
  set.Add(std::move(digits));
  set.Add(std::move(arrows));
  return set.Write(".\\Picdata\\GameData\\GameInterface\\GameInt_Etc");
}

// A pattern pack: point lists of kind 1, each stored as steps from the
// previous point.
struct PatternGroup {
  std::string name;
  std::vector<std::int32_t> points;  // x, y, value triples, absolute
};

std::vector<std::uint8_t> PatternPackBytes(const std::vector<PatternGroup>& groups) {
  constexpr std::size_t kHeader = 18, kEntry = 136;
  std::vector<std::uint8_t> table(kHeader + kEntry * groups.size()), data;
  std::memcpy(table.data(), "NuroPAT", 8);
  common::StoreU16(&table[8], 0x0101);
  common::StoreU32(&table[10], static_cast<DWORD>(table.size()));
  common::StoreU32(&table[14], static_cast<DWORD>(groups.size()));
  for (std::size_t i = 0; i < groups.size(); ++i) {
    std::uint8_t* e = &table[kHeader + kEntry * i];
    std::memcpy(e, "Pattern", 7);
    common::StoreU32(e + 40, static_cast<DWORD>(i));
    std::memcpy(e + 44, groups[i].name.data(), std::min<std::size_t>(groups[i].name.size(), 39));
    common::StoreU32(e + 124, 1);
    common::StoreU32(e + 128, static_cast<DWORD>(data.size()));
    common::StoreU32(e + 132, static_cast<DWORD>(groups[i].points.size() * 4));
    std::int32_t px = 0, py = 0;
    for (std::size_t p = 0; p + 2 < groups[i].points.size(); p += 3) {
      const std::int32_t x = groups[i].points[p], y = groups[i].points[p + 1];
      std::uint8_t step[12];
      common::StoreU32(step, static_cast<DWORD>(x - px));
      common::StoreU32(step + 4, static_cast<DWORD>(y - py));
      common::StoreU32(step + 8, static_cast<DWORD>(groups[i].points[p + 2]));
      data.insert(data.end(), step, step + 12);
      px = x;
      py = y;
    }
  }
  table.insert(table.end(), data.begin(), data.end());
  return table;
}

// `count` points on a spiral: turn `turn` degrees and grow `grow` pixels per point.
PatternGroup Spiral(std::string name, int count, double turn, double grow, double start) {
  PatternGroup g{std::move(name), {}};
  for (int i = 0; i < count; ++i) {
    const double a = (start + turn * i) * 3.14159265358979323846 / 180.0, r = grow * (i + 1);
    g.points.insert(g.points.end(), {static_cast<std::int32_t>(std::lround(r * std::cos(a))),
                                     static_cast<std::int32_t>(std::lround(r * std::sin(a))), i});
  }
  return g;
}

bool WritePatterns() {
  std::vector<PatternGroup> debris;
  for (int i = 1; i <= 3; ++i)
    debris.push_back(Spiral("큰파편" + std::to_string(i), 12, 30.0 * i, 6, 40 * i));
  for (int i = 1; i <= 5; ++i)
    debris.push_back(Spiral("작은파편" + std::to_string(i), 10, 25.0 * i, 4, 15 * i));
  if (!WriteGameFile(".\\Pattern\\puyn.pat", PatternPackBytes(debris))) return false;

  const char* const kVolley[] = {"First", "Second", "Third", "Forth", "Fifth", "Sixth"};
  for (int n : {2, 4, 6}) {
    std::vector<PatternGroup> volley;
    for (int i = 0; i < n; ++i)
      volley.push_back(Spiral(kVolley[i], 16, (i % 2 ? -6.0 : 6.0), 12, 360.0 * i / n));
    if (!WriteGameFile(".\\Pattern\\Missile_" + std::to_string(n) + "Fire.pat", PatternPackBytes(volley)))
      return false;
  }

  std::vector<PatternGroup> nuclear;
  for (int i = 0; i < 16; ++i) {
    char name[24];
    std::snprintf(name, sizeof name, "Nuclear%02d", i);
    nuclear.push_back(Spiral(name, 8, 45, 10 + i * 4, i * 11));
  }
  std::vector<PatternGroup> turmz;
  for (int i = 1; i <= 3; ++i) turmz.push_back(Spiral(std::to_string(i), 10, 36, 8 * i, 0));
  std::vector<PatternGroup> yark;
  for (int i = 1; i <= 6; ++i) yark.push_back(Spiral(std::to_string(i), 8, 20, 6, 60 * i));
  for (int i = 1; i <= 6; ++i) yark.push_back(Spiral("S" + std::to_string(i), 6, 60, 5, 60 * i));
  return WriteGameFile(".\\Pattern\\Nuclear.pat", PatternPackBytes(nuclear)) &&
         WriteGameFile(".\\Pattern\\Spw_Turmz.pat", PatternPackBytes(turmz)) &&
         WriteGameFile(".\\Pattern\\Spw_Yark.pat", PatternPackBytes(yark));
}

// Sounds of the game's list that the sound data does not write: copies of
// the gateway tone.
bool WriteGameSounds() {
  constexpr const char* kMissing[] = {"Yark.wav",
                                      "Teleport_FadeOut.wav",
                                      "Teleport_FadeIn.wav",
                                      "boosterfill.wav",
                                      "Background\\BG_Training.wav",
                                      "WarningMessage.wav",
                                      "MoneyCount.wav",
                                      "MoneyResult.wav",
                                      "Mob\\Create_Mob.wav"};
  std::vector<BYTE> tone;
  if (!plat::ReadWholeFile(".\\Sound\\Gateway.wav", &tone)) return false;
  for (const char* name : kMissing) {
    const std::string path = std::string(".\\Sound\\") + name;
    if (!plat::FileExists(path) && !WriteGameFile(path, tone)) return false;
  }
  return true;
}

const bool registeredLoading = RegisterDataWriter("loading pictures", 10, &WriteLoading);
const bool registeredInterface = RegisterDataWriter("game interface pictures", 10, &WriteGameInterface);
const bool registeredPatterns = RegisterDataWriter("pattern packs", 10, &WritePatterns);
// After the sounds, whose gateway tone it copies.
const bool registeredSounds = RegisterDataWriter("game sounds", 40, &WriteGameSounds);

}  // namespace
}  // namespace datamaker
