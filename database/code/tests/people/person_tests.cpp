/*
 * Exercises PERSON through small subclasses that return whatever a test assigns, so name
 * rendering, picture paths and the choice of geographic parent can be checked without the real
 * kinds of person. The stream tests build bodies byte by byte and read them against a DATABASE
 * whose file version decides the width of the flags. PERSON_PLACES adds a nation and a club with
 * their teams, and passes a context through write_properties so that get_property can record what
 * the person answers while that context is in force. The last tests cover the default answers of
 * the player and non-player interfaces, the single PERSON part they share, and which team counts
 * as a league playing team.
 */
#include "database/code/records/people/person.h"

#include "database/code/records/clubs/club.h"
#include "database/code/database.h"
#include "database/code/references/database_record_reference.h"
#include "database/code/records/world/language.h"
#include "database/code/rules/league_contract.h"
#include "database/code/records/clubs/nation.h"
#include "database/code/records/clubs/national_team.h"
#include "database/code/records/people/person_names.h"
#include "database/code/record_types.h"
#include "database/code/records/clubs/team.h"
#include "database/code/tests/bare_player.h"
#include "database/code/tests/database_test_support.h"
#include "tqos/properties/four_char_code.h"
#include "tqos/properties/property_value_list.h"
#include "tqos/properties/typed_list.h"
#include "tqos/text/date.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A person whose names, birthday and nick name a test sets, standing in
// for the kinds that store them.
class NAMED_PERSON : public PERSON {
public:
    // The argument is ignored, so the same first name comes back whatever the caller passes. The
    // three name pointers are borrowed: the name records must outlive the person's use of them.
    PERSON_FIRST_NAME* get_first_name(int32_t) const override { return first; }
    PERSON_SECOND_NAME* get_second_name() const override { return second; }
    PERSON_COMMON_NAME* get_common_name() const override { return common; }
    const TQ_DATE& get_date_of_birth() const override { return birth; }
    bool get_nick_name(int32_t key, STRING& out) const override
    {
        // Noted before the empty check, so a test sees which key was asked for even when the
        // answer is false. On false the output is left as it was.
        asked_key = key;
        if (nick.is_empty())
            return false;
        out = nick;
        return true;
    }

    PERSON_FIRST_NAME* first = nullptr;
    PERSON_SECOND_NAME* second = nullptr;
    PERSON_COMMON_NAME* common = nullptr;
    TQ_DATE birth;
    STRING nick;
    // Starts at a value no caller is expected to pass, since -1 is the key used when there is no
    // current language. Mutable because the getter that records it is const.
    mutable int32_t asked_key = -99;
};

// Gives each test its own database with the tables already created. A fixture that overrides SetUp
// again has to call this one first, as PERSON_PLACES does, or there are no tables to append to.
// Members of the fixture outlive the locals of a test body, so a local record must not be left in
// a table.
class PERSON_WITH_DATABASE : public ::testing::Test {
protected:
    void SetUp() override { database.create_tables(); }

    DATABASE database;
};

// The body of a person: flags (one byte before version 241, two from it),
// table index 7, unique id 0x00012345.
BYTES person_body(std::initializer_list<uint8_t> flags)
{
    BYTES bytes(flags);
    // Both numbers are four bytes with the low byte first: 45 23 01 00 is 0x00012345. With one
    // flag byte the body is 9 bytes long, with two it is 10.
    const uint8_t identity[] = { 0x07, 0x00, 0x00, 0x00, 0x45, 0x23, 0x01, 0x00 };
    bytes.insert(bytes.end(), std::begin(identity), std::end(identity));
    return bytes;
}

std::u16string rendered(const PERSON& person, const char* option)
{
    // Seeded with text so that a format which writes nothing can be told from one which writes an
    // empty string. The test of a person without names depends on the difference.
    STRING out = "unchanged";
    person.render(out, option);
    return text_of(out);
}

} // namespace

// [SECTION] Identity

TEST(PERSON, answers_its_identity_words)
{
    const PERSON person;
    EXPECT_EQ(person.get_record_type(), RECORD_TYPE_PERSON);
    EXPECT_EQ(person.get_filter_tag(), four_char_code("srch"));
    EXPECT_STREQ(person.get_kind_name(), "person");
    EXPECT_EQ(person.get_flags(), 0);
    // The cast is there to make the call on a const object; the call must not change the person,
    // since writing to an object declared const is undefined.
    EXPECT_EQ(const_cast<PERSON&>(person).get_database_record(), nullptr);
    EXPECT_FALSE(person.has_click_link());
    EXPECT_FALSE(person.omits_related_items());
}

// The searches are given a null target on a person holding no entries. They must answer -1,
// because 0 is a valid index. The nationality count is the exception among the numbers here: it is
// 1 even though no nation is set.
TEST(PERSON, a_person_without_data_answers_none_as_minus_one)
{
    const PERSON person;
    EXPECT_EQ(person.find_team_entry_index(nullptr), -1) << "0 would be the first entry";
    EXPECT_EQ(person.find_secondary_club_entry(nullptr), -1);
    EXPECT_EQ(person.find_secondary_person_entry(nullptr), -1);
    EXPECT_EQ(person.get_nationality_count(), 1);
    EXPECT_EQ(person.get_geographic_parent(four_char_code("NULL")), nullptr);
    EXPECT_TRUE(person.get_date_of_birth().is_unset());
}

TEST(PERSON, the_factory_refuses_class_bytes_outside_one_to_nine)
{
    // The parameter is wider than a byte, so the refusal must also hold for values that fit no
    // unsigned byte, such as -1 and 256. 0 and 10 are the nearest neighbours of the accepted
    // range.
    for (int32_t class_byte : { -1, 0, 10, 11, 255, 256 })
        EXPECT_EQ(create_person(class_byte), nullptr) << class_byte;
}

// [SECTION] Stream body

TEST_F(PERSON_WITH_DATABASE, reads_flags_by_file_version_without_sign_extension)
{
    struct CASE {
        uint16_t version;
        BYTES body;
        uint16_t expected_flags;
    };
    // From version 241 the flags are two bytes, low byte first: C0 FF gives 0xFFC0. That is also
    // what a lone C0 would become if it were widened as a signed byte, which is why the version
    // 240 case must give 0x00C0. Versions 240 and 241 sit on either side of the change.
    const CASE cases[] = {
        { 240, person_body({ 0xC0 }), 0x00C0 }, // the top bit stays a bit of its own
        { 0, person_body({ 0x7F }), 0x007F },
        { 240, person_body({ 0x80 }), 0x0080 },
        { 241, person_body({ 0xC0, 0xFF }), 0xFFC0 },
        { 299, person_body({ 0x40, 0x08 }), 0x0840 },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.version);
        // The body carries no version of its own, so it must be set on the database before the
        // read, or the flags would be taken with the width of the previous case.
        database.set_file_version(c.version);
        PERSON person;
        BYTES_STREAM stream(c.body);
        // Position -1 reads the person without placing it. That keeps this local object out of the
        // table and leaves the table index at the 7 found in the body.
        ASSERT_TRUE(read_placed(person, stream, RECORD_PARTS::WHOLE, &database, RECORD_TYPE_PERSON, -1, RECORD_FILE::SERVER));
        // Catches a wrong flag width directly: reading one byte too few leaves a byte over at the
        // end.
        EXPECT_TRUE(stream.at_end());
        EXPECT_EQ(person.get_flags(), c.expected_flags);
        EXPECT_EQ(person.get_table_index(), 7);
        EXPECT_EQ(person.get_unique_id(), 0x12345);
    }
    // Each read moves the next free id past the id it met. All five bodies carry 0x12345, so the
    // result is one above it, not five.
    EXPECT_EQ(database.get_next_unique_id(), 0x12346);
    EXPECT_EQ(database.get_person_table()->get_count(), 0) << "position -1 leaves the table untouched";
}

TEST_F(PERSON_WITH_DATABASE, reading_at_a_position_stores_the_person_there)
{
    database.set_file_version(299);
    // On the heap, because the table still holds the pointer when the test body ends and the
    // database is destroyed after that.
    auto* person = new PERSON;
    BYTES_STREAM stream(person_body({ 0x00, 0x00 }));
    ASSERT_TRUE(read_placed(*person, stream, RECORD_PARTS::WHOLE, &database, RECORD_TYPE_PERSON, 5, RECORD_FILE::SERVER));
    // Storing at position 5 grows an empty table to six places, although nothing was put at 0 to
    // 4.
    EXPECT_EQ(database.get_person_table()->get_count(), 6);
    EXPECT_EQ(database.get_person_table()->get_record(5), person);
    EXPECT_EQ(person->get_table_index(), 5) << "the place, not the index read";
}

// Tries each proper prefix of the body, from no bytes to one byte short: 9 lengths for version 240
// and 10 for version 241. Position 0 is a real place, so a failed read that had stored its person
// would show up as a count of 1.
TEST_F(PERSON_WITH_DATABASE, a_truncated_body_fails_at_every_point)
{
    for (uint16_t version : { uint16_t(240), uint16_t(241) }) {
        database.set_file_version(version);
        const BYTES body = version < 241 ? person_body({ 0x12 }) : person_body({ 0x12, 0x34 });
        for (size_t length = 0; length < body.size(); ++length) {
            SCOPED_TRACE(testing::Message() << version << ": " << length);
            PERSON person;
            BYTES_STREAM stream(BYTES(body.begin(), body.begin() + long(length)));
            EXPECT_FALSE(read_placed(person, stream, RECORD_PARTS::WHOLE, &database, RECORD_TYPE_PERSON, 0, RECORD_FILE::SERVER));
            EXPECT_EQ(database.get_person_table()->get_count(), 0);
        }
    }
    PERSON person;
}

TEST(PERSON, writes_sixteen_flag_bits_then_the_identity)
{
    PERSON person;
    person.set_flags(0x0840);
    person.set_table_index(7);
    person.set_unique_id(0x12345);
    // The base class writes the same ten bytes whether or not a class byte is asked for. A kind
    // that needs one has to write it before handing over to this part.
    for (bool with_class_byte : { false, true }) {
        BYTES_STREAM stream;
        ASSERT_TRUE(write_record(person, stream, with_class_byte ? CLASS_BYTE_USE::WRITTEN : CLASS_BYTE_USE::OMITTED, RECORD_FILE::SERVER));
        // 0x0840 goes out as 40 08, low byte first, matching what the reader expects from version
        // 241 on.
        EXPECT_EQ(stream.bytes, person_body({ 0x40, 0x08 })) << "the kinds write the class byte";
    }
    // Ten is the full size of the body: two bytes of flags, four of table index and four of unique
    // id.
    expect_every_short_room_refused(10, [&](BYTES_STREAM& stream) {
        return write_record(person, stream, CLASS_BYTE_USE::OMITTED, RECORD_FILE::SERVER);
    });
}

TEST_F(PERSON_WITH_DATABASE, round_trip_keeps_flags_and_identity)
{
    // The writer puts out sixteen flag bits here, so the reader needs a version of at least 241 to
    // take both bytes back.
    database.set_file_version(299);
    PERSON original;
    original.set_flags(0xFFFF);
    original.set_table_index(3);
    // A negative id and flags with every bit set show that neither value is clipped or changed in
    // sign on the way through the stream.
    original.set_unique_id(-2);
    BYTES_STREAM stream;
    ASSERT_TRUE(write_record(original, stream, CLASS_BYTE_USE::OMITTED, RECORD_FILE::SERVER));
    // The stream stands at its end after writing, so it has to be rewound before the same bytes
    // can be read.
    ASSERT_TRUE(stream.seek(0));
    PERSON copy;
    ASSERT_TRUE(read_placed(copy, stream, RECORD_PARTS::WHOLE, &database, RECORD_TYPE_PERSON, -1, RECORD_FILE::SERVER));
    EXPECT_EQ(copy.get_flags(), 0xFFFF);
    EXPECT_EQ(copy.get_unique_id(), -2);
    EXPECT_TRUE(copy.link_references(RECORD_LINKER(&database, RECORD_FILE::SERVER), RECORD_PARTS::WHOLE));
}

// [SECTION] Names

TEST_F(PERSON_WITH_DATABASE, renders_its_name_records_in_the_asked_format)
{
    PERSON_FIRST_NAME first("Ana", 0, nullptr);
    PERSON_SECOND_NAME second("Lima", 0, nullptr);
    NAMED_PERSON person;
    person.first = &first;
    person.second = &second;
    EXPECT_EQ(rendered(person, "full"), u"Ana Lima");
    EXPECT_EQ(rendered(person, "reversed"), u"Lima, Ana");
    EXPECT_EQ(rendered(person, "surname"), u"Lima");
    // With names present, an empty option gives the same text as "full". Without names the two
    // differ, as a_person_without_names_renders_nothing shows.
    EXPECT_EQ(rendered(person, ""), u"Ana Lima");

    // The number after # must match the client number given to substitute_client, here 1. What
    // follows the dash is the name format, so one text can show the same person in two forms. The
    // string is changed in place.
    STRING text = "<%person#1-reversed_initial> and <%person#1-first>";
    text.substitute_client(1, &person, NO_LINK_KIND);
    EXPECT_EQ(text_of(text), u"Lima, A and Ana");

    person.nick = "Aninha";
    EXPECT_EQ(rendered(person, "full"), u"Aninha");
    // A nick name replaces the whole of the "full" name, not just the first name. The suffix turns
    // that off for a single rendering.
    EXPECT_EQ(rendered(person, "full-no_nick_name"), u"Ana Lima");
    STRING display;
    person.get_display_name(display);
    EXPECT_EQ(text_of(display), u"Ana Lima") << "the display name leaves the nick name out";
}

// The nation is recognised by its unique id, the only thing set on these records. The first and
// second name may belong to different nations, here 124 and 135, as long as both are of the
// family-name-first kind. render is not handed the database, yet the switches set on it change the
// result.
TEST_F(PERSON_WITH_DATABASE, family_name_first_needs_both_names_of_such_a_nation_and_the_switches)
{
    NATION korea;
    korea.set_unique_id(124);
    NATION japan;
    japan.set_unique_id(135);
    NATION brazil;
    brazil.set_unique_id(30);
    PERSON_FIRST_NAME first("Ji-sung", 0, &korea);
    PERSON_SECOND_NAME second("Park", 0, &japan);
    NAMED_PERSON person;
    person.first = &first;
    person.second = &second;

    struct CASE {
        bool blocked;
        bool forced;
        NATION* first_nation;
        const char16_t* expected;
    };
    // Blocking restores the given-name-first order, and forcing overrides the block: blocked and
    // forced together give "Park Ji-sung". In the last two cases the second name still belongs to
    // nation 135, so the order shows that one suitable name is not enough and that a missing
    // nation does not count as suitable.
    const CASE cases[] = {
        { false, false, &korea, u"Park Ji-sung" },
        { true, false, &korea, u"Ji-sung Park" },
        { true, true, &korea, u"Park Ji-sung" },
        { false, true, &korea, u"Park Ji-sung" },
        { false, false, &brazil, u"Ji-sung Park" },
        { false, false, nullptr, u"Ji-sung Park" },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << c.blocked << c.forced);
        database.set_family_name_first_blocked(c.blocked);
        database.set_family_name_first_forced(c.forced);
        // Set anew for each case, since the same name record is used throughout and would
        // otherwise keep the nation of the case before.
        first.set_nation(c.first_nation);
        EXPECT_EQ(rendered(person, "full"), c.expected);
    }

    // The last case left the first name without a nation. Giving it back and leaving the block off
    // restores the conditions for reordering, so the missing second name is the only thing that
    // can prevent it.
    first.set_nation(&korea);
    database.set_family_name_first_blocked(false);
    person.second = nullptr;
    EXPECT_EQ(rendered(person, "full"), u"Ji-sung") << "a lone first name is never reordered";
}

TEST_F(PERSON_WITH_DATABASE, the_nick_name_is_asked_under_the_current_languages_id)
{
    PERSON_FIRST_NAME first("Ana", 0, nullptr);
    NAMED_PERSON person;
    person.first = &first;
    person.nick = "Aninha";
    // The text is not needed here; the call is made for the key it leaves in asked_key.
    rendered(person, "full");
    EXPECT_EQ(person.asked_key, -1) << "no current language";

    // 23 is the id given to the language, and it is this id that arrives as the key once the
    // language is current.
    LANGUAGE* portuguese = append_with_id<LANGUAGE>(database.get_language_table(), 23);
    database.set_current_language(portuguese);
    EXPECT_EQ(rendered(person, "full"), u"Aninha");
    EXPECT_EQ(person.asked_key, 23);

    // Put back to its starting value, as the 23 from the previous rendering would hide whether the
    // nick name was asked for again.
    person.asked_key = -99;
    rendered(person, "full-no_nick_name");
    EXPECT_EQ(person.asked_key, -99) << "a format without the nick name does not ask for it";
    database.set_current_language(nullptr);
}

// With no name records, an empty option overwrites the output with empty text, while "full" leaves
// it untouched. A caller using a named format must therefore not assume that its string was
// written.
TEST(PERSON, a_person_without_names_renders_nothing)
{
    const PERSON person;
    EXPECT_EQ(rendered(person, ""), u"");
    EXPECT_EQ(rendered(person, "full"), u"unchanged");
}

// [SECTION] Picture paths

TEST(PERSON, picture_paths_try_name_and_birthday_before_the_id)
{
    // Registered without reference to the person or a database, so the folders are shared state.
    // They are cleared at the end to keep them from reaching other tests.
    register_database_picture_folders();
    PERSON_FIRST_NAME first("Ana", 0, nullptr);
    PERSON_SECOND_NAME second("Lima", 0, nullptr);
    NAMED_PERSON person;
    person.first = &first;
    person.second = &second;
    // The month counts from 0 while the path counts it from 1, so month 2 becomes 3 and the path
    // has "5-3". The year does not appear in the path.
    person.birth = TQ_DATE(TQ_SHORT_DATE(5, 2, 1990, 0)); // 5 March
    person.set_unique_id(812);

    TYPED_LIST paths;
    // The list is in the order of trial: the path made of the lower-case name and birthday comes
    // first, then the one with the unique id. The four-character code selects the last part,
    // "port" for portrait and "logo" for logo.
    person.build_resource_path(paths, four_char_code("port"));
    ASSERT_EQ(paths.get_count(), 2);
    EXPECT_EQ(text_of(paths.get(0)->as_string()), u"pictures/person/ana lima 5-3/portrait");
    EXPECT_EQ(text_of(paths.get(1)->as_string()), u"pictures/person/812/portrait");

    // The flag removes only the path by id; the path by name and birthday stays.
    person.set_flags(PERSON::FLAG_NO_ID_PICTURE);
    TYPED_LIST named_only;
    person.build_resource_path(named_only, four_char_code("logo"));
    ASSERT_EQ(named_only.get_count(), 1);
    EXPECT_EQ(text_of(named_only.get(0)->as_string()), u"pictures/person/ana lima 5-3/logo");
    clear_picture_folders();
}

// [SECTION] Where a person stands

namespace {

constexpr uint32_t NO_CODE = four_char_code("NULL");
constexpr PROPERTY_CODE CODE_PARENT_SEEN = four_char_code("tpar");
constexpr PROPERTY_CODE CODE_RELATED_SEEN = four_char_code("trel");
// Padded with two spaces, because a code is made of exactly four characters.
constexpr PROPERTY_CODE CODE_ID = four_char_code("id  ");
// Used in both directions: it names the team in the context handed to write_properties, and it is
// looked up in the related entries that come back.
constexpr PROPERTY_CODE CODE_CONTEXT_TEAM = four_char_code("Ttea");

// A person whose teams, nationality, job and kind the test sets; asked for
// CODE_PARENT_SEEN or CODE_RELATED_SEEN it notes its geographic parent or
// related entries, so that they can be seen while a caller's context is in
// force.
class PLACED_PERSON : public PERSON {
public:
    // The person is not put in any table. The index is set so that references made to it can be
    // told apart in the results.
    explicit PLACED_PERSON(int32_t index) { set_table_index(index); }

    TEAM_BASE* get_club_team() const override { return club_team; }
    TEAM_BASE* get_national_team() const override { return national_team; }
    NATION* get_nation() const override { return nationality; }
    uint8_t get_club_job() const override { return club_job; }
    bool is_player() const override { return player; }
    bool is_virtual() const override { return virtual_person; }
    // Serves as a probe. write_properties asks for the listed codes while its context is in force,
    // and the two special codes record the parent or the related entries at that moment. They then
    // answer a plain 0 so that the write succeeds; other codes go to PERSON.
    bool get_property(PROPERTY_CODE code, TYPED_VALUE& value) const override
    {
        if (code == CODE_PARENT_SEEN)
            parent_seen = get_geographic_parent(NO_CODE);
        else if (code == CODE_RELATED_SEEN)
            add_related_references(related_seen);
        else
            return PERSON::get_property(code, value);
        value = TYPED_VALUE(int32_t(0));
        return true;
    }

    TEAM_BASE* club_team = nullptr;
    TEAM_BASE* national_team = nullptr;
    NATION* nationality = nullptr;
    uint8_t club_job = 0;
    bool player = false;
    bool virtual_person = false;
    // Both notes are mutable because get_property, which fills them, is const.
    mutable const DATABASE_RECORD* parent_seen = nullptr;
    mutable TYPED_LIST related_seen;
};

// A nation with its national team and a club of it with two teams, all in
// their tables.
class PERSON_PLACES : public PERSON_WITH_DATABASE {
protected:
    void SetUp() override
    {
        // The tables must exist before records are appended, and the nation and club before the
        // teams that take them as containers.
        PERSON_WITH_DATABASE::SetUp();
        nation = append_new<NATION>(database.get_nation_table());
        club = new CLUB;
        club->set_nation(nation);
        database.get_club_table()->append_record(club);
        // The container is what sets this team apart: it belongs to a nation, the other two to a
        // club. The tests of the context parent and of the league playing team both turn on that.
        national_team = add_team(new NATIONAL_TEAM, nation, TEAM_TYPE_MAIN);
        main_team = add_team(new TEAM, club, TEAM_TYPE_MAIN);
        reserves = add_team(new TEAM, club, TEAM_TYPE_RESERVES);
    }

    TEAM* add_team(TEAM* team, TEAM_CONTAINER* container, int32_t type)
    {
        // The link is made both ways, the team knowing its container and the container listing the
        // team. The team also goes into the table, because references to it are compared by table
        // index.
        team->set_container(container);
        team->team_type = type;
        container->append_team(team);
        database.get_team_table()->append_record(team);
        return team;
    }

    // The parent the person answers while a caller's context names the
    // team (none: an empty context).
    const DATABASE_RECORD* parent_in_context(const PLACED_PERSON& person, const TEAM* context_team)
    {
        // Without a team the context stays empty but is still passed, so this also covers a call
        // made with a context that names nothing.
        PROPERTY_VALUE_LIST context;
        if (context_team)
            context.set(CODE_CONTEXT_TEAM, reference_value(*context_team));
        TYPED_LIST ids;
        ids.add_value(TYPED_VALUE(CODE_PARENT_SEEN));
        BYTES_STREAM stream;
        // Cleared first, so that an answer left by an earlier call cannot pass for this one. The
        // result comes back through this field; the bytes written to the stream are not looked at.
        person.parent_seen = nullptr;
        EXPECT_TRUE(person.write_properties(stream, ids, context, nullptr));
        return person.parent_seen;
    }

    static TYPED_VALUE reference_value(const DATABASE_RECORD& record)
    {
        DATABASE_RECORD_REFERENCE reference;
        record.make_reference(reference);
        return reference.to_property_value();
    }

    NATION* nation = nullptr;
    CLUB* club = nullptr;
    TEAM* national_team = nullptr;
    TEAM* main_team = nullptr;
    TEAM* reserves = nullptr;
};

} // namespace

// Each step adds a source that outranks those already set and leaves the weaker ones in place, so
// the results show precedence and not just presence.
TEST_F(PERSON_PLACES, without_a_context_the_parent_is_the_club_team_then_national_team_then_nationality)
{
    PLACED_PERSON person(0);
    EXPECT_EQ(person.get_geographic_parent(NO_CODE), nullptr);
    person.nationality = nation;
    EXPECT_EQ(person.get_geographic_parent(NO_CODE), nation);
    person.national_team = national_team;
    EXPECT_EQ(person.get_geographic_parent(NO_CODE), national_team);
    person.club_team = reserves;
    EXPECT_EQ(person.get_geographic_parent(NO_CODE), reserves);
}

TEST_F(PERSON_PLACES, a_context_team_of_a_nation_is_the_parent_and_a_club_side_needs_a_contract)
{
    PLACED_PERSON person(0);
    person.club_team = main_team;
    // The person has no national team of his own here. The context alone makes the nation's team
    // his parent, even ahead of his club team.
    EXPECT_EQ(parent_in_context(person, national_team), national_team)
        << "a nation's team shown as the context is where the person stands";
    // The reserves belong to the same club as his main team, and even so the context does not
    // replace the team he is with.
    EXPECT_EQ(parent_in_context(person, reserves), main_team)
        << "a club side he holds no contract with is not his place";
    EXPECT_EQ(parent_in_context(person, nullptr), main_team);
    EXPECT_EQ(person.get_geographic_parent(NO_CODE), main_team) << "the context ends with the call";
}

TEST_F(PERSON_PLACES, a_non_players_related_entries_are_the_teams_staff_without_the_board)
{
    // Ignoring bit 0, the jobs are 4, 6, 8, 10, 24, 2, 16 and 12. The first five are left out and
    // the last three kept. The people are numbered from 10 in this order, so 15, 16 and 17 are
    // expected.
    const uint8_t jobs[] = { 4, 7, 8, 11, 24, 2, 17, 12 }; // board (bit 0 ignored) ... coach, player-manager, physio
    std::vector<std::unique_ptr<PLACED_PERSON>> staff;
    for (uint8_t job : jobs) {
        // Held through pointers because the team's staff list is given each person's address, and
        // growing the vector moves the pointers but not the people. The index is worked out before
        // the push, so the first person gets 10.
        staff.push_back(std::make_unique<PLACED_PERSON>(int32_t(10 + staff.size())));
        staff.back()->club_job = job;
        main_team->get_staff().add(STORED_REFERENCE(staff.back().get()));
    }
    // Not on the staff list himself: the entries come from the team he stands with, reached
    // through club_team.
    PLACED_PERSON coach(1);
    coach.club_team = main_team;

    TYPED_LIST related;
    coach.add_related_references(related);
    ASSERT_EQ(related.get_count(), 3);
    const int32_t expected[] = { 15, 16, 17 };
    for (int16_t i = 0; i < 3; ++i) {
        // Each entry is a property list whose id value turns back into a reference, giving the
        // record type and index of the staff member.
        const PROPERTY_VALUE_LIST& entry = related.get(i)->as_property_list();
        const TYPED_VALUE* id = entry.find(CODE_ID);
        ASSERT_NE(id, nullptr);
        const DATABASE_RECORD_REFERENCE member(*id);
        EXPECT_EQ(member.get_record_type_byte(), RECORD_TYPE_PERSON);
        EXPECT_EQ(member.get_index(), expected[i]);
        EXPECT_FALSE(entry.has(CODE_CONTEXT_TEAM)) << "no context team to name";
    }

    PLACED_PERSON stateless(2);
    TYPED_LIST none;
    stateless.add_related_references(none);
    EXPECT_EQ(none.get_count(), 0);
    // The nation now becomes his geographic parent, but it has no staff or players to offer, so
    // the list stays empty just as it did with no parent at all.
    stateless.nationality = nation;
    stateless.add_related_references(none);
    EXPECT_EQ(none.get_count(), 0) << "a nation is no team";
}

TEST_F(PERSON_PLACES, a_players_related_entries_are_the_teams_real_players_with_the_context_team)
{
    PLACED_PERSON real(20);
    real.player = true;
    // A virtual player is listed in the team like the others but must be left out of the result,
    // so index 21 is missing between 20 and 22. The person asked is included among his own related
    // entries.
    PLACED_PERSON imagined(21);
    imagined.player = true;
    imagined.virtual_person = true;
    PLACED_PERSON other(22);
    other.player = true;
    for (PLACED_PERSON* member : { &real, &imagined, &other })
        national_team->get_players().add(STORED_REFERENCE(member));
    // Staff of the team are no player's related entries.
    PLACED_PERSON coach(23);
    // Job 2 is one that a non-player's related entries keep, so the coach's absence here comes
    // from the player side of the choice and not from his job.
    coach.club_job = 2;
    national_team->get_staff().add(STORED_REFERENCE(&coach));

    real.national_team = national_team;
    TYPED_LIST related;
    real.add_related_references(related);
    ASSERT_EQ(related.get_count(), 2);
    EXPECT_EQ(DATABASE_RECORD_REFERENCE(*related.get(0)->as_property_list().find(CODE_ID)).get_index(), 20);
    EXPECT_EQ(DATABASE_RECORD_REFERENCE(*related.get(1)->as_property_list().find(CODE_ID)).get_index(), 22);

    // Asked while a context names the national team: each entry carries it.
    TYPED_LIST ids;
    ids.add_value(TYPED_VALUE(CODE_RELATED_SEEN));
    PROPERTY_VALUE_LIST context(CODE_CONTEXT_TEAM, reference_value(*national_team));
    BYTES_STREAM stream;
    // Runs add_related_references from inside get_property, while the context is in force. The
    // entries land in related_seen, where they can be examined after the call.
    ASSERT_TRUE(real.write_properties(stream, ids, context, nullptr));
    ASSERT_EQ(real.related_seen.get_count(), 2);
    for (int16_t i = 0; i < 2; ++i) {
        const TYPED_VALUE* team = real.related_seen.get(i)->as_property_list().find(CODE_CONTEXT_TEAM);
        ASSERT_NE(team, nullptr);
        EXPECT_EQ(DATABASE_RECORD_REFERENCE(*team).get_index(), national_team->get_table_index());
        // A national team is referred to as an ordinary team record, since it sits in the same
        // table as the club teams.
        EXPECT_EQ(DATABASE_RECORD_REFERENCE(*team).get_record_type_byte(), RECORD_TYPE_TEAM);
    }
}

// [SECTION] The player and non-player interfaces

namespace {

// The least non-player kind, as BARE_PLAYER is the least player kind.
class BARE_NON_PLAYER : public BARE_PERSON_KIND<NON_PLAYER> {
public:
    // These overrides exist so that the class can be instantiated. An empty pair of braces gives 0
    // for the numbers and null for the pointer. A new pure virtual in NON_PLAYER needs an override
    // here as well, or the tests that create this class no longer compile.
    int8_t get_attribute(int8_t) const override { return {}; }
    int8_t get_staff_attribute(int8_t) const override { return {}; }
    NON_PLAYING_DATA* get_non_playing_data() const override { return {}; }
    int8_t get_attacking() const override { return {}; }
    int8_t get_business() const override { return {}; }
    int8_t get_technique() const override { return {}; }
    int8_t get_directness() const override { return {}; }
    int8_t get_discipline() const override { return {}; }
    int8_t get_free_roles() const override { return {}; }
    int8_t get_attribute_intr() const override { return {}; }
    int8_t get_marking() const override { return {}; }
    int8_t get_attribute_offs() const override { return {}; }
    int8_t get_patience() const override { return {}; }
    int8_t get_pressing() const override { return {}; }
    int8_t get_resources() const override { return {}; }
    int8_t get_young_players() const override { return {}; }
    int8_t get_derived_attribute_a() const override { return {}; }
    int8_t get_derived_attribute_b() const override { return {}; }
    int8_t get_derived_attribute_c() const override { return {}; }
    int8_t get_derived_attribute_d() const override { return {}; }
    int8_t get_derived_attribute_e() const override { return {}; }
    int8_t get_derived_attribute_f() const override { return {}; }
    int8_t get_derived_attribute_g() const override { return {}; }
    int8_t get_derived_attribute_h() const override { return {}; }
    int8_t get_derived_attribute_i() const override { return {}; }
    int8_t get_derived_attribute_j() const override { return {}; }
    int8_t get_derived_attribute_k() const override { return {}; }
    int8_t get_derived_attribute_l() const override { return {}; }
    int8_t get_derived_attribute_m() const override { return {}; }
    int8_t get_derived_attribute_n() const override { return {}; }
    int8_t get_attribute_cchg() const override { return {}; }
    int8_t get_attribute_chgk() const override { return {}; }
    int8_t get_judging_ability() const override { return {}; }
    int8_t get_judging_potential() const override { return {}; }
    int8_t get_attribute_manh() const override { return {}; }
    int8_t get_motivating() const override { return {}; }
    int8_t get_physiotherapy() const override { return {}; }
    int8_t get_tactics() const override { return {}; }
    int8_t get_coaching_attacking() const override { return {}; }
    int8_t get_coaching_defending() const override { return {}; }
    int8_t get_coaching_fitness() const override { return {}; }
    int8_t get_coaching_mental() const override { return {}; }
    int8_t get_attribute_after_coaching_mental() const override { return {}; }
    int8_t get_coaching_tactical() const override { return {}; }
    void use_resource() override { }
    int8_t get_preferred_formation() const override { return {}; }
    int8_t get_depth() const override { return {}; }
    int8_t get_flamboyance() const override { return {}; }
    int8_t get_flexibility() const override { return {}; }
    int8_t get_tempo() const override { return {}; }
    int8_t get_width() const override { return {}; }
    int8_t get_attribute_hatr() const override { return {}; }
    int8_t get_squad_rotation() const override { return {}; }
    int8_t get_second_preferred_formation() const override { return {}; }
    int8_t get_defensive_formation() const override { return {}; }
    int8_t get_attacking_formation() const override { return {}; }
    // The setters drop their argument, so the getters keep answering 0 or null afterwards.
    void set_preferred_formation(int8_t) override { }
    void set_non_playing_data_index(int32_t) override { }
    void set_non_playing_data(NON_PLAYING_DATA*) override { }
};

} // namespace

TEST(PLAYER, a_player_without_the_data_answers_the_interface_defaults)
{
    BARE_PLAYER player;
    // Started at values other than -1 so that the check proves both outputs are written even
    // though the call returns false.
    int16_t low = 3;
    int16_t high = 4;
    EXPECT_FALSE(player.get_worst_injury_recovery_range(&low, &high));
    EXPECT_EQ(low, -1);
    EXPECT_EQ(high, -1);
    low = high = 3;
    EXPECT_FALSE(player.get_injury_recovery_range(nullptr, &low, &high));
    EXPECT_EQ(low, -1);
    EXPECT_EQ(high, -1);

    EXPECT_EQ(player.get_club_squad_number(0), -1);
    EXPECT_EQ(player.get_squad_number_default(), -1);
    EXPECT_EQ(player.get_squad_number_with(nullptr, 0), -1);
    EXPECT_EQ(player.get_relationship_legacy_byte(), -1);
    EXPECT_EQ(player.get_carried_id(), -1);
    // From here on the defaults are not a uniform "none": status is 7, a percentage 100, a score
    // 50 and one byte -50. Code that relies on them must not test for -1 or 0 across the board.
    EXPECT_EQ(player.get_squad_status(), 7);
    EXPECT_EQ(player.get_flagged_contract_percentage(nullptr), 100);
    EXPECT_EQ(player.get_current_contract_score(), 50);
    EXPECT_EQ(player.get_carried_byte_2(), -50);
    EXPECT_EQ(player.get_level_twenty(), 10);
    // The condition getters do not share a scale or a default: the primary one answers 10000, the
    // secondary and overall ones 100, and the tertiary one 0.
    EXPECT_EQ(player.get_primary_condition(false, false), 10000);
    EXPECT_EQ(player.get_secondary_condition(true, false), 100);
    EXPECT_EQ(player.get_overall_condition(true), 100);
    EXPECT_EQ(player.get_tertiary_condition(false), 0);
    EXPECT_TRUE(player.accepts_offer(nullptr));
    // The two similar names give opposite answers to the same arguments, so one cannot stand in
    // for the other.
    EXPECT_TRUE(player.accepts_pair_default(0, 0));
    EXPECT_FALSE(player.accepts_pair(0, 0));
    EXPECT_TRUE(player.has_relationship_type_70_with(nullptr));
    EXPECT_TRUE(player.is_player_byte_flag());
    EXPECT_EQ(player.get_position_mask(0), 0);

    // Any address that is not null, never followed.
    CLUB* own = reinterpret_cast<CLUB*>(&player);
    TEAM_CONTAINER* other = reinterpret_cast<TEAM_CONTAINER*>(&player);
    // Both pointers start out non-null; had they started as null, a call that wrote nothing would
    // pass as well.
    EXPECT_FALSE(player.get_flagged_contract_clubs(&own, &other));
    EXPECT_EQ(own, nullptr) << "both outputs are written";
    EXPECT_EQ(other, nullptr);

    // The interface adds no kind of its own: the PERSON answers stay.
    const PERSON& person = player;
    EXPECT_FALSE(person.is_player());
    EXPECT_EQ(person.as_player(), nullptr);
}

TEST(NON_PLAYER, a_bare_non_player_shares_one_person_part)
{
    BARE_NON_PLAYER non_player;
    non_player.set_flags(0x0020);
    const PERSON& person = non_player;
    EXPECT_EQ(person.get_flags(), 0x0020);
    EXPECT_EQ(person.get_record_type(), RECORD_TYPE_PERSON);
}

TEST(PERSON, a_player_who_is_also_a_non_player_holds_one_person_part)
{
    // Works as one object only if both interfaces inherit PERSON virtually. Going through PLAYER
    // and NON_PLAYER separately compiles even with two PERSON parts, so the addresses have to be
    // compared to show that there is just one.
    class BOTH : public BARE_PLAYER, public BARE_NON_PLAYER { };
    auto both = std::make_unique<BOTH>();
    PLAYER& player = *both;
    NON_PLAYER& non_player = *both;
    PERSON& through_player = player;
    PERSON& through_non_player = non_player;
    EXPECT_EQ(&through_player, &through_non_player);
    // Set through one interface and read through the other, which shows the shared state in use as
    // well as the shared address.
    through_player.set_flags(0x0800);
    EXPECT_EQ(through_non_player.get_flags(), 0x0800);
}

// [SECTION] The league contract's playing team

namespace {

// A player whose league contract the test sets.
class LEAGUE_PLAYER : public PLACED_PERSON {
public:
    LEAGUE_PLAYER() : PLACED_PERSON(0) { }
    CONTRACT* get_league_contract() const override { return league_contract; }
    LEAGUE_CONTRACT* league_contract = nullptr;
};

} // namespace

// Null comes back at three different stages: no contract, a contract without a playing team, and a
// playing team whose container is a nation. The reserves are accepted, so the team need not be the
// club's main one.
TEST_F(PERSON_PLACES, the_league_playing_team_is_a_club_team_of_the_league_contract)
{
    LEAGUE_PLAYER player;
    EXPECT_EQ(player.get_league_playing_team(), nullptr) << "no league contract";

    LEAGUE_CONTRACT contract;
    player.league_contract = &contract;
    EXPECT_EQ(player.get_league_playing_team(), nullptr) << "no playing team";

    contract.set_playing_team(reserves);
    EXPECT_EQ(player.get_league_playing_team(), reserves);

    // A national team has no club: it is no league playing team.
    contract.set_playing_team(national_team);
    EXPECT_EQ(player.get_league_playing_team(), nullptr);
}
