// The game world's data: the field's maps with their tile sets (a starry
// backdrop under a floor of platforms, walls, animated water, beacons and
// gates, minerals), the mission maps, the mineral and zone-entrance
// pictures, the August-15 flags, the battle cursor, the in-game message box
// and the bomb pictures of the game picture set.
#include <cmath>
#include <string>
#include <vector>

#include "DataWriter.h"
#include "PictureText.h"
#include "MapFile.h"
#include "SpriteSetWriter.h"
#include "WorldMaps.h"

namespace datamaker {

namespace {

constexpr int kCell = terrain::kCellPixels;

// Tile pictures of every tile set, by index.
enum Tile : std::uint16_t {
  kEmpty = 0,
  kSky,
  kStar,
  kHill,
  kWall,
  kFloor,
  kFloorMark,
  kWater0,
  kWater1,
  kWater2,
  kBeacon0,
  kBeacon1,
  kGate0,
  kGate1,
  kGate2,
  kCrate,
  kTileCount
};
constexpr std::uint16_t kWaterGroup = 10000, kBeaconGroup = 10001, kGateGroup = 10002;

std::uint16_t Shade(Hue hue, int percent) {
  return Rgb565(hue.r * percent / 100, hue.g * percent / 100, hue.b * percent / 100);
}

Picture Solid(std::uint16_t colour) {
  Picture p(kCell, kCell);
  p.Fill(0, 0, kCell, kCell, colour);
  return p;
}

std::vector<Picture> TilePictures(Hue hue) {
  std::vector<Picture> tiles;
  tiles.push_back(Solid(Rgb565(255, 0, 255)));  // picture 0 is never drawn
  tiles.push_back(Solid(Rgb565(8, 10, 30)));    // sky
  Picture star = Solid(Rgb565(8, 10, 30));
  star.Fill(14, 14, 17, 17, Rgb565(255, 255, 220));
  star.Fill(4, 24, 6, 26, Rgb565(180, 180, 255));
  tiles.push_back(star);
  Picture hill(kCell, kCell);  // the far hills, transparent above their ridge
  for (int x = 0; x < kCell; ++x) hill.Fill(x, 12 + (x * 7 % 9), x + 1, kCell, Rgb565(30, 40, 60));
  tiles.push_back(hill);
  // Dark ground: the field's texts and notices, drawn straight onto the map
  // in light colours, read over it.
  Picture wall = Solid(Shade(hue, 45));
  wall.Frame(0, 0, kCell, kCell, Shade(hue, 75));
  wall.Fill(0, 15, kCell, 17, Shade(hue, 30));
  tiles.push_back(wall);
  Picture floor = Solid(Shade(hue, 28));
  floor.Frame(0, 0, kCell, kCell, Shade(hue, 38));
  tiles.push_back(floor);
  Picture mark = floor;
  mark.Ellipse(16, 16, 5, 5, Shade(hue, 60));
  tiles.push_back(mark);
  for (int i = 0; i < 3; ++i) {  // water ripples moving down
    Picture water = Solid(Rgb565(20, 60, 160));
    for (int y = (i * 4) % 12; y < kCell; y += 12) water.Fill(4, y, 28, y + 2, Rgb565(120, 170, 255));
    tiles.push_back(water);
  }
  for (int i = 0; i < 2; ++i) {  // beacon lit and dark
    Picture beacon = wall;
    beacon.Ellipse(16, 16, 7, 7, i == 0 ? Rgb565(255, 220, 40) : Rgb565(90, 70, 20));
    tiles.push_back(beacon);
  }
  for (int i = 0; i < 3; ++i) {  // gate pad pulsing
    Picture gate = Solid(Rgb565(40, 20, 60));
    gate.Ellipse(16, 16, 6 + 4 * i, 6 + 4 * i, Rgb565(160 + 40 * i, 80, 255));
    gate.Ellipse(16, 16, 3, 3, Rgb565(255, 255, 255));
    tiles.push_back(gate);
  }
  Picture crate = Solid(Rgb565(140, 90, 40));
  crate.Frame(0, 0, kCell, kCell, Rgb565(80, 50, 20));
  crate.Frame(3, 3, kCell - 3, kCell - 3, Rgb565(80, 50, 20));
  tiles.push_back(crate);
  return tiles;
}

// The weapons read this bit of a cell as a block that their shots destroy.
constexpr BYTE kDestroyableBlock = 0x04;

// The floor's friction index (byte 2, bits 4-7): 0.04 px/ms taken off the
// robot's speed at every cell it enters. A speed below the cell's friction
// is set to a creep of 0.05 px/ms, so a floor of more than 0.04 would keep a
// slow robot creeping from cell to cell for ever; 0.04 stops it at the next
// cell. Without friction the robot glides on for some 18 s.
constexpr BYTE kFloorFriction = 3;

MapCell Cell(BYTE b0, BYTE b1 = 0, BYTE b2 = 0, std::uint16_t place = 0) {
  return MapCell{{b0, b1, b2, 0, static_cast<BYTE>(place), static_cast<BYTE>(place >> 8)}};
}

}  // namespace

MapCell GateTo(int zx, int zy, int x, int y) {
  return Cell(kCellRule | kCellGate, static_cast<BYTE>(zx & 0x3F), static_cast<BYTE>(zy << 4),
              static_cast<std::uint16_t>(((x / 2) << 8) | (y / 2)));
}

namespace {

terrain::MapLayer Layer(const char* name, int width, int height) {
  terrain::MapLayer layer;
  std::snprintf(layer.name, sizeof layer.name, "%s", name);
  layer.tiles.assign(static_cast<std::size_t>(width) * height, kEmpty);
  return layer;
}

terrain::MapData BuildMap(const MapPlan& plan) {
  const int w = plan.width, h = plan.height;
  terrain::MapData map;
  map.mainLayer = 2;
  map.layerSizes = {{w / 2, h / 2}, {w / 2, h / 2}, {w, h}};
  terrain::MapLayer sky = Layer("sky", w / 2, h / 2), hills = Layer("hills", w / 2, h / 2);
  for (int y = 0; y < h / 2; ++y) {
    for (int x = 0; x < w / 2; ++x) {
      const std::size_t at = static_cast<std::size_t>(y) * (w / 2) + x;
      sky.tiles[at] = (x * 31 + y * 17) % 11 == 0 ? kStar : kSky;
      if (y % 24 == 20) hills.tiles[at] = kHill;
    }
  }
  terrain::MapLayer ground = Layer("ground", w, h);
  map.cells.assign(static_cast<std::size_t>(w) * h, Cell(0));
  auto at = [w](int x, int y) { return static_cast<std::size_t>(y) * w + x; };
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      std::uint16_t& tile = ground.tiles[at(x, y)];
      MapCell& cell = map.cells[at(x, y)];
      const bool border = x < 2 || y < 2 || x >= w - 2 || y >= h - 2;
      // Open windows onto the backdrop between the platforms.
      const bool window = (x % 40) >= 30 && (x % 40) < 36 && (y % 30) >= 20 && (y % 30) < 26;
      const bool pool = (x % 50) >= 20 && (x % 50) < 26 && (y % 45) >= 8 && (y % 45) < 12;
      bool inRoom = false, byRoom = false;
      for (const CellRect& room : plan.rooms) {
        inRoom = inRoom || room.Holds(x, y);
        byRoom = byRoom || CellRect{room.x0 - 1, room.y0 - 1, room.x1 + 1, room.y1 + 1}.Holds(x, y);
      }
      if (border || (byRoom && !inRoom)) {
        tile = (x + y) % 8 == 0 ? kBeaconGroup : std::uint16_t{kWall};
        cell = Cell(kCellRule | kCellSolid, 0x40);
      } else if (inRoom) {
        tile = (x % 8 == 0 && y % 8 == 0) ? kFloorMark : kFloor;
        cell = Cell(kCellRule | kCellFriction, 0, kFloorFriction << 4);
      } else if (window) {
        tile = kEmpty;
        if ((x + y) % 5 == 0) cell = Cell(kCellMineral);
      } else if (pool) {
        tile = kWaterGroup;
        cell = Cell(kCellRule | kCellFriction, 0, kFloorFriction << 4);
      } else if (x % 24 == 12 && y % 24 == 12 && x + 1 < w && y + 1 < h) {
        tile = kCrate;
        cell = Cell(kCellRule | kCellSolid, static_cast<BYTE>(((x / 24) % 16) << 4 | 0x40));
      } else if (x % 24 == 12 && y % 24 >= 2 && y % 24 <= 10) {
        // A short wall of blocks that shots destroy (the weapons report them).
        tile = kCrate;
        cell =
            Cell(kCellRule | kCellSolid | kDestroyableBlock, static_cast<BYTE>(((x / 24) % 16) << 4 | 0x40));
      } else {
        tile = (x % 8 == 0 && y % 8 == 0) ? kFloorMark : kFloor;
        cell = Cell(kCellRule | kCellFriction, 0, kFloorFriction << 4);
      }
    }
  }
  for (const Gate& gate : plan.gates) {
    for (int dy = 0; dy < 2; ++dy) {
      for (int dx = 0; dx < 2; ++dx) {
        ground.tiles[at(gate.x + dx, gate.y + dy)] = kGateGroup;
        map.cells[at(gate.x + dx, gate.y + dy)] = gate.cell;
      }
    }
  }
  map.layers = {std::move(sky), std::move(hills), std::move(ground)};
  map.groups = {{kWaterGroup, {kWater0, kWater1, kWater2}},
                {kBeaconGroup, {kBeacon0, kBeacon1}},
                {kGateGroup, {kGate0, kGate1, kGate2, kGate1}}};
  return map;
}

}  // namespace

bool WriteMap(const MapPlan& plan) {
  SpriteSetWriter tiles;
  tiles.Add({"", "", 0, TilePictures(plan.hue)});
  const std::string base = std::string(".\\map\\") + plan.name;
  return tiles.Write(base) && WriteGameFile(base + ".map", terrain::WriteMapFile(BuildMap(plan)));
}

namespace {

bool WriteMaps() {
  // The field: four zones linked by gates; each zone's gateway cell leaves
  // the field (target cell 0, 0).
  const MapPlan plans[] = {
      {"A0000",
       384,
       384,
       {90, 200, 120},
       {{105, 142, GateTo(0, 0, 0, 0)}, {378, 200, GateTo(1, 0, 64, 110)}}},
      {"A0100",
       384,
       384,
       {200, 170, 90},
       {{130, 180, GateTo(1, 0, 0, 0)},
        {3, 100, GateTo(0, 0, 336, 52)},
        {378, 100, GateTo(2, 0, 64, 94)},
        {200, 378, GateTo(1, 1, 74, 36)}}},
      {"A0200", 384, 384, {120, 140, 230}, {{176, 172, GateTo(2, 0, 0, 0)}, {3, 120, GateTo(1, 0, 322, 72)}}},
      {"A0101", 384, 384, {220, 110, 110}, {{86, 200, GateTo(1, 1, 0, 0)}, {200, 3, GateTo(1, 0, 206, 276)}}},
      // Mission 1 starts at (131, 131) in a corridor two cells high that
      // runs east to a shaft down to the exit at (214, 196), whose pad
      // spans the shaft's floor: a robot that goes east to the corridor's
      // end and then down reaches it.
      {"MS_01",
       240,
       224,
       {150, 150, 150},
       {{210, 196, GateTo(0, 0, 0, 0)}, {212, 196, GateTo(0, 0, 0, 0)}, {214, 196, GateTo(0, 0, 0, 0)}},
       {{120, 129, 215, 130}, {210, 129, 215, 197}}},
      // Mission 2 is fought in a walled base around its exit: a robot that
      // the monsters knock back stays within their reach. The events play
      // on the same map, their start cells spread up to (259, 233) around
      // the base.
      {"MS_02", 384, 384, {170, 120, 200}, {{56, 94, GateTo(0, 0, 0, 0)}}, {{35, 83, 72, 111}}},
      {"MM_01", 160, 128, {180, 180, 90}, {{59, 99, GateTo(0, 0, 0, 0)}}},
  };
  for (const MapPlan& plan : plans) {
    if (!WriteMap(plan)) return false;
  }
  // The beginner zone draws with A0000's tiles and has a map of its own:
  // the start cell (104, 143) on open floor, the way out a few cells north,
  // straight up from the start: the up key alone takes the robot there (its
  // speed across stays 0), where the creep of a robot moving east or west
  // would carry it past a pad beside the start.
  const MapPlan beginner{"beginner", 160, 192, {90, 200, 120}, {{104, 136, GateTo(0, 0, 0, 0)}}};
  return WriteGameFile(".\\map\\beginner.map", terrain::WriteMapFile(BuildMap(beginner)));
}

// ---- Pictures of the map plug-in ------------------------------------------------------

std::vector<ControlAnimationFn>& EventSetAnimations() {
  static std::vector<ControlAnimationFn> makers;
  return makers;
}

bool WriteMapPictures() {
  SpriteAnimationSpec mineral{"Mineral", "", 0, {}};
  for (int i = 0; i < 7; ++i) {  // a crystal growing and glowing
    Picture p(kCell, kCell);
    const int r = 5 + i;
    p.Ellipse(16, 18, r, r + 3, Rgb565(40 + 30 * i, 200, 230));
    p.Ellipse(14, 14, 2, 3, Rgb565(255, 255, 255));
    mineral.frames.push_back(p);
  }
  SpriteSetWriter etc;
  etc.Add(std::move(mineral));

  SpriteAnimationSpec entrance{"MainZone_Entrance", "", 0, {}};
  for (int i = 0; i < 14; ++i) {  // a ring of light over a 6 x 6 cell area, closing in
    Picture p(6 * kCell, 6 * kCell);
    const int r = 90 - 5 * i;
    p.Ellipse(96, 96, r, r, Rgb565(120, 60 + 10 * i, 255));
    p.Ellipse(96, 96, r - 6 > 0 ? r - 6 : 1, r - 6 > 0 ? r - 6 : 1, 0);
    entrance.frames.push_back(p);
  }
  SpriteSetWriter fx;
  fx.Add(std::move(entrance));

  SpriteAnimationSpec flag{"Flag", "", 0, {}};
  for (int team = 0; team < 2; ++team) {
    for (int i = 0; i < 10; ++i) {  // a pole with a waving cloth
      Picture p(48, 64);
      p.Fill(4, 0, 7, 64, Rgb565(220, 220, 220));
      const int wave = static_cast<int>(4 * std::sin(i * 0.628));
      p.Fill(7, 4 + wave, 44, 28 + wave, team == 0 ? Rgb565(230, 40, 40) : Rgb565(40, 90, 230));
      flag.frames.push_back(p);
    }
  }
  SpriteSetWriter event;
  event.Add(std::move(flag));
  for (ControlAnimationFn make : EventSetAnimations()) event.Add(make());
  return etc.Write(".\\Picdata\\GameData\\map\\Map_Etc") &&
         fx.Write(".\\Picdata\\GameData\\FX\\MainZone_Entrance") &&
         event.Write(".\\Picdata\\GameData\\map\\Event_815");
}

// ---- The battle cursor and the in-game message box -----------------------------------

bool WriteBattleCursor() {
  SpriteAnimationSpec target{"TargetCursor", "", 0, {}};
  Picture cross(31, 31);
  cross.Frame(5, 5, 26, 26, Rgb565(255, 60, 60));
  cross.Fill(15, 0, 16, 31, Rgb565(255, 60, 60));
  cross.Fill(0, 15, 31, 16, Rgb565(255, 60, 60));
  target.frames.push_back(cross);
  SpriteAnimationSpec button{"ButtonCursor", "", 0, {}};
  for (int i = 0; i < 4; ++i) {
    Picture hand(24, 24);
    hand.Fill(0, 0, 12 - i, 18 - i, Rgb565(255, 230 - 40 * i, 80));
    hand.Frame(0, 0, 12 - i, 18 - i, Rgb565(60, 40, 10));
    button.frames.push_back(hand);
  }
  SpriteSetWriter set;
  set.Add(std::move(target));
  set.Add(std::move(button));
  return set.Write(".\\PicData\\GameData\\Cursor\\Cursor");
}

bool WriteGameMessageBox() {
  constexpr int kWidth = 389, kHeight = 200, kButtonWidth = 107, kButtonHeight = 31;
  SpriteAnimationSpec box{"MessageBox", "", 0, {}};
  Picture face(kWidth, kHeight);
  face.Fill(0, 0, kWidth, kHeight, Rgb565(20, 30, 50));
  face.Frame(0, 0, kWidth, kHeight, Rgb565(30, 250, 100));
  face.Frame(2, 2, kWidth - 2, kHeight - 2, Rgb565(20, 140, 60));
  box.frames.push_back(face);
  for (bool ok : {true, false}) {
    for (bool lit : {true, false}) {
      Picture b(kButtonWidth, kButtonHeight);
      b.Fill(0, 0, kButtonWidth, kButtonHeight, ok ? Rgb565(30, 160, 70) : Rgb565(170, 50, 50));
      b.Frame(0, 0, kButtonWidth, kButtonHeight, lit ? Rgb565(255, 255, 255) : Rgb565(90, 90, 90));
      if (ok) b.Ellipse(53, 15, 8, 8, Rgb565(240, 240, 240));
      else b.Fill(45, 13, 62, 18, Rgb565(240, 240, 240));
      box.frames.push_back(b);
    }
  }
  // The help page (F1): the field's keys. The box draws its pictures with
  // the palette effect, which adds them to the battle under them: light
  // letters stay whole over any ground, dark ones would let it through, so
  // the page is dark with light letters.
  SpriteAnimationSpec help{"Help", "", 0, {}};
  Picture page(600, 400);
  page.Fill(0, 0, 600, 400, Rgb565(10, 14, 34));
  page.Frame(0, 0, 600, 400, Rgb565(200, 200, 140));
  page.Frame(2, 2, 598, 398, Rgb565(120, 120, 90));
  DrawLabel(page, RECT{0, 16, 600, 48}, "도움말: 필드의 조작", RGB(255, 230, 120), 22);
  static const char* const kKeys[] = {
      "방향키: 로봇 이동",
      "마우스: 조준,  왼쪽 버튼: 발사,  오른쪽 버튼: 부스터",
      "Enter: 채팅 (Ctrl+Enter: 외치기),  Esc: 채팅 닫기",
      "Tab: 전체 지도,  Space: 관문 화살표,  Shift: 무기 바꾸기",
      "1 ~ 9: 아이템 상자의 아이템 쓰기",
      "F1: 도움말,  F2: 상태 창,  F3: 아이템 상자 / 레이더",
      "F4: 사용자 목록,  F5: 팀 목록,  F12: 화면 저장",
  };
  int line = 0;
  for (const char* keys : kKeys) DrawTextLine(page, 40, 70 + 36 * line++, keys, RGB(245, 245, 245), 18, true);
  DrawLabel(page, RECT{0, 350, 600, 380}, "아무 곳이나 누르면 닫힙니다.", RGB(255, 200, 120), 16);
  help.frames.push_back(page);
  SpriteSetWriter set;
  set.Add(std::move(box));
  set.Add(std::move(help));
  return set.Write(".\\PicData\\GameData\\Etc\\MessageBox");
}

// ---- The bomb pictures of the game picture set ----------------------------------------

bool WriteBombPictures() {
  SpriteSetWriter set;
  set.Add({"Weapon_Bomb", "", 0, {}});
  const int frames[] = {4, 6, 5};
  const Hue hues[] = {{230, 80, 40}, {240, 200, 60}, {120, 220, 90}};
  for (int kind = 0; kind < 3; ++kind) {
    SpriteAnimationSpec bomb{"Bomb" + std::to_string(kind), "Weapon_Bomb", kind, {}};
    for (int i = 0; i < frames[kind]; ++i) {
      Picture p(24, 24);
      p.Ellipse(12, 12, 8 + i % 3, 8 + i % 3, Shade(hues[kind], 60 + 8 * i));
      p.Fill(11, 0, 13, 5, Rgb565(200, 200, 200));
      bomb.frames.push_back(p);
    }
    set.Add(std::move(bomb));
  }
  return set.Write(".\\Picdata\\GamePic");
}

const bool registeredMaps = RegisterDataWriter("maps and tile sets", 10, &WriteMaps);
const bool registeredMapPictures = RegisterDataWriter("map pictures", 10, &WriteMapPictures);
const bool registeredCursor = RegisterDataWriter("battle cursor", 10, &WriteBattleCursor);
const bool registeredBox = RegisterDataWriter("in-game message box", 10, &WriteGameMessageBox);
const bool registeredBombs = RegisterDataWriter("bomb pictures", 10, &WriteBombPictures);

}  // namespace

bool RegisterEventSetAnimation(ControlAnimationFn make) {
  EventSetAnimations().push_back(make);
  return true;
}

}  // namespace datamaker
