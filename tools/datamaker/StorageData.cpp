// The storage screen's data: its screen and control pictures, the reset
// button, the robot-panel picture sets of every part with the base pictures,
// and the panel offsets of the part records that place those pictures.
#include <string>
#include <vector>

#include "DataWriter.h"
#include "PictureText.h"
#include "SpriteSetWriter.h"
#include "common/CharacterDataStore.h"
#include "platform/system.h"

namespace datamaker {
namespace {

// Used both for the frames drawn per picture set and for the table entries that get offsets, so
// frame n of a set belongs to the part with id n. Raising it affects both loops.
constexpr int kPartsPerKind = 8;

constexpr std::uint16_t kScreenFace = Rgb565(22, 30, 44);
constexpr std::uint16_t kPanelFace = Rgb565(34, 46, 66);
constexpr std::uint16_t kEdge = Rgb565(110, 140, 180);
// The face of the buttons painted into the background and of the unlit button frames alike, so the
// two looks agree when one is drawn over the other.
constexpr std::uint16_t kButton = Rgb565(60, 90, 130);
constexpr std::uint16_t kLit = Rgb565(240, 200, 60);
constexpr std::uint16_t kBaseGrey = Rgb565(120, 120, 128);
constexpr std::uint16_t kDark = Rgb565(70, 70, 80);

// Text colours are COLORREF values, while picture colours are 16-bit Rgb565 values; the two kinds
// are not interchangeable. The dark label is for buttons whose whole face is kLit.
constexpr COLORREF kLabel = RGB(230, 230, 230);
constexpr COLORREF kLitLabel = RGB(40, 30, 10);

// A tall narrow button's word, one syllable above the middle and one below
// it (the arrow pictures point in the middle).
void StackedLabel(Picture& p, int x, int y, int width, int height, const char* top, const char* bottom,
                  COLORREF colour) {
  // On a 93-pixel button the words take rows 4 to 24 and 69 to 89, which leaves rows 34 to 58 free
  // for the arrow that ArrowButton draws.
  DrawLabel(p, RECT{x, y + 4, x + width, y + 24}, top, colour, 14);
  DrawLabel(p, RECT{x, y + height - 24, x + width, y + height - 4}, bottom, colour, 14);
}

enum class Arrow { Left, Right };

// The colour depends on the id alone, so the parts with the same id match across all sets. The
// remainders keep red within 90 to 239, green within 140 to 239 and blue within 81 to 200; id 3
// gives (99, 231, 107).
std::uint16_t PartColour(int id) {
  return Rgb565(90 + (id * 53) % 150, 140 + (id * 97) % 100, 200 - (id * 31) % 120);
}

// A panel: face and a double edge.
void Panel(Picture& p, int x0, int y0, int x1, int y1) {
  p.Fill(x0, y0, x1, y1, kPanelFace);
  p.Frame(x0, y0, x1, y1, kEdge);
  p.Frame(x0 + 2, y0 + 2, x1 - 2, y1 - 2, kEdge);
}

// A triangle pointing left or right, filling the box.
void DrawArrow(Picture& p, int x0, int y0, int x1, int y1, Arrow direction, std::uint16_t colour) {
  // Draws one horizontal strip per row, its length growing to the full width at the middle row and
  // shrinking again. In a box 20 wide and 24 high, row 0 gets 0 pixels, row 6 gets 10, row 12 gets
  // 20 and row 23 gets 1. A right arrow grows from the left edge, a left arrow from the right
  // edge. The divisor falls back to 1 because a box one row high has a half of 0.
  const int height = y1 - y0, width = x1 - x0;
  for (int row = 0; row < height; ++row) {
    const int half = height / 2;
    const int reach = width * (half - (row < half ? half - row : row - half)) / (half == 0 ? 1 : half);
    if (direction == Arrow::Right) {
      p.Fill(x0, y0 + row, x0 + reach, y0 + row + 1, colour);
    } else {
      p.Fill(x1 - reach, y0 + row, x1, y0 + row + 1, colour);
    }
  }
}

// The arrow is 24 rows high around the middle with 4 pixels free on each side, so a button must be
// more than 8 pixels wide and at least 24 high to hold it.
Picture ArrowButton(int width, int height, Arrow direction, std::uint16_t colour) {
  Picture p(width, height);
  p.Fill(0, 0, width, height, kButton);
  p.Frame(0, 0, width, height, kEdge);
  DrawArrow(p, 4, height / 2 - 12, width - 4, height / 2 + 12, direction, colour);
  return p;
}

// The bag's and the robot's toggles carry their words around the arrow.
Picture ToggleButton(Arrow direction, std::uint16_t colour, const char* top, const char* bottom) {
  Picture p = ArrowButton(28, 93, direction, colour);
  // The arrow's colour also selects the label's: comparing with kLit gives lit toggles a yellow
  // word, so another highlight colour passed here would get the plain label.
  StackedLabel(p, 0, 0, 28, 93, top, bottom, colour == kLit ? RGB(255, 230, 120) : kLabel);
  return p;
}

// The label size follows the height: 16 for the 34-pixel exit button and 13 for the 22-pixel ones,
// the same sizes Background uses for those words.
Picture Button(int width, int height, std::uint16_t face, const char* label, COLORREF colour = kLabel) {
  Picture p(width, height);
  p.Fill(0, 0, width, height, face);
  p.Frame(0, 0, width, height, kEdge);
  DrawLabel(p, label, colour, height > 30 ? 16 : 13);
  return p;
}

// Later drawing covers earlier drawing, so the screen face comes first, then the panels, then
// lines and words. Each button rectangle here has the size of its frames in WriteWarehouse, for
// example 265 to 293 by 235 to 328 for the 28 x 93 bag toggle; change both together.
Picture Background() {
  Picture p(800, 600);
  p.Fill(0, 0, 800, 600, kScreenFace);
  p.Fill(0, 0, 800, 40, kPanelFace);  // top bar
  Panel(p, 140, 76, 662, 128);        // part strip
  Panel(p, 550, 48, 600, 70);         // strip position
  Panel(p, 40, 170, 250, 208);        // bag label and load
  Panel(p, 38, 210, 250, 399);        // bag grid
  // The grid has 4 columns and 6 rows of 52 x 31 cells starting at (42, 214), the size of the
  // Highlight frame. Each line lies on the last pixel of the cell before it: the first vertical
  // one is at x 93, the first horizontal one at y 244.
  for (int col = 1; col < 4; ++col) p.Fill(42 + col * 52 - 1, 214, 42 + col * 52, 395, kEdge);
  for (int row = 1; row < 6; ++row) p.Fill(42, 214 + row * 31 - 1, 250, 214 + row * 31, kEdge);
  Panel(p, 290, 163, 470, 335);  // large picture
  Panel(p, 473, 137, 798, 457);  // robot panel
  Panel(p, 30, 408, 260, 530);   // totals
  Panel(p, 290, 403, 520, 540);  // current part
  Panel(p, 96, 562, 188, 582);   // money
  // The buttons' normal looks, with their words: the screen draws a button
  // itself only under the cursor (and the toggles' arrows for a part that
  // is mounted or in the bag).
  p.Fill(265, 235, 293, 328, kButton);  // bag button
  StackedLabel(p, 265, 235, 28, 93, "가", "방", kLabel);
  p.Fill(507, 235, 535, 328, kButton);  // mount button
  StackedLabel(p, 507, 235, 28, 93, "장", "착", kLabel);
  p.Fill(275, 138, 398, 160, kButton);  // refill
  DrawLabel(p, RECT{275, 138, 398, 160}, "탄약 보충", kLabel, 13);
  p.Fill(404, 138, 527, 160, kButton);  // repair
  DrawLabel(p, RECT{404, 138, 527, 160}, "수리", kLabel, 13);
  p.Fill(594, 535, 798, 569, kButton);  // exit
  DrawLabel(p, RECT{594, 535, 798, 569}, "나가기", kLabel, 16);
  // Both arrows sit 4 pixels inside the ends of the part strip, which runs from x 140 to 662.
  DrawArrow(p, 144, 90, 166, 114, Arrow::Left, kEdge);  // strip arrows
  DrawArrow(p, 636, 90, 658, 114, Arrow::Right, kEdge);
  DrawTextLine(p, 20, 8, "창고", RGB(250, 220, 120), 22, true);
  DrawTextLine(p, 40, 565, "소지금", kLabel, 13, true);
  return p;
}

Picture Mark(std::uint16_t colour) {
  Picture p(12, 12);
  p.Ellipse(6, 6, 5, 5, colour);
  return p;
}

// A gauge's frame, its word in the block before the bar.
Picture GaugeFrame(const char* label) {
  Picture p(165, 17);
  p.Fill(0, 0, 50, 17, kButton);
  DrawLabel(p, RECT{0, 0, 50, 17}, label, kLabel, 12);
  p.Frame(53, 0, 53 + 109, 17, kEdge);
  return p;
}

Picture Highlight() {
  Picture p(52, 31);
  p.Frame(0, 0, 52, 31, kLit);
  p.Frame(1, 1, 51, 30, kLit);
  return p;
}

// The order of push_back becomes the frame number in the index, so inserting a frame renumbers all
// that follow in its animation. WH_Back holds frames 0 to 5.
bool WriteWarehouse() {
  SpriteAnimationSpec back{"WH_Back", "", 0, {}};
  back.frames.push_back(Background());
  back.frames.push_back(Mark(Rgb565(60, 220, 90)));   // mounted
  back.frames.push_back(Mark(Rgb565(240, 150, 40)));  // in the bag
  back.frames.push_back(GaugeFrame("수리"));          // repair
  back.frames.push_back(GaugeFrame("보충"));          // refill
  Picture fill(8, 15);
  fill.Fill(0, 0, 8, 15, Rgb565(60, 220, 90));
  back.frames.push_back(fill);

  SpriteAnimationSpec controls{"WH_Control", "", 0, {}};
  // Frames 0 to 20 in groups: exit 0 and 1, bag toggle 2 to 6, mount toggle 7 to 11, strip arrows
  // 12 to 15, refill 16 and 17, repair 18 and 19, cell highlight 20. Lit and plain looks do not
  // alternate in one fixed order, so check each group before reusing an index.
  auto& f = controls.frames;
  f.push_back(Button(204, 34, kLit, "나가기", kLitLabel));  // exit, lit
  f.push_back(Button(204, 34, kLit, "나가기", kLitLabel));
  f.push_back(ToggleButton(Arrow::Left, kLit, "가", "방"));  // into the bag
  f.push_back(ToggleButton(Arrow::Left, kEdge, "가", "방"));
  f.push_back(ToggleButton(Arrow::Right, kEdge, "가", "방"));  // out of the bag
  f.push_back(ToggleButton(Arrow::Right, kLit, "가", "방"));
  f.push_back(ToggleButton(Arrow::Right, kEdge, "가", "방"));
  f.push_back(ToggleButton(Arrow::Left, kEdge, "장", "착"));  // unmount
  f.push_back(ToggleButton(Arrow::Left, kLit, "장", "착"));
  f.push_back(ToggleButton(Arrow::Left, kEdge, "장", "착"));
  f.push_back(ToggleButton(Arrow::Right, kLit, "장", "착"));  // mount
  f.push_back(ToggleButton(Arrow::Right, kEdge, "장", "착"));
  f.push_back(ArrowButton(27, 38, Arrow::Left, kLit));  // strip left
  f.push_back(ArrowButton(27, 38, Arrow::Left, kEdge));
  f.push_back(ArrowButton(26, 39, Arrow::Right, kLit));  // strip right
  f.push_back(ArrowButton(26, 39, Arrow::Right, kEdge));
  f.push_back(Button(123, 22, kLit, "탄약 보충", kLitLabel));  // refill
  f.push_back(Button(123, 22, kButton, "탄약 보충"));
  f.push_back(Button(123, 22, kLit, "수리", kLitLabel));  // repair
  f.push_back(Button(123, 22, kButton, "수리"));
  f.push_back(Highlight());

  // The order of the Add calls fixes the order in the file: WH_Control's frames follow the six of
  // WH_Back in the shared table.
  SpriteSetWriter set;
  set.Add(std::move(back));
  set.Add(std::move(controls));
  return set.Write(".\\Picdata\\Interface\\Warehouse");
}

// Three frames of one size, each with a brighter face than the one before; the label turns yellow
// from the second on.
bool WriteResetButton() {
  SpriteAnimationSpec reset{"ResetButton", "", 0, {}};
  reset.frames.push_back(Button(110, 22, Rgb565(150, 50, 50), "초기화"));
  reset.frames.push_back(Button(110, 22, Rgb565(210, 70, 70), "초기화", RGB(255, 255, 160)));
  reset.frames.push_back(Button(110, 22, Rgb565(250, 110, 110), "초기화", RGB(255, 255, 160)));
  SpriteSetWriter set;
  set.Add(std::move(reset));
  return set.Write(".\\Picdata\\Interface\\Menuscreen3");
}

// The robot-panel pictures: where each sits in the panel (origin of the
// panel at its top-left) and how it looks.
struct ComposeShape {
  BYTE set;  // picture set number of the character data store
  int x, y, width, height;
};

// The figure is centred on x 160. The head ends at y 60 where the body starts, the body spans x
// 116 to 204, and the arms stand 2 pixels off on either side, the left arm on the viewer's right.
constexpr ComposeShape kHeadShape{kPartHead, 136, 16, 48, 44};
constexpr ComposeShape kBodyShape{kPartBody, 116, 60, 88, 84};
constexpr ComposeShape kLeftArmShape{kPartArms, 206, 64, 30, 96};
constexpr ComposeShape kRightArmShape{kPartRightArm, 84, 64, 30, 96};
constexpr ComposeShape kLegShape{kPartLeg, 116, 146, 88, 110};
constexpr ComposeShape kBoosterShape{kPartBooster, 186, 26, 40, 60};
constexpr ComposeShape kRWShape{kPartRW, 36, 150, 60, 36};
constexpr ComposeShape kLWShape{kPartLW, 230, 140, 44, 56};
constexpr ComposeShape kSWShape{kPartSW, 40, 22, 90, 28};
constexpr ComposeShape kBagShape{kPartBag, 0, 0, 60, 50};  // placed by the screen

// The set number picks the drawing, and most measures derive from the shape's size, with fixed
// margins and details. A 30 x 96 arm, for example, gets its limb at x 4 to 26 down to y 82 and the
// fist below that at full width. A set number without a case yields a picture with nothing drawn
// on it.
Picture DrawCompose(const ComposeShape& s, std::uint16_t colour) {
  Picture p(s.width, s.height);
  const int w = s.width, h = s.height;
  switch (s.set) {
    case kPartHead:
      p.Ellipse(w / 2, h / 2, w / 2 - 1, h / 2 - 1, colour);
      p.Fill(w / 4, h / 3, 3 * w / 4, h / 2, Rgb565(230, 230, 240));  // visor
      break;
    case kPartBody:
      p.Fill(0, 0, w, h, colour);
      p.Frame(0, 0, w, h, kDark);
      p.Ellipse(w / 2, h / 2, 8, 8, Rgb565(240, 240, 150));  // generator core
      break;
    case kPartArms:
    case kPartRightArm:
      p.Fill(4, 0, w - 4, h - 14, colour);
      p.Fill(0, h - 14, w, h, kDark);  // fist
      break;
    case kPartLeg:
      p.Fill(6, 0, w / 2 - 6, h - 12, colour);
      p.Fill(w / 2 + 6, 0, w - 6, h - 12, colour);
      p.Fill(0, h - 12, w / 2 - 2, h, kDark);
      p.Fill(w / 2 + 2, h - 12, w, h, kDark);
      break;
    case kPartBooster:
      p.Fill(8, 0, w - 8, h - 16, colour);
      p.Ellipse(w / 2, h - 9, 8, 8, Rgb565(255, 140, 0));
      break;
    case kPartRW:
      p.Fill(0, h / 3, w - 8, 2 * h / 3, colour);
      p.Fill(w - 8, h / 2 - 3, w, h / 2 + 3, kDark);  // muzzle
      break;
    case kPartLW:
      p.Ellipse(w / 2, h / 2, w / 2 - 1, h / 2 - 1, colour);
      p.Fill(w / 2 - 2, 6, w / 2 + 2, h - 6, Rgb565(230, 230, 240));
      break;
    case kPartSW:
      p.Fill(0, 4, w - 14, h - 4, colour);
      p.Fill(w - 14, h / 2 - 4, w, h / 2 + 4, kDark);
      break;
    case kPartBag:
      p.Fill(4, 10, w - 4, h, colour);
      p.Frame(w / 2 - 10, 0, w / 2 + 10, 12, kDark);
      break;
    default: break;
  }
  return p;
}

constexpr ComposeShape kComposeShapes[] = {kHeadShape, kBodyShape,    kLeftArmShape, kRightArmShape,
                                           kLegShape,  kBoosterShape, kRWShape,      kLWShape,
                                           kSWShape,   kBagShape};

// Writes one picture set per shape, with a frame for each part id, and then the grey base set. A
// failed write returns at once, leaving the sets already written in place and the base set
// unwritten.
bool WriteComposeSets() {
  CCharacterDataStore paths;
  paths.Init(CCharacterDataStore::kShippedData);
  for (const ComposeShape& shape : kComposeShapes) {
    std::string minPath, bitPath;
    paths.GetComposeImagePath(&minPath, &bitPath, shape.set);
    // The last four characters are the extension, which Write adds again itself. What follows the
    // last backslash then names the animation, so a path ending in "\ComHead.min" gives "ComHead".
    const std::string base = minPath.substr(0, minPath.size() - 4);
    // The animation is named as the set: "ComHead", "ComLeftArm", ...
    SpriteAnimationSpec animation{base.substr(base.rfind('\\') + 1), "", 0, {}};
    for (int id = 0; id < kPartsPerKind; ++id) animation.frames.push_back(DrawCompose(shape, PartColour(id)));
    SpriteSetWriter set;
    set.Add(std::move(animation));
    if (!set.Write(base)) return false;
  }
  // Frames 0 to 5 are head, body, left arm, right arm, legs and booster; weapons and bag have no
  // grey base picture.
  SpriteAnimationSpec base{"Compose_Base", "", 0, {}};
  for (const ComposeShape& shape :
       {kHeadShape, kBodyShape, kLeftArmShape, kRightArmShape, kLegShape, kBoosterShape})
    base.frames.push_back(DrawCompose(shape, kBaseGrey));
  SpriteSetWriter baseSet;
  baseSet.Add(std::move(base));
  return baseSet.Write(".\\KitCharacter\\Composeimage\\ComBase");
}

// Sets the panel offsets of every entry of a table.
template <class Record, class Get, class Set>
void PlaceEntries(CCharacterDataStore& store, Get get, Set set, const ComposeShape& shape,
                  const ComposeShape* rightArm = nullptr) {
  // Reads each entry with its image record, changes only the offset fields and stores both again,
  // so everything else in the entry goes back as it was read.
  for (int id = 0; id < kPartsPerKind; ++id) {
    Record entry;
    CharImageRecord image;
    (store.*get)(static_cast<DWORD>(id), &entry, &image);
    entry.SetU32(part_field::kPanelOffsetX, static_cast<DWORD>(shape.x));
    entry.SetU32(part_field::kPanelOffsetY, static_cast<DWORD>(shape.y));
    // Both arms share one record, so only the arms table passes a second shape, and its position
    // goes into separate fields.
    if (rightArm) {
      entry.SetU32(part_field::kRightArmOffsetX, static_cast<DWORD>(rightArm->x));
      entry.SetU32(part_field::kRightArmOffsetY, static_cast<DWORD>(rightArm->y));
    }
    (store.*set)(id, &entry, &image);
  }
}

// Loads the character data file, changes the records in memory and saves to the same path. The
// load has to come before the placing, because SaveFile writes the store's records and the other
// fields must come from the file.
bool PlaceComposePictures() {
  CCharacterDataStore store;
  store.Init(CCharacterDataStore::kShippedData);
  const std::string path =
      std::string(CCharacterDataStore::kShippedDirectory) + CCharacterDataStore::kFileName;
  store.LoadFile(path);
  using S = CCharacterDataStore;
  // The record type, getter, setter and shape on a line must belong to the same table; the bag has
  // no line here.
  PlaceEntries<HeadPartRecord>(store, &S::GetHeadData, &S::SetHeadData, kHeadShape);
  PlaceEntries<BodyPartRecord>(store, &S::GetBodyData, &S::SetBodyData, kBodyShape);
  PlaceEntries<ArmsPartRecord>(store, &S::GetArmsData, &S::SetArmsData, kLeftArmShape, &kRightArmShape);
  PlaceEntries<LegPartRecord>(store, &S::GetLegData, &S::SetLegData, kLegShape);
  PlaceEntries<BoosterPartRecord>(store, &S::GetBoosterData, &S::SetBoosterData, kBoosterShape);
  PlaceEntries<RWPartRecord>(store, &S::GetRWData, &S::SetRWData, kRWShape);
  PlaceEntries<LWPartRecord>(store, &S::GetLWData, &S::SetLWData, kLWShape);
  PlaceEntries<SWPartRecord>(store, &S::GetSWData, &S::SetSWData, kSWShape);
  store.SaveFile(path);
  return plat::FileExists(path);
}

// Initialising these constants registers the writers, so nothing else in the file has to call
// them.
const bool registeredWarehouse = RegisterDataWriter("storage screen pictures", 10, &WriteWarehouse);
const bool registeredReset = RegisterDataWriter("reset button", 10, &WriteResetButton);
const bool registeredCompose = RegisterDataWriter("robot-panel picture sets", 10, &WriteComposeSets);
// After the character data file, whose records it places.
const bool registeredPlacement = RegisterDataWriter("robot-panel offsets", 25, &PlaceComposePictures);

}  // namespace
}  // namespace datamaker
