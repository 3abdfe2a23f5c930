// The information panel of the weapon store: the selected item's common
// lines and the lines of its category.
#include <cstdarg>
#include <cstdio>
#include <string>

#include "ArmoryScreen.h"
#include "EconomyKit/PartText.h"
#include "platform/system.h"

namespace armory {

namespace {

constexpr int kInfoX = 402, kInfoY = 113, kLinePitch = 13;
constexpr COLORREF kCategoryColour = 0xDCC864, kNameColour = 0xDCFF64, kValueColour = 0x00FF00,
                   kAttributeColour = 0x64FF64, kFeatureColour = 0x0C74F3;

UINT WeaponKindString(BYTE category, BYTE kind) {
  if (category == PartRW && kind >= 1 && kind <= 5) return 5201 + kind;  // 5202 to 5206
  if (category == PartSW) {
    switch (kind) {
      case 2: return 5207;
      case 3: return 5208;
      case 5: return 5209;
      default: break;
    }
  }
  return 0;
}

// Draws lines one below the other from a start position.
class LineWriter {
 public:
  LineWriter(BlitDllDrawTextFn draw, int y) : draw_(draw), y_(y) {}
  void Line(COLORREF colour, const char* format, ...) __attribute__((format(printf, 3, 4))) {
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    if (draw_) draw_(kInfoX, y_, text, colour, 1, 0);
  }
  void Next() { y_ += kLinePitch; }
  void Skip(int pixels) { y_ += pixels; }
  int Y() const { return y_; }

 private:
  BlitDllDrawTextFn draw_;
  int y_;
};

// Rate of fire from the fire interval in tenths of a second; an interval
// of 0 has no rate.
int ShotsPerMinute(BYTE interval) { return interval == 0 ? 0 : 600 / interval; }
// The duration in seconds, a half rounded up.
int DurationSeconds(BYTE tenths) { return (tenths + 5) / 10; }

void DrawWeaponLines(LineWriter& out, const CPartItemNode& node) {
  const PartItemRecord& r = node.record;
  const BYTE kind = node.WeaponKind();
  // The kind line (when the kind has a name) stands at the current y; every
  // further line 13 pixels below the one before, drawn or not.
  if (UINT kindString = WeaponKindString(node.category, kind)) {
    out.Line(kAttributeColour, "%s :%s", economy::Label(5201), economy::Label(kindString));
  }
  const bool sw = node.category == PartSW;
  if (sw || kind == 2 || kind == 3 || kind == 5) {
    out.Next();
    out.Line(kAttributeColour, "%s : %d", economy::Label(5010), node.Magazine());
  }
  if (sw || kind != 1) {
    out.Next();
    out.Line(kAttributeColour, "%s : %d", economy::Label(5015), r.U8(part_field::kSpeedIndex));
    out.Next();
    out.Line(kAttributeColour, "%s : %d/min", economy::Label(5016),
             ShotsPerMinute(r.U8(part_field::kFireInterval)));
    out.Next();
    out.Line(kAttributeColour, "%s : %dsec", economy::Label(5017), DurationSeconds(r.U8(part_field::kRange)));
  }
  out.Next();
  // The feature text follows the weapon's name in its name area.
  char feature[image_field::kFeatureTextSize + 1] = {};
  std::snprintf(feature, sizeof feature, "%s", node.name + image_field::kFeatureText);
  out.Line(kFeatureColour, "[특징]\n%s", feature);
}

}  // namespace

void CArmoryScreen::DrawItemInfo() {
  const CPartItemNode* node = own_.Selected() ? own_.Selected() : shop_.Selected();
  if (!node) return;
  const PartCategoryInfo* info = FindPartCategory(node->category);
  if (!info) return;
  LineWriter out(gfx_.DrawText, kInfoY);
  if (node->category == PartSpecialWeapon) {
    const char* description = gadgets_.GetDescriptionWithPrice(node->itemId);
    if (description) out.Line(kAttributeColour, "%s", description);
    return;
  }
  out.Line(kCategoryColour, "%s : %s", economy::Label(5210), economy::Label(info->nameString));
  out.Next();
  out.Line(kNameColour, "[%s]", node->name);
  out.Next();
  out.Line(kValueColour, "%s : %d", economy::Label(node->category == PartLeg ? 5018 : 5000), node->Weight());
  out.Next();
  out.Line(kValueColour, "%s : %d", economy::Label(5001), node->Price());
  out.Next();
  out.Line(kValueColour, "%s : %d", economy::Label(node->category == PartBody ? 5008 : 5002),
           node->OutputUse());
  out.Next();
  out.Line(kValueColour, "%s : %d", economy::Label(5003), node->Durability());
  out.Next();
  out.Line(kValueColour, "%s : %d", economy::Label(5004), node->Attack());
  out.Next();
  out.Line(kValueColour, "%s : %d", economy::Label(5005), node->Defence());
  // The category's lines start 104 pixels below the first common line.
  out.Skip(104 - 7 * kLinePitch);
  switch (node->category) {
    case PartHead:
    case PartLeg:
    case PartBooster:
    case PartBag: economy::DrawAttributeLines(gfx_.DrawText, *node, gadgets_, kInfoX, out.Y()); break;
    case PartRW:
    case PartSW: DrawWeaponLines(out, *node); break;
    default: break;
  }
}

}  // namespace armory
