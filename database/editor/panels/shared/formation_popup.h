#pragma once
#include <cstdint>

class POPUP_BUTTON;

// The number of formations a team plays: codes 0 ("Not Set") to 25.
inline constexpr int32_t FORMATION_COUNT = 26;

// Fills the pop-up with the formations, ordered by their names; each item's
// id is the formation's code, which is what is stored.
void fill_formation_popup(POPUP_BUTTON& popup);
