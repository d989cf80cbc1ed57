#pragma once
#include "tqos/containers/owning_array.h"
#include "tqos/text/string.h"
#include "ui/widgets/forward.h"

#include <cstdint>

// One action a widget offers to controller navigation.
struct XBOX_NAVIGATION_ACTION {
    WIDGET* widget = nullptr; // not owned
    uint32_t action = 0;
    STRING text;
    int32_t priority = 0;
    // The button the action asks for; 'NULL' for any free face button.
    uint32_t wanted_button = 0x4E554C4C;
    int8_t arrival = 0;
};

// NAVIGATION_LEGEND: the one legend of the controller buttons. Widgets are
// offered to it (accept); their navigation actions become records, sorted
// (records without a widget last, then higher priority, then earlier
// arrival) and handed out to the eight buttons: the four face buttons
// 'xGRa', 'xBLa', 'xYLa', 'xRDa', then the directions 'xUPa', 'xDOa',
// 'xLEa', 'xRIa'. Each face button's text becomes the global variable of
// the button's code.
//
// The records are counted in 8 bits: rebuild empties them for a fresh
// legend, and an offer that would go beyond MAXIMUM_RECORDS is refused with
// a warning rather than wrapping the count round.
class NAVIGATION_LEGEND {
public:
    static constexpr int32_t BUTTON_COUNT = 8;
    static constexpr int32_t FACE_BUTTON_COUNT = 4;
    static constexpr int32_t MAXIMUM_RECORDS = 127;
    static const uint32_t BUTTON_CODES[BUTTON_COUNT];

    NAVIGATION_LEGEND() = default;
    ~NAVIGATION_LEGEND();
    NAVIGATION_LEGEND(const NAVIGATION_LEGEND&) = delete;
    NAVIGATION_LEGEND& operator=(const NAVIGATION_LEGEND&) = delete;

    // False without a widget, when it offers no action, or when its actions
    // do not fit (nothing of it is kept then).
    bool accept(WIDGET* widget);
    // Empties the records and the buttons, for a legend built afresh.
    void rebuild();

    int32_t record_count() const { return records.get_count(); }
    const XBOX_NAVIGATION_ACTION* record_at(int32_t index) const { return records.get(int8_t(index)); }
    // The record on the button (0 ... 7), or null.
    const XBOX_NAVIGATION_ACTION* button_record(int32_t button) const;

private:
    void sort_records();
    void assign_buttons();

    DEL_ARRAY<XBOX_NAVIGATION_ACTION*, int8_t> records;
    XBOX_NAVIGATION_ACTION* buttons[BUTTON_COUNT] = {};
};

// The legend of the run.
NAVIGATION_LEGEND& get_navigation_legend();
