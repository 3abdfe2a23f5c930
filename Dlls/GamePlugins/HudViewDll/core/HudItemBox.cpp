// The screen view's item box, the held item and the equipment changes.
#include "CHudView.h"

namespace hudview {

void CHudView::ResetItemBox() {
  items_.scroll = 0;
  items_.selected = 0;
  items_.held.reset();
}

void CHudView::RepaintItemBox() {}
BYTE CHudView::HitItemBox(POINT) { return 0; }
BYTE CHudView::ClickItemBox(POINT) { return 0; }
BYTE CHudView::ClickEquipmentPanel(POINT) { return 0; }
void CHudView::TrashHeldItem() {}
void CHudView::UseBoxItem(int) {}
void CHudView::CycleWeapon() {}
void CHudView::DrawHeldItem() {}
void CHudView::DrawHoverInfo() {}
BYTE CHudView::CheckBagWeight(ItemRecord*) { return 1; }
bool CHudView::CheckLegWeight(const ItemRecord*) { return true; }
bool CHudView::CheckGenerator(const ItemRecord*) { return true; }
void CHudView::ScrollItemBoxUp() {}
void CHudView::ScrollItemBoxDown() {}
void CHudView::ReturnHeldItem() {}
SpriteRecord* CHudView::GetItemPicture(const ItemRecord*) { return nullptr; }

}  // namespace hudview
