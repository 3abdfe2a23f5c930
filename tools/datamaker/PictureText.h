// Text on the sample pictures (button labels, help pages), in the system's
// Korean font, blended over what the picture holds there.
#pragma once

#include "Picture.h"
#include "platform/types.h"

namespace datamaker {

// A line of CP949 text with its top-left corner at (x, y); `height` is the
// font's pixel height.
void DrawTextLine(Picture& picture, int x, int y, const char* cp949, COLORREF colour, int height, bool bold);
// The text centred in [left, right) x [top, bottom), bold.
void DrawLabel(Picture& picture, RECT area, const char* cp949, COLORREF colour, int height);
// The label centred on the whole picture.
void DrawLabel(Picture& picture, const char* cp949, COLORREF colour, int height);

}  // namespace datamaker
