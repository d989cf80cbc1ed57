// Multi box: the parts it builds around its pages, the default chooser,
// disabled and hidden pages, the changed event and the view pop-up.
#include "ui/controls/multi_box.h"

#include "tqos/properties/class_registry.h"
#include "tqos/properties/event.h"
#include "tqos/properties/typed_value.h"
#include "ui/controls/popup_button.h"
#include "ui/tests/toolkit_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Drives a MULTI_BOX through its properties and messages while it sits in a logging parent. The
// fixture builds the box and its pages, a test may then set more properties, and send_init comes
// before the box's parts are examined. What the box sends to the parent is gathered into two
// lists, the titles of shown pages and the id pairs of choices, so a test can compare the reports
// with what is visible.
constexpr PROPERTY_CODE TITLE = four_char_code("titl");

struct MULTI_BOX_FIXTURE : ::testing::Test {
    MULTI_BOX_FIXTURE()
    {
        parent.logged = { code_of("page"), code_of("mbch") };
        parent.on_message = [this](uint32_t id, EVENT& event) {
            if (id == code_of("page")) {
                // The titles are plain ASCII.
                const STRING title = event.get(TITLE).as_string();
                std::string text;
                for (int32_t i = 0; i < title.get_length(); ++i)
                    text += char(title.get_chars()[i]);
                shown_titles.push_back(text);
            }
            // The old id goes first and the new one second: a move from page 0 to page 2 is kept
            // as { pg_0, pg_2 }.
            if (id == code_of("mbch"))
                choices.push_back({ event.get(four_char_code("oldS")).as_unsigned_long(),
                    event.get(four_char_code("slct")).as_unsigned_long() });
        };
    }
    // A box 300 x 200 with pages 'pg_0' ... titled "Page 0" ...
    MULTI_BOX* make(int32_t pages, const std::vector<std::pair<PROPERTY_CODE, TYPED_VALUE>>& settings = {})
    {
        box = new MULTI_BOX;
        box->set_rectangle(RECTANGLE(0, 0, 300, 200));
        parent.add_child(box, false, -1);
        // This is the code on_message compares with to gather titles, so the two must stay the
        // same.
        box->set_property(four_char_code("chev"), TYPED_VALUE(code_of("page")));
        for (const auto& [code, value] : settings)
            box->set_property(code, value);
        for (int32_t i = 0; i < pages; ++i) {
            GROUP_BOX* page = new GROUP_BOX;
            // Adding to the code steps its last character: 'pg_0' + 2 is 'pg_2'. The title's digit
            // is made the same way, so both hold for ten pages at most.
            page->set_id(code_of("pg_0") + uint32_t(i));
            page->set_property(TITLE, TYPED_VALUE((std::string("Page ") + char('0' + i)).c_str()));
            box->add_child(page, false, -1);
        }
        // send_init is left to the caller, so that a test can still set properties that must be
        // there before it.
        return box;
    }
    // Searches the items holder, so it is for use after send_init; before that a page is reached
    // with child_at on the box.
    WIDGET* page(int32_t i) const { return box->get_items_holder()->find_child(code_of("pg_0") + uint32_t(i)); }
    // Needs an initialised box with two pages or more, as with fewer there is no item source to
    // read.
    std::vector<uint32_t> entries() const
    {
        std::vector<uint32_t> ids;
        for (int32_t i = 0; i < box->get_item_source()->item_count(); ++i)
            ids.push_back(box->get_item_source()->get_item(i)->get_item_id());
        return ids;
    }

    // Stands before parent because members are built in the order they are declared, and parent is
    // given log.
    OFFERS log;
    LOGGING_CONTAINER parent { "parent", log };
    MULTI_BOX* box = nullptr;
    std::vector<std::string> shown_titles;
    std::vector<std::pair<uint32_t, uint32_t>> choices;
};

} // namespace

TEST_F(MULTI_BOX_FIXTURE, fewer_than_two_pages_build_no_chooser_and_no_list)
{
    make(1);
    box->send_init();
    EXPECT_EQ(box->get_top_widget(), nullptr);
    EXPECT_EQ(box->get_bottom_widget(), nullptr);
    EXPECT_EQ(box->get_item_source(), nullptr);
    // The list of titles is read after both send_init and this explicit choice, so neither may
    // report the only page.
    box->select_nth(0);
    EXPECT_TRUE(shown_titles.empty());
    ASSERT_NE(box->get_contents_container(), nullptr);
    EXPECT_EQ(box->get_contents_container()->get_id(), code_of("CONT"));
}

TEST_F(MULTI_BOX_FIXTURE, without_chooser_kinds_a_pop_up_below_lists_the_pages_and_the_first_is_shown)
{
    make(3);
    box->send_init();
    ASSERT_NE(box->get_bottom_widget(), nullptr);
    EXPECT_EQ(box->get_top_widget(), nullptr);
    // Comparing addresses asks for this very class; a derived one with its own class information
    // would fail.
    EXPECT_EQ(&box->get_bottom_widget()->get_class_info(), &POPUP_BUTTON::class_info());
    EXPECT_EQ(box->get_bottom_widget()->get_id(), code_of("BOTC"));
    ASSERT_NE(box->get_items_holder(), nullptr);
    EXPECT_EQ(box->get_items_holder()->child_count(), 3);
    EXPECT_EQ(entries(), (std::vector<uint32_t> { code_of("pg_0"), code_of("pg_1"), code_of("pg_2") }));
    EXPECT_EQ(box->get_selected(), code_of("pg_0"));
    EXPECT_TRUE(page(0)->is_visible());
    EXPECT_FALSE(page(1)->is_visible());
    EXPECT_TRUE(box->get_contents_container()->get_property_value(TITLE).as_string() == "Page 0");
    // Exactly one entry: opening reports the first page once, not again for each page added.
    EXPECT_EQ(shown_titles, (std::vector<std::string> { "Page 0" }));
}

TEST_F(MULTI_BOX_FIXTURE, a_disabled_page_chosen_by_id_shows_the_first_selectable_and_hidden_pages_have_no_entry)
{
    make(3);
    box->set_property(four_char_code("itds"), TYPED_VALUE(code_of("pg_0")));
    box->set_property(four_char_code("sltd"), TYPED_VALUE(code_of("pg_0")));
    box->send_init();
    // 'pg_0' is both disabled and asked for, so the choice falls to the next page that can be
    // selected.
    EXPECT_EQ(box->get_selected(), code_of("pg_1"));
    box->set_property(four_char_code("ithd"), TYPED_VALUE(code_of("pg_1")));
    // A disabled page keeps its entry, while a hidden one loses it.
    EXPECT_EQ(entries(), (std::vector<uint32_t> { code_of("pg_0"), code_of("pg_2") }));
    EXPECT_TRUE(page(1)->is_visible()) << "hiding the shown page keeps it shown";
    box->set_property(four_char_code("itvs"), TYPED_VALUE(code_of("pg_1")));
    // The page returns to its old place between the others, not to the end.
    EXPECT_EQ(entries(), (std::vector<uint32_t> { code_of("pg_0"), code_of("pg_1"), code_of("pg_2") }));
    box->set_property(four_char_code("stat"), TYPED_VALUE(code_of("pg_2")));
    EXPECT_EQ(box->get_property_value(four_char_code("stat")).as_unsigned_long(), code_of("pg_2"));
    box->set_property(four_char_code("stat"), TYPED_VALUE(code_of("none")));
    EXPECT_EQ(box->get_selected(), code_of("pg_2")) << "an id that names no page selects nothing";
}

TEST_F(MULTI_BOX_FIXTURE, a_choice_shows_its_page_and_reports_the_old_and_new_ids)
{
    make(3);
    box->send_init();
    // Stands in for the chooser's own message. It carries just the new id; the old one in the
    // report comes from the box.
    EVENT chosen(four_char_code("mbse"), 0);
    chosen.set(four_char_code("slct"), TYPED_VALUE(code_of("pg_2")));
    EXPECT_TRUE(box->handle_message(four_char_code("mbse"), chosen));
    EXPECT_TRUE(page(2)->is_visible());
    EXPECT_FALSE(page(0)->is_visible());
    // The size is one although send_init had already selected page 0: that first selection shows a
    // title but is not reported as a change.
    ASSERT_EQ(choices.size(), 1u);
    EXPECT_EQ(choices[0], std::make_pair(code_of("pg_0"), code_of("pg_2")));
    EXPECT_EQ(shown_titles, (std::vector<std::string> { "Page 0", "Page 2" }));
}

TEST_F(MULTI_BOX_FIXTURE, an_embedded_top_chooser_has_a_view_shown_only_for_pages_with_view_items)
{
    make(2, { { four_char_code("lein"), TYPED_VALUE(int32_t(6)) }, { four_char_code("tein"), TYPED_VALUE(int32_t(2)) } });
    box->set_property(four_char_code("tknd"), TYPED_VALUE(&POPUP_BUTTON::class_info()));
    box->set_property(four_char_code("vknd"), TYPED_VALUE(&POPUP_BUTTON::class_info()));
    MENU_ITEM_SOURCE* views = new MENU_ITEM_SOURCE;
    // The test's own reference, given back by the release at the end.
    views->add_reference();
    views->add_item(STRING("Compact"), code_of("cmpt"));
    // Only the second page gets view items, which is what makes the view's visibility differ
    // between the two.
    box->child_at(1)->set_property(four_char_code("vits"), views->as_value());
    box->send_init();
    ASSERT_NE(box->get_top_widget(), nullptr);
    ASSERT_NE(box->get_view_widget(), nullptr);
    EXPECT_EQ(box->get_bottom_widget(), nullptr);
    EXPECT_TRUE(box->get_top_widget()->has_flags(WIDGET::EMBEDDED_IN_FRAME));
    // The view widget is built even though the page shown first has no view items; it is just kept
    // hidden.
    EXPECT_FALSE(box->get_view_widget()->is_visible());
    box->set_property(four_char_code("sltd"), TYPED_VALUE(code_of("pg_1")));
    EXPECT_EQ(box->get_selected(), code_of("pg_1"));
    EXPECT_TRUE(box->get_view_widget()->is_visible());
    views->release();
}
