/*
 * Builds language sections as raw bytes and runs them through reading, writing and applying to a
 * database. The hand-written bytes are the reference: a section is read into a DATABASE_LANGUAGE,
 * its lists are inspected, and the written result is compared with the same bytes. Other tests cut
 * the input, limit the room for output or give false counts, and look at what the lists hold after
 * the failure. The list tests work on entries directly, covering lookup by record and the rule
 * that decides which entries are worth keeping. Applying comes after reading, since it takes its
 * names from the lists.
 */
#include "database/code/files/database_language.h"

#include "database/code/records/competitions/award.h"
#include "database/code/records/world/city.h"
#include "database/code/records/clubs/club.h"
#include "database/code/records/competitions/comp.h"
#include "database/code/records/world/continent.h"
#include "database/code/records/world/injury.h"
#include "database/code/database.h"
#include "database/code/records/world/language.h"
#include "database/code/records/clubs/nation.h"
#include "database/code/records/people/player_type.h"
#include "database/code/records/world/region.h"
#include "database/code/records/world/removed_record.h"
#include "database/code/records/clubs/stadium.h"
#include "database/code/records/world/stage_name.h"
#include "database/code/tests/database_test_support.h"
#include "database/code/tests/record_bytes.h"

#include <gtest/gtest.h>

namespace {

// One list of a section: its count and the bytes of its entries.
struct LIST_BYTES {
    // Written as given and not derived from the entries, so whoever fills a list must keep the two
    // in step. The default of 0 with no bytes is a valid empty list.
    uint32_t count = 0;
    BYTES entries;
};

// A section from its twelve lists in section order: city, club, continent,
// injury, nation, award, stadium, stage name, competition, region, player
// type, media source.
BYTES section_bytes(const LIST_BYTES (&lists)[DATABASE_LANGUAGE::LIST_COUNT])
{
    // A section has no header or total length: each list is its 32-bit count followed directly by
    // its entries. The position in the array is therefore the only thing that tells a reader which
    // kind of entry comes next.
    BYTE_BUILDER builder;
    for (const LIST_BYTES& list : lists)
        builder.u32(list.count).append(list.entries);
    return builder.bytes;
}

// A section with entries in every list, written by hand.
BYTES sample_section()
{
    LIST_BYTES lists[DATABASE_LANGUAGE::LIST_COUNT];
    // An entry starts with the unique id; each name is followed by its gender byte. The second
    // name has gender 2 and the first 0, so the two cannot be mixed up unnoticed.
    lists[0] = { 1, BYTE_BUILDER().u32(31).text("Lyon").u8(0).text("Lugdunum").u8(2).bytes }; // city
    // The three-part start follows the usual order of text then gender, and the six-letter name
    // has no gender at all. The two nicknames turn the order round, which is why their genders
    // have the distinct values 3 and 4.
    lists[1] = { 1, BYTE_BUILDER()
                        .u32(500) // club id
                        .text("Athletic Club")
                        .u8(1)
                        .text("Athletic")
                        .u8(0)
                        .text("ATHBIL")
                        .u8(3) // nickname gender, before the nickname
                        .text("Lions")
                        .u8(4) // second nickname gender, before it
                        .text("Zurigorri")
                        .bytes };
    // The byte before the last two texts is the number of forms that follow, so changing the forms
    // means changing that 2 as well.
    lists[2] = { 1, BYTE_BUILDER()
                        .u32(3) // continent id
                        .text("Europe")
                        .u8(0)
                        .text("EUR")
                        .text("European")
                        .text("Union of European Football Associations")
                        .u8(1)
                        .text("UEFA")
                        .u8(2)
                        .u8(2) // continentality forms
                        .text("europeo")
                        .text("europea")
                        .bytes };
    lists[3] = { 1, BYTE_BUILDER().u32(12).text("Broken leg").u8(0).text("leg").u8(1).bytes }; // injury
    lists[4] = { 1, BYTE_BUILDER()
                        .u32(765) // nation id
                        .text("England")
                        .u8(0)
                        .text("Eng")
                        .u8(0)
                        .text("ENG")
                        .text("English")
                        .u8(0) // no nationality forms
                        .bytes };
    lists[5] = { 1, BYTE_BUILDER().u32(20).text("Player of the Year").u8(0).text("POTY").u8(0).bytes }; // award
    // This is the one list with two entries, which shows that reading goes on to a second entry.
    // The second stadium has an empty name and must still survive reading and writing, since
    // dropping empty entries belongs to add_if_not_empty.
    lists[6] = { 2, BYTE_BUILDER().u32(7).text("Wembley").u8(1).u32(8).text("").u8(0).bytes }; // stadiums
    lists[7] = { 1, BYTE_BUILDER()
                        .u32(6) // stage name id
                        .text("Quarter-final")
                        .u8(0)
                        .text("QF")
                        .u8(0)
                        .text("Quarter-finals")
                        .u8(1)
                        .bytes };
    // The three-letter name closes the entry without a gender byte, unlike the two longer names
    // before it.
    lists[8] = { 1, BYTE_BUILDER().u32(9).text("Premier League").u8(1).text("Premiership").u8(0).text("EPL").bytes };
    lists[9] = { 1, BYTE_BUILDER().u32(1).text("Bavaria").u8(1).text("Bavarian").bytes }; // region
    // Here both bytes come ahead of both texts, instead of one after each.
    lists[10] = { 1, BYTE_BUILDER().u32(2).u8(1).u8(2).text("goalkeeper").text("goalkeepers").bytes }; // player type
    lists[11] = { 1, BYTE_BUILDER().u32(4).text("Times").u8(0).text("The Times").u8(1).bytes }; // media source
    return section_bytes(lists);
}

} // namespace

TEST(DATABASE_LANGUAGE, section_of_twelve_empty_lists_reads_writes_and_applies_as_nothing)
{
    // Twelve lists with a 32-bit count of 0 each take 12 x 4 = 48 bytes.
    const BYTES zeros(48, 0);
    DATABASE_LANGUAGE language(nullptr);
    ASSERT_TRUE(read_all_of(language, zeros));
    for (int32_t place = 0; place < DATABASE_LANGUAGE::LIST_COUNT; ++place)
        EXPECT_EQ(language.get_list_in_section_order(place)->get_count(), 0) << place;
    // Places run from 0 to 11, so 12 is the first one past the end and gives null.
    EXPECT_EQ(language.get_list_in_section_order(12), nullptr);
    EXPECT_EQ(language.get_language(), nullptr);

    BYTES_STREAM written;
    ASSERT_TRUE(language.write(written));
    EXPECT_EQ(written.bytes, zeros);

    // Applying nothing is a success, and it must not leave a record behind in the table of removed
    // records.
    DATABASE_WITH_TABLES fresh;
    EXPECT_TRUE(language.apply(fresh.database));
    EXPECT_EQ(fresh.database.get_removed_record_table()->get_count(), 0);
}

// Checks at least one field in each list after reading, then relies on byte equality to catch a
// field that the single checks do not look at.
TEST(DATABASE_LANGUAGE, reads_each_list_in_section_order_and_writes_the_same_bytes)
{
    const BYTES bytes = sample_section();
    DATABASE_LANGUAGE language(nullptr);
    ASSERT_TRUE(read_all_of(language, bytes));

    ASSERT_EQ(language.city_names.get_count(), 1);
    EXPECT_EQ(language.city_names.get_entry(0)->get_unique_id(), 31);
    EXPECT_EQ(text_of(language.city_names.get_entry(0)->get_name(1)), u"Lugdunum");
    ASSERT_EQ(language.club_names.get_count(), 1);
    const CLUB_LANG* club = language.club_names.get_entry(0);
    EXPECT_EQ(club->get_unique_id(), 500);
    EXPECT_EQ(text_of(club->six_letter_name), u"ATHBIL");
    EXPECT_EQ(text_of(club->nickname), u"Lions");
    // The genders 3 and 4 precede their nicknames in the bytes. Reading them after the text, as
    // for the other names, would shift the rest of the section.
    EXPECT_EQ(club->nickname_gender, 3);
    EXPECT_EQ(club->second_nickname_gender, 4);
    ASSERT_EQ(language.stadium_names.get_count(), 2);
    EXPECT_EQ(language.stadium_names.get_entry(1)->get_unique_id(), 8);
    EXPECT_EQ(language.player_type_names.get_count(), 1);
    EXPECT_EQ(language.media_source_names.get_count(), 1);
    // Place 6 is the stadium list with its two entries; the other eleven places hold one each.
    for (int32_t place = 0; place < DATABASE_LANGUAGE::LIST_COUNT; ++place)
        EXPECT_EQ(language.get_list_in_section_order(place)->get_count(), place == 6 ? 2 : 1) << place;
    EXPECT_EQ(language.continent_names.get_entry(0)->get_forms().size(), 2u);
    EXPECT_EQ(text_of(language.nation_names.get_entry(0)->nationality_name), u"English");
    EXPECT_EQ(text_of(language.award_names.get_entry(0)->get_name(1)), u"POTY");
    EXPECT_EQ(text_of(language.stage_name_names.get_entry(0)->forms.plural_name), u"Quarter-finals");
    EXPECT_EQ(text_of(language.comp_names.get_entry(0)->texts.three_letter_name), u"EPL");
    EXPECT_EQ(text_of(language.region_names.get_entry(0)->get_name()), u"Bavaria");
    EXPECT_EQ(language.injury_names.get_entry(0)->get_unique_id(), 12);

    BYTES_STREAM written;
    ASSERT_TRUE(language.write(written));
    EXPECT_EQ(written.bytes, bytes);

    // And again from what was written.
    DATABASE_LANGUAGE again(nullptr);
    // A new stream over the written bytes starts at their beginning, and a second
    // DATABASE_LANGUAGE makes sure nothing is left over from the first read.
    BYTES_STREAM second(written.bytes);
    ASSERT_TRUE(again.read(second));
    BYTES_STREAM rewritten;
    ASSERT_TRUE(again.write(rewritten));
    EXPECT_EQ(rewritten.bytes, bytes);
}

TEST(DATABASE_LANGUAGE, every_cut_section_fails_to_read)
{
    const BYTES bytes = sample_section();
    expect_every_prefix_refused(bytes, [](BYTES_STREAM& stream) {
        // A new object for each prefix keeps entries from one failed read out of the next.
        DATABASE_LANGUAGE language(nullptr);
        return language.read(stream);
    });
}

TEST(DATABASE_LANGUAGE, every_short_write_fails)
{
    DATABASE_LANGUAGE language(nullptr);
    BYTES_STREAM stream(sample_section());
    ASSERT_TRUE(language.read(stream));
    // Reading and writing give the same bytes, so the size of the input is also the full size of
    // the output. Any room below it must make the write report failure.
    const size_t whole = stream.bytes.size();
    expect_every_short_room_refused(whole, [&](BYTES_STREAM& written) { return language.write(written); });
}

TEST(DATABASE_LANGUAGE, entry_cut_short_fails_the_list_and_keeps_the_entries_before)
{
    // Two stadiums claimed; the second stops inside its name.
    const BYTES bytes = BYTE_BUILDER().u32(2).u32(7).text("Wembley").u8(1).u32(8).u32(5).u16('H').bytes;
    // A list made on its own has no way to create its entries, so it refuses the count of 2 at
    // once. The list of the same type inside a DATABASE_LANGUAGE can create them, which is why the
    // second half uses that one.
    DATABASE_LANGUAGE_LIST<STADIUM_LANG> list(nullptr);
    BYTES_STREAM no_factory(bytes);
    EXPECT_FALSE(list.read(no_factory)) << "a list that cannot make entries reads only an empty list";

    DATABASE_LANGUAGE language(nullptr);
    BYTES_STREAM stream(bytes);
    // The second name claims five characters and supplies one. The failed entry is not added,
    // while the finished Wembley entry stays, so a failed read leaves a list that is partly filled
    // and not empty.
    EXPECT_FALSE(language.stadium_names.read(stream));
    ASSERT_EQ(language.stadium_names.get_count(), 1);
    EXPECT_EQ(text_of(language.stadium_names.get_entry(0)->get_name(0)), u"Wembley");
}

TEST(DATABASE_LANGUAGE, damaged_count_reserves_little_and_fails_at_the_end_of_the_entries)
{
    struct CASE {
        uint32_t count;
        // Whether the one complete entry in the stream is read before the failure.
        bool reads_entry;
    };
    const CASE cases[] = {
        { 0x7FFFFFFF, true }, // claims far more than follows
        { 0x80000000, false }, // more than a list can hold: refused before anything
        { 0xFFFFFFFF, false },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.count);
        DATABASE_LANGUAGE language(nullptr);
        // The stream holds a single entry whatever the count claims. With 0x7FFFFFFF that entry is
        // read and the next one fails at the end of the data; 0x80000000 is one above the largest
        // signed 32-bit number and is refused before the first entry.
        BYTES_STREAM stream(BYTE_BUILDER().u32(c.count).u32(7).text("Wembley").u8(1).bytes);
        EXPECT_FALSE(language.stadium_names.read(stream));
        EXPECT_EQ(language.stadium_names.get_count(), c.reads_entry ? 1 : 0);
        // The count comes from the file and cannot be believed until the entries are there, so
        // memory set aside in advance has a fixed upper limit. Without it, a few damaged bytes
        // could ask for room for two billion entries.
        EXPECT_LE(language.stadium_names.get_capacity(), LANGUAGE_ENTRY_LIST::LARGEST_RESERVATION);
    }
}

// An entry is tied to a record through the unique id, so the new entry for record 40 carries id
// 40. Null is refused when adding and finds nothing when searching.
TEST(DATABASE_LANGUAGE_LIST, adds_and_finds_entries_by_record)
{
    DATABASE_LANGUAGE language(nullptr);
    TEST_RECORD first(40);
    TEST_RECORD second(41);
    EXPECT_FALSE(language.club_names.add_entry_for_record(nullptr));
    EXPECT_EQ(language.club_names.find_entry_for_record(nullptr), nullptr);
    EXPECT_EQ(language.club_names.find_entry_for_record(&first), nullptr);

    ASSERT_TRUE(language.club_names.add_entry_for_record(&first));
    ASSERT_TRUE(language.club_names.add_entry_for_record(&second));
    // A second entry for the same record is accepted, not merged. The search then stops at the
    // first match, so entry 2 can be reached by position but not through its record.
    ASSERT_TRUE(language.club_names.add_entry_for_record(&first));
    EXPECT_EQ(language.club_names.get_count(), 3);
    const CLUB_LANG* found = language.club_names.find_entry_for_record(&first);
    EXPECT_EQ(found, language.club_names.get_entry(0)) << "the first in list order";
    EXPECT_EQ(found->get_unique_id(), 40);
    EXPECT_TRUE(found->name.is_empty()) << "a new entry carries no names";
    EXPECT_EQ(found->name_gender, 0);
    EXPECT_EQ(language.club_names.find_entry_for_record(&second), language.club_names.get_entry(1));
}

// Offers each kind of list an entry with nothing in it and, where the rule allows, one with a
// single field set. The list takes over the entry either way, so a pointer must not be used after
// add_if_not_empty has returned false.
TEST(DATABASE_LANGUAGE_LIST, keeps_only_entries_that_carry_names)
{
    DATABASE_LANGUAGE language(nullptr);

    // A city counts only its first name and its gender.
    auto* second_name_only = new CITY_LANG;
    second_name_only->set_name(1, "Lugdunum", 2);
    EXPECT_FALSE(language.city_names.add_if_not_empty(second_name_only)) << "dropped (and deleted)";
    auto* gender_only = new CITY_LANG;
    // An empty name with gender 1 is enough, because the gender counts on its own.
    gender_only->set_name(0, "", 1);
    EXPECT_TRUE(language.city_names.add_if_not_empty(gender_only));
    EXPECT_EQ(language.city_names.get_count(), 1);

    auto* empty_stadium = new STADIUM_LANG;
    EXPECT_FALSE(language.stadium_names.add_if_not_empty(empty_stadium));
    auto* named_stadium = new STADIUM_LANG;
    named_stadium->set_name(0, "Wembley", 0);
    EXPECT_TRUE(language.stadium_names.add_if_not_empty(named_stadium));

    auto* empty_stage = new STAGE_NAME_LANG;
    EXPECT_FALSE(language.stage_name_names.add_if_not_empty(empty_stage));
    auto* plural_gender = new STAGE_NAME_LANG;
    // One gender set on an otherwise empty stage name is enough to keep it.
    plural_gender->forms.plural_name_gender = 2;
    EXPECT_TRUE(language.stage_name_names.add_if_not_empty(plural_gender));

    auto* empty_comp = new COMP_LANG;
    EXPECT_FALSE(language.comp_names.add_if_not_empty(empty_comp));
    auto* third_name = new COMP_LANG;
    third_name->texts.three_letter_name = "UCL";
    EXPECT_TRUE(language.comp_names.add_if_not_empty(third_name));

    // A continent or a nation is not kept for its forms alone.
    auto* empty_continent = new CONTINENT_LANG;
    // All names are empty and all genders 0, leaving one form as the only content. The entry is
    // read from bytes, which fills the forms the same way a file would.
    BYTES_STREAM forms_only(BYTE_BUILDER()
            .u32(3)
            .text("")
            .u8(0)
            .text("")
            .text("")
            .text("")
            .u8(0)
            .text("")
            .u8(0)
            .u8(1)
            .text("europeo")
            .bytes);
    ASSERT_TRUE(empty_continent->read_from_stream(&forms_only));
    EXPECT_FALSE(language.continent_names.add_if_not_empty(empty_continent));
    auto* federation_gender = new CONTINENT_LANG;
    // The 2 near the end is the gender after the last of the five texts, and the final 0 says that
    // no forms follow. That one gender decides the result.
    BYTES_STREAM federation_gender_only(
        BYTE_BUILDER().u32(3).text("").u8(0).text("").text("").text("").u8(0).text("").u8(2).u8(0).bytes);
    ASSERT_TRUE(federation_gender->read_from_stream(&federation_gender_only));
    EXPECT_TRUE(language.continent_names.add_if_not_empty(federation_gender));
    auto* empty_nation = new NATION_LANG;
    empty_nation->nationality_forms.push_back(STRING("English"));
    EXPECT_FALSE(language.nation_names.add_if_not_empty(empty_nation));
    auto* nationality = new NATION_LANG;
    nationality->nationality_name = "English";
    EXPECT_TRUE(language.nation_names.add_if_not_empty(nationality));

    EXPECT_TRUE(language.club_names.add_if_not_empty(new CLUB_LANG)) << "clubs are always kept";
    EXPECT_TRUE(language.player_type_names.add_if_not_empty(new PLAYER_TYPE_LANG)) << "so are player types";
    // The rule that clubs are kept whatever they hold does not extend to null.
    EXPECT_FALSE(language.club_names.add_if_not_empty(nullptr));
}

TEST(DATABASE_LANGUAGE, apply_gives_each_record_its_names_and_the_later_entry_wins)
{
    DATABASE_WITH_TABLES fresh;
    DATABASE& database = fresh.database;
    CITY* city = append_with_id<CITY>(database.get_city_table(), 31);

    LIST_BYTES lists[DATABASE_LANGUAGE::LIST_COUNT];
    // Entries are applied in list order, so city 31 is first named Lyon with gender 1 and then
    // Lyons with gender 2. The unknown id 99 between them must not stop the third entry from being
    // reached.
    lists[0] = { 3, BYTE_BUILDER()
                        .u32(31)
                        .text("Lyon")
                        .u8(1)
                        .text("")
                        .u8(0)
                        .u32(99) // no such city: skipped
                        .text("Nowhere")
                        .u8(0)
                        .text("")
                        .u8(0)
                        .u32(31)
                        .text("Lyons")
                        .u8(2)
                        .text("")
                        .u8(0)
                        .bytes };
    // A club that left the database keeps a name among the removed records.
    lists[1] = { 1, BYTE_BUILDER()
                        .u32(777)
                        .text("Long Gone Athletic")
                        .u8(0)
                        .text("Gone")
                        .u8(0)
                        .text("")
                        .u8(0)
                        .text("")
                        .u8(0)
                        .text("")
                        .bytes };
    // A competition is found through the index offered during the apply.
    for (int32_t id : { 5, 9 })
        append_with_id<COMP>(database.get_comp_table(), id);
    // Competition 9 is the second record in its table, at index 1. Id and index differ, so taking
    // one for the other would not find it.
    lists[8] = { 1, BYTE_BUILDER().u32(9).text("Premier League").u8(1).text("Premiership").u8(0).text("EPL").bytes };
    DATABASE_LANGUAGE language(nullptr);
    BYTES_STREAM stream(section_bytes(lists));
    ASSERT_TRUE(language.read(stream));
    EXPECT_TRUE(language.apply(database));

    const auto* comp = static_cast<const COMP*>(database.get_comp_table()->get_record(1));
    EXPECT_EQ(text_of(comp->get_name()), u"Premier League");
    EXPECT_EQ(text_of(comp->get_short_name()), u"Premiership");

    EXPECT_EQ(text_of(city->get_name()), u"Lyons");
    EXPECT_EQ(city->get_name_gender(), 2);
    // Club 777 was not added to this database, so its name can only turn up here.
    const auto* removed
        = static_cast<const REMOVED_RECORD*>(database.get_removed_record_table()->find_record_by_id(777));
    ASSERT_NE(removed, nullptr);
    EXPECT_EQ(text_of(removed->get_name()), u"Gone") << "the short name when there is one";
    EXPECT_EQ(database.get_comp_language_index(), nullptr) << "competitions are offered only during the apply";
    // The count still includes the entry for the missing city 99.
    EXPECT_EQ(language.city_names.get_count(), 3) << "applying leaves the lists as they were";
}

// The change of names happens while the section is read: the test looks at the list entries and
// does not apply them. The bytes hold the plain names in all three cases.
TEST(DATABASE_LANGUAGE, kosovo_becomes_scg_kosovo_only_under_language_8)
{
    struct CASE {
        int32_t current_language_id; // -1: none
        const char16_t* name;
        const char16_t* nationality;
    };
    const CASE cases[] = {
        { 8, u"SCG/Kosovo", u"SCG/Kosovar" },
        { 9, u"Kosovo", u"Kosovar" },
        { -1, u"Kosovo", u"Kosovar" },
    };
    LIST_BYTES lists[DATABASE_LANGUAGE::LIST_COUNT];
    lists[4] = { 1, BYTE_BUILDER()
                        .u32(77)
                        .text("Kosovo")
                        .u8(0)
                        .text("Kosovo")
                        .u8(0)
                        .text("KOS")
                        .text("Kosovar")
                        .u8(0) // no nationality forms
                        .bytes };
    const BYTES bytes = section_bytes(lists);
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.current_language_id);
        DATABASE_WITH_TABLES fresh;
        LANGUAGE current;
        current.set_unique_id(c.current_language_id);
        // The id -1 stands for having no current language, so the database gets null in that case
        // instead of a language with id -1.
        fresh.database.set_current_language(c.current_language_id < 0 ? nullptr : &current);
        DATABASE_LANGUAGE language(&current);
        BYTES_STREAM stream(bytes);
        ASSERT_TRUE(language.read(stream));
        ASSERT_EQ(language.nation_names.get_count(), 1);
        EXPECT_EQ(text_of(language.nation_names.get_entry(0)->name), c.name);
        EXPECT_EQ(text_of(language.nation_names.get_entry(0)->nationality_name), c.nationality);
        EXPECT_EQ(language.get_language(), &current);
        // The language lives inside the loop body and is destroyed before the database declared
        // ahead of it. Clearing the pointer first keeps the database from holding a dead language
        // while it is torn down.
        fresh.database.set_current_language(nullptr);
    }
}
