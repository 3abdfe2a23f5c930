/*
 * Turns a part's values into lines of label and number. DrawAttributeLines chooses the lines by
 * category and sends most of them through a Lines object, which counts the rows of the first
 * column. The weapon's second column is placed from the same origin but does not move that count.
 * The node's record and maxMagazine must be filled beforehand, as they are printed as they stand.
 */
#include "EconomyKit/PartText.h"

#include <cstdio>
#include <map>
#include <string>

#include "common/GadgetCatalogue.h"
#include "platform/system.h"

namespace economy {

namespace {

constexpr COLORREF kAttributeColour = 0x64FF64;
constexpr int kLineHeight = 13;
constexpr int kSecondColumn = 105;

enum : UINT {
  kSearchRange = 5006,
  kSearchLevel = 5007,
  kSpeed = 5009,
  kMagazine = 5010,
  kCapacity = 5012,
  kAcceleration = 5013,
  kBulletSpeed = 5015,
  kFireRate = 5016,
  kDuration = 5017,
  kWeaponKind = 5201,
};

// Kind names of the right-hand (1..5) and shoulder (2, 3, 5) weapons.
UINT RightKindName(BYTE kind) { return kind >= 1 && kind <= 5 ? 5202 + (kind - 1) : 0; }
UINT ShoulderKindName(BYTE kind) {
  switch (kind) {
    case 2: return 5207;
    case 3: return 5208;
    case 5: return 5209;
    default: return 0;
  }
}

class Lines {
 public:
  Lines(BlitDllDrawTextFn draw, int x, int y) : draw_(draw), x_(x), y_(y) {}
  template <class... Args>
  void At(int x, int y, const char* format, Args... args) {
    char text[256];
    // Cuts a line at 255 characters. Labels are passed as arguments, never as the format, so a
    // percent sign in the string table prints as itself.
    std::snprintf(text, sizeof text, format, args...);
    draw_(x, y, text, kAttributeColour, 1, 0);
  }
  // The next line of the first column.
  template <class... Args>
  void Next(const char* format, Args... args) {
    At(x_, y_ + line_ * kLineHeight, format, args...);
    ++line_;
  }
  void Skip() { ++line_; }
  int x() const { return x_; }
  int y() const { return y_; }

 private:
  BlitDllDrawTextFn draw_;
  int x_, y_;
  int line_ = 0;
};

// The weapon's second column: bullet speed, rate of fire, duration.
void DrawWeaponColumn(Lines& lines, const CPartItemNode& node) {
  const int x = lines.x() + kSecondColumn;
  const BYTE interval = node.record.U8(part_field::kFireInterval);
  // A fire interval of 0 has no rate to show.
  const int perMinute = interval != 0 ? 600 / interval : 0;
  lines.At(x, lines.y(), "%s : %d", Label(kBulletSpeed), node.record.U8(part_field::kSpeedIndex));
  lines.At(x, lines.y() + kLineHeight, "%s : %d/min", Label(kFireRate), perMinute);
  // The value is in tenths of a second and is shown rounded to whole seconds, so 36 reads 4sec.
  lines.At(x, lines.y() + 2 * kLineHeight, "%s : %0.0fsec", Label(kDuration),
           node.record.U8(part_field::kRange) / 10.0);
}

}  // namespace

// Each id is looked up once. Entries are not removed or changed, and a std::map does not move them
// when it grows, so returned pointers stay valid and several labels can be used in one call.
const char* Label(UINT id) {
  static std::map<UINT, std::string> cache;
  auto found = cache.find(id);
  if (found == cache.end()) found = cache.emplace(id, plat::LoadString(plat::GetMainModule(), id)).first;
  return found->second.c_str();
}

void DrawAttributeLines(BlitDllDrawTextFn drawText, const CPartItemNode& node, CGadgetCatalogue& gadgets,
                        int x, int y) {
  if (drawText == nullptr) return;
  Lines lines(drawText, x, y);
  const PartItemRecord& r = node.record;
  switch (node.category) {
    case PartHead:
      lines.Next("%s : %d", Label(kSearchRange), r.U8(part_field::kHeadRange));
      lines.Next("%s : %d", Label(kSearchLevel), r.U8(part_field::kHeadLevel));
      break;
    case PartLeg: lines.Next("%s : %d", Label(kSpeed), r.U8(part_field::kSpeedClass)); break;
    case PartBooster: lines.Next("%s : %d", Label(kAcceleration), r.U8(part_field::kAcceleration)); break;
    case PartBag: lines.Next("%s : %d", Label(kCapacity), node.BagCapacity()); break;
    case PartSpecialWeapon:
      // Drawn directly, not through Lines, so the description is not cut to its buffer; without
      // one nothing is drawn.
      if (const char* text = gadgets.GetDescription(node.itemId))
        drawText(x, y, text, kAttributeColour, 1, 0);
      break;
    case PartRW: {
      const BYTE kind = node.WeaponKind();
      if (UINT name = RightKindName(kind)) lines.Next("%s :%s", Label(kWeaponKind), Label(name));
      // Unlike the shoulder weapon, a right-hand weapon shows its magazine for these kinds only.
      if (kind == 2 || kind == 3 || kind == 5)
        lines.Next("%s : %d/%d", Label(kMagazine), node.Magazine(), node.maxMagazine);
      // Kind 1 shows its kind name and nothing more.
      if (kind != 1) DrawWeaponColumn(lines, node);
      break;
    }
    case PartSW: {
      const BYTE kind = node.WeaponKind();
      if (UINT name = ShoulderKindName(kind)) {
        lines.Next("%s :%s", Label(kWeaponKind), Label(name));
      } else {
        // Keeps the row of the missing kind name empty, so the magazine stays on the second row.
        lines.Skip();
      }
      lines.Next("%s : %d/%d", Label(kMagazine), node.Magazine(), node.maxMagazine);
      DrawWeaponColumn(lines, node);
      break;
    }
    default: break;
  }
}

}  // namespace economy
