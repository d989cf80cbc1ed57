/*
 * Checks how links between persons and languages are read, resolved, ordered, searched and written
 * back. Most tests build a small byte image with links_bytes, pass it through load, and compare
 * the flattened result of links_of with an expected list of index tuples. Others fill a list
 * through add, either sorted at once or sorted later by clean_and_sort. The fixture's records
 * supply the targets, so a number in a tuple is a place in the person or language table. Reading
 * alone is not enough: references must be resolved in both passes before persons and languages can
 * be compared.
 */
#include "database/code/records/people/person_language_links.h"

#include "database/code/records/people/actual_person.h"
#include "database/code/database.h"
#include "database/code/records/world/language.h"
#include "database/code/records/clubs/nation.h"
#include "database/code/tests/byte_builder.h"
#include "database/code/tests/database_test_support.h"
#include "database/code/tests/record_bytes.h"
#include "tqos/containers/array.h"
#include "tqos/tests/test_support.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace {

// {person table index, language table index, level} per link, -1 for none.
using LINK = std::tuple<int, int, int>;

// Supplies five languages (0 to 4), one nation and three persons (0 to 2) of that nation. Tests
// use the array positions as table indices, so the records have to be appended in this order to
// tables that start out empty.
class LANGUAGE_LINKS : public DATABASE_TABLES_TEST {
protected:
    void SetUp() override
    {
        // The base set-up has to come first, because the appends below need the tables to exist.
        DATABASE_TABLES_TEST::SetUp();
        for (LANGUAGE*& language : languages)
            language = append_new<LANGUAGE>(database.get_language_table());
        // Nation 0 speaks French (language 0) first, German (1) second and
        // Italian (2) third, at level 30.
        nation = append_new<NATION>(database.get_nation_table());
        for (int32_t i = 0; i < 3; ++i) {
            NATION_LANGUAGE entry;
            entry.language.set(languages[i]);
            entry.level = i == 2 ? 30 : 0;
            nation->languages.add(entry);
        }
        for (ACTUAL_PERSON*& person : persons) {
            // The loop variable is a reference into the array, so its address minus the array
            // start is the position: persons[1] gets unique id 101. Ids thus differ from table
            // indices, and mixing them up would show.
            person = append_with_id<ACTUAL_PERSON>(database.get_person_table(), int32_t(100 + (&person - persons)));
            person->set_nation(nation);
        }
    }

    // Flattens the list in its own order, so one comparison checks both contents and order. A
    // target that is null becomes -1, which makes unresolved links visible in the expected tuples.
    std::vector<LINK> links_of(const PERSON_LANGUAGE_LINK_LIST& list) const
    {
        std::vector<LINK> out;
        for (int32_t i = 0; i < list.get_count(); ++i) {
            const PERSON_LANGUAGE_LINK* link = list.get_link(i);
            const PERSON* person = link->get_person();
            const LANGUAGE* language = link->get_language();
            out.emplace_back(person ? person->get_table_index() : -1, language ? language->get_table_index() : -1,
                link->level);
        }
        return out;
    }

    // Lays out a 4-byte count, then 9 bytes per link, so two links take 4 + 18 = 22 bytes. The
    // casts turn an index of -1 into 0xFFFFFFFF and a level of -1 into 0xFF.
    BYTES links_bytes(const std::vector<LINK>& links) const
    {
        BYTE_BUILDER bytes;
        bytes.u32(uint32_t(links.size()));
        for (const LINK& link : links)
            bytes.u32(uint32_t(std::get<0>(link))).u32(uint32_t(std::get<1>(link))).u8(uint8_t(std::get<2>(link)));
        return bytes.bytes;
    }

    // Takes the list through the whole loading sequence. The cursor check proves that the read
    // used up exactly the given bytes. A failed ASSERT_TRUE leaves only this helper, and the
    // calling test runs on.
    void load(PERSON_LANGUAGE_LINK_LIST& list, const BYTES& bytes)
    {
        BYTES_STREAM stream(bytes);
        ASSERT_TRUE(list.read_from_stream(stream));
        EXPECT_EQ(stream.cursor, bytes.size());
        // Links are resolved once per reference pass, main file first and people file second, and
        // sorted only after that, when the targets are known.
        database.set_reference_mode(MAIN_FILE_REFERENCE_PASS);
        list.link_references(&database);
        database.set_reference_mode(PEOPLE_FILE_REFERENCE_PASS);
        list.link_references(&database);
        list.clean_and_sort();
    }

    LANGUAGE* languages[5] {};
    NATION* nation = nullptr;
    ACTUAL_PERSON* persons[3] {};
};

} // namespace

TEST_F(LANGUAGE_LINKS, reads_hand_written_bytes_and_sorts_by_person_language_and_falling_level)
{
    PERSON_LANGUAGE_LINK_LIST list;
    // Person decides first, then language, then the higher level: { 1, 3, 8 } was read after { 1,
    // 3, 3 } but ends up before it.
    load(list, links_bytes({ { 2, 3, 4 }, { 0, 4, 6 }, { 1, 3, 3 }, { 1, 3, 8 }, { 0, 3, 10 } }));
    EXPECT_EQ(links_of(list), (std::vector<LINK> { { 0, 3, 10 }, { 0, 4, 6 }, { 1, 3, 8 }, { 1, 3, 3 }, { 2, 3, 4 } }));
}

TEST_F(LANGUAGE_LINKS, links_sort_to_one_order_whatever_order_they_were_read_in)
{
    // For the look-ups, links of one person and language with levels below
    // 1 compare equal, and so does a link without a language with any
    // other of its person; the list's order still decides between them.
    const std::vector<LINK> read_order { { 1, 3, 0 }, { 1, 3, -1 }, { 0, -1, 5 }, { 0, 4, 2 }, { 1, 3, 9 },
        { 0, 3, 7 }, { 1, 4, -1 }, { 0, -1, 2 } };
    // A missing language sorts behind the real ones of its person although its index shows as -1:
    // person 0 has 3, 4, then the two links without a language, level 5 before 2. Levels 0 and -1
    // keep a fixed order too.
    const std::vector<LINK> sorted { { 0, 3, 7 }, { 0, 4, 2 }, { 0, -1, 5 }, { 0, -1, 2 }, { 1, 3, 9 }, { 1, 3, 0 },
        { 1, 3, -1 }, { 1, 4, -1 } };
    PERSON_LANGUAGE_LINK_LIST forwards;
    load(forwards, links_bytes(read_order));
    EXPECT_EQ(links_of(forwards), sorted);
    PERSON_LANGUAGE_LINK_LIST backwards;
    // Reversing the input flips the links that look-ups treat as equal. A sort that left such ties
    // in reading order would pass forwards and fail here.
    load(backwards, links_bytes(std::vector<LINK>(read_order.rbegin(), read_order.rend())));
    EXPECT_EQ(links_of(backwards), sorted);

    PERSON_LANGUAGE_LINK_LIST inserted;
    for (const LINK& link : read_order) {
        const int language = std::get<1>(link);
        inserted.add(persons[std::get<0>(link)], language < 0 ? nullptr : languages[language],
            int8_t(std::get<2>(link)), /*keep_sorted=*/true);
    }
    EXPECT_EQ(links_of(inserted), sorted) << "adding in order gives the sorted order at once";
    // Person 1 has three links for language 3, at 9, 0 and -1. The look-up must return the one
    // with the highest level.
    EXPECT_EQ(inserted.find(persons[1], languages[3])->level, 9);
    EXPECT_EQ(inserted.find(persons[0], languages[4])->level, 2);
    EXPECT_EQ(inserted.find(persons[1], languages[2]), nullptr);
    EXPECT_EQ(inserted.find(persons[0], languages[2]), nullptr)
        << "a link whose language is gone is no link for another language";
}

TEST_F(LANGUAGE_LINKS, a_file_saved_twice_is_the_same)
{
    const BYTES stored = links_bytes(
        { { 1, 3, 0 }, { 1, 3, -1 }, { 0, -1, 5 }, { 0, 4, 2 }, { 1, 3, 9 }, { 0, 3, 7 }, { 1, 4, -1 } });
    PERSON_LANGUAGE_LINK_LIST first;
    load(first, stored);
    BYTES_STREAM saved_once;
    ASSERT_TRUE(first.write_to_stream(saved_once));

    PERSON_LANGUAGE_LINK_LIST second;
    load(second, saved_once.bytes);
    BYTES_STREAM saved_twice;
    ASSERT_TRUE(second.write_to_stream(saved_twice));
    // The first save is compared with the second and not with the stored bytes, because loading
    // sorts: only from the first save on is the order settled.
    EXPECT_EQ(saved_twice.bytes, saved_once.bytes);
    EXPECT_EQ(links_of(first), links_of(second));
}

TEST_F(LANGUAGE_LINKS, a_link_whose_targets_do_not_resolve_is_kept_and_one_of_a_removed_person_goes)
{
    PERSON_LANGUAGE_LINK_LIST list;
    // With false as last argument the person leaves the table but stays alive. The test still
    // needs the object below and deletes it itself at the end.
    database.get_person_table()->put_record_at(nullptr, 2, false);
    persons[2]->set_table_index(-1);
    // Neither person 9 nor language 99 exists in the tables, so both links lose one target and
    // keep the other.
    load(list, links_bytes({ { 9, 3, 4 }, { 0, 99, 6 } }));
    EXPECT_EQ(links_of(list), (std::vector<LINK> { { 0, -1, 6 }, { -1, 3, 4 } }))
        << "unresolved targets are kept, the linkless person last";

    // Here the link holds a real person whose table index is -1. That differs from an unresolved
    // person: clean_and_sort drops this link, while the one above survived.
    PERSON_LANGUAGE_LINK_LIST removed;
    removed.add(persons[2], languages[3], 5, /*keep_sorted=*/false);
    removed.add(persons[1], languages[3], 5, /*keep_sorted=*/false);
    removed.clean_and_sort();
    EXPECT_EQ(links_of(removed), (std::vector<LINK> { { 1, 3, 5 } })) << "a person taken out of the table";
    delete persons[2];
}

TEST_F(LANGUAGE_LINKS, a_link_whose_targets_do_not_resolve_writes_back_what_it_read)
{
    // A person the reduced loading left out, a language of a larger
    // database: the reference is not lost by a load and a save.
    const BYTES stored = links_bytes({ { 0, 99, 6 }, { 2, 1, 3 }, { 9, 3, 4 } });
    database.get_person_table()->put_record_at(nullptr, 2, false);
    PERSON_LANGUAGE_LINK_LIST list;
    load(list, stored);
    // The stored links are already in sorted order, so the save can be compared byte for byte.
    // Index 99 has to come back as 99, although the link shows no language in memory.
    EXPECT_EQ(links_of(list), (std::vector<LINK> { { 0, -1, 6 }, { -1, 1, 3 }, { -1, 3, 4 } }));
    BYTES_STREAM saved;
    ASSERT_TRUE(list.write_to_stream(saved));
    EXPECT_EQ(saved.bytes, stored);
    delete persons[2];
}

TEST_F(LANGUAGE_LINKS, writes_index_index_level_per_link)
{
    PERSON_LANGUAGE_LINK_LIST list;
    // Without keep_sorted the links stay in the order they were added, so person 1 is written
    // before person 0.
    list.add(persons[1], languages[4], -1, /*keep_sorted=*/false);
    list.add(persons[0], nullptr, -1, /*keep_sorted=*/false);
    BYTES_STREAM stream;
    ASSERT_TRUE(list.write_to_stream(stream));
    EXPECT_EQ(stream.bytes, BYTE_BUILDER().u32(2).u32(1).u32(4).u8(0xFF).u32(0).u32(0xFFFFFFFF).u8(0xFF).bytes);

    // A count of zero is a complete file, and reading it succeeds with an empty list.
    PERSON_LANGUAGE_LINK_LIST empty;
    BYTES_STREAM zero(BYTE_BUILDER().u32(0).bytes);
    ASSERT_TRUE(empty.read_from_stream(zero));
    EXPECT_EQ(empty.get_count(), 0);

    expect_every_short_room_refused(stream.bytes.size(), [&](BYTES_STREAM& short_stream) {
        return list.write_to_stream(short_stream);
    });
}

TEST_F(LANGUAGE_LINKS, every_truncation_fails)
{
    const BYTES bytes = links_bytes({ { 0, 3, 4 }, { 1, 4, 6 } });
    // The lengths run from 0 to 21 of 22 bytes. At 13 the first link is complete, but the count
    // promised two, so the read still has to fail.
    for (size_t length = 0; length < bytes.size(); ++length) {
        BYTES_STREAM stream(BYTES(bytes.begin(), bytes.begin() + std::ptrdiff_t(length)));
        PERSON_LANGUAGE_LINK_LIST list;
        EXPECT_FALSE(list.read_from_stream(stream)) << length;
    }
}

// A link records what differs from the nationality. A positive level for the nation's first
// language adds nothing and is refused, while -1 is stored because it takes that language away.
// Without a nationality only the -1 case is accepted here.
TEST_F(LANGUAGE_LINKS, adding_caps_the_level_and_skips_what_the_nationality_gives)
{
    ACTUAL_PERSON* stateless = append_new<ACTUAL_PERSON>(database.get_person_table());
    struct CASE {
        const char* name;
        PERSON* person;
        int language;
        int level;
        bool added;
        // Compared only when the link was added; the 0 in refused cases is a filler.
        int stored;
    };
    const CASE cases[] = {
        { "level 12 is stored as 10", persons[0], 3, 12, true, 10 },
        { "no nationality, level -1: stored", stateless, 3, -1, true, -1 },
        { "no nationality, level 5: nothing", stateless, 3, 5, false, 0 },
        { "the nationality's first language: nothing", persons[0], 0, 4, false, 0 },
        { "the first language at -1: stored", persons[0], 0, -1, true, -1 },
        { "the second language is a language like any other", persons[0], 1, 2, true, 2 },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        PERSON_LANGUAGE_LINK_LIST list;
        EXPECT_EQ(list.add(c.person, languages[c.language], int8_t(c.level), true), c.added);
        ASSERT_EQ(list.get_count(), c.added ? 1 : 0);
        if (c.added) {
            EXPECT_EQ(list.get_link(0)->level, c.stored);
        }
    }
}

TEST_F(LANGUAGE_LINKS, find_looks_up_by_person_and_language_and_sorted_adding_keeps_it_exact)
{
    PERSON_LANGUAGE_LINK_LIST list;
    list.add(persons[2], languages[3], 4, /*keep_sorted=*/true);
    list.add(persons[0], languages[4], 6, /*keep_sorted=*/true);
    list.add(persons[0], languages[3], 8, /*keep_sorted=*/true);
    list.add(persons[1], languages[3], 3, /*keep_sorted=*/true);
    EXPECT_EQ(links_of(list), (std::vector<LINK> { { 0, 3, 8 }, { 0, 4, 6 }, { 1, 3, 3 }, { 2, 3, 4 } }));
    ASSERT_NE(list.find(persons[0], languages[4]), nullptr);
    EXPECT_EQ(list.find(persons[0], languages[4])->level, 6);
    EXPECT_EQ(list.find(persons[1], languages[4]), nullptr);
    EXPECT_EQ(list.find(nullptr, languages[4]), nullptr);

    // Both links of person 0 go in one call, and the others keep their order. A null person
    // matches nothing, so the second call leaves the list as it is.
    list.remove_person(persons[0]);
    EXPECT_EQ(links_of(list), (std::vector<LINK> { { 1, 3, 3 }, { 2, 3, 4 } }));
    list.remove_person(nullptr);
    EXPECT_EQ(list.get_count(), 2);
}

TEST_F(LANGUAGE_LINKS, spoken_languages_start_from_the_nationality_and_follow_the_links)
{
    PERSON_LANGUAGE_LINK_LIST list;
    list.add(persons[0], languages[0], -1, /*keep_sorted=*/false);
    list.add(persons[0], languages[3], 7, /*keep_sorted=*/false);
    list.add(persons[0], languages[4], 2, /*keep_sorted=*/false);
    list.add(persons[1], languages[2], 5, /*keep_sorted=*/false);
    list.clean_and_sort();

    ARRAY<LANGUAGE*, int8_t> spoken;
    // Put in beforehand to show that the call empties the array first: language 1 must not appear
    // in the result.
    spoken.add(languages[1]);
    list.get_person_languages(persons[0], spoken);
    ASSERT_EQ(spoken.get_count(), 2) << "French (the first language) is taken out by its -1 link";
    EXPECT_EQ(spoken.get(0), languages[3]);
    EXPECT_EQ(spoken.get(1), languages[4]);

    // Person 1 has no link for language 0, so it comes from the nation and stands first; language
    // 2 follows from the link at level 5. The nation's second language is not included by itself.
    list.get_person_languages(persons[1], spoken);
    ASSERT_EQ(spoken.get_count(), 2);
    EXPECT_EQ(spoken.get(0), languages[0]);
    EXPECT_EQ(spoken.get(1), languages[2]);

    list.get_person_languages(nullptr, spoken);
    EXPECT_EQ(spoken.get_count(), 0);
}

TEST_F(LANGUAGE_LINKS, the_database_empties_its_links_with_its_records)
{
    database.get_person_language_links().add(persons[0], languages[3], 4, /*keep_sorted=*/true);
    ASSERT_EQ(database.get_person_language_links().get_count(), 1);
    // The links point to records that this call removes, so they have to go with them.
    database.clear_records();
    EXPECT_EQ(database.get_person_language_links().get_count(), 0);
}
