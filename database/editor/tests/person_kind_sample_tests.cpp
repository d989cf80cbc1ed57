// A person of the sample database changes kind: everything that named him
// names the new record, before and after a save and a load; the tables stay
// fit to be saved through the change, its undo and its redo; and the undo
// saves the files of no change, byte for byte.

#include "database/code/records/people/actual_non_player.h"
#include "database/code/records/people/actual_person.h"
#include "database/code/records/people/actual_player.h"
#include "database/code/records/people/person.h"
#include "database/code/records/people/person_language_links.h"
#include "database/code/record_types.h"
#include "database/editor/editor_record_helpers.h"
#include "database/editor/setters/record_operation_setter_list.h"
#include "database/editor/tests/sample_database_test_support.h"

#include <algorithm>
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

// The seats that follow the jobs the new kind can hold, which the kind
// tests of the editor check on their own.
bool is_seat_field(const REFERENCE_FIELD& field)
{
    for (const char* seat : { "team's players", "team's other players", "team's staff", "team's physiotherapists",
             "team's manager", "club's directors", "club's scouts", "club's chairman", "club's marked player" })
        if (std::strcmp(field.name, seat) == 0)
            return true;
    return false;
}

// Each field of each record that names the person, by keys.
std::set<std::pair<int32_t, RECORD_KEY>> what_names(DATABASE& database, const DATABASE_RECORD& person)
{
    std::set<std::pair<int32_t, RECORD_KEY>> holders;
    for_each_holder(database, person, [&](int32_t field, const REFERENCE_FIELD& row, DATABASE_RECORD& holder) {
        if (!is_seat_field(row))
            holders.insert({ field, key_of(row.holder_type, &holder) });
    });
    return holders;
}

struct KIND_CASE {
    const char* name;
    uint8_t from;
    int8_t to;
};

const KIND_CASE KIND_CASES[] = {
    { "player to non-player", PERSON::CLASS_ACTUAL_PLAYER, 1 },
    { "player to player and non-player", PERSON::CLASS_ACTUAL_PLAYER, 3 },
    { "player to official", PERSON::CLASS_ACTUAL_PLAYER, 4 },
    { "non-player to player", PERSON::CLASS_ACTUAL_NON_PLAYER, 2 },
    { "non-player to player and non-player", PERSON::CLASS_ACTUAL_NON_PLAYER, 3 },
};

// A stored person of the kind, neither a youth player nor a human manager.
bool is_plain_kind(PERSON* person, uint8_t kind)
{
    return person && person->as_actual_person() && !person->is_youth_player() && !person->is_human_manager()
        && get_person_class_byte(person) == kind;
}

} // namespace

using PERSON_KIND_ON_THE_SAMPLE = SAMPLE_DATABASE_TEST;

TEST_F(PERSON_KIND_ON_THE_SAMPLE, the_new_record_is_named_wherever_he_was_and_the_undo_saves_the_files_of_no_change)
{
    for (const KIND_CASE& c : KIND_CASES) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(load_sample_and_save_before());

        // The person of the kind that the files name most.
        std::vector<int32_t> counts = census(RECORD_TYPE_PERSON);
        DATABASE_TABLE_BASE* people = world.database.get_table(RECORD_TYPE_PERSON);
        for (int32_t i = 0; i < people->get_count(); ++i)
            if (!is_plain_kind(dynamic_cast<PERSON*>(people->get_record(i)), c.from))
                counts[size_t(i)] = -1;
        const int32_t index = int32_t(std::max_element(counts.begin(), counts.end()) - counts.begin());
        auto* person = dynamic_cast<PERSON*>(people->get_record(index));
        ASSERT_TRUE(is_plain_kind(person, c.from));
        const int32_t unique_id = person->get_unique_id();
        const auto named_before = what_names(world.database, *person);
        const auto languages = world.database.get_person_language_links().get_links_of(person).size();
        const int32_t relationships = person->get_relationship_count();
        ASSERT_FALSE(named_before.empty()) << "the sample names its people somewhere";

        DATABASE_EDITOR& editor = world.editor;
        TYPED_VALUE kind { c.to };
        ASSERT_TRUE(set_person_kind(editor, person, &kind, true));
        auto* changed = dynamic_cast<PERSON*>(people->get_record(index));
        ASSERT_NE(changed, person);
        EXPECT_EQ(changed->get_unique_id(), unique_id);
        EXPECT_EQ(what_names(world.database, *changed), named_before);
        EXPECT_TRUE(what_names(world.database, *person).empty()) << "nothing names the record he left";
        EXPECT_EQ(world.database.get_person_language_links().get_links_of(changed).size(), languages);
        EXPECT_EQ(changed->get_relationship_count(), relationships);
        ASSERT_TRUE(save_tidied_into("changed")) << "every table fit to be saved";

        // Undone: the files of no change.
        ASSERT_TRUE(editor.undo());
        EXPECT_EQ(people->get_record(person->get_table_index()), static_cast<DATABASE_RECORD*>(person));
        ASSERT_TRUE(save_tidied_into("undone"));
        EXPECT_TRUE(same_files("before", "undone"));

        // Done again, saved and loaded: still the same person, named where
        // he was.
        ASSERT_TRUE(editor.redo());
        ASSERT_TRUE(save_tidied_into("redone"));
        ASSERT_TRUE(load_saved("redone"));
        auto* loaded = dynamic_cast<PERSON*>(people->find_record_by_id(unique_id));
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(get_person_class_byte(loaded), uint8_t(c.to));
        const auto named_after = what_names(world.database, *loaded);
        for (const auto& holder : named_before)
            EXPECT_TRUE(named_after.count(holder)) << get_reference_field(holder.first).name;
        EXPECT_EQ(world.database.get_person_language_links().get_links_of(loaded).size(), languages);
        EXPECT_EQ(loaded->get_relationship_count(), relationships);
        editor.get_history()->clear(true);
        editor.release_removed_records();
    }
}
