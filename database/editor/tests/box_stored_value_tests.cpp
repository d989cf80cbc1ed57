// Boxes that show another text than the field they store: a club's
// six-letter name (the first six letters of its short name while it has
// none of its own), a city's latitude and longitude and a continent's
// regional strength (two decimals of a finer value), and a record holder's
// goals, whose setter records every call. On a copy of the sample in the
// program's window, as a user meets them: a box clicked into and left with
// Tab, or Return pressed in it, its text unchanged, stores nothing (no undo
// step, the database not marked modified, the field's bytes as they were),
// as loaded, once a new value is typed and stored, and once the record is
// shown again with that value rounded; what was typed is stored exactly,
// and so it is saved and loaded again. Return in such a box stored the
// text shown: the six-letter name of a club that had none, and the
// latitude rounded to two decimals.
#include "database/code/records/clubs/club.h"
#include "database/code/records/world/city.h"
#include "database/code/records/world/continent.h"
#include "database/code/rules/transfer_info.h"
#include "database/editor/database_edit_history.h"
#include "database/editor/tests/page_stops_test_support.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

// A field's bytes in memory, in hexadecimal ("e6 87 45 41"); "none" for a
// field the record does not keep.
using BYTES_OF_FIELD = std::string;

BYTES_OF_FIELD hex_of(const void* data, size_t size)
{
    if (size == 0)
        return "none";
    BYTES_OF_FIELD hex;
    const auto* bytes = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < size; ++i) {
        char two[4];
        std::snprintf(two, sizeof two, "%02x", unsigned(bytes[i]));
        hex += (i > 0 ? " " : "") + std::string(two);
    }
    return hex;
}

BYTES_OF_FIELD bytes_of(float value)
{
    return hex_of(&value, sizeof value);
}

BYTES_OF_FIELD bytes_of(const STRING& text)
{
    const std::u16string units = text.to_u16string();
    return hex_of(units.data(), units.size() * sizeof(char16_t));
}

BYTES_OF_FIELD bytes_of(uint16_t value)
{
    return hex_of(&value, sizeof value);
}

// A club's record of goals: none while the club keeps no record holders.
BYTES_OF_FIELD goals_record_of(const DATABASE_RECORD& record)
{
    auto& club = const_cast<CLUB&>(static_cast<const CLUB&>(record));
    const auto* entry = dynamic_cast<const STARTING_PLAYER_RECORD_INFO*>(
        club.find_or_create_transfer_info(STARTING_PLAYER_RECORD_INFO::TYPE, /*create=*/false, -1));
    return entry ? bytes_of(entry->goals) : hex_of(nullptr, 0);
}

// A real typed into a box, as a field of a 32-bit real keeps it.
float typed_real(const char* typed)
{
    return float(std::strtod(typed, nullptr));
}

struct CASE {
    const char* what;
    const char* panel;
    const char* page; // the record type's page clicked in the Records tree; null: its first
    int32_t record_type;
    // The record the user picks; null when the sample has none that shows
    // the field otherwise than stored.
    std::function<const DATABASE_RECORD*(USER&)> record;
    const char* box;
    const char* typed;
    std::function<BYTES_OF_FIELD(const DATABASE_RECORD&)> field;
    BYTES_OF_FIELD typed_stored; // the field's bytes once `typed` is stored
    bool shown_rounded;          // the record shown again shows `typed` rounded
};

// Whether the record list holds the record (a filter may hide some).
bool listed(USER& user, const DATABASE_RECORD& record)
{
    return user.screen()->get_record_list()->get_table()->find_row_by_id(uint32_t(record.get_table_index())) >= 0;
}

// The first record of the type the record list holds that passes.
const DATABASE_RECORD* first_listed(USER& user, int32_t record_type, const std::function<bool(const DATABASE_RECORD&)>& passes)
{
    const DATABASE_TABLE_BASE* table = user.world.rig.world.database.get_table(record_type);
    for (int32_t i = 0; i < table->get_count(); ++i)
        if (const DATABASE_RECORD* record = table->get_record(i); record && listed(user, *record) && passes(*record))
            return record;
    return nullptr;
}

const DATABASE_RECORD* any_listed(USER& user, int32_t record_type)
{
    return first_listed(user, record_type, [](const DATABASE_RECORD&) { return true; });
}

// A club showing six letters of its short name in the box, having no
// six-letter name of its own.
const DATABASE_RECORD* club_without_a_six_letter_name(USER& user)
{
    return first_listed(user, RECORD_TYPE_CLUB, [](const DATABASE_RECORD& record) {
        const auto& club = static_cast<const CLUB&>(record);
        return club.six_letter_name.is_empty() && club.short_name.get_length() > 6;
    });
}

int16_t step_position(LOADED_EDITOR& world)
{
    return world.rig.world.editor.get_history()->get_step_position();
}

const CASE CASES[] = {
    { "a club's six-letter name", "clbp", "dtls", RECORD_TYPE_CLUB, club_without_a_six_letter_name, "slnm", "ALMBIO",
        [](const DATABASE_RECORD& record) { return bytes_of(static_cast<const CLUB&>(record).six_letter_name); },
        bytes_of(STRING("ALMBIO")), false },
    { "a city's latitude", "ctyp", nullptr, RECORD_TYPE_CITY,
        [](USER& user) { return any_listed(user, RECORD_TYPE_CITY); }, "lati", "12.345678",
        [](const DATABASE_RECORD& record) { return bytes_of(static_cast<const CITY&>(record).get_latitude()); },
        bytes_of(typed_real("12.345678")), true },
    { "a city's longitude", "ctyp", nullptr, RECORD_TYPE_CITY,
        [](USER& user) { return any_listed(user, RECORD_TYPE_CITY); }, "long", "-7.654321",
        [](const DATABASE_RECORD& record) { return bytes_of(static_cast<const CITY&>(record).get_longitude()); },
        bytes_of(typed_real("-7.654321")), true },
    { "a continent's regional strength", "ctnp", nullptr, RECORD_TYPE_CONTINENT,
        [](USER& user) { return any_listed(user, RECORD_TYPE_CONTINENT); }, "rgns", "0.876543",
        [](const DATABASE_RECORD& record) {
            return bytes_of(static_cast<const CONTINENT&>(record).get_regional_strength());
        },
        bytes_of(typed_real("0.876543")), true },
    { "a club's record goal scorer's goals", "clbp", "dtls", RECORD_TYPE_CLUB,
        [](USER& user) { return any_listed(user, RECORD_TYPE_CLUB); }, "mggo", "7", goals_record_of,
        bytes_of(uint16_t(7)), false },
};

} // namespace

TEST(BOX_STORED_VALUE, a_box_left_or_returned_in_unchanged_keeps_the_value_stored_and_a_typed_one_is_stored_exactly)
{
    for (const CASE& c : CASES) {
        SCOPED_TRACE(c.what);
        LOADED_EDITOR world;
        ASSERT_TRUE(world.loaded);
        const auto hearing = world.hear_the_editor();
        USER user(world);
        DATABASE_EDITOR& editor = world.rig.world.editor;
        user.open(c.panel, c.page);
        const DATABASE_RECORD* record = c.record(user);
        ASSERT_NE(record, nullptr) << "the sample has such a record";
        const int32_t unique_id = record->get_unique_id();
        pick_record(user, c.record_type, unique_id);
        const auto box = [&] { return dynamic_cast<EDIT_BOX*>(user.child(code_of(c.box))); };
        ASSERT_NE(box(), nullptr);

        // The box clicked into and left with Tab, then clicked into and
        // Return pressed: nothing stored either way.
        const auto unchanged = [&](const std::string& when, bool modified) {
            SCOPED_TRACE(when + ", the box showing '" + text_in(box()) + "'");
            const BYTES_OF_FIELD held = c.field(*record);
            const int16_t steps = step_position(world);
            for (const bool with_return : { false, true }) {
                SCOPED_TRACE(with_return ? "Return" : "Tab");
                user.scroll_into_sight(box());
                user.click(box());
                ASSERT_EQ(user.screen()->get_focus_widget(), box());
                user.key(with_return ? INPUT_EVENT::KEY_RETURN : INPUT_EVENT::KEY_TAB);
                EXPECT_EQ(world.rig.top_dialog(), nullptr);
                EXPECT_EQ(step_position(world), steps) << "an undo step";
                EXPECT_EQ(editor.is_modified(), modified);
                EXPECT_EQ(c.field(*record), held) << "the field's bytes";
            }
        };
        unchanged("as loaded", false);

        // A new value typed over the box's and Return: stored as typed.
        user.scroll_into_sight(box());
        user.click(box());
        user.chord(u'a', INPUT_EVENT::CONTROL);
        user.type(c.typed);
        const int16_t before_typing = step_position(world);
        user.key(INPUT_EVENT::KEY_RETURN);
        EXPECT_GT(step_position(world), before_typing) << "what was typed is one undo step";
        EXPECT_EQ(c.field(*record), c.typed_stored) << "what was typed, stored exactly";
        unchanged("once '" + std::string(c.typed) + "' is stored", true);

        // The record shown again, another picked and this one again.
        const DATABASE_RECORD* other = first_listed(
            user, c.record_type, [&](const DATABASE_RECORD& listed) { return listed.get_unique_id() != unique_id; });
        ASSERT_NE(other, nullptr);
        pick_record(user, c.record_type, other->get_unique_id());
        pick_record(user, c.record_type, unique_id);
        if (c.shown_rounded) {
            EXPECT_NE(text_in(box()), c.typed) << "the record shown again shows the value rounded";
        }
        unchanged("the record shown again", true);
        EXPECT_EQ(c.field(*record), c.typed_stored);

        // Saved with Ctrl+S and loaded again: the value as typed.
        user.chord(u's', INPUT_EVENT::CONTROL);
        finish_the_pass(world);
        ASSERT_TRUE(editor.did_last_save_succeed());
        DATABASE saved;
        ASSERT_TRUE(read_the_saved_folder(world, saved));
        const DATABASE_RECORD* loaded = saved.get_table(c.record_type)->find_record_by_id(unique_id);
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(c.field(*loaded), c.typed_stored) << "saved and loaded again";
    }
}
