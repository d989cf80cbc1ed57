// The navigation history: positions, pushing and inserting, 'GOTO' by
// position and by match, rebuilding from saved streams and options.
#include "ui/screens/screen_state.h"

#include "tqos/system/settings.h"
#include "ui/controls/edit_box.h"
#include "ui/screens/screen.h"
#include "ui/tests/screen_test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

constexpr uint32_t OPTION = four_char_code("optn");

std::vector<std::string>* built_from = nullptr;
// What every screen the factory makes holds, when set.
std::function<void(TEST_SCREEN&)>* built_with = nullptr;

// Kinds 1 to 5; a screen built from a stream notes the stream's bytes.
void history_factory(SCREEN_FACTORY_CALL& call)
{
    static const char* const names[] = { "", "A_SCREEN", "B_SCREEN", "C_SCREEN", "D_SCREEN", "E_SCREEN" };
    if (call.kind < 1 || call.kind > 5)
        return;
    call.exists = true;
    call.class_name = names[call.kind];
    if (call.operation != SCREEN_FACTORY_CALL::BUILD_FROM_PROPERTIES
        && call.operation != SCREEN_FACTORY_CALL::BUILD_FROM_STREAM)
        return;
    TEST_SCREEN* screen = new TEST_SCREEN(call.kind);
    if (built_with)
        screen->build = *built_with;
    if (call.stream && built_from) {
        std::string bytes;
        char c = 0;
        int32_t read = 0;
        while (call.stream->read_bytes(&c, 1, &read) && read == 1)
            bytes += c;
        built_from->push_back(bytes);
    }
    // Each screen remembers which kind it is in its stream and offers its
    // option to be reapplied.
    screen->saved_bytes = std::string("kind") + char('0' + call.kind);
    call.screen = screen;
}

struct HISTORY_RIG {
    HISTORY_RIG()
    {
        built_from = &built;
        set_global_screen_factory(history_factory);
    }
    ~HISTORY_RIG()
    {
        set_global_screen_factory(nullptr);
        built_from = nullptr;
    }
    bool go(EVENT& event)
    {
        const bool made = rig.client->handle_event(event);
        rig.settle();
        return made;
    }
    bool go_kind(uint32_t kind)
    {
        EVENT event(four_char_code("GOTO"), four_char_code("scid"), TYPED_VALUE(kind), 0);
        return go(event);
    }
    bool go_index(int32_t index, bool truncate = false)
    {
        EVENT event(four_char_code("GOTO"), 0);
        SCREEN::make_history_goto_event(event, index, truncate);
        return go(event);
    }
    uint32_t current_kind() const { return rig.client->get_current() ? rig.client->get_current()->get_kind() : 0; }
    std::vector<uint32_t> kinds() const
    {
        std::vector<uint32_t> out;
        SCREEN_STATE_LIST* history = rig.client->get_history();
        for (int32_t i = 0; i < history->get_count(); ++i)
            out.push_back(history->get_at(i)->get_link().get(four_char_code("scid")).as_unsigned_long());
        return out;
    }

    std::vector<std::string> built;
    CLIENT_RIG rig;
};

} // namespace

TEST(SCREEN_STATE_LIST, positions_name_entries_as_a_browser_would)
{
    SCREEN_STATE_LIST list;
    std::vector<SCREEN_STATE_IMP*> states;
    for (const char* name : { "", "", "" }) {
        SCREEN_STATE state(new SCREEN_STATE_IMP(SYMBOL(name)));
        states.push_back(state.get());
        list.push(state);
        list.set_position(list.get_count() - 1);
    }
    struct CASE {
        int32_t position;
        int32_t asked;
        int32_t expected; // index, -1 for none
    };
    const CASE cases[] = {
        { 1, SCREEN_STATE_LIST::BACK, 0 },
        { 1, SCREEN_STATE_LIST::FORWARD, 2 },
        { 2, SCREEN_STATE_LIST::FORWARD, -1 },
        { 0, SCREEN_STATE_LIST::BACK, -1 },
        { 1, SCREEN_STATE_LIST::FIRST, 0 },
        { 1, SCREEN_STATE_LIST::LAST, 2 },
        { 1, SCREEN_STATE_LIST::CURRENT, 1 },
        { -1, SCREEN_STATE_LIST::CURRENT, 2 },
        { 1, 2, 2 },
        { 1, 3, -1 },
        { 1, -1, -1 },
        { 1, -7, -1 },
    };
    for (const CASE& c : cases) {
        list.set_position(c.position);
        const SCREEN_STATE found = list.get_at(c.asked);
        EXPECT_EQ(found.get(), c.expected < 0 ? nullptr : states[size_t(c.expected)])
            << c.position << " " << c.asked;
    }
    list.set_position(0);
    SCREEN_STATE inserted(new SCREEN_STATE_IMP(SYMBOL("")));
    list.insert(inserted);
    EXPECT_EQ(list.index_of(inserted.get()), 0);
    EXPECT_EQ(inserted->get_owner(), &list);
    list.select(SCREEN_STATE(states[1]), true);
    EXPECT_EQ(list.get_position(), 2);
    EXPECT_EQ(list.get_count(), 3) << "truncated after the selected entry";
    list.clear();
    EXPECT_EQ(list.get_position(), -1);
    EXPECT_EQ(list.get_count(), 0);
}

TEST(SCREEN_HISTORY, going_forward_from_b_shows_c_and_a_new_screen_after_b_drops_c)
{
    HISTORY_RIG history;
    history.go_kind(1);
    history.go_kind(2);
    history.go_kind(3);
    EXPECT_EQ(history.kinds(), (std::vector<uint32_t> { 1, 2, 3 }));
    EXPECT_TRUE(history.go_index(SCREEN_STATE_LIST::BACK));
    EXPECT_EQ(history.current_kind(), 2u);
    EXPECT_EQ(history.rig.client->get_history()->get_position(), 1);
    EXPECT_TRUE(history.go_index(SCREEN_STATE_LIST::FORWARD));
    EXPECT_EQ(history.current_kind(), 3u);
    history.go_index(SCREEN_STATE_LIST::BACK);
    history.go_kind(4);
    EXPECT_EQ(history.kinds(), (std::vector<uint32_t> { 1, 2, 4 })) << "D follows B";
    EXPECT_EQ(history.current_kind(), 4u);
}

TEST(SCREEN_HISTORY, gotos_that_name_no_entry_change_nothing)
{
    HISTORY_RIG history;
    history.go_kind(1);
    history.go_kind(2);
    history.go_index(SCREEN_STATE_LIST::FIRST);
    ASSERT_EQ(history.current_kind(), 1u);
    SCREEN* shown = history.rig.client->get_current();
    EXPECT_FALSE(history.go_index(SCREEN_STATE_LIST::BACK)) << "-3 at the first entry";
    EXPECT_EQ(history.rig.client->get_current(), shown);

    PROPERTY_VALUE_LIST unmatched(four_char_code("recd"), TYPED_VALUE(int32_t(77)));
    EVENT matching(four_char_code("GOTO"), four_char_code("scid"), TYPED_VALUE(uint32_t(2)), 0);
    matching.set(four_char_code("hist"), TYPED_VALUE(unmatched));
    EXPECT_FALSE(history.go(matching)) << "an unmatched 'hist' builds nothing";
    EXPECT_EQ(history.rig.client->get_current(), shown);
    matching.remove(four_char_code("hist"));
    EXPECT_TRUE(history.go(matching)) << "without 'hist' a new screen of the kind";
    EXPECT_EQ(history.current_kind(), 2u);
}

TEST(SCREEN_HISTORY, current_with_no_position_shows_the_last_entry)
{
    HISTORY_RIG history;
    history.go_kind(1);
    history.go_kind(2);
    history.go_kind(3);
    history.go_index(0);
    history.rig.client->get_history()->set_position(-1);
    EXPECT_TRUE(history.go_index(SCREEN_STATE_LIST::CURRENT));
    EXPECT_EQ(history.current_kind(), 3u);
}

TEST(SCREEN_HISTORY, back_and_forward_rebuild_from_the_stream_and_reapply_the_options)
{
    HISTORY_RIG history;
    history.go_kind(1);
    auto* first = static_cast<TEST_SCREEN*>(history.rig.client->get_current());
    PROPERTY_VALUE_LIST options(OPTION, TYPED_VALUE(int32_t(5)));
    first->current_state.set(SCREEN_STATE_IMP::OPTIONS, TYPED_VALUE(options));
    history.go_kind(2);
    history.built.clear();
    history.go_index(SCREEN_STATE_LIST::BACK, true);
    ASSERT_EQ(history.current_kind(), 1u);
    EXPECT_EQ(history.built, (std::vector<std::string> { "kind1" })) << "rebuilt from its own stream";
    EXPECT_EQ(history.rig.client->get_current()->get_property_value(OPTION).as_long(), 5);
    EXPECT_EQ(history.kinds(), (std::vector<uint32_t> { 1 })) << "'clli' dropped the forward entries";

    // A fresh screen of kind 1 asked with its own option keeps it.
    history.go_kind(3);
    EVENT asked(four_char_code("GOTO"), four_char_code("scid"), TYPED_VALUE(uint32_t(1)), 0);
    asked.set(OPTION, TYPED_VALUE(int32_t(9)));
    history.go(asked);
    ASSERT_EQ(history.current_kind(), 1u);
    EXPECT_EQ(history.rig.client->get_current()->get_property_value(OPTION).as_long(), 9) << "'conp' wins";
    history.go_kind(3);
    history.go_kind(1);
    EXPECT_EQ(history.rig.client->get_current()->get_property_value(OPTION).as_long(), 5)
        << "without its own, the remembered option";
}

TEST(SCREEN_HISTORY, remembered_properties_survive_a_restart)
{
    HISTORY_RIG history;
    history.go_kind(4);
    auto* screen = static_cast<TEST_SCREEN*>(history.rig.client->get_current());
    screen->default_state.set(SCREEN_STATE_IMP::OPTIONS, TYPED_VALUE(PROPERTY_VALUE_LIST(OPTION, TYPED_VALUE(int32_t(7)))));
    screen->default_state.set(four_char_code("stat"), TYPED_VALUE(int32_t(1)));
    history.go_kind(5);
    // A new run reads the setting from the store, not from the cache.
    remove_setting(SYMBOL("D_SCREEN"));
    SCREEN_STATE_IMP again{ SYMBOL("D_SCREEN") };
    const TYPED_VALUE& options = again.get_properties().get(SCREEN_STATE_IMP::OPTIONS);
    ASSERT_EQ(options.type_id(), TYPED_VALUE::TYPE_PROPERTY_LIST);
    EXPECT_EQ(options.as_property_list().get(OPTION).as_long(), 7);
    EXPECT_FALSE(again.get_properties().has(four_char_code("stat"))) << "'stat' is left out of the merge";
}

// A screen gone back to, rebuilt from its saved state, gives the keys to
// the box that had them when it was left: the box of the same ids on the
// shown page, not its namesake on a hidden page, nor the screen's first
// box. Without a box to give them to (it had none, or that page is hidden
// now) the first box takes them, as on a screen opened afresh.
TEST(SCREEN_HISTORY, a_screen_gone_back_to_gives_the_keys_to_the_box_that_had_them)
{
    constexpr uint32_t FIRST = four_char_code("frst");
    constexpr uint32_t PAGE = four_char_code("page");
    constexpr uint32_t NAME = four_char_code("name");
    // The first box, then two pages of one id holding a box of one id; the
    // second page is shown unless `second_hidden`.
    bool second_hidden = false;
    std::function<void(TEST_SCREEN&)> build = [&second_hidden](TEST_SCREEN& screen) {
        auto* first = new EDIT_BOX;
        first->set_id(FIRST);
        first->set_rectangle(RECTANGLE(0, 0, 200, 20));
        screen.add_child(first, /*initialise=*/false, -1);
        for (int page_number = 0; page_number < 2; ++page_number) {
            auto* page = new CONTAINER;
            page->set_id(PAGE);
            page->set_rectangle(RECTANGLE(0, 30, 400, 100));
            auto* box = new EDIT_BOX;
            box->set_id(NAME);
            box->set_rectangle(RECTANGLE(0, 40, 200, 20));
            page->add_child(box, /*initialise=*/false, -1);
            screen.add_child(page, /*initialise=*/false, -1);
            if (page_number == 0 || second_hidden)
                page->hide();
        }
    };
    built_with = &build;
    // The shown page's box, on the screen shown now.
    auto shown_box = [](HISTORY_RIG& history) -> WIDGET* {
        auto* screen = history.rig.client->get_current();
        auto* second = screen ? dynamic_cast<CONTAINER*>(screen->child_at(2)) : nullptr;
        return second ? second->child_at(0) : nullptr;
    };
    struct CASE {
        const char* name;
        bool focus_the_page_box;
        bool hidden_when_back;
        uint32_t keys_with; // the id of the box given the keys
    };
    const CASE cases[] = {
        { "the page's box had the keys", true, false, NAME },
        { "no box had the keys", false, false, FIRST },
        { "the page is hidden when gone back to", true, true, FIRST },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        second_hidden = false;
        HISTORY_RIG history;
        history.go_kind(1);
        auto* left = history.rig.client->get_current();
        ASSERT_NE(left, nullptr);
        if (c.focus_the_page_box)
            left->set_focus(shown_box(history));
        else
            left->set_focus(nullptr);
        history.go_kind(2);
        second_hidden = c.hidden_when_back;
        history.go_index(SCREEN_STATE_LIST::BACK, true);
        ASSERT_EQ(history.current_kind(), 1u);
        SCREEN* back = history.rig.client->get_current();
        WIDGET* keys = back->get_focus_widget();
        ASSERT_NE(keys, nullptr);
        EXPECT_EQ(keys->get_id(), c.keys_with);
        if (c.keys_with == NAME) {
            EXPECT_EQ(keys, shown_box(history)) << "the shown page's box, not its hidden namesake";
            EXPECT_TRUE(keys->get_flags() & WIDGET::FOCUSED);
        }
    }
    built_with = nullptr;
}

// The box given the keys back on a screen gone back to holds the text its
// owner sets it to, all of it selected as a set text is: it gets back the
// caret and the selection it had when the screen was left, so that what
// the user types next goes on from there. A text the owner set otherwise
// (stored as something else) puts the caret after the whole of it. The
// keys given back to the box selected the whole text, and the next key
// typed replaced it.
TEST(SCREEN_HISTORY, a_box_given_the_keys_back_keeps_its_caret_and_selection)
{
    constexpr uint32_t NAME = four_char_code("name");
    const std::u16string left_text = u"The Albs";
    std::u16string owners_text = left_text;
    // The screens of the first kind built: the one gone back to is built
    // anew. Its box is then another than the box left, which is freed, and
    // whose address the new box may well be given again.
    int32_t first_kind_builds = 0;
    std::function<void(TEST_SCREEN&)> build = [&owners_text, &first_kind_builds](TEST_SCREEN& screen) {
        if (screen.get_kind() == 1)
            ++first_kind_builds;
        auto* box = new EDIT_BOX;
        box->set_id(NAME);
        box->set_rectangle(RECTANGLE(0, 0, 200, 20));
        screen.add_child(box, /*initialise=*/false, -1);
        box->set_property(four_char_code("text"), TYPED_VALUE(STRING(owners_text.c_str())));
    };
    built_with = &build;
    struct CASE {
        const char* name;
        int32_t caret;
        int32_t anchor; // -1: nothing selected
        const char16_t* text_when_back;
        const char* typed;
        const char16_t* then_shown;
    };
    const CASE cases[] = {
        { "the caret at the end", 8, -1, u"The Albs", "ion", u"The Albsion" },
        { "the caret inside the text", 7, -1, u"The Albs", "ion", u"The Albions" },
        { "part of the text selected", 8, 4, u"The Albs", "Y", u"The Y" },
        { "the text set otherwise when back", 7, -1, u"The Alb", "ion", u"The Albion" },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        owners_text = left_text;
        HISTORY_RIG history;
        history.go_kind(1);
        SCREEN* left = history.rig.client->get_current();
        ASSERT_NE(left, nullptr);
        auto* box = dynamic_cast<EDIT_BOX*>(left->find_child(NAME));
        ASSERT_NE(box, nullptr);
        left->set_focus(box);
        box->set_caret(c.caret, c.anchor);
        const int32_t builds_when_left = first_kind_builds;
        history.go_kind(2);
        owners_text = c.text_when_back;
        history.go_index(SCREEN_STATE_LIST::BACK, true);
        ASSERT_EQ(history.current_kind(), 1u);
        SCREEN* back = history.rig.client->get_current();
        auto* again = dynamic_cast<EDIT_BOX*>(back->get_focus_widget());
        ASSERT_NE(again, nullptr) << "the box has the keys";
        ASSERT_EQ(first_kind_builds, builds_when_left + 1) << "a box of the screen rebuilt";
        const bool same_text = std::u16string(c.text_when_back) == left_text;
        EXPECT_EQ(again->get_caret(), same_text ? c.caret : int32_t(again->get_text().get_length()));
        EXPECT_EQ(again->has_selection(), same_text && c.anchor >= 0);
        for (const char* key = c.typed; *key; ++key) {
            EVENT typed(four_char_code("keyp"), 0);
            typed.set(four_char_code("key "), TYPED_VALUE(uint16_t(*key)));
            typed.set(four_char_code("code"), TYPED_VALUE(int32_t(0)));
            back->send_to_focus(typed);
        }
        EXPECT_EQ(std::u16string(again->get_text().view()), std::u16string(c.then_shown));
    }
    built_with = nullptr;
}

// A screen left by a key alone (Shift+F1 to the newest screen of the
// history, no menu or dialog taking the keys first) and gone back to with
// Shift+F2: the box that had the keys put its typing aside as the screen
// went, its owner holding what it stored of it (a number held up to its
// lowest), and back on the screen it shows what the user typed, with the
// caret where he left it, over what the owner shows. The place kept was
// taken before the box put its typing aside: back, the box showed what the
// owner stored, and the next key went after it.
TEST(SCREEN_HISTORY, a_screen_left_by_a_key_gives_its_box_back_the_typing_it_put_aside)
{
    constexpr uint32_t NAME = four_char_code("name");
    constexpr uint32_t STORED = four_char_code("stor");
    // What the owner holds and shows: any text it is handed it stores as
    // 45.
    STRING stored("74");
    std::function<void(TEST_SCREEN&)> build = [&stored](TEST_SCREEN& screen) {
        auto* box = new EDIT_BOX;
        box->set_id(NAME);
        box->set_rectangle(RECTANGLE(0, 0, 200, 20));
        screen.add_child(box, /*initialise=*/false, -1);
        box->set_property(four_char_code("edev"), TYPED_VALUE(STORED));
        box->set_property(four_char_code("text"), TYPED_VALUE(stored));
        screen.on_message = [&screen, &stored](uint32_t id, EVENT&) {
            if (id != STORED)
                return;
            stored = STRING("45");
            screen.find_child(NAME)->set_property(four_char_code("text"), TYPED_VALUE(stored));
        };
    };
    built_with = &build;
    HISTORY_RIG history;
    const auto key = [&history](uint32_t code, char16_t character, uint8_t modifiers) {
        history.rig.window->queue_key(code, modifiers);
        history.rig.window->queue_character(character, modifiers, INPUT_EVENT::TYPED, /*replace=*/code != 0);
        history.rig.window->end_keystroke();
        history.rig.settle();
    };
    history.go_kind(1);
    history.go_kind(2);
    history.go_index(SCREEN_STATE_LIST::BACK);
    ASSERT_EQ(history.kinds(), (std::vector<uint32_t> { 1, 2 })) << "the second screen newest in the history";
    ASSERT_EQ(history.current_kind(), 1u);
    SCREEN* left = history.rig.client->get_current();
    auto* box = dynamic_cast<EDIT_BOX*>(left->find_child(NAME));
    ASSERT_NE(box, nullptr);
    left->set_focus(box);
    box->select_all(/*caret_at_end=*/true);
    key(0, u'7', 0);
    ASSERT_EQ(box->get_text(), STRING("7"));

    key(INPUT_EVENT::KEY_F1, 0, INPUT_EVENT::SHIFT);
    ASSERT_EQ(history.current_kind(), 2u) << "Shift+F1 went to the newest screen";
    ASSERT_EQ(stored, STRING("45")) << "the typing handed over as the screen went";
    key(INPUT_EVENT::KEY_F1 + 1, 0, INPUT_EVENT::SHIFT);
    ASSERT_EQ(history.current_kind(), 1u) << "Shift+F2 came back";
    SCREEN* back = history.rig.client->get_current();
    box = dynamic_cast<EDIT_BOX*>(back->get_focus_widget());
    ASSERT_NE(box, nullptr) << "the box has the keys";
    EXPECT_EQ(box->get_text(), STRING("7")) << "what the user typed, not what the owner stored";
    EXPECT_EQ(box->get_caret(), 1);
    EXPECT_FALSE(box->has_selection());
    key(0, u'2', 0);
    EXPECT_EQ(box->get_text(), STRING("72"));
    built_with = nullptr;
}
