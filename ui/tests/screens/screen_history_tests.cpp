// The navigation history: positions, pushing and inserting, 'GOTO' by
// position and by match, rebuilding from saved streams and options.
#include "ui/screens/screen_state.h"

#include "tqos/system/settings.h"
#include "ui/screens/screen.h"
#include "ui/tests/screen_test_support.h"

#include <gtest/gtest.h>
#include <string>

namespace {

constexpr uint32_t OPTION = four_char_code("optn");

std::vector<std::string>* built_from = nullptr;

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
