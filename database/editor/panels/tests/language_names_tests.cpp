// A record's names in every language: which languages carry names, and a
// change of them stored as one undoable edit that makes, changes and
// removes the record's entries.
#include "database/code/records/competitions/award.h"
#include "database/code/records/clubs/club.h"
#include "database/code/files/database_language.h"
#include "database/code/records/world/language.h"
#include "database/editor/language_names.h"
#include "database/editor/setters/award_setter_list.h"
#include "database/editor/setters/club_setter_list.h"
#include "database/editor/tests/editor_test_support.h"
#include "tqos/properties/typed_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Three languages: English (unique id 1, the current one), German (2),
// where the club has names, and French (3), where it has none; and one
// that carries no names (16).
struct NAMES_WORLD {
    // The order of this list sets the positions in the database: 0 is English, 1 German, 2 the
    // language that carries no names and 3 French. The getters below and the index sums in the
    // tests rest on it, so an id put in between would shift them.
    NAMES_WORLD()
    {
        EXPECT_TRUE(world.add_languages({ 1, 2, 16, 3 }));
        club = world.add_club(41);
        club->name = STRING("Home United");
        club->nickname = STRING("Homers");
        // The entry has to exist before entry() can find it. Its text is then set directly, past
        // the editor, so the rig starts with no undo step.
        german()->club_names.add_entry_for_record(club);
        entry(german())->name = STRING("Heim Vereinigt");
    }
    DATABASE_LANGUAGE* german() { return world.database.get_language_at(1); }
    DATABASE_LANGUAGE* french() { return world.database.get_language_at(3); }
    // Looks the entry up by the record's unique id, 41 being the club of this rig. Null means that
    // the language has no entry for the record, which the tests keep apart from an entry whose
    // texts are empty.
    static CLUB_LANG* entry(DATABASE_LANGUAGE* language, int32_t unique_id = 41)
    {
        return static_cast<CLUB_LANG*>(language->club_names.find_entry_by_id(unique_id));
    }
    // The captured names with the field of one language replaced (and
    // the language's flag set).
    TYPED_LIST with_text(int32_t position, int32_t field, const char* text)
    {
        TYPED_LIST all;
        capture_language_names(world.database, *club, CLUB_LANGUAGE_NAMES, all);
        TYPED_LIST out;
        // The list is flat: one flag for each language, followed by its field_count texts. For a
        // club that makes 6 values, so the block of position 3 starts at 18 and its field 2 lies
        // at 18 + 1 + 2 = 21.
        const int32_t stride = CLUB_LANGUAGE_NAMES.field_count + 1;
        for (int16_t i = 0; i < all.get_count(); ++i) {
            // The flag is raised whatever the text is, so a list with an emptied field still says
            // that the language has an entry.
            if (i == position * stride)
                out.add_value(TYPED_VALUE(true));
            else if (i == position * stride + 1 + field)
                out.add_value(TYPED_VALUE(text));
            else
                out.add_value(all.value_at(i));
        }
        return out;
    }

    EDITOR_WORLD world;
    CLUB* club = nullptr;
};

} // namespace

TEST(LANGUAGE_NAMES, leaves_out_the_languages_that_carry_no_names)
{
    EDITOR_WORLD world;
    // The ids just outside a left-out group are tried as well: 18 after 17, and 1000001 and
    // 1000004 around 1000002 and 1000003. A range that is too wide by one fails here.
    const struct {
        int32_t unique_id;
        bool left_out;
    } cases[] = { { 16, true }, { 17, true }, { 21, true }, { 1000002, true }, { 1000003, true }, { 1, false },
        { 18, false }, { 1000001, false }, { 1000004, false } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unique_id);
        LANGUAGE* language = world.add_record<LANGUAGE>(RECORD_TYPE_LANGUAGE, c.unique_id);
        EXPECT_EQ(is_language_left_out(language), c.left_out);
    }
    EXPECT_FALSE(is_language_left_out(nullptr));
}

TEST(LANGUAGE_NAMES, captures_the_own_fields_for_the_current_language_and_the_entries_elsewhere)
{
    NAMES_WORLD w;
    TYPED_LIST all;
    capture_language_names(w.world.database, *w.club, CLUB_LANGUAGE_NAMES, all);
    // Four blocks of 6 values: the language that carries no names keeps its block too, so a
    // position in the database can be turned straight into an index.
    ASSERT_EQ(all.get_count(), 4 * 6);
    EXPECT_TRUE(all.value_at(0).as_bool());
    EXPECT_EQ(plain_text(all.value_at(1).as_string()), "Home United");
    EXPECT_EQ(plain_text(all.value_at(4).as_string()), "Homers");
    EXPECT_TRUE(all.value_at(6).as_bool());
    EXPECT_EQ(plain_text(all.value_at(7).as_string()), "Heim Vereinigt");
    // Index 18 is 3 * 6, the flag of French, which has no entry for the club.
    EXPECT_FALSE(all.value_at(18).as_bool());
}

TEST(LANGUAGE_NAMES, each_change_is_one_undoable_edit_that_marks_the_database_modified)
{
    NAMES_WORLD w;
    DATABASE_EDITOR& editor = w.world.editor;
    // The cases build on each other, as each one is left applied: the third empties the text that
    // the second stored, and the checks after the loop read what the first and the fourth left
    // behind.
    const struct {
        const char* name;
        int32_t position;
        int32_t field;
        const char* text;
    } cases[] = {
        { "own field", 0, CLUB_SHORT_NAME, "Home" },
        { "existing entry", 1, CLUB_LONG_NAME, "Heim" },
        { "existing entry emptied", 1, CLUB_LONG_NAME, "" },
        { "new entry", 3, CLUB_NICKNAME, "Les Maisons" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared in each round, so that the flag checked below comes from this edit and not from
        // the one before.
        editor.set_modified(false);
        TYPED_LIST before;
        capture_language_names(w.world.database, *w.club, CLUB_LANGUAGE_NAMES, before);
        const int32_t steps = editor.get_history()->get_step_count();
        TYPED_VALUE value(w.with_text(c.position, c.field, c.text));
        ASSERT_TRUE(set_club_language_names(editor, w.club, &value, true));
        EXPECT_EQ(editor.get_history()->get_step_count(), steps + 1);
        EXPECT_TRUE(editor.is_modified());
        TYPED_LIST after;
        capture_language_names(w.world.database, *w.club, CLUB_LANGUAGE_NAMES, after);
        // Capturing again must give the very list that was set, flags included. This also shows
        // that the other languages and fields stayed as they were.
        EXPECT_TRUE(after.equals(value.as_typed_list()));
        ASSERT_TRUE(editor.undo());
        TYPED_LIST undone;
        capture_language_names(w.world.database, *w.club, CLUB_LANGUAGE_NAMES, undone);
        EXPECT_TRUE(undone.equals(before));
        // Puts the change back for the next round and for the checks after the loop; without it
        // the short name would no longer be there to read.
        ASSERT_TRUE(editor.redo());
    }
    EXPECT_EQ(plain_text(w.club->short_name), "Home");
    ASSERT_NE(NAMES_WORLD::entry(w.french()), nullptr);
    EXPECT_EQ(plain_text(NAMES_WORLD::entry(w.french())->nickname), "Les Maisons");
    // Undoing the new entry takes it away again.
    ASSERT_TRUE(editor.undo());
    EXPECT_EQ(NAMES_WORLD::entry(w.french()), nullptr);
}

TEST(LANGUAGE_NAMES, refuses_a_list_of_another_shape_and_records_nothing_for_the_same_names)
{
    NAMES_WORLD w;
    DATABASE_EDITOR& editor = w.world.editor;
    TYPED_LIST same;
    capture_language_names(w.world.database, *w.club, CLUB_LANGUAGE_NAMES, same);
    TYPED_VALUE unchanged(same);
    // True means that the list was accepted, not that something changed: the same names succeed
    // and still add no step.
    EXPECT_TRUE(set_club_language_names(editor, w.club, &unchanged, true));
    EXPECT_EQ(editor.get_history()->get_step_count(), 0);
    // One value where four languages of 6 values are expected. The list is refused as a whole, and
    // the club keeps its name.
    TYPED_LIST short_list;
    short_list.add_value(TYPED_VALUE(true));
    TYPED_VALUE wrong(short_list);
    EXPECT_FALSE(set_club_language_names(editor, w.club, &wrong, true));
    EXPECT_EQ(plain_text(w.club->name), "Home United");
    // The list has the right shape here, so the refusal is down to the null club.
    EXPECT_FALSE(set_club_language_names(editor, nullptr, &unchanged, true));
}

TEST(LANGUAGE_NAMES, an_awards_names_are_its_own_fields_and_its_entries_numbered_names)
{
    NAMES_WORLD w;
    DATABASE_EDITOR& editor = w.world.editor;
    auto* award = w.world.add_record<AWARD>(RECORD_TYPE_AWARD, 7);
    award->set_name(STRING("Golden Boot"));
    award->set_short_name(STRING("Boot"));
    w.german()->award_names.add_entry_for_record(award);
    // This pointer is read again after the edit and after the undo, so both have to change the
    // existing entry in place rather than put a new one there.
    auto* german = static_cast<AWARD_LANG*>(w.german()->award_names.find_entry_by_id(7));
    ASSERT_NE(german, nullptr);
    german->set_name(0, STRING("Goldener Schuh"), 0);

    TYPED_LIST before;
    capture_language_names(w.world.database, *award, AWARD_LANGUAGE_NAMES, before);
    // Per language: the flag, the name and the short name.
    ASSERT_EQ(before.get_count(), 4 * 3);
    EXPECT_EQ(plain_text(before.value_at(1).as_string()), "Golden Boot");
    EXPECT_EQ(plain_text(before.value_at(4).as_string()), "Goldener Schuh");

    TYPED_LIST changed;
    for (int16_t i = 0; i < before.get_count(); ++i) {
        // With 3 values for each language, 5 is the German short name (1 * 3 + 2), 9 the French
        // flag (3 * 3) and 10 the French name. One list thus changes an entry and makes another,
        // which the single undo below has to take back together.
        if (i == 5)
            changed.add_value(TYPED_VALUE("Schuh"));
        else if (i == 9)
            changed.add_value(TYPED_VALUE(true));
        else if (i == 10)
            changed.add_value(TYPED_VALUE("Soulier d'Or"));
        else
            changed.add_value(before.value_at(i));
    }
    editor.set_modified(false);
    TYPED_VALUE value(changed);
    ASSERT_TRUE(set_award_language_names(editor, award, &value, true));
    EXPECT_TRUE(editor.is_modified());
    EXPECT_EQ(plain_text(german->get_name(1)), "Schuh");
    auto* french = static_cast<AWARD_LANG*>(w.french()->award_names.find_entry_by_id(7));
    ASSERT_NE(french, nullptr);
    EXPECT_EQ(plain_text(french->get_name(0)), "Soulier d'Or");
    ASSERT_TRUE(editor.undo());
    EXPECT_EQ(w.french()->award_names.find_entry_by_id(7), nullptr);
    EXPECT_EQ(plain_text(german->get_name(1)), "");
    EXPECT_FALSE(editor.can_undo()) << "the reply was one step";
}
