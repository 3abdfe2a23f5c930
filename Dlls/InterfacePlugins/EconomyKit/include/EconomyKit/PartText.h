// Texts of the parts on the economy screens: labels from the main program's
// string table and the attribute lines that the storage and the weapon store
// draw under a part's common lines.
#pragma once

#include "BlitDll/BlitDll.h"
#include "EconomyKit/PartItemNode.h"

class CGadgetCatalogue;

namespace economy {

// Text `id` of the main program's string table (empty when it has none);
// valid for the life of the module.
const char* Label(UINT id);

// The category's attribute lines from (x, y), 13 pixels apart, colour
// 0x64FF64, size 1; a special weapon shows the catalogue's description of
// its type.
void DrawAttributeLines(BlitDllDrawTextFn drawText, const CPartItemNode& node, CGadgetCatalogue& gadgets,
                        int x, int y);

}  // namespace economy
