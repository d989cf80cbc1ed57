/*
 * Shows a player's preferred moves as check boxes and writes each tick back into one 64-bit mask.
 * The rows are built once, when the page is initialised, and each box carries its own bit both as
 * a property and inside its click event. Showing a person reads the mask and sets the boxes from
 * those properties. A click travels the other way: the event's bit reaches set_move, which changes
 * the mask through the setter with undo and then refreshes the whole table from the player.
 */
#include "database/editor/panels/people/person_attributes_playing_preferred_move_panel.h"

#include "database/code/records/people/actual_player.h"
#include "database/code/records/people/person.h"
#include "database/code/record_types.h"
#include "database/editor/database_editor.h"
#include "database/editor/panels/shared/list_table.h"
#include "database/editor/setters/player_attribute_setter_list.h"
#include "database/editor/widget_property_codes.h"
#include "tqos/properties/class_registry.h"
#include "tqos/properties/event.h"
#include "tqos/properties/typed_value.h"
#include "ui/controls/check_box.h"
#include "ui/controls/table.h"

using namespace widget_property;

namespace {

// The same code names the bit in a box's properties and in its click event, so refresh and
// on_widget_message read what fill_moves wrote.
constexpr PROPERTY_CODE BITS = four_char_code("type");

// Row n is bit n of the mask.
const char* const MOVES[PERSON_ATTRIBUTES_PLAYING_PREFERRED_MOVE_PANEL::MOVE_COUNT] = {
    "Runs With Ball Down Left", "Runs With Ball Down Right", "Runs With Ball Through Centre",
    "Gets Into Opposition Area", "Moves Into Channels", "Gets Forward Whenever Possible", "Plays Short Simple Passes",
    "Tries Killer Balls Often", "Shoots Long", "Shoots With Power", "Places Shots", "Curls Ball",
    "Likes To Round Keeper", "Likes To Try To Beat Offside Trap", "Uses Outside Of Foot", "Marks Opponent Tightly",
    "Winds Up Opponents", "Argues With Officials", "Plays With Back To Goal", "Comes Deep To Get Ball",
    "Plays One Twos", "Likes To Lob Keeper", "Dictates Tempo", "Attempts Overhead Kicks",
    "Looks For Pass Rather Than Attempting To Score", "Plays No Through Balls", "Stops Play",
    "Knocks Ball Past Opponent", "Moves Ball To Right Foot Before Dribble Attempt",
    "Moves Ball To Left Foot Before Dribble Attempt", "Dwells On Ball", "Arrives Late In Opponents Area",
    "Tries To Play Way Out Of Trouble", "Stays Back At All Times", "Avoids Using Weaker Foot", "Tries Tricks",
    "Tries Long Range Freekicks", "Dives Into Tackles", "Does Not Dive Into Tackles", "Cuts Inside", "Hugs Line",
    "Gets Crowd Going", "Tries First Time Shots", "Tries Long Range Passes", "Likes Ball Played Into Feet",
    "Hits Free Kick With Power", "Likes To Beat Man Repeatedly", "Likes To Switch Ball To Other Flank",
};

} // namespace

// The rows are made in page_initialised, so a person handed over before that has no boxes to tick;
// the option asks for him to be shown again once they exist.
PERSON_ATTRIBUTES_PLAYING_PREFERRED_MOVE_PANEL::PERSON_ATTRIBUTES_PLAYING_PREFERRED_MOVE_PANEL()
    : PERSON_PAGE(ON_INIT::SHOW_RECORD_AGAIN)
{
}

TQ_DEFINE_PAGE_CLASS_WITH_LAYOUT(PERSON_ATTRIBUTES_PLAYING_PREFERRED_MOVE_PANEL, "papm", "person att play pref move")

TABLE* PERSON_ATTRIBUTES_PLAYING_PREFERRED_MOVE_PANEL::get_table()
{
    return table.find_as<TABLE>(*this, four_char_code("pmtb"));
}

bool PERSON_ATTRIBUTES_PLAYING_PREFERRED_MOVE_PANEL::is_own_event(uint32_t id) const
{
    return id == MOVE_CHANGED;
}

bool PERSON_ATTRIBUTES_PLAYING_PREFERRED_MOVE_PANEL::on_widget_message(uint32_t widget_id, EVENT& event)
{
    // Without a database the message counts as handled and nothing is read or changed.
    if (!is_database_loaded())
        return true;
    if (widget_id != MOVE_CHANGED)
        return false;
    return set_move(uint64_t(event.get(BITS).as_large()), event.get(VALUE).as_bool());
}

void PERSON_ATTRIBUTES_PLAYING_PREFERRED_MOVE_PANEL::show_person(PERSON&)
{
    refresh();
}

void PERSON_ATTRIBUTES_PLAYING_PREFERRED_MOVE_PANEL::fill_moves()
{
    TABLE* moves = get_table();
    // The flag is set only after the table has been found, so a call that comes without a table
    // does not stop a later one from making the rows.
    if (!moves || filled)
        return;
    filled = true;
    clear_list_table(*moves);
    for (int32_t row = 0; row < MOVE_COUNT; ++row) {
        // The 1 is widened before the shift, because shifting a 32-bit value by 32 or more is
        // undefined and the rows run to 47. Row 3 gives 8, row 40 gives 2 to the power 40.
        const int64_t bits = int64_t(uint64_t(1) << row);
        EVENT clicked(MOVE_CHANGED, 0);
        clicked.set(BITS, TYPED_VALUE(bits));
        PROPERTY_VALUE_LIST properties;
        STRING name;
        properties.set(TEXT, TYPED_VALUE(name.assign_translated(MOVES[row])));
        properties.set(BITS, TYPED_VALUE(bits));
        // The event is handed over as its property list, so the bit set above travels with the
        // click.
        properties.set(CLICK_EVENT, TYPED_VALUE(static_cast<const PROPERTY_VALUE_LIST&>(clicked)));
        // The row number is the count of data rows so far, which grows with each box made, so
        // every move lands below the one before it.
        moves->create_cell_widget(0, count_data_rows(*moves), &CHECK_BOX::class_info(), properties);
    }
}

bool PERSON_ATTRIBUTES_PLAYING_PREFERRED_MOVE_PANEL::refresh()
{
    TABLE* moves = get_table();
    PERSON* shown = get_person();
    if (!moves || !shown)
        return false;
    // A player kept without a player's data (a youth player) has no moves:
    // every tick empty and greyed, none of the player shown before.
    const ACTUAL_PLAYER* player = shown->as_actual_player();
    // Without player data the mask is 0, but the loop then leaves through show_part_lacking before
    // using it.
    const uint64_t mask = player ? player->get_preferred_moves() : 0;
    for (int32_t row = 0; row < count_data_rows(*moves); ++row) {
        WIDGET* box = moves->get_cell_widget(0, row);
        if (!box)
            continue;
        if (!player) {
            show_part_lacking(box);
            continue;
        }
        // A box greyed for an earlier person must be enabled again before it takes its tick.
        enable_widget(box, true);
        const uint64_t bits = uint64_t(box->get_property_value(BITS).as_large());
        // The tick needs all bits of the box to be set. With a mask of 5, the box for bit value 4
        // is ticked and the box for 2 is not.
        box->set_property(VALUE, TYPED_VALUE((mask & bits) == bits));
    }
    return player != nullptr;
}

bool PERSON_ATTRIBUTES_PLAYING_PREFERRED_MOVE_PANEL::set_move(uint64_t bits, bool ticked)
{
    PERSON* shown = get_person();
    const ACTUAL_PLAYER* player = shown ? shown->as_actual_player() : nullptr;
    if (!player)
        return false;
    uint64_t mask = player->get_preferred_moves();
    // Ticking 2 in a mask of 5 gives 7; unticking 4 in 5 gives 1. All other bits pass through
    // unchanged, including those without a row.
    mask = ticked ? mask | bits : mask & ~bits;
    TYPED_VALUE value { int64_t(mask) };
    const bool stored = set_player_preferred_moves(*get_database_editor(), shown, &value, /*record_undo=*/true);
    // The refresh comes first in the expression so that it also runs after a failed store, putting
    // the box back to what the player really holds.
    return refresh() && stored;
}
