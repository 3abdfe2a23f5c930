// The screen view's radar panel, state panel and zone minimaps.
#include <string>

#include "DataWriter.h"
#include "Picture.h"
#include "SpriteSetWriter.h"

namespace datamaker {
namespace {

constexpr std::uint16_t kPanel = Rgb565(28, 40, 62);
constexpr std::uint16_t kEdge = Rgb565(140, 170, 210);
constexpr std::uint16_t kLit = Rgb565(250, 230, 90);
constexpr std::uint16_t kScreen = Rgb565(8, 30, 16);

Picture Block(int width, int height, std::uint16_t face, std::uint16_t edge) {
  Picture p(width, height);
  p.Fill(0, 0, width, height, face);
  p.Frame(0, 0, width, height, edge);
  return p;
}

// "GameInt_Radar": the right-hand panel's frame with the radar screen's
// window, its button, the sweep band, the item box strip of six cells, the
// scroll buttons, the radar's noise and destroyed frames, the own marker,
// the nine shortcut digits and the information board.
bool WriteRadarSheet() {
  // The frame reaches down to the item box: the radar button, and the bag
  // load in its place while the item box shows, lie on it.
  Picture frame = Block(117, 101, kPanel, kEdge);
  frame.Fill(22, 10, 102, 80, kScreen);
  Picture strip = Block(76, 220, kPanel, kEdge);
  for (int c = 0; c < 6; ++c) strip.Frame(13, 3 + 37 * c, 64, 33 + 37 * c, kEdge);
  Picture band(80, 20);
  for (int y = 0; y < 20; ++y) band.Fill(0, y, 80, y + 1, Rgb565(20, 60 + 9 * y, 30));
  std::vector<Picture> frames = {frame,
                                 Block(76, 14, Rgb565(50, 70, 100), kEdge),
                                 band,
                                 strip,
                                 Block(49, 28, 0x0021, kLit),
                                 Block(14, 12, kLit, kEdge),
                                 Block(14, 12, kLit, kEdge),
                                 Block(8, 20, kEdge, kEdge),
                                 Block(30, 10, Rgb565(90, 130, 190), kLit),
                                 Block(30, 10, kLit, kLit),
                                 Block(49, 28, Rgb565(18, 26, 40), Rgb565(60, 80, 110))};
  for (int n = 0; n < 2; ++n) {  // noise
    Picture noise(80, 70);
    for (int y = n; y < 70; y += 3)
      for (int x = (y * 7) % 5; x < 80; x += 5) noise.Fill(x, y, x + 1, y + 1, Rgb565(200, 200, 200));
    frames.push_back(noise);
  }
  for (int d = 0; d < 3; ++d) {  // destroyed radar
    Picture broken(80, 70);
    broken.Fill(0, 0, 80, 70, Rgb565(40 + 30 * d, 10, 10));
    broken.Fill(10 + 10 * d, 0, 14 + 10 * d, 70, Rgb565(220, 60, 40));
    frames.push_back(broken);
  }
  Picture own(5, 5);
  own.Fill(0, 0, 5, 5, Rgb565(255, 255, 60));
  frames.push_back(own);
  for (int digit = 1; digit <= 9; ++digit) {
    Picture p(7, 7);
    p.Fill(0, 0, 7, 7, Rgb565(30, 30, 30));
    p.Fill(1, 1, 1 + (digit + 1) / 2, 6, kLit);
    frames.push_back(p);
  }
  frames.push_back(Block(80, 48, Rgb565(20, 30, 60), kEdge));  // information board
  // "MainRadar", the older panel of the event and solo builds: the first 17
  // pictures, with a strip of three cells.
  std::vector<Picture> older(frames.begin(), frames.begin() + 17);
  older[3] = Block(76, 110, kPanel, kEdge);
  for (int c = 0; c < 3; ++c) older[3].Frame(13, 3 + 37 * c, 63, 32 + 37 * c, kEdge);
  SpriteSetWriter set;
  set.Add({"GameInt_Radar", "", 0, std::move(frames)});
  set.Add({"MainRadar", "", 0, std::move(older)});
  return set.Write(".\\Picdata\\GameData\\GameInterface\\GameInt_Radar");
}

// "Interface_State": the booster column, the weapon slot panel, the detail
// panel, the booster bar and its blink picture, each part's warning and
// emergency picture, the help button and the three energy bars.
bool WriteStateSheet() {
  // The booster column is drawn over the gauge: a tube round the gauge, open
  // inside and beside it, where the gauge's value shows, over a closed foot.
  Picture column(30, 129);
  column.Frame(0, 0, 6, 98, kEdge);
  column.Fill(0, 97, 30, 129, kPanel);
  column.Frame(0, 97, 30, 129, kEdge);
  // The weapon slots (3, 68) to (51, 95), 37 pixels apart, in boxes that
  // leave room round them: the slot's count is written right-aligned to
  // the slot's right edge.
  Picture slots = Block(58, 212, kPanel, kEdge);
  for (int s = 0; s < 4; ++s) slots.Frame(1, 66 + 37 * s, 56, 98 + 37 * s, kEdge);
  const std::uint16_t detailFace = Rgb565(22, 34, 54);
  Picture detail = Block(107, 205, detailFace, kEdge);
  // Open to the screen's left edge, where "A:%d D:%d" starts at x 1.
  detail.Fill(0, 1, 1, 204, detailFace);
  detail.Fill(4, 3, 25, 22, kEdge);                     // the open / close tab
  detail.Ellipse(45, 80, 12, 14, Rgb565(60, 80, 110));  // the robot's outline
  // Troughs of the four energy bars (head, body, arms, legs: 30 x 12 from
  // (4, 50), (66, 50), (4, 162), (66, 162)), which hold their figures.
  for (const POINT bar : {POINT{4, 50}, POINT{66, 50}, POINT{4, 162}, POINT{66, 162}}) {
    detail.Fill(bar.x, bar.y, bar.x + 30, bar.y + 12, Rgb565(8, 12, 22));
    detail.Frame(bar.x - 1, bar.y - 1, bar.x + 31, bar.y + 13, kEdge);
  }
  std::vector<Picture> frames = {column, slots, detail};
  const std::uint16_t warn = Rgb565(250, 200, 60), emergency = Rgb565(250, 60, 50);
  const int status[4][2] = {{18, 14}, {34, 24}, {16, 34}, {30, 30}};
  Picture bar(4, 97), blink(4, 97);
  bar.Fill(0, 0, 4, 97, Rgb565(60, 200, 250));
  blink.Fill(0, 0, 4, 97, Rgb565(250, 80, 60));
  frames.push_back(bar);
  frames.push_back(blink);
  // Each two-picture array's pictures follow each other: element 0 in the
  // odd frames 3 to 13, element 1 in the even frames 4 to 14.
  for (const auto& size : status) {
    Picture w(size[0], size[1]), x(size[0], size[1]);
    w.Fill(0, 0, size[0], size[1], warn);
    x.Fill(0, 0, size[0], size[1], emergency);
    frames.push_back(w);
    frames.push_back(x);
  }
  frames.push_back(Block(69, 15, Rgb565(50, 70, 100), kEdge));
  frames.push_back(Block(69, 15, kLit, kEdge));
  // The bars carry their energy in dark, light yellow and pale yellow
  // figures: a light bar and two dark ones.
  for (std::uint16_t colour : {Rgb565(60, 220, 90), Rgb565(100, 40, 10), Rgb565(140, 20, 20)}) {
    Picture p(30, 12);
    p.Fill(0, 0, 30, 12, colour);
    frames.push_back(p);
  }
  SpriteSetWriter set;
  set.Add({"Interface_State", "", 0, std::move(frames)});
  return set.Write(".\\Picdata\\GameData\\GameInterface\\GameInt_State");
}

// The four field zones at one pixel per cell: walls round the edge, the
// zone's own colour inside, a grid every 24 cells.
Picture ZoneMap(int zone, int size, std::uint16_t colour) {
  Picture p(size, size);
  p.Fill(0, 0, size, size, colour);
  p.Frame(0, 0, size, size, Rgb565(160, 160, 160));
  p.Frame(1, 1, size - 1, size - 1, Rgb565(160, 160, 160));
  for (int g = 24; g < size; g += 24) {
    p.Fill(g, 2, g + 1, size - 2, Rgb565(60, 60 + 20 * zone, 60));
    p.Fill(2, g, size - 2, g + 1, Rgb565(60, 60 + 20 * zone, 60));
  }
  return p;
}

bool WriteMinimaps() {
  const std::uint16_t colours[4] = {Rgb565(20, 60, 30), Rgb565(60, 50, 20), Rgb565(20, 30, 70),
                                    Rgb565(70, 25, 25)};
  SpriteAnimationSpec radar{"Minimap", "", 0, {}}, whole{"All", "", 0, {}};
  for (int zone = 0; zone < 4; ++zone) {
    radar.frames.push_back(ZoneMap(zone, 384, colours[zone]));
    whole.frames.push_back(ZoneMap(zone, 384, colours[zone]));
  }
  SpriteSetWriter minimap, all;
  minimap.Add(std::move(radar));
  all.Add(std::move(whole));
  return minimap.Write(".\\PicData\\GameData\\map\\minimap") &&
         all.Write(".\\PicData\\GameData\\map\\minmap_all");
}

const bool registeredRadar = RegisterDataWriter("screen view radar panel", 10, &WriteRadarSheet);
const bool registeredState = RegisterDataWriter("screen view state panel", 10, &WriteStateSheet);
const bool registeredMinimaps = RegisterDataWriter("screen view minimaps", 10, &WriteMinimaps);

}  // namespace
}  // namespace datamaker
