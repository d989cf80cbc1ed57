// The kits page shared by clubs and nations, as the skin lays it out on
// the sample database: the default home and away kits of a record without
// kits, a kit added, deleted and all cleared, each one undoable step that
// gives the kit list back exactly (an empty one included), styles with and
// without a preview, and a colour chosen in the colour dialog for one kit
// only.
#include "database/code/records/clubs/club.h"
#include "database/editor/dialogs/colour_dialog.h"
#include "database/editor/panels/clubs/team_container_colours_panel.h"
#include "database/editor/panels/tests/sample_page_test_support.h"
#include "database/editor/screens/info_screen.h"
#include "database/editor/tests/editor_screen_test_support.h"
#include "database/editor/tests/modal_layer_test_support.h"
#include "database/editor/widgets/colour_button.h"
#include "tqos/properties/symbol.h"
#include "ui/controls/picture.h"
#include "ui/controls/popup_button.h"
#include "ui/controls/table.h"
#include "ui/screens/screen.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

constexpr PROPERTY_CODE SELECTION = four_char_code("slct");
constexpr int32_t ROWS = TEAM_CONTAINER_COLOURS_PANEL::ROWS_PER_KIT;

COLOUR named(const char* name)
{
    return COLOUR::from_named_colour(SYMBOL(name));
}

class KIT_PAGE : public SAMPLE_PAGE_TEST<TEAM_CONTAINER_COLOURS_PANEL> {
protected:
    void SetUp() override
    {
        SAMPLE_PAGE_TEST::SetUp();
        club = first_record<CLUB>(
            world.database, RECORD_TYPE_CLUB, [](CLUB& candidate) { return candidate.get_kit_count(false) == 3; });
        ASSERT_NE(club, nullptr);
    }

    TABLE& table() { return *page->get_table(); }
    int32_t kit_rows() { return table().get_row_count(); }
    COLOUR colour_at(int32_t kit, int32_t kind)
    {
        auto* button = dynamic_cast<COLOUR_BUTTON*>(table().get_cell_widget(2, ROWS * kit + 1 + kind));
        return button ? button->get_colour() : COLOUR();
    }
    // The preview of the kit, null when it has none.
    PICTURE* picture_of(int32_t kit)
    {
        auto* cell = dynamic_cast<CONTAINER*>(table().get_cell_widget(3, ROWS * kit + 1));
        return cell && cell->child_count() > 0 ? dynamic_cast<PICTURE*>(cell->child_at(0)) : nullptr;
    }
    POPUP_BUTTON* styles_of(int32_t kit)
    {
        return dynamic_cast<POPUP_BUTTON*>(table().get_cell_widget(2, ROWS * kit + 4));
    }
    uint32_t style_selected(int32_t kit) { return styles_of(kit)->get_property_value(SELECTION).as_unsigned_long(); }
    // The kit's row as the user clicks it, the page told.
    void select_kit(int32_t kit)
    {
        table().clear_selection();
        table().select_row(ROWS * kit + 2, true);
        tell("ptse", TYPED_VALUE(int32_t(0)));
    }
    void tell_kit(const char* id, int32_t kit, PROPERTY_CODE code, const TYPED_VALUE& value)
    {
        EVENT event(code_of(id), 0);
        event.set(four_char_code("indx"), TYPED_VALUE(int8_t(kit)));
        event.set(code, value);
        page->handle_message(event.get_id(), event);
    }
    void clear_kits() { club->colour_pairs.clear(true, false); }

    CLUB* club = nullptr;
};

// The colour dialog on top of the modal layer, or null.
COLOUR_DIALOG* open_colour_dialog_on_top()
{
    return top_modal_widget<COLOUR_DIALOG>([](const COLOUR_DIALOG&) { return true; });
}

} // namespace

TEST_F(KIT_PAGE, a_club_without_kits_shows_the_default_home_and_away_kits_and_clear_stores_the_empty_list)
{
    show(club);
    EXPECT_EQ(kit_rows(), 3 * ROWS);
    tell("cler", TYPED_VALUE(true));
    EXPECT_EQ(club->get_kit_count(false), 0) << "never one kit in the away kit's colours";
    EXPECT_EQ(steps(), 1);
    ASSERT_EQ(kit_rows(), 2 * ROWS);
    EXPECT_EQ(plain_text(table().get_cell_widget(0, ROWS)->get_property_value(code_of("text")).as_string()), "Strip 2");
    const struct {
        int32_t kit;
        int32_t kind;
        const char* colour;
    } defaults[] = {
        { 0, TEAM_CONTAINER_COLOURS_PANEL::FOREGROUND, "white" },
        { 0, TEAM_CONTAINER_COLOURS_PANEL::BACKGROUND, "blue3" },
        { 0, TEAM_CONTAINER_COLOURS_PANEL::OUTLINE, "black" },
        { 1, TEAM_CONTAINER_COLOURS_PANEL::FOREGROUND, "blue3" },
        { 1, TEAM_CONTAINER_COLOURS_PANEL::BACKGROUND, "white" },
        { 1, TEAM_CONTAINER_COLOURS_PANEL::OUTLINE, "black" },
    };
    for (const auto& d : defaults)
        EXPECT_EQ(colour_at(d.kit, d.kind), named(d.colour)) << "kit " << d.kit << " colour " << d.kind;
    EXPECT_NE(named("blue3"), named("black")) << "the skin names the default kits' blue";
    for (int32_t kit : { 0, 1 }) {
        EXPECT_EQ(picture_of(kit), nullptr);
        EXPECT_GT(style_selected(kit), 33u) << "no style is selected";
    }

    // Clearing again changes nothing; undo gives every kit back.
    tell("cler", TYPED_VALUE(true));
    EXPECT_EQ(steps(), 1);
    ASSERT_TRUE(world.editor.undo());
    EXPECT_EQ(club->get_kit_count(false), 3);
    show(club);
    EXPECT_EQ(kit_rows(), 3 * ROWS);
}

TEST_F(KIT_PAGE, an_added_kit_is_strip_three_in_black_white_and_black_and_undo_leaves_no_strip_behind)
{
    clear_kits();
    show(club);
    tell("add ", TYPED_VALUE(true));
    ASSERT_EQ(club->get_kit_count(false), 3) << "the home and away kits joined the list with it";
    ASSERT_EQ(kit_rows(), 3 * ROWS);
    EXPECT_EQ(steps(), 1);
    EXPECT_EQ(colour_at(2, TEAM_CONTAINER_COLOURS_PANEL::FOREGROUND), named("black"));
    // White as the files keep it (five bits a channel).
    EXPECT_EQ(colour_at(2, TEAM_CONTAINER_COLOURS_PANEL::BACKGROUND), named("white").kept_by_stream_form());
    EXPECT_EQ(colour_at(2, TEAM_CONTAINER_COLOURS_PANEL::OUTLINE), named("black"));
    EXPECT_EQ(club->colour_pairs.get(2).kit_style, 0);
    EXPECT_EQ(style_selected(2), 0u);
    EXPECT_EQ(picture_of(2), nullptr);

    // Undo reaches the page as the same record given again.
    ASSERT_TRUE(world.editor.undo());
    EXPECT_EQ(club->get_kit_count(false), 0) << "the list as it was: empty";
    show(club);
    EXPECT_EQ(kit_rows(), 2 * ROWS);
}

TEST_F(KIT_PAGE, only_kits_after_the_home_and_away_kits_can_be_deleted)
{
    show(club);
    ASSERT_NE(child("delt"), nullptr);
    const struct {
        int32_t kit;
        bool deletable;
    } kits[] = { { 0, false }, { 1, false }, { 2, true } };
    for (const auto& k : kits) {
        select_kit(k.kit);
        EXPECT_EQ(!flag_of("delt", "disa"), k.deletable) << "strip " << k.kit + 1;
    }
    const DB_COLOUR_PAIR away = club->colour_pairs.get(1);
    select_kit(1);
    tell("remv", TYPED_VALUE(true));
    EXPECT_EQ(club->get_kit_count(false), 3) << "the away kit stays whatever asks";
    select_kit(2);
    tell("remv", TYPED_VALUE(true));
    ASSERT_EQ(club->get_kit_count(false), 2);
    EXPECT_EQ(club->colour_pairs.get(1).background_colour, away.background_colour);
    EXPECT_EQ(kit_rows(), 2 * ROWS);
    EXPECT_EQ(steps(), 1);
    EXPECT_TRUE(flag_of("delt", "disa")) << "nothing is selected after the deletion";
}

// The colour dialog needs a screen: the info screen with the skin, the
// page made from its layout beside it, over a club of two kits.
TEST(KIT_COLOUR_DIALOG, a_colour_chosen_for_the_away_kits_background_changes_only_that_colour)
{
    EDITOR_SCREEN_RIG screen([] { return new INFO_SCREEN(INFO_SCREEN::START::FRESH); });
    screen.world.editor.set_loaded(true);
    CLUB* club = screen.world.add_club(41);
    for (const uint8_t style : { 1, 3 }) {
        DB_COLOUR_PAIR kit;
        kit.foreground_colour = COLOUR(0xFF112233u);
        kit.background_colour = COLOUR(0xFF445566u);
        kit.outline_colour = COLOUR(0xFF778899u);
        kit.kit_style = style;
        club->colour_pairs.add(kit);
    }
    CONTAINER holder;
    auto* page = dynamic_cast<TEAM_CONTAINER_COLOURS_PANEL*>(
        holder.create_child(&TEAM_CONTAINER_COLOURS_PANEL::class_info(), PROPERTY_VALUE_LIST()));
    ASSERT_NE(page, nullptr);
    page->set_record(TYPED_VALUE(static_cast<const void*>(static_cast<DATABASE_RECORD*>(club))));
    const DB_COLOUR_PAIR home = club->colour_pairs.get(0);
    const DB_COLOUR_PAIR away = club->colour_pairs.get(1);
    const auto press_background = [&] {
        EVENT pressed(code_of("colr"), 0);
        pressed.set(code_of("indx"), TYPED_VALUE(int8_t(1)));
        pressed.set(code_of("type"), TYPED_VALUE(code_of("back")));
        page->handle_message(pressed.get_id(), pressed);
    };
    const COLOUR chosen(0xFF8A2BE2u);
    const auto reply_from = [&](COLOUR_DIALOG* dialog) {
        EVENT reply(code_of("ncol"), 0);
        reply.set(code_of("dlog"), TYPED_VALUE(static_cast<const void*>(static_cast<WIDGET*>(dialog))));
        reply.set(code_of("colr"), TYPED_VALUE(chosen));
        page->handle_message(reply.get_id(), reply);
    };

    // A reply from no dialog changes nothing.
    press_background();
    COLOUR_DIALOG* dialog = open_colour_dialog_on_top();
    ASSERT_NE(dialog, nullptr);
    reply_from(nullptr);
    EXPECT_EQ(club->colour_pairs.get(1).background_colour, away.background_colour);
    dialog->close(0);

    press_background();
    dialog = open_colour_dialog_on_top();
    ASSERT_NE(dialog, nullptr);
    // The kits' colours here are none the files could keep: the dialog
    // shows the colour as they would, the colour chosen is stored so, and
    // every other colour stays as it is.
    EXPECT_EQ(dialog->get_property_value(COLOUR_DIALOG::COLOUR_CODE).as_colour(),
        away.background_colour.kept_by_stream_form())
        << "the dialog opens on the kit's colour";
    reply_from(dialog);
    dialog->close(0);
    EXPECT_EQ(club->colour_pairs.get(1).background_colour, chosen.kept_by_stream_form());
    EXPECT_EQ(club->colour_pairs.get(1).foreground_colour, away.foreground_colour);
    EXPECT_EQ(club->colour_pairs.get(1).outline_colour, away.outline_colour);
    EXPECT_EQ(club->colour_pairs.get(1).kit_style, 3);
    EXPECT_EQ(club->colour_pairs.get(0).background_colour, home.background_colour);
    EXPECT_EQ(screen.world.editor.get_history()->get_step_count(), 1);
    TABLE* table = page->get_table();
    ASSERT_NE(table, nullptr);
    auto* button = dynamic_cast<COLOUR_BUTTON*>(table->get_cell_widget(2, ROWS + 2));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->get_colour(), chosen.kept_by_stream_form());
    // The preview's red areas take the background colour.
    auto* cell = dynamic_cast<CONTAINER*>(table->get_cell_widget(3, ROWS + 1));
    ASSERT_TRUE(cell && cell->child_count() == 1);
    WIDGET* preview = cell->child_at(0);
    EXPECT_EQ(preview->get_property_value(code_of("rrep")).as_colour(), chosen.kept_by_stream_form());
    EXPECT_EQ(preview->get_property_value(code_of("grep")).as_colour(), away.foreground_colour);
    EXPECT_EQ(preview->get_property_value(code_of("brep")).as_colour(), away.outline_colour);
}

TEST_F(KIT_PAGE, styles_outside_the_list_show_no_preview_and_select_nothing)
{
    const struct {
        uint8_t stored;
        bool preview;
    } styles[] = { { 0, false }, { 1, true }, { 33, true }, { 34, false }, { 200, false }, { 255, false } };
    for (const auto& s : styles) {
        SCOPED_TRACE(int32_t(s.stored));
        club->colour_pairs.element(2).kit_style = s.stored;
        show(club);
        PICTURE* preview = picture_of(2);
        ASSERT_EQ(preview != nullptr, s.preview);
        if (preview) {
            EXPECT_EQ(plain_text(preview->get_file_name()), "pictures/kits/default/" + std::to_string(s.stored));
        }
        if (s.stored < 34) {
            EXPECT_EQ(style_selected(2), s.stored);
        } else {
            EXPECT_GT(style_selected(2), 33u);
        }
    }

    // The pop-up offers every style once, and a style chosen is stored.
    std::set<uint32_t> ids;
    MENU_ITEM_SOURCE* items = styles_of(2)->get_items();
    for (int32_t i = 0; i < items->item_count(); ++i)
        ids.insert(items->get_item(i)->get_item_id());
    EXPECT_EQ(items->item_count(), 34);
    EXPECT_EQ(ids.size(), 34u);
    EXPECT_EQ(*ids.rbegin(), 33u);
    tell_kit("seki", 2, SELECTION, TYPED_VALUE(int32_t(15)));
    EXPECT_EQ(club->colour_pairs.get(2).kit_style, 15);
    ASSERT_NE(picture_of(2), nullptr);
    EXPECT_EQ(plain_text(picture_of(2)->get_file_name()), "pictures/kits/default/15");
}
