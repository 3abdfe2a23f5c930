// Brushes and fonts: plain records that the drawing code reads.
#include "internal.h"

namespace plat {

HBRUSH CreateSolidBrush(COLORREF color) { return new PlatBrush{color}; }

void DeleteBrush(HBRUSH brush) { delete brush; }

COLORREF GetBrushColor(HBRUSH brush) { return brush ? brush->color : 0; }

HFONT CreateFont(int height, bool bold) { return new PlatFont{height > 0 ? height : -height, bold}; }

void DeleteFont(HFONT font) { delete font; }

int GetFontHeight(HFONT font) { return font ? font->height : 0; }

}  // namespace plat
