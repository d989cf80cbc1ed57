/*
 * Checks the two records that stand for the running game and the application. A started database
 * creates both through the class registry, so the fixture fills the registry before start-up and
 * clears it after shutdown. Property requests go to the game record first and pass on to the
 * application record when the game has no answer, and the breadcrumb follows the same path. The
 * name checks cover the title of a game and the names the application takes from its control.
 */
#include "database/code/records/world/game_records.h"

#include "database/code/database.h"
#include "database/code/record_types.h"
#include "database/code/tests/database_test_support.h"
#include "tqos/properties/class_registry.h"
#include "tqos/properties/symbol.h"
#include "tqos/tests/private_desktop.h"

#include <gtest/gtest.h>

namespace {

// Takes an array of exactly five characters, four plus the terminator, so a code of another length
// does not compile. Shorter codes are padded with spaces, as in "id  ".
constexpr PROPERTY_CODE code(const char (&text)[5])
{
    return four_char_code(text);
}

// A started database whose game and application records are the
// registered classes'.
class GAME_RECORDS : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The order matters: leftovers of an earlier test are dropped, then the classes are
        // registered, and only then does start-up create the records from them. If the game record
        // were of another class, the cast would give null and the assertion below would stop the
        // test.
        delete_class_registry();
        register_database_record_classes();
        database.start_up();
        game = dynamic_cast<GAME_DATABASE_RECORD*>(database.get_game_record());
        application = database.get_application_record();
        ASSERT_NE(game, nullptr);
        ASSERT_NE(application, nullptr);
    }
    void TearDown() override
    {
        // The database shuts down while its classes are still registered. The registry is shared
        // by the whole process, so it is emptied for the next test.
        database.shut_down();
        delete_class_registry();
    }

    DATABASE database;
    // Both pointers are borrowed from the database and must not be deleted or used after shutdown.
    GAME_DATABASE_RECORD* game = nullptr;
    DATABASE_RECORD* application = nullptr;
};

// Supplies a long and a short application name. Constructing it is enough for the application
// record to find them; the test never passes it on.
class NAMED_CONTROL : public CONTROL {
public:
    NAMED_CONTROL() : CONTROL(STRING("Full Application Name"), STRING("Short Title"), 1) { }
    int32_t tick() override { return 20; }
};

} // namespace

TEST_F(GAME_RECORDS, types_kinds_and_classes)
{
    EXPECT_EQ(game->get_record_type(), RECORD_TYPE_GAME);
    EXPECT_EQ(application->get_record_type(), RECORD_TYPE_APPLICATION);
    EXPECT_STREQ(game->get_kind_name(), "game");
    EXPECT_STREQ(application->get_kind_name(), "app");
    EXPECT_EQ(game->get_class_info().get_class_id(), code("gdrc"));
    EXPECT_EQ(application->get_class_info().get_class_id(), code("adrc"));
    EXPECT_EQ(game->get_class_info().get_base_kind(), code("dbrc"));

    // Made by its code, the game record is always the registered class.
    PERSISTENT* made = create_from_class_info(find_class_info_by_id(code("gdrc"), code("dbrc")));
    // A failed creation returns null, which the cast keeps as null, so this check covers that case
    // too.
    EXPECT_NE(dynamic_cast<GAME_GAME_DATABASE_RECORD*>(made), nullptr);
    // The record was created outside the database, so the test has to delete it.
    delete made;

    DATABASE_RECORD_REFERENCE reference;
    // The two packed references differ only in the top byte, 0x2C for the game and 0x2D for the
    // application; the lower 24 bits are zero.
    EXPECT_EQ(game->make_reference(reference).get_packed(), 0x2C000000u);
    EXPECT_EQ(application->make_reference(reference).get_packed(), 0x2D000000u);
}

TEST_F(GAME_RECORDS, answer_their_screen_codes_and_colours_up_the_chain)
{
    struct CASE {
        PROPERTY_CODE asked;
        bool of_game;
        uint32_t answer;
    };
    // Both records know the same two codes but answer differently, so a request the game can
    // answer must not be passed on to the application.
    const CASE cases[] = {
        { code("dsub"), true, code("stat") },
        { code("rsub"), true, code("Gsec") },
        { code("dsub"), false, code("Acrd") },
        { code("rsub"), false, code("Asec") },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.answer);
        TYPED_VALUE value;
        ASSERT_TRUE((c.of_game ? static_cast<DATABASE_RECORD*>(game) : application)->get_property(c.asked, value));
        EXPECT_EQ(value.type_id(), TYPED_VALUE::TYPE_UNSIGNED_LONG);
        EXPECT_EQ(value.as_unsigned_long(), c.answer);
    }

    TYPED_VALUE colour;
    ASSERT_TRUE(game->get_property(code("ocol"), colour)) << "asked of the application record";
    EXPECT_TRUE(colour.as_symbol() == SYMBOL("default outline"));
    ASSERT_TRUE(game->get_property(code("fcol"), colour));
    EXPECT_TRUE(colour.as_symbol() == SYMBOL("default foreground"));
    ASSERT_TRUE(application->get_property(code("bkcl"), colour));
    EXPECT_TRUE(colour.as_symbol() == SYMBOL("default background"));
    TYPED_VALUE flag;
    ASSERT_TRUE(game->get_property(0x40A3253A, flag));
    EXPECT_TRUE(flag.as_bool());

    TYPED_VALUE unknown;
    // The application has no parent, which ends the chain. An unknown code asked of the game
    // therefore comes back as false after both records have refused it.
    EXPECT_EQ(application->get_geographic_parent(code("NULL")), nullptr);
    EXPECT_FALSE(game->get_property(code("none"), unknown)) << "neither record knows it";

    TYPED_VALUE context;
    // The answer is a property list with a single entry, whose id is the same screen code the game
    // gives for "rsub".
    ASSERT_TRUE(game->get_property(code("subo"), context));
    ASSERT_EQ(context.as_property_list().get_count(), 1);
    EXPECT_EQ(context.as_property_list().get(code("id  ")).as_unsigned_long(), code("Gsec"));
}

TEST_F(GAME_RECORDS, breadcrumb_of_the_game_ends_at_the_application)
{
    TYPED_VALUE crumbs;
    ASSERT_TRUE(game->get_property(code("bcmb"), crumbs));
    const TYPED_LIST& entries = crumbs.as_typed_list();
    // Entry 1 is the last crumb, and its id unpacks to the application's own reference.
    ASSERT_EQ(entries.get_count(), 2);
    EXPECT_EQ(DATABASE_RECORD_REFERENCE(entries.value_at(1).as_property_list().get(code("id  "))).get_packed(),
        0x2D000000u);
}

TEST_F(GAME_RECORDS, game_name_texts)
{
    STRING text;
    // The result is false even though the text is filled in, so it must not be read as a failure.
    // An unnamed game shows as "Untitled", and "short" gives the same form as an empty option.
    EXPECT_FALSE(game->get_name_text(text, ""));
    EXPECT_EQ(text_of(text), u"Game: \"Untitled\"");
    game->set_name(STRING("Test"));
    EXPECT_FALSE(game->get_name_text(text, "short"));
    EXPECT_EQ(text_of(text), u"Game: \"Test\"");
}

TEST_F(GAME_RECORDS, application_name_texts)
{
    // Declared before the control so that it is destroyed after it.
    PRIVATE_DESKTOP desktop;
    NAMED_CONTROL control;
    struct CASE {
        const char* option;
        const char16_t* text;
    };
    // "breadcrumb-long" also contains "long" and still gives the short title, so the breadcrumb
    // word takes precedence.
    const CASE cases[] = {
        { "short", u"Short Title" },
        { "breadcrumb-long", u"Short Title" }, // a substring test
        { "long", u"Full Application Name" },
        { "", u"Full Application Name" },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.option);
        STRING text;
        EXPECT_FALSE(application->get_name_text(text, c.option));
        EXPECT_EQ(text_of(text), c.text);
    }
}
