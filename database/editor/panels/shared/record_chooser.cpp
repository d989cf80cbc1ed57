/*
 * Lets the linked fields of a page share one record list. Opening stores on the list the event a
 * pick sends and the id of the button that opened it; hiding pops that button out and clears both.
 * Boxes ticked with nothing linked are reported by refresh_linked_record, remembered by id, and
 * unticked when another group opens or the chooser closes. Those unticks can lead the page back
 * into this code, so the order of steps in open and close matters. GROUP_RECORD_CHOOSER adds the
 * choice between several groups, asking the page for each group's list and record.
 */
#include "database/editor/panels/shared/record_chooser.h"

#include "database/code/data_item_list.h"
#include "database/code/database_record.h"
#include "database/editor/database_editor.h"
#include "database/editor/panel_framework/data_item_panel.h"
#include "database/editor/panel_framework/panel_helpers.h"
#include "database/editor/widget_property_codes.h"
#include "tqos/properties/event.h"
#include "tqos/properties/typed_value.h"
#include "tqos/text/string.h"
#include "ui/widgets/container.h"

#include <algorithm>
#include <cassert>

using namespace widget_property;

namespace {

// A check box's state set as a click sets it: the box sends its event.
constexpr PROPERTY_CODE BOX_STATE = four_char_code("stat");

} // namespace

WIDGET* RECORD_CHOOSER::get_list(CONTAINER& page)
{
    // The lookup is made once and its answer kept, null included, so one chooser object serves one
    // page.
    return list_panel.find_as<DATA_ITEM_PANEL>(page, CHOOSER_LIST);
}

void RECORD_CHOOSER::forget_pick(CONTAINER& page)
{
    WIDGET* list = get_list(page);
    if (!list)
        return;
    list->set_property(SELECT_EVENT, TYPED_VALUE(int32_t(0)));
    list->set_property(DOUBLE_CLICK_EVENT, TYPED_VALUE(int32_t(0)));
}

void RECORD_CHOOSER::hide(CONTAINER& page)
{
    if (WIDGET* list = get_list(page)) {
        // Whichever group's button opened it pops out with it.
        const uint32_t opener = list->get_property_value(CHOOSER_OPENER).as_unsigned_long();
        // The id was stored by open; 0 means no button opened the list, and nothing is looked up.
        WIDGET* button = opener != 0 ? page.find_child(opener) : nullptr;
        if (button && button->get_property_value(PRESSED_IN).as_bool())
            button->set_property(SELECTION, TYPED_VALUE(false));
        list->hide();
        // With the opener back at 0, a second hide finds no button to pop out.
        list->set_property(CHOOSER_OPENER, TYPED_VALUE(uint32_t(0)));
    }
    forget_pick(page);
}

void RECORD_CHOOSER::pop_out_others(WIDGET* const* buttons, int32_t count, uint32_t pressed)
{
    for (int32_t i = 0; i < count; ++i) {
        WIDGET* button = buttons[i];
        // Null entries are skipped, so a caller may pass lookups that found nothing. When no
        // button has the pressed id, every one standing in pops out.
        if (button && button->get_id() != pressed && button->get_property_value(PRESSED_IN).as_bool())
            button->set_property(SELECTION, TYPED_VALUE(false));
    }
}

void RECORD_CHOOSER::open(
    CONTAINER& page, DATA_ITEM_LIST* choices, const LINKED_RECORD_IDS& group, const DATABASE_RECORD* linked)
{
    // Comes first because a page answering an untick may close the chooser, which would hide the
    // list and clear the events set below. The group's own box is kept, since its tick is what
    // offered this chooser.
    withdraw_offers(page, group.box);
    auto* list = dynamic_cast<DATA_ITEM_PANEL*>(get_list(page));
    if (!list)
        return;
    // The previous group's events go before the list is given other choices, so that no change of
    // its content sends the old pick for the old field.
    forget_pick(page);
    // Opened by the user, or turned to another field. Shown again for the
    // record (an undo, a value stored on the page) it leaves the keys
    // where they are, in the box the user is typing in.
    const bool opening
        = !list->is_visible() || list->get_property_value(CHOOSER_OPENER).as_unsigned_long() != group.button;
    if (choices)
        choices->set_current(linked ? linked->get_table_index() : DATA_ITEM_LIST::NONE);
    list->set_data_item_list(choices);
    EVENT select(group.select_event, 0);
    list->set_property(SELECT_EVENT, TYPED_VALUE(static_cast<const PROPERTY_VALUE_LIST&>(select)));
    // The list keeps clear of the button, so that the button can close it.
    list->set_property(CHOOSER_OPENER, TYPED_VALUE(group.button));
    // Both this and the opener stored above change what `opening` tests, which is why it was
    // worked out before them.
    list->show();
    // A chooser opens to be searched: typing goes to its search box at
    // once, in place of the search the list kept from its last use.
    if (opening)
        list->give_keys_to_search_box();
    // The double-click event stays cleared, as forget_pick left it, so a double click does not
    // open the page of the group shown before.
    if (group.target_page == 0)
        return;
    // Starts from the select event's properties and then puts its own id, page tag and target over
    // them.
    EVENT open_page(static_cast<const PROPERTY_VALUE_LIST&>(select), 0);
    open_page.set(four_char_code("id  "), TYPED_VALUE(four_char_code("hypr")));
    open_page.set(four_char_code("targ"), TYPED_VALUE(group.target_page));
    open_page.set(EVENT::CODE_TARGET, TYPED_VALUE(EVENT::TARGET_SCREEN));
    list->set_property(DOUBLE_CLICK_EVENT, TYPED_VALUE(static_cast<const PROPERTY_VALUE_LIST&>(open_page)));
}

void RECORD_CHOOSER::close(CONTAINER& page, WIDGET* button)
{
    // Null when the button has popped out already, as from toggle. Setting true first makes the
    // false that follows differ from the value before it, whatever state the button was in.
    if (button) {
        button->set_property(SELECTION, TYPED_VALUE(true));
        button->set_property(SELECTION, TYPED_VALUE(false));
    }
    // The list is hidden before the offers are withdrawn: an untick may bring the page back into
    // close, which then finds no opener and returns early from withdraw_offers. Passing 0 there
    // keeps no box.
    hide(page);
    withdraw_offers(page, 0);
}

void RECORD_CHOOSER::note_offer(const LINKED_RECORD_IDS& group, bool offered)
{
    note_offer(group.box, offered);
}

// Keeps each id at most once and ignores the removal of one not held, so a refresh may report the
// same state any number of times.
void RECORD_CHOOSER::note_offer(uint32_t box, bool offered)
{
    const auto found = std::find(offered_boxes.begin(), offered_boxes.end(), box);
    if (offered && found == offered_boxes.end())
        offered_boxes.push_back(box);
    else if (!offered && found != offered_boxes.end())
        offered_boxes.erase(found);
}

void RECORD_CHOOSER::withdraw_offers(CONTAINER& page, uint32_t kept_box)
{
    // An untick the page answers may close the chooser again.
    if (withdrawing)
        return;
    withdrawing = true;
    // Walks a copy, since note_offer erases from offered_boxes both below and when the page
    // refreshes a group during the untick. With boxes A and B offered and B kept, A is unticked
    // and B alone remains.
    const std::vector<uint32_t> offers = offered_boxes;
    for (const uint32_t id : offers) {
        if (id == kept_box)
            continue;
        // Set as a click sets it, the box telling its page.
        WIDGET* box = page.find_child(id);
        // A box that is absent or already unticked is not touched; only its entry is dropped
        // below.
        if (box && box->get_property_value(VALUE).as_long() != 0)
            box->set_property(BOX_STATE, TYPED_VALUE(int32_t(0)));
        note_offer(id, false);
    }
    withdrawing = false;
}

bool refresh_linked_record(CONTAINER& page, RECORD_CHOOSER& chooser, CACHED_CHILD* children,
    const LINKED_RECORD_IDS& group, bool is_set, const DATABASE_RECORD* record,
    bool (*show_link)(WIDGET*, const DATABASE_RECORD*, const char*), const char* not_set)
{
    return refresh_linked_record(
        page, chooser, children, group, is_set, /*is_held=*/record != nullptr, record, show_link, not_set);
}

bool refresh_linked_record(CONTAINER& page, RECORD_CHOOSER& chooser, CACHED_CHILD* children,
    const LINKED_RECORD_IDS& group, bool is_set, bool is_held, const DATABASE_RECORD* record,
    bool (*show_link)(WIDGET*, const DATABASE_RECORD*, const char*), const char* not_set)
{
    // The caller's array holds the cached box, label and button in this order.
    WIDGET* box = children[0].find(page, group.box);
    WIDGET* label = children[1].find(page, group.label);
    WIDGET* button = children[2].find(page, group.button);
    if (!box || !label || !button)
        return false;
    // A tick is an offer only while nothing is held: set and not held notes it, set and held or
    // not set removes it. Noted before the close below, so that closing does not untick this same
    // box again.
    chooser.note_offer(group, is_set && !is_held);
    box->set_property(VALUE, TYPED_VALUE(is_set));
    label->set_property(DISABLED, TYPED_VALUE(!is_set));
    button->set_property(HIDDEN, TYPED_VALUE(!is_set));
    // Only this group's pressed button leads to a close, so unticking one group leaves a chooser
    // opened by another alone.
    if (!is_set && button->get_property_value(PRESSED_IN).as_bool())
        chooser.close(page, button);
    if (is_set)
        return show_link(label, record, "");
    STRING text;
    text.assign_translated(not_set);
    return label->set_property(TEXT, TYPED_VALUE(text));
}

GROUP_RECORD_CHOOSER::GROUP_RECORD_CHOOSER(const LINKED_RECORD_IDS* const* groups, int32_t group_count)
    : groups(groups), group_count(group_count)
{
    // The cached buttons and the array in toggle have room for MOST_GROUPS entries.
    assert(group_count <= MOST_GROUPS);
}

WIDGET* GROUP_RECORD_CHOOSER::button_of(CONTAINER& page, int32_t group)
{
    return buttons[group].find(page, groups[group]->button);
}

void GROUP_RECORD_CHOOSER::toggle(CONTAINER& page, ANSWERS& answers, uint32_t button, bool pressed)
{
    // Released, the button has popped out itself.
    if (!pressed) {
        close(page, nullptr);
        return;
    }
    WIDGET* pressed_in[MOST_GROUPS] = {};
    for (int32_t group = 0; group < group_count; ++group)
        pressed_in[group] = button_of(page, group);
    // Done before opening: should the page answer a button popping out by closing the chooser, the
    // list is still shown afterwards. A button id of no group pops the others out and opens
    // nothing.
    pop_out_others(pressed_in, group_count, button);
    for (int32_t group = 0; group < group_count; ++group)
        if (groups[group]->button == button)
            open(page, answers.group_list(group), *groups[group], answers.group_record(group));
}

void GROUP_RECORD_CHOOSER::close_all(CONTAINER& page)
{
    // Each button needs its own close; after the first, the list is already hidden and its opener
    // is 0, so repeating that part changes nothing.
    for (int32_t group = 0; group < group_count; ++group)
        close(page, button_of(page, group));
}

void GROUP_RECORD_CHOOSER::reopen(CONTAINER& page, ANSWERS& answers)
{
    // Cleared before the rows are moved below, so that selecting the record's row cannot send the
    // earlier pick again.
    forget_pick(page);
    uint32_t open_button = 0;
    for (int32_t group = 0; group < group_count; ++group)
        if (select_record_in_list(answers.group_list(group), answers.group_record(group), button_of(page, group)))
            open_button = groups[group]->button;
    // The last match wins: if groups 0 and 2 both answer true, group 2's button is passed on, and
    // toggle pops out group 0's.
    if (open_button != 0)
        toggle(page, answers, open_button, /*pressed=*/true);
}

DATA_ITEM_LIST* choice_list_at(
    DATA_ITEM_LIST*& list, uint32_t record_type, uint32_t list_tag, const DATABASE_RECORD* current)
{
    // `list` is the caller's own variable, filled on first success; while it is null, each call
    // asks the editor again.
    if (!list)
        list = DATABASE_EDITOR::get_item_list(record_type, list_tag);
    if (list)
        list->set_current(current ? current->get_table_index() : -1);
    return list;
}
