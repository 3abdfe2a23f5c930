// The screen view's mouse and key dispatch.
#include "CHudView.h"

namespace hudview {

std::int32_t CHudView::LButtonDown() { return 0; }
BYTE CHudView::LButtonUp() { return 0; }
std::int32_t CHudView::RButtonDown() { return 0; }
std::int32_t CHudView::RButtonUp() { return 0; }
void CHudView::ChattingKeyDown(WPARAM) {}
BYTE CHudView::HitEquipmentPanel(POINT) { return 0; }

}  // namespace hudview
