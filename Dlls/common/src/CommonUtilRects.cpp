// CCommonUtil: rectangle tests.
#include "common/CommonUtil.h"

namespace {

bool SpansOverlap(int a1, int b1, int a2, int b2) { return a1 <= b2 && a2 <= b1; }
bool Within(int v, int low, int high) { return low <= v && v <= high; }

}  // namespace

bool CCommonUtil::IsPointInRect(const RECT& rect, const POINT& point) {
  return Within(point.x, rect.left, rect.right) && Within(point.y, rect.top, rect.bottom);
}

bool CCommonUtil::RectsOverlap(const RECT& a, const RECT& b) {
  bool vertical = SpansOverlap(a.top, a.bottom, b.top, b.bottom);
  bool horizontal = SpansOverlap(a.left, a.right, b.left, b.right);
  return (vertical && (Within(a.left, b.left, b.right) || Within(a.right, b.left, b.right))) ||
         (horizontal && (Within(a.top, b.top, b.bottom) || Within(a.bottom, b.top, b.bottom)));
}

// Both rectangles shrink by the margin on every side, so they must reach 2 * margin into each
// other: with margin 2, spans 0..10 and 6..16 become 2..8 and 8..14 and just touch.
bool CCommonUtil::RectsOverlapWithMargin(const RECT& a, const RECT& b, int margin) {
  auto shrink = [margin](const RECT& r) {
    return RECT{r.left + margin, r.top + margin, r.right - margin, r.bottom - margin};
  };
  return RectsOverlap(shrink(a), shrink(b));
}
