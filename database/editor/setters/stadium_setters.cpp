#include "database/editor/setters/stadium_setter_list.h"

#include "database/code/records/world/city.h"
#include "database/code/records/clubs/stadium.h"
#include "database/code/records/clubs/stadium_change.h"
#include "database/editor/field_setter.h"
#include "database/editor/language_names.h"
#include "database/editor/setters/flag_bit_fields.h"

#include <optional>

using CITY_REFERENCE = RECORD_KIND<CITY, RECORD_TYPE_CITY>;
using STADIUM_REFERENCE = RECORD_KIND<STADIUM, RECORD_TYPE_STADIUM>;
// Fields that keep a plain record of their table.
using CLUB_TABLE_REFERENCE = RECORD_KIND<DATABASE_RECORD, RECORD_TYPE_CLUB>;
using STADIUM_TABLE_REFERENCE = RECORD_KIND<DATABASE_RECORD, RECORD_TYPE_STADIUM>;

STADIUM_FIELD_ROWS(DEFINE_FIELD_SETTER)

namespace {

STADIUM* reach_stadium(STADIUM& stadium)
{
    return &stadium;
}

int16_t clamp_pitch_width(int16_t width)
{
    return width == 0 ? width : clamp_field_value(width, 45, 100);
}

} // namespace

bool set_stadium_pitch_width(DATABASE_EDITOR& editor, DATABASE_RECORD* record, TYPED_VALUE* value, bool record_undo)
{
    const STADIUM* stadium = setter_record_as<STADIUM>(record);
    if (!stadium)
        return false;
    // The width is compared as entered, before the clamp: an entry beyond
    // the range on a width already at that bound still makes a step.
    const int16_t entered = SIGNED_16_KIND::read(setter_value(value));
    if (SIGNED_16_KIND::same(int16_t(stadium->get_pitch_width()), entered))
        return true;
    return run_field_setter<STADIUM, SIGNED_16_KIND>(editor, &set_stadium_pitch_width, record, value,
        record_undo, UNCHANGED_NOT_TESTED, UNDO_YES, reach_stadium,
        [](const STADIUM& holder) { return int16_t(holder.get_pitch_width()); },
        [](STADIUM& holder, int16_t width) { holder.set_pitch_width(uint16_t(width)); }, clamp_pitch_width);
}

bool set_stadium_capacity(DATABASE_EDITOR& editor, DATABASE_RECORD* record, TYPED_VALUE* value, bool record_undo)
{
    const STADIUM* stadium = setter_record_as<STADIUM>(record);
    if (!stadium)
        return false;
    const int32_t capacity = LONG_KIND::read(setter_value(value));
    if (LONG_KIND::same(stadium->get_capacity(), capacity))
        return true;
    // A stadium cannot seat more than it holds: a capacity below the seating
    // lowers the seating too, and both changes undo as one step (a replay
    // leaves the seating to its own step).
    const bool lowers_seating = stadium->get_seating_capacity() > capacity && !editor.is_replaying();
    std::optional<EDIT_GROUP_MARKER> group;
    if (lowers_seating)
        group.emplace(editor.get_history(), record_undo);
    run_field_setter<STADIUM, LONG_KIND>(editor, &set_stadium_capacity, record, value, record_undo,
        UNCHANGED_NOT_TESTED, UNDO_YES, reach_stadium, [](const STADIUM& holder) { return holder.get_capacity(); },
        [](STADIUM& holder, int32_t new_capacity) { holder.set_capacity(new_capacity); },
        [](int32_t new_capacity) { return new_capacity; });
    if (lowers_seating) {
        TYPED_VALUE seating(capacity);
        set_stadium_seating_capacity(editor, record, &seating, record_undo);
    }
    return true;
}

// The stadium's name in every language at once (capture_language_names):
// each reply of the language editor is one step.
DEFINE_LANGUAGE_NAMES_SETTER(stadium_language_names, STADIUM_LANGUAGE_NAMES)
