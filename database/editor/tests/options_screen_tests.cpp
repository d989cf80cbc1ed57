// The options screen: its lists, what confirming applies and stores, the
// steps of a change of skin or language over the ticks, and its picture.
#include "database/code/data_item_list.h"
#include "database/code/record_types.h"
#include "database/editor/database_editor.h"
#include "database/editor/screens/info_screen.h"
#include "database/editor/screens/options_screen.h"
#include "database/editor/tests/editor_screen_test_support.h"
#include "tqos/system/mouse_state.h"
#include "tqos/text/date_text.h"
#include "tqos/text/money.h"
#include "tqos/text/system_language.h"
#include "ui/controls/menu_item.h"
#include "ui/controls/popup_button.h"
#include "ui/dialogs/dialog.h"
#include "ui/tests/skin_test_support.h"

#include <algorithm>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace {

constexpr uint32_t IDLE = four_char_code("idle");

std::string text_of(const TYPED_VALUE& value)
{
    return plain_text(value.as_string());
}

// The info screen first, then the options screen over it, so that leaving
// the options has somewhere to go.
struct OPTIONS_RIG {
    explicit OPTIONS_RIG(const std::function<void()>& before_options = nullptr, int16_t width = 1024,
        int16_t height = 768)
        : editor_rig([] { return new INFO_SCREEN(INFO_SCREEN::START::FRESH); }, width, height)
    {
        if (before_options)
            before_options();
        EVENT go(four_char_code("GOTO"), 0);
        SCREEN::make_goto_event(go, new OPTIONS_SCREEN);
        editor_rig.rig->client->handle_event(go);
        editor_rig.rig->settle();
    }
    ~OPTIONS_RIG() { cash_deselect_currency(); }

    OPTIONS_SCREEN* options() const { return dynamic_cast<OPTIONS_SCREEN*>(editor_rig.current()); }
    bool on_info_screen() const { return dynamic_cast<INFO_SCREEN*>(editor_rig.current()) != nullptr; }
    POPUP_BUTTON* popup(uint32_t id) const { return dynamic_cast<POPUP_BUTTON*>(options()->find_child(id)); }
    std::string text(uint32_t id) const { return text_of(options()->find_child(id)->get_property_value(four_char_code("text"))); }
    int32_t idle_subscribers() const { return editor_rig.rig->client->subscriber_count(IDLE); }
    bool pick(uint32_t event_id, int32_t index) { return editor_rig.send(event_id, four_char_code("slct"), TYPED_VALUE(index)); }
    // Offered to the screen without a tick after it.
    bool offer(uint32_t id)
    {
        EVENT event(id, 0);
        return editor_rig.current()->handle_event(event);
    }
    void tick() { editor_rig.rig->client->tick(); }
    // Ticks until the info screen is back, at most `ticks` times.
    void leave_within_ticks(int32_t ticks)
    {
        for (int32_t i = 0; i < ticks && !on_info_screen(); ++i)
            tick();
        editor_rig.rig->settle();
        EXPECT_TRUE(on_info_screen());
    }

    EDITOR_SCREEN_RIG editor_rig;
};

// The data folder of a private application folder: the source tree's
// default skin and test language, an English language file, and two skins
// of its own that say little of themselves ("bare" gives nothing, "blank"
// an empty version), both built on the default skin.
struct SKIN_CHOICE {
    SKIN_CHOICE()
    {
        namespace fs = std::filesystem;
        const fs::path data = fs::path(desktop.application_path) / "data";
        fs::create_directories(data / "skins");
        fs::create_directory_symlink(fs::path(SOURCE_ROOT) / "data/skins/metallic2006", data / "skins/metallic2006");
        for (const char* name : { "Fake.ltc", "Fake.ltf" }) {
            fs::create_directories(data / "languages");
            fs::create_symlink(fs::path(SOURCE_ROOT) / "data/languages" / name, data / "languages" / name);
        }
        write(data / "languages/English.ltf", "LANGNAME: English\n");
        write(data / "skins/bare/bare.xml", R"(<record><string id="prnt" value="metallic2006"/></record>)");
        write(data / "skins/blank/blank.xml",
            R"(<record><string id="name" value="Blank"/><string id="vers" value=""/><string id="prnt" value="metallic2006"/></record>)");
    }
    static void write(const std::filesystem::path& path, const char* text)
    {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
    // The data folders become this application folder's.
    void use() const
    {
        set_application_folder_path(STRING((desktop.application_path + "/").c_str()));
        forget_standard_folders();
        register_data_folders();
    }

    PRIVATE_DESKTOP desktop;
};

} // namespace

// [SECTION] Filling

TEST(OPTIONS_SCREEN, fills_its_lists_from_the_preferences_in_use)
{
    OPTIONS_RIG rig;
    OPTIONS_SCREEN* screen = rig.options();
    ASSERT_NE(screen, nullptr);
    // Every named currency, the one in use chosen.
    POPUP_BUTTON* currencies = rig.popup(OPTIONS_SCREEN::CURRENCY);
    ASSERT_NE(currencies, nullptr);
    int32_t named = 0;
    for (int32_t index = 0; index < CURRENCY_COUNT; ++index) {
        STRING name;
        named += cash_get_currency_name(name, index) && !name.is_empty() ? 1 : 0;
    }
    EXPECT_GT(named, 40);
    EXPECT_EQ(currencies->get_items()->item_count(), named);
    EXPECT_EQ(currencies->get_selected_id(), uint32_t(std::max(0, cash_get_currency_index())));
    // The two date orders, the one in use chosen.
    POPUP_BUTTON* formats = rig.popup(OPTIONS_SCREEN::DATE_FORMAT);
    ASSERT_NE(formats, nullptr);
    EXPECT_EQ(formats->get_items()->item_count(), 2);
    EXPECT_EQ(formats->get_selected_id(), uint32_t(get_date_format()));
    // The languages by name, the current one chosen.
    POPUP_BUTTON* languages = rig.popup(OPTIONS_SCREEN::LANGUAGE);
    ASSERT_NE(languages, nullptr);
    MENU_ITEM_SOURCE* items = languages->get_items();
    for (int32_t i = 1; items && i < items->item_count(); ++i)
        EXPECT_LE(plain_text(items->get_item(i - 1)->get_text()), plain_text(items->get_item(i)->get_text()));
    EXPECT_EQ(screen->get_chosen_language(), get_system_language().get_current_language());
    // The skin in use, described.
    EXPECT_EQ(screen->get_chosen_skin(), STRING("metallic2006"));
    EXPECT_EQ(rig.text(OPTIONS_SCREEN::SKIN_AUTHOR), "The Corvane editor project");
    EXPECT_EQ(rig.text(OPTIONS_SCREEN::SKIN_VERSION), "1.0");
    // Nothing to edit from here; the info button is on.
    for (const uint32_t name : { four_char_code("edop"), four_char_code("dbld"), four_char_code("dbsv"),
             four_char_code("edad"), four_char_code("eddl"), four_char_code("edun"), four_char_code("edre"),
             four_char_code("edrs") })
        EXPECT_TRUE(screen->get_global(name).as_bool()) << name;
    EXPECT_FALSE(screen->get_global(four_char_code("ibtn")).as_bool());
    EXPECT_EQ(text_of(screen->get_global(four_char_code("addl"))), "Add");
    EXPECT_EQ(text_of(screen->get_global(four_char_code("dell"))), "Delete");
}

// The program's languages are those of its languages folder and English,
// whose texts are the literals and which needs no file: the sample data
// holds only the pseudo-translation, which must not be all there is, and
// the language in use is one of the entries, so that nothing shows blank.
TEST(OPTIONS_SCREEN, the_language_list_offers_english_beside_the_languages_of_the_data_folder)
{
    OPTIONS_RIG rig([] {
        get_system_language().find_languages();
        get_system_language().select_language_from_setting();
    });
    POPUP_BUTTON* languages = rig.popup(OPTIONS_SCREEN::LANGUAGE);
    ASSERT_NE(languages, nullptr);
    MENU_ITEM_SOURCE* items = languages->get_items();
    ASSERT_NE(items, nullptr);
    std::vector<std::string> texts;
    bool current_listed = false;
    for (int32_t i = 0; i < items->item_count(); ++i) {
        texts.push_back(plain_text(items->get_item(i)->get_text()));
        current_listed = current_listed || items->get_item(i)->get_item_id() == languages->get_selected_id();
    }
    EXPECT_EQ(texts, (std::vector<std::string> { "English", "Fake (pseudo-translation)" }));
    EXPECT_TRUE(current_listed) << "the language in use is an entry of the list";
    EXPECT_EQ(languages->get_selected_id(), uint32_t(SYSTEM_LANGUAGE::ENGLISH));
    get_system_language().reset();
}

// What a skin does not say of itself is shown as such.
TEST(OPTIONS_SCREEN, shows_what_each_skin_says_of_itself)
{
    SKIN_CHOICE skins;
    OPTIONS_RIG rig([&skins] { skins.use(); });
    OPTIONS_SCREEN* screen = rig.options();
    ASSERT_NE(screen, nullptr);
    // Every skin folder of the data folder is offered, by name.
    POPUP_BUTTON* offered = rig.popup(OPTIONS_SCREEN::SKIN);
    ASSERT_NE(offered, nullptr);
    ASSERT_EQ(offered->get_items()->item_count(), 3);
    struct CASE {
        int32_t index;
        const char* folder;
        const char* item;
        const char* author;
        const char* version;
        const char* description;
    };
    const CASE cases[] = {
        { 0, "bare", "bare", "Unknown", "1.00", "None given" },
        { 1, "blank", "Blank", "Unknown", "0.0", "None given" },
        { 2, "metallic2006", "Metallic 2006", "The Corvane editor project", "1.0",
            "Neutral greys with a blue accent." },
    };
    // The skin in use is the one chosen at first.
    EXPECT_EQ(offered->get_selected_id(), 2u);
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.folder);
        EXPECT_EQ(plain_text(offered->get_items()->get_item(c.index)->get_text()), c.item);
        EXPECT_TRUE(rig.pick(four_char_code("skms"), c.index));
        EXPECT_EQ(screen->get_chosen_skin(), STRING(c.folder));
        EXPECT_EQ(rig.text(OPTIONS_SCREEN::SKIN_AUTHOR), c.author);
        EXPECT_EQ(rig.text(OPTIONS_SCREEN::SKIN_VERSION), c.version);
        EXPECT_EQ(rig.text(OPTIONS_SCREEN::SKIN_DESCRIPTION), c.description);
    }
    // Without a pick nothing changes.
    EXPECT_TRUE(rig.editor_rig.send(four_char_code("skms")));
    EXPECT_EQ(screen->get_chosen_skin(), STRING("metallic2006"));
}

// [SECTION] Confirming and cancelling

TEST(OPTIONS_SCREEN, confirming_without_a_change_leaves_at_once)
{
    OPTIONS_RIG rig;
    ASSERT_NE(rig.options(), nullptr);
    EXPECT_TRUE(rig.editor_rig.send(four_char_code("conf")));
    EXPECT_TRUE(rig.on_info_screen());
    EXPECT_EQ(rig.idle_subscribers(), 0);
}

TEST(OPTIONS_SCREEN, a_new_currency_or_date_format_applies_and_leaves_without_steps)
{
    struct CASE {
        uint32_t event_id;
        int32_t picked;
    };
    const CASE cases[] = {
        { four_char_code("crms"), 5 },
        { four_char_code("dfms"), DATE_FORMAT_MONTH_FIRST },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.picked);
        OPTIONS_RIG rig;
        ASSERT_NE(rig.options(), nullptr);
        rig.pick(c.event_id, c.picked);
        // Only remembered until confirmed.
        EXPECT_NE(cash_get_currency_index(), 5);
        EXPECT_EQ(get_date_format(), DATE_FORMAT_DAY_FIRST);
        EXPECT_TRUE(rig.editor_rig.send(four_char_code("conf")));
        EXPECT_TRUE(rig.on_info_screen());
        EXPECT_EQ(rig.idle_subscribers(), 0);
        if (c.event_id == four_char_code("crms")) {
            EXPECT_EQ(cash_get_currency_index(), 5);
            EXPECT_EQ(get_setting_string(SYMBOL("Currency"), TYPED_VALUE(), false, true), STRING("5"));
        } else {
            EXPECT_EQ(get_date_format(), DATE_FORMAT_MONTH_FIRST);
            set_date_format(DATE_FORMAT_DAY_FIRST);
        }
    }
}

TEST(OPTIONS_SCREEN, cancelling_keeps_every_preference)
{
    SKIN_CHOICE skins;
    OPTIONS_RIG rig([&skins] { skins.use(); });
    ASSERT_NE(rig.options(), nullptr);
    EXPECT_TRUE(rig.pick(four_char_code("skms"), 0));
    EXPECT_TRUE(rig.pick(four_char_code("crms"), 7));
    EXPECT_TRUE(rig.editor_rig.send(four_char_code("canc")));
    EXPECT_TRUE(rig.on_info_screen());
    EXPECT_EQ(get_skin().get_name(), STRING("metallic2006"));
    EXPECT_NE(cash_get_currency_index(), 7);
    EXPECT_EQ(rig.idle_subscribers(), 0);
}

// The cache setting follows its check box on confirming.
TEST(OPTIONS_SCREEN, stores_the_cache_setting_from_its_check_box)
{
    for (const bool cached : { false, true }) {
        SCOPED_TRACE(cached);
        OPTIONS_RIG rig;
        ASSERT_NE(rig.options(), nullptr);
        rig.options()->find_child(OPTIONS_SCREEN::CACHE_SKIN)->set_property(four_char_code("valu"), TYPED_VALUE(cached));
        EXPECT_TRUE(rig.editor_rig.send(four_char_code("conf")));
        EXPECT_EQ(get_setting_bool(SYMBOL("cache_skin"), TYPED_VALUE(!cached), false, true), cached);
    }
}

// [SECTION] Changes over the ticks

// A new language: the lists are titled again in it, their current records
// kept, then one step, and the screen leaves.
TEST(OPTIONS_SCREEN, a_new_language_retitles_the_lists_and_rebuilds_the_screen_before_leaving)
{
    OPTIONS_RIG rig([] { get_system_language().find_languages(); });
    OPTIONS_SCREEN* screen = rig.options();
    ASSERT_NE(screen, nullptr);
    const int8_t fake = get_system_language().find_language_by_file_name(STRING("Fake"));
    ASSERT_GE(fake, 0);
    ASSERT_NE(fake, get_system_language().get_current_language());
    CLUB* club = rig.editor_rig.world.add_club(500);
    rig.editor_rig.world.add_club(501);
    DATA_ITEM_LIST* clubs = DATABASE_EDITOR::get_item_list(RECORD_TYPE_CLUB, four_char_code("clbl"));
    ASSERT_NE(clubs, nullptr);
    clubs->set_current(club->get_table_index());
    clubs->set_title(STRING("stale"));

    EXPECT_TRUE(rig.pick(four_char_code("lgms"), fake));
    EXPECT_TRUE(rig.offer(four_char_code("conf")));
    EXPECT_EQ(get_system_language().get_current_language(), fake);
    EXPECT_EQ(plain_text(clubs->get_title()), plain_text(get_record_type_plural_name(RECORD_TYPE_CLUB)));
    EXPECT_EQ(clubs->get_current(), club->get_table_index());
    EXPECT_EQ(screen->get_pending_step(), OPTIONS_SCREEN::NEW_LANGUAGE_STEP);
    EXPECT_EQ(rig.idle_subscribers(), 1);
    rig.tick();
    EXPECT_EQ(screen->get_pending_step(), 0);
    // The screen, rebuilt in the new language, leaves on its next tick.
    rig.leave_within_ticks(4);
    EXPECT_EQ(rig.idle_subscribers(), 0);
    // English literals again for the tests after this one.
    get_system_language().reset();
}

// A new skin: the message, the busy pointer, the load, the message gone,
// the screen rebuilt, and back, one step per tick.
TEST(OPTIONS_SCREEN, a_new_skin_takes_five_ticks_under_changing_skin)
{
    SKIN_CHOICE skins;
    SCOPED_POINTERS pointers(8);
    OPTIONS_RIG rig([&skins] { skins.use(); });
    OPTIONS_SCREEN* screen = rig.options();
    ASSERT_NE(screen, nullptr);
    MOUSE_STATE& mouse = rig.editor_rig.rig->window->get_mouse_state();
    EXPECT_TRUE(rig.pick(four_char_code("skms"), 1));
    EXPECT_TRUE(rig.offer(four_char_code("conf")));
    EXPECT_EQ(screen->get_pending_step(), OPTIONS_SCREEN::NEW_SKIN_STEP);
    EXPECT_EQ(rig.idle_subscribers(), 1);

    rig.tick();
    EXPECT_EQ(screen->get_pending_step(), 3);
    WIDGET* message = rig.editor_rig.top_dialog();
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(text_of(message->get_property_value(four_char_code("titl"))), "Changing Skin");
    EXPECT_EQ(mouse.get_lock_count(), 1);
    rig.tick();
    EXPECT_EQ(screen->get_pending_step(), 2);
    EXPECT_EQ(get_skin().get_name(), STRING("blank"));
    rig.tick();
    EXPECT_EQ(screen->get_pending_step(), 1);
    EXPECT_EQ(rig.editor_rig.top_dialog(), nullptr);
    rig.tick();
    EXPECT_EQ(screen->get_pending_step(), 0);
    // The last step runs once the rebuilt screen ticks again.
    rig.leave_within_ticks(4);
    EXPECT_EQ(mouse.get_lock_count(), 0);
    EXPECT_EQ(rig.idle_subscribers(), 0);
}

// [SECTION] The picture

TEST(OPTIONS_SCREEN, the_options_screen)
{
    SKIN_CHOICE skins;
    OPTIONS_RIG rig([&skins] {
        skins.use();
        get_system_language().find_languages();
        get_system_language().select_language(0);
    });
    ASSERT_NE(rig.options(), nullptr);
    rig.tick();
    TQ_WINDOW* window = rig.editor_rig.rig->window;
    IMAGE shot;
    shot.allocate(window->get_width(), window->get_height());
    shot.copy_region_from(window, RECTANGLE(0, 0, window->get_width(), window->get_height()));
    expect_golden_picture("options", shot);
    get_system_language().reset();
}
