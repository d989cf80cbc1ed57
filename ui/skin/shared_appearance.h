#pragma once
#include "tqos/text/string.h"
#include "ui/skin/appearance.h"

// The one picture of a name that every widget of a class draws with: made
// in `slot` (a static of the class) on first use and kept for the run, as
// the skin reloads it on a change of skin. Its images load when first
// drawn.
inline APPEARANCE* shared_appearance(APPEARANCE*& slot, const char* name)
{
    if (!slot)
        slot = new APPEARANCE(STRING(name), /*use_over=*/false, /*fixed_width=*/false, /*fixed_height=*/false);
    return slot;
}
