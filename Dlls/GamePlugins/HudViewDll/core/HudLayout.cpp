// The screen view's pictures and the layout computed from the screen size.
#include "CHudView.h"

namespace hudview {

void CHudView::LoadAllSprites() {}
void CHudView::ComputeLayout() {}
void CHudView::ReleaseSprites() {}

}  // namespace hudview
