#include "database/editor/setters/weather_setter_list.h"

#include "database/code/records/world/weather.h"
#include "database/editor/field_setter.h"

#include <optional>
#include <type_traits>

WEATHER_FIELD_ROWS(DEFINE_FIELD_SETTER)

namespace {

// The season of a season value: bits 16 to 23 as a signed byte.
int32_t season_of_value(int32_t packed)
{
    return int8_t(uint32_t(packed) >> 16);
}

// The value that names a field's number in one season, as the history
// keeps it: the season in bits 16 to 23 and the number's bits below.
template <typename FIELD>
int32_t season_value(int32_t season, FIELD number)
{
    using BITS = std::make_unsigned_t<FIELD>;
    return int32_t(uint32_t(season) << 16 | BITS(number));
}

// The shared setter of a season field.
//
// A start day keeps the low 16 bits of the value, so every day of the year
// can be set and an undo writes back exactly the day it had.
//
// One edit serves the field of all four seasons (edits are keyed by record
// and setter). When the edit's current value is not what this season's
// field holds now (the last change was in another season), a step holding
// the field's present value goes first, in one group with the change:
// otherwise undoing the change would write the other season's older value
// and this season's old value would be lost.
template <typename FIELD>
bool set_weather_season_field(DATABASE_EDITOR& editor, FIELD_SETTER identity, DATABASE_RECORD* record,
    const TYPED_VALUE* value, bool record_undo, FIELD WEATHER_SEASON::*field)
{
    WEATHER* weather = setter_record_as<WEATHER>(record);
    if (!weather)
        return false;
    const int32_t packed = LONG_KIND::read(setter_value(value));
    const int32_t season_index = season_of_value(packed);
    // The page's packing lets a number of 65536 or more, or a negative one,
    // reach the season bits: such a value names no season.
    WEATHER_SEASON* season = weather->get_season(season_index);
    if (!season)
        return false;
    FIELD& number = season->*field;
    const FIELD new_number = FIELD(std::make_unsigned_t<FIELD>(packed));
    if (editor.is_recording(record_undo)) {
        const int32_t old_value = season_value(season_index, number);
        DATABASE_EDIT_HISTORY* history = editor.get_history();
        const int32_t edit_index = history->find_edit(editor.make_edit_key(record, identity));
        const DATABASE_EDIT* edit = history->get_edit(edit_index);
        std::optional<EDIT_GROUP_MARKER> group;
        if (edit && edit->value_at(edit->get_current_value_index()).as_long() != old_value) {
            group.emplace(history, record_undo);
            record_field_change(editor, record, identity, nullptr, LONG_KIND::copy(old_value));
        }
        record_field_change(editor, record, identity, LONG_KIND::copy(old_value),
            LONG_KIND::copy(season_value(season_index, new_number)));
    }
    number = new_number;
    editor.set_modified(true);
    return true;
}

} // namespace

#define WEATHER_SEASON_DEFINE(NAME, FIELD)                                                                  \
    bool set_##NAME(DATABASE_EDITOR& editor, DATABASE_RECORD* record, TYPED_VALUE* value, bool record_undo) \
    {                                                                                                       \
        return set_weather_season_field(                                                                    \
            editor, &set_##NAME, record, value, record_undo, &WEATHER_SEASON::FIELD);                       \
    }
WEATHER_SEASON_ROWS(WEATHER_SEASON_DEFINE)
#undef WEATHER_SEASON_DEFINE
