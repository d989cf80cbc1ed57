/*
 * Fills the table of a team's players and lets a key choose what its third column shows: the
 * captain's box, an ability or the squad number. The shared table page asks for the players
 * through collect_people, lets before_refill head the column and has fill_row make the two cells
 * after the name. The key is the state these steps share; the pop-up and the club page's property
 * both change it through set_key, which fills the table again. A click on a captain's box goes to
 * the database editor, after which the boxes are set from the club.
 */
#include "database/editor/panels/clubs/squad_pages.h"

#include "database/code/records/clubs/club.h"
#include "database/code/records/people/person.h"
#include "database/code/records/people/base_playing_data.h"
#include "database/code/records/people/positions.h"
#include "database/code/records/clubs/team.h"
#include "database/editor/database_editor.h"
#include "database/editor/panels/shared/linked_record_page.h"
#include "database/editor/setters/record_reference_setter_list.h"
#include "database/editor/widget_property_codes.h"
#include "tqos/properties/class_registry.h"
#include "tqos/properties/event.h"
#include "tqos/properties/flag_names.h"
#include "tqos/properties/typed_value.h"
#include "ui/controls/check_box.h"
#include "ui/controls/label.h"
#include "ui/controls/menu_item.h"
#include "ui/controls/popup_button.h"
#include "ui/controls/table.h"

using namespace widget_property;

namespace {

constexpr PROPERTY_CODE SORT_TEXT = four_char_code("stxt");
// A player's places count from this rating, as the player list reads them.
constexpr int8_t POSITION_THRESHOLD = 10;

// A squad number not above 0 is none; it sorts after every number.
constexpr int32_t NO_SQUAD_NUMBER_SORT = 100;
// A negative potential ability v sorts as 200 - v, after every other.
constexpr int32_t NEGATIVE_ABILITY_BASE = 200;

// The page keeps a reference to its form, not a copy, so the form must outlive the pages made from
// it; a constant at file scope does.
const PERSON_TABLE_PAGE::FORM CLUB_SQUAD_FORM = {
    "club squad", four_char_code("stft"), four_char_code("delt"), four_char_code("adpd"), four_char_code("remv"),
    four_char_code("clec"), four_char_code("stfs"), four_char_code("cqdl"), PERSON_TYPE_PLAYER,
    PERSON_TABLE_PAGE::FILTER_BY::TEAM, "Clear Squad", "Are you sure you want to clear the squad list?",
    PERSON_TABLE_PAGE::TEAM_CHOICE::SENIOR_TEAM,
};

// Here 'remv' is both the remove button and its event, where the club form has 'delt' and 'remv'.
// TEAM_AT_POSITION also makes fill_row give the positions cell a numeric sort value.
const PERSON_TABLE_PAGE::FORM TEAM_SQUAD_FORM = {
    "team squad", four_char_code("sqdt"), four_char_code("remv"), four_char_code("add "), four_char_code("remv"),
    four_char_code("clcf"), four_char_code("sqds"), four_char_code("tsqd"), PERSON_TYPE_PLAYER,
    PERSON_TABLE_PAGE::FILTER_BY::TEAM, "Clear Squad", "Are you sure you want to clear the squad list?",
    PERSON_TABLE_PAGE::TEAM_CHOICE::TEAM_AT_POSITION,
};

// The text stays empty for a person who is not a player, for a player without playing data and for
// one whose mask has no position.
STRING positions_text(const PERSON& person, const char* style)
{
    STRING text;
    const auto* player = dynamic_cast<const PLAYER*>(&person);
    const PLAYING_DATA* data = player ? player->get_playing_data() : nullptr;
    if (!data)
        return text;
    const uint16_t mask = build_new_position_mask(*data, POSITION_THRESHOLD).mask;
    if (mask != 0)
        render_new_position_mask(mask, text, style);
    return text;
}

} // namespace

SQUAD_PAGE::SQUAD_PAGE(const FORM& form, uint32_t initial_key) : PERSON_TABLE_PAGE(form), key(initial_key) { }

SQUAD_PAGE::~SQUAD_PAGE() = default;

void SQUAD_PAGE::set_key(uint32_t new_key)
{
    // Stored before the refill, because before_refill and fill_row read the key while the table is
    // made again.
    key = new_key;
    refill();
}

// The order of the team's list becomes the order of the rows. Without a team the loop ends at once
// and nobody is listed; entries that hold no person are passed over.
void SQUAD_PAGE::collect_people(CLUB&, std::vector<PERSON*>& out)
{
    const TEAM* team = get_team();
    for (int16_t i = 0; team && i < team->get_players().get_count(); ++i)
        if (auto* player = dynamic_cast<PERSON*>(team->get_players().get(i).get()))
            out.push_back(player);
}

// Shows the stored number but may sort by another: a potential ability of -150 shows as -150 and
// sorts as 200 - (-150) = 350. A person who is not a player counts as ability 0, and a key without
// a case here gives 0 for both.
SQUAD_PAGE::KEY_CELL SQUAD_PAGE::key_cell(uint32_t key, const PERSON& person, const TEAM* team)
{
    const auto* player = dynamic_cast<const PLAYER*>(&person);
    switch (key) {
    case CURRENT_ABILITY: {
        const int32_t ability = player ? player->get_current_ability() : 0;
        return { true, ability, ability };
    }
    case POTENTIAL_ABILITY: {
        const int32_t ability = player ? player->get_potential_ability() : 0;
        return { true, ability, ability < 0 ? NEGATIVE_ABILITY_BASE - ability : ability };
    }
    case SQUAD_NUMBER: {
        // Playing data is tested first, so a player without it counts as having no number and gets
        // the empty cell that sorts as 100, behind number 99.
        const int32_t number = player && player->get_playing_data() ? player->get_squad_number_with(team, 0) : 0;
        if (number <= 0)
            return { false, 0, NO_SQUAD_NUMBER_SORT };
        return { true, number, number };
    }
    }
    return { true, 0, 0 };
}

void SQUAD_PAGE::before_refill(TABLE& table)
{
    auto* chooser = key_chooser.find_as<POPUP_BUTTON>(*this, KEY_CHOOSER);
    if (!chooser)
        return;
    // The pop-up must follow the key as well as set it, since the key can also come from the
    // constructor or the 'srts' property.
    chooser->set_property(SELECTION, TYPED_VALUE(key));
    const MENU_ITEM* entry = chooser->find_item(key);
    // Row -1 is the heading. It keeps its earlier text when the pop-up has no entry for the key.
    WIDGET* heading = table.get_cell_widget(KEY_COLUMN, -1);
    if (entry && heading)
        heading->set_property(TEXT, TYPED_VALUE(entry->get_text()));
}

void SQUAD_PAGE::fill_row(TABLE& table, int32_t row, PERSON& person)
{
    PROPERTY_VALUE_LIST places;
    places.set(TEXT, TYPED_VALUE(positions_text(person, "short")));
    places.set(SORT_TEXT, TYPED_VALUE(positions_text(person, "alpha")));
    if (form.team_choice == TEAM_CHOICE::TEAM_AT_POSITION)
        places.set(SORT_VALUE, TYPED_VALUE(int32_t(0)));
    table.create_cell_widget(1, row, &LABEL::class_info(), places);

    // The third cell is as wide as what it shows (a number, the captain's
    // box) and as high as the row, so that it sits level with the name.
    PROPERTY_VALUE_LIST third;
    third.set(AUTO_SIZE, TYPED_VALUE(int32_t(LAYOUT_FLAGS::HORIZONTAL)));
    CLUB* club = get_club();
    // Without a club the captain key goes on to key_cell, which has no case for it and gives 0.
    if (key == CAPTAIN && club) {
        const bool captain = club->get_marked_player() == &person;
        // The click carries the person's table index, because set_captain finds the row by that id
        // and not by its place in the table.
        EVENT clicked(CAPTAIN_BOX_EVENT, 0);
        clicked.set(INDEX, TYPED_VALUE(person.get_table_index()));
        third.set(CLICK_EVENT, TYPED_VALUE(static_cast<const PROPERTY_VALUE_LIST&>(clicked)));
        third.set(VALUE, TYPED_VALUE(captain));
        // The box in the middle of the row's height.
        third.set(ALIGNMENT, TYPED_VALUE(int32_t(ALIGNMENT_FLAGS::LEFT | ALIGNMENT_FLAGS::CENTRE_Y)));
        table.create_cell_widget_sorted(
            KEY_COLUMN, row, &CHECK_BOX::class_info(), third, captain ? 1 : 0);
        return;
    }
    const KEY_CELL cell = key_cell(key, person, get_team());
    third.set(TEXT, TYPED_VALUE(cell.has_text ? STRING(cell.value) : STRING()));
    table.create_cell_widget_sorted(KEY_COLUMN, row, &LABEL::class_info(), third, cell.sort_value);
}

bool SQUAD_PAGE::is_own_event(uint32_t id) const
{
    return id == KEY_CHOOSER || id == CAPTAIN_BOX_EVENT;
}

bool SQUAD_PAGE::on_own_message(uint32_t id, EVENT& event)
{
    if (id == KEY_CHOOSER) {
        set_key(event.get(SELECTION).as_unsigned_long());
        return true;
    }
    // A box event counts only while the column holds boxes; under another key the cells are labels
    // and the event is answered false.
    if (id == CAPTAIN_BOX_EVENT && key == CAPTAIN)
        return set_captain(event.get(INDEX).as_long());
    return false;
}

// Takes the box's present state as the choice, hands it to the database editor, then sets the
// boxes from the club's record and not from the click. Ticking person 12 while person 7 is captain
// passes 12; once stored, 12 stays ticked and 7 is unticked.
bool SQUAD_PAGE::set_captain(int32_t person_index)
{
    CLUB* club = get_club();
    TABLE* rows = get_table();
    DATABASE_EDITOR* editor = get_database_editor();
    if (!club || !rows || !editor)
        return false;
    const int32_t row = rows->find_row_by_id(uint32_t(person_index));
    WIDGET* box = row >= 0 ? rows->get_cell_widget(KEY_COLUMN, row) : nullptr;
    if (!box)
        return false;
    // An unticked box passes -1 in place of a table index.
    TYPED_VALUE captain(box->get_property_value(VALUE).as_bool() ? person_index : int32_t(-1));
    set_club_marked_player(*editor, club, &captain, /*record_undo=*/true);
    // Refused or stored, every box shows who the captain now is.
    for (int32_t other = 0; other < count_rows(); ++other) {
        TYPED_VALUE id;
        rows->get_row_property(other, four_char_code("id  "), id);
        const bool is_captain = club->get_marked_player() == person_at(id.as_long());
        if (WIDGET* other_box = rows->get_cell_widget(KEY_COLUMN, other)) {
            other_box->set_property(VALUE, TYPED_VALUE(is_captain));
            // The sort value has to follow the tick, or sorting by this column would still go by
            // the earlier captain.
            other_box->set_property(SORT_VALUE, TYPED_VALUE(int32_t(is_captain ? 1 : 0)));
        }
    }
    return true;
}

// [SECTION] CLUB_SQUAD_PANEL

CLUB_SQUAD_PANEL::CLUB_SQUAD_PANEL() : SQUAD_PAGE(CLUB_SQUAD_FORM, CAPTAIN) { }

TQ_DEFINE_PAGE_CLASS(CLUB_SQUAD_PANEL, "csqp")

bool CLUB_SQUAD_PANEL::get_property(PROPERTY_CODE code, TYPED_VALUE& value) const
{
    if (code != KEY_PROPERTY)
        return SQUAD_PAGE::get_property(code, value);
    value = TYPED_VALUE(get_key());
    return true;
}

bool CLUB_SQUAD_PANEL::set_property(PROPERTY_CODE code, const TYPED_VALUE& value)
{
    if (code != KEY_PROPERTY)
        return SQUAD_PAGE::set_property(code, value);
    set_key(value.as_unsigned_long());
    return true;
}

// [SECTION] TEAM_SQUAD_PANEL

TEAM_SQUAD_PANEL::TEAM_SQUAD_PANEL() : SQUAD_PAGE(TEAM_SQUAD_FORM, CURRENT_ABILITY) { }

TQ_DEFINE_PAGE_CLASS(TEAM_SQUAD_PANEL, "tsqp")

bool TEAM_SQUAD_PANEL::handle_message(uint32_t id, EVENT& event)
{
    // The club already held is set again before the base page sees 'init'; with no club only the
    // base page acts.
    if (id == four_char_code("init"))
        if (CLUB* shown = get_club())
            set_record(TYPED_VALUE(static_cast<const void*>(shown)));
    return SQUAD_PAGE::handle_message(id, event);
}
