// Every edit box, tick box and pop-up of every record page, changed as the
// user changes it: a box typed into and Return pressed, a tick clicked, a
// pop-up's item chosen. The event a control sends is named in the page's
// layout and heard in the page's code; where the two disagree the change
// is dropped without a word (the club's reputation box once sent an event
// its page stored nothing from), or goes to another field. Each change
// must leave an undo step, and every control must show its change again
// once the record is shown again: a change stored in another field shows
// the control's old value. A tick that only lets a record be picked is
// followed to its chooser and a pick, then unticked, which must clear it;
// a tick that shows what the record works out from other fields is listed
// with its reason. An enabled control its page never hears fails: the
// change goes on to no other control, and no other tick is ever pressed
// for it. The record is shown again before each control, which must change
// nothing the pages show: a control that showed a change never stored
// fails there too. A control its record cannot take is listed, and must be
// greyed and keep what it shows when clicked.
#include "database/editor/database_edit_history.h"
#include "database/editor/dialogs/data_item_dialog.h"
#include "database/editor/tests/page_stops_test_support.h"
#include "tqos/properties/event.h"
#include "ui/skin/appearance.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

// Controls whose event stores nothing in the record, by layout and id (and
// the stop, where only its record keeps nothing).
struct STORES_NOTHING {
    const char* layout;
    const char* ids; // blank-separated
    const char* why;
    const char* stop = nullptr; // every stop
};
const STORES_NOTHING STORES_NOTHING_TABLE[] = {
    { "language detail", "name", "a language's name has no setter: a typed one titles the page until another is shown" },
    { "club squad", "srtt", "the order the squad's table is sorted in, a view of the page" },
    { "team squad", "srtt", "the order the squad's table is sorted in, a view of the page" },
    { "person contract", "natv",
        "a nation is refused (\"Invalid Job\") until a national job is chosen in the pop-up the tick brings up, "
        "and the sample's non-players have none",
        "People (non-player) / Contract" },
    { "person contract", "natv",
        "a nation is refused (\"Invalid Job\") until a national job is chosen in the pop-up the tick brings up, "
        "and the sample's non-players have none",
        "People (player and non-player) / Contract" },
};

// Whether a table row's blank-separated ids name `wanted`.
bool names_id(const std::string& ids, const std::string& wanted)
{
    for (size_t at = 0; at + 4 <= ids.size(); at += 5)
        if (ids.substr(at, 4) == wanted)
            return true;
    return false;
}

bool stores_nothing(const std::string& layout, uint32_t id, const std::string& stop)
{
    const std::string wanted = id_text(id);
    for (const STORES_NOTHING& row : STORES_NOTHING_TABLE) {
        if (layout != row.layout || (row.stop && stop != row.stop))
            continue;
        if (names_id(row.ids, wanted))
            return true;
    }
    return false;
}

// Controls the stop's record cannot take, by layout, ids and stop: each
// must be shown greyed, and a click on it must store nothing and leave it
// showing what it showed.
struct GREYED {
    const char* layout;
    const char* ids; // blank-separated
    const char* why;
    const char* stop;
};
const GREYED GREYED_TABLE[] = {
    { "person contract", "futi cjsv cjev mire coov",
        "only a full contract keeps a full-time flag, dates the editor may change and a release fee, and only a "
        "player under one can be co-owned; the first player is on trial (the other people's contracts are full)",
        "People (player) / Contract" },
};

bool greyed_at(const std::string& layout, uint32_t id, const std::string& stop)
{
    for (const GREYED& row : GREYED_TABLE)
        if (layout == row.layout && stop == row.stop && names_id(row.ids, id_text(id)))
            return true;
    return false;
}

// Ticks that show what the record works out from other fields rather than
// one field of their own, by layout and id: shown again, such a tick
// shows the outcome, which need not be what the click made it.
struct WORKED_OUT {
    const char* layout;
    const char* ids; // blank-separated
    const char* why;
};
const std::vector<WORKED_OUT> WORKED_OUT_TABLE = {
    { "team detail", "stav",
        "a team without a ground of its own plays at its club's, which the tick shows: a ground picked keeps it "
        "ticked, and unticking sends the team back to the club's ground, still ticked" },
};

bool shows_what_the_record_works_out(const std::string& layout, uint32_t id)
{
    const std::string wanted = id_text(id);
    for (const WORKED_OUT& row : WORKED_OUT_TABLE) {
        if (layout != row.layout)
            continue;
        if (names_id(row.ids, wanted))
            return true;
    }
    return false;
}

// The event a control's link holds, as its four characters; "none".
std::string event_of(const WIDGET& control, PROPERTY_CODE link)
{
    TYPED_VALUE held;
    if (!control.get_property(link, held) || held.type_id() != TYPED_VALUE::TYPE_PROPERTY_LIST)
        return "none";
    const uint32_t id = held.as_property_list().get(EVENT::CODE_ID).as_unsigned_long();
    return id == 0 ? "none" : id_text(id);
}

enum class KIND : uint8_t { EDIT_BOX, TICK_BOX, POPUP };
const char* const KIND_NAMES[] = { "edit box", "tick box", "pop-up" };

// A control of a stop, found again after every change by its page, id and
// place among the controls of the same id.
struct CONTROL_KEY {
    KIND kind;
    std::string layout;
    uint32_t id;
    int32_t ordinal;
};

std::vector<WIDGET*> controls_of_kind(USER& user, KIND kind, std::vector<std::string>* layouts)
{
    std::vector<WIDGET*> out;
    const auto add = [&](auto found) {
        for (const auto& control : found) {
            out.push_back(control.control);
            if (layouts)
                layouts->push_back(control.layout);
        }
    };
    switch (kind) {
    case KIND::EDIT_BOX: add(controls_of_page<EDIT_BOX>(user)); break;
    case KIND::TICK_BOX: add(controls_of_page<CHECK_BOX>(user)); break;
    case KIND::POPUP: add(controls_of_page<POPUP_BUTTON>(user)); break;
    }
    return out;
}

std::vector<CONTROL_KEY> keys_of_stop(USER& user)
{
    std::vector<CONTROL_KEY> keys;
    for (const KIND kind : { KIND::EDIT_BOX, KIND::TICK_BOX, KIND::POPUP }) {
        std::vector<std::string> layouts;
        const std::vector<WIDGET*> controls = controls_of_kind(user, kind, &layouts);
        for (size_t i = 0; i < controls.size(); ++i) {
            int32_t ordinal = 0;
            for (size_t before = 0; before < i; ++before)
                ordinal += int32_t(layouts[before] == layouts[i] && controls[before]->get_id() == controls[i]->get_id());
            keys.push_back({ kind, layouts[i], controls[i]->get_id(), ordinal });
        }
    }
    return keys;
}

WIDGET* find_control(USER& user, const CONTROL_KEY& key)
{
    std::vector<std::string> layouts;
    const std::vector<WIDGET*> controls = controls_of_kind(user, key.kind, &layouts);
    int32_t ordinal = 0;
    for (size_t i = 0; i < controls.size(); ++i)
        if (layouts[i] == key.layout && controls[i]->get_id() == key.id && ordinal++ == key.ordinal)
            return controls[i];
    return nullptr;
}

// What the control shows: a box its text, a tick its state, a pop-up its
// chosen item.
std::string shown_value(const WIDGET* control)
{
    if (const auto* tick = dynamic_cast<const CHECK_BOX*>(control))
        return std::to_string(tick->get_state());
    if (const auto* popup = dynamic_cast<const POPUP_BUTTON*>(control))
        return id_text(popup->get_selected_id());
    return text_in(control);
}

int16_t step_position(LOADED_EDITOR& world)
{
    return world.rig.world.editor.get_history()->get_step_position();
}

// A record list shown inside the widget (a page's chooser, a picker
// dialog's list), not the screen's own record list; null for none.
DATA_ITEM_PANEL* shown_chooser(USER& user, CONTAINER* where)
{
    return first_shown<DATA_ITEM_PANEL>(where, user.screen()->get_record_list());
}

// A record picked in a chooser the change opened, as the user picks it:
// a row brought into view and clicked, and a picker dialog confirmed;
// rows one after another while the pick changes nothing (the record
// already linked, one the field refuses). Whether any row was clicked.
bool pick_in_chooser(USER& user, WIDGET* control)
{
    const int16_t before = step_position(user.world);
    bool clicked = false;
    for (const int32_t position : { 1, 0, 2, 3 }) {
        WIDGET* dialog = user.world.rig.top_dialog();
        CONTAINER* where = dialog ? static_cast<CONTAINER*>(dialog) : page_of(control);
        DATA_ITEM_PANEL* list = shown_chooser(user, where);
        DATA_ITEM_LIST* items = list ? list->get_data_item_list() : nullptr;
        if (!items || position >= items->get_entry_count())
            continue;
        // A neighbour brought into view without a pick, so that the click
        // changes the selection, as a pick does.
        const int32_t id = items->get_or_create_option(position)->id;
        list->select_item(items->get_or_create_option(position == 0 ? 1 : position - 1)->id,
            DATA_ITEM_PANEL::SCROLL::YES, DATA_ITEM_PANEL::LINK::QUIET);
        user.tick();
        TABLE* rows = list->get_table();
        const int32_t row = rows ? rows->find_row_by_id(uint32_t(id)) : -1;
        WIDGET* cell = row >= 0 ? rows->get_cell_widget(0, row) : nullptr;
        if (!cell)
            continue;
        user.click(cell);
        clicked = true;
        if (dialog && user.world.rig.top_dialog() == dialog)
            if (WIDGET* confirm = static_cast<CONTAINER*>(dialog)->find_descendant(DATA_ITEM_DIALOG::CONFIRM, false);
                confirm && confirm->is_enabled())
                user.click(confirm);
        // A question the pick asks (a manager to be replaced) is about the
        // control's own field: the user says Yes to what he chose.
        if (WIDGET* asked = user.world.rig.top_dialog(); asked && asked != dialog
            && static_cast<CONTAINER*>(asked)->find_child(code_of("yes ")))
            user.world.answer("yes ");
        if (step_position(user.world) != before)
            break;
    }
    return clicked;
}

// Whether a record chooser shows for the control: on its page, or in a
// picker dialog on top.
bool chooser_shown(USER& user, WIDGET* control)
{
    auto* dialog = static_cast<CONTAINER*>(user.world.rig.top_dialog());
    return shown_chooser(user, page_of(control)) || (dialog && shown_chooser(user, dialog));
}

// The pop-up's items the user can choose other than the chosen one, the
// one of the attempt; null when there are no more.
MENU_ITEM* other_item(const POPUP_BUTTON& popup, int32_t attempt)
{
    MENU_ITEM_SOURCE* items = popup.get_items();
    int32_t other = 0;
    for (int32_t i = 0; items && i < items->item_count(); ++i) {
        MENU_ITEM* candidate = items->get_item(i);
        if (!candidate || !candidate->is_visible() || candidate->get_bool(four_char_code("disa"))
            || candidate->has_submenu() || candidate->get_item_id() == popup.get_selected_id()
            || candidate->get_item_id() == 0)
            continue;
        if (other++ == attempt)
            return candidate;
    }
    return nullptr;
}

// Whether the button shows the user a tick: a box drawn with the skin's
// tick pictures, a control under test of its own. A chooser's Choose
// button is a tick box too, drawn as a button.
bool draws_a_tick(BASIC_BUTTON& button)
{
    auto* tick = dynamic_cast<CHECK_BOX*>(&button);
    APPEARANCE* picture = tick ? tick->get_appearance() : nullptr;
    return picture && plain_text(picture->get_name()).rfind("checkbox/", 0) == 0;
}

// The buttons of the page that are shown and enabled, but the labels and
// the ticks.
std::vector<BASIC_BUTTON*> enabled_buttons(CONTAINER* page)
{
    class ENABLED_BUTTONS : public WIDGET_ITERATOR {
    public:
        bool visit(WIDGET* widget) override
        {
            // A label that links a record is a button too, but opens its
            // page; a tick stores its own field, and pressed for another
            // control it would show a state no one stored.
            if (auto* button = dynamic_cast<BASIC_BUTTON*>(widget); button && !dynamic_cast<CLICKABLE_LABEL*>(widget)
                && !draws_a_tick(*button) && button->is_enabled() && shown_to_user(button))
                found.push_back(button);
            return false;
        }
        std::vector<BASIC_BUTTON*> found;
    } finder;
    if (page)
        page->find_widget(finder, CONTAINER::RECURSIVE);
    return finder.found;
}

// What one change of a control did.
struct CHANGE {
    bool stored = false; // the page recorded an undo step
    std::string sent; // what the control then shows
    // A record picked in a chooser made the change: a box or pop-up then
    // shows the chooser, not the field.
    bool picked = false;
    // The control was a tick that let a record be picked with the button
    // it enabled beside it.
    bool linked = false;
    // The control was a tick that opened a chooser itself: a chooser
    // button, whose tick shows the chooser open, not a field.
    bool opened_chooser = false;
};

// The control changed once as the user changes it.
CHANGE change_once(USER& user, WIDGET* control, int32_t attempt)
{
    CHANGE change;
    LOADED_EDITOR& world = user.world;
    const int16_t before = step_position(world);
    user.scroll_into_sight(control);
    if (auto* box = dynamic_cast<EDIT_BOX*>(control)) {
        const std::vector<std::string> texts = texts_a_user_types(text_in(box));
        if (attempt >= int32_t(texts.size()))
            return change;
        user.click(box);
        if (user.screen()->get_focus_widget() != box)
            return change;
        user.chord(u'a', INPUT_EVENT::CONTROL);
        user.type(texts[size_t(attempt)].c_str());
        user.key(INPUT_EVENT::KEY_RETURN);
    } else if (auto* tick = dynamic_cast<CHECK_BOX*>(control)) {
        if (attempt > 0)
            return change;
        const std::vector<BASIC_BUTTON*> enabled_before = enabled_buttons(page_of(tick));
        user.click(tick);
        change.opened_chooser = step_position(world) == before && chooser_shown(user, tick);
        // A tick that only lets a record be chosen (a link turned on): the
        // user goes on to the button it enabled, or the one that stands in
        // its own row, as the page asks him to, never another tick.
        // Nothing further off: a tick whose event the page never hears
        // stores nothing, whatever another control would.
        if (step_position(world) == before && !change.opened_chooser) {
            BASIC_BUTTON* next = nullptr;
            for (BASIC_BUTTON* button : enabled_buttons(page_of(tick)))
                if (!next && button != tick
                    && std::find(enabled_before.begin(), enabled_before.end(), button) == enabled_before.end())
                    next = button;
            // Its row: the tick's box, or the box that holds it, short of
            // the page itself.
            CONTAINER* row = tick->get_parent();
            for (int level = 0; level < 2 && !next && row && row != page_of(tick); ++level, row = row->get_parent())
                for (BASIC_BUTTON* button : enabled_buttons(row))
                    if (!next && button != tick)
                        next = button;
            if (next) {
                user.scroll_into_sight(next);
                user.click(next);
                // Only a chooser counts: a button that stored something
                // itself is another control, not this tick's link.
                change.linked = step_position(world) == before && chooser_shown(user, tick);
                if (!change.linked) {
                    dismiss_dialogs(world);
                    change.sent = shown_value(control);
                    return change;
                }
            }
        }
        change.picked = pick_in_chooser(user, tick);
    } else if (auto* popup = dynamic_cast<POPUP_BUTTON*>(control)) {
        MENU_ITEM* item = other_item(*popup, attempt);
        if (!item)
            return change;
        popup->choose_item(item, /*quiet=*/false);
        user.tick();
        change.picked = pick_in_chooser(user, popup);
    }
    dismiss_dialogs(world);
    change.sent = shown_value(control);
    change.stored = step_position(world) != before;
    return change;
}

// Every change of the stop's controls, one at a time, each undone before
// the next; the controls met added to `met`.
void check_stop(USER& user, const PAGE_STOP& stop, std::set<std::string>& met)
{
    LOADED_EDITOR& world = user.world;
    DATABASE_EDITOR& editor = world.rig.world.editor;
    ASSERT_TRUE(show_stop(user, stop)) << stop.name;
    turn_on_fields(user);
    const int16_t base = step_position(world);
    std::set<std::string> greyed_met;
    std::string last_changed = "the stop's first control";
    for (const CONTROL_KEY& key : keys_of_stop(user)) {
        // The record shown again first, as the program shows it when it is
        // picked: what the last control changed is undone, and a control
        // left showing what no one stored shows the record again, and fails.
        if (const DATABASE_RECORD* record = shown_record(user)) {
            std::string difference;
            EXPECT_TRUE(pages_show(user, *record, difference))
                << stop.name << ": after " << last_changed << ", the page showed what the record does not hold: "
                << difference;
        }
        WIDGET* control = find_control(user, key);
        if (control && greyed_at(key.layout, key.id, stop.name)) {
            const std::string greyed = "the " + std::string(KIND_NAMES[int(key.kind)]) + " '" + id_text(key.id)
                + "' of the " + key.layout + " page (" + stop.name + ")";
            greyed_met.insert(id_text(key.id));
            EXPECT_FALSE(control->is_enabled()) << greyed << " is open to a change its record cannot take";
            const std::string shown = shown_value(control);
            const int16_t steps = step_position(world);
            const CHANGE change = change_once(user, control, 0);
            EXPECT_TRUE(!change.stored && step_position(world) == steps && shown_value(control) == shown)
                << greyed << ", clicked, showed '" << shown << "' and then '" << shown_value(control) << "'"
                << (step_position(world) != steps ? ", with an undo step" : "");
            last_changed = greyed;
            while (step_position(world) > base && editor.undo()) {
            }
            world.rig.rig->settle();
            continue;
        }
        if (!control || !control->is_enabled() || stores_nothing(key.layout, key.id, stop.name))
            continue;
        // A pop-up that offers nothing else is nothing the user can change.
        if (const auto* popup = dynamic_cast<const POPUP_BUTTON*>(control); popup && !other_item(*popup, 0))
            continue;
        const std::string id = id_text(key.id);
        const std::string event = key.kind == KIND::EDIT_BOX ? event_of(*control, four_char_code("rtev"))
            : key.kind == KIND::TICK_BOX                     ? event_of(*control, EVENT_LINK::CLICK)
                                                             : event_of(*control, EVENT_LINK::SELECT);
        const std::string named = "the " + std::string(KIND_NAMES[int(key.kind)]) + " '" + id + "' of the "
            + key.layout + " page (" + stop.name + "), which sends '" + event + "'";
        met.insert(key.layout + " '" + id + "'");
        last_changed = named;
        if (key.kind == KIND::EDIT_BOX) {
            EXPECT_EQ(event_of(*control, four_char_code("edev")), event)
                << named << ": leaving the box sends another event than Return";
        }
        // A chooser the last control left open closed: a pick in it would
        // be another control's change.
        if (shown_chooser(user, user.screen()->get_current_panel())) {
            DATA_ITEM_PANEL::close_choosers(*user.screen()->get_current_panel());
            user.tick();
            ASSERT_EQ(shown_chooser(user, user.screen()->get_current_panel()), nullptr)
                << stop.name << ": a record chooser stays open";
            control = find_control(user, key);
            ASSERT_NE(control, nullptr) << named;
        }
        const std::string before = shown_value(control);
        CHANGE change;
        for (int32_t attempt = 0; attempt < 5 && !change.stored; ++attempt) {
            control = find_control(user, key);
            // A later attempt that finds nothing more to try keeps the
            // first one's account.
            if (CHANGE tried = control ? change_once(user, control, attempt) : CHANGE(); attempt == 0 || tried.stored)
                change = tried;
        }
        EXPECT_TRUE(change.stored) << named << ": a change the user makes there leaves no undo step; the page "
                                   << "stores nothing from that event";
        world.draw_window();
        // The record shown again, as the program shows a record picked:
        // the control shows what it was changed to, or the change went to
        // another field than the one it shows.
        const auto expect_shown_again = [&](const std::string& was, const std::string& changed, const char* how) {
            const DATABASE_RECORD* record = shown_record(user);
            user.screen()->get_current_panel()->set_record(TYPED_VALUE(const_cast<DATABASE_RECORD*>(record)));
            user.tick();
            WIDGET* again = find_control(user, key);
            EXPECT_TRUE(again && shown_value(again) == changed && changed != was)
                << named << ": showed '" << was << "', then '" << changed << "' once " << how << ", and '"
                << (again ? shown_value(again) : std::string("nothing")) << "' when the record was shown again: "
                << "the change went to another field, or to none";
        };
        const bool tick = key.kind == KIND::TICK_BOX;
        const bool worked_out = tick && shows_what_the_record_works_out(key.layout, key.id);
        // A box or a pop-up picked through a chooser shows the chooser, and
        // a chooser button whether its chooser is open.
        if (change.stored && !change.opened_chooser && !worked_out && (tick || !change.picked))
            expect_shown_again(before, change.sent, "changed");
        // A link the tick let the user pick is cleared by the tick itself.
        if (change.stored && change.linked && (control = find_control(user, key)) != nullptr) {
            const int16_t linked_at = step_position(world);
            const std::string ticked = shown_value(control);
            user.scroll_into_sight(control);
            user.click(control);
            dismiss_dialogs(world);
            EXPECT_NE(step_position(world), linked_at)
                << named << ": unticked once a record was picked, it leaves no undo step; the page clears nothing "
                << "from that event";
            if (step_position(world) != linked_at && !worked_out)
                expect_shown_again(ticked, shown_value(control), "unticked");
        }
        while (step_position(world) > base && editor.undo()) {
        }
        world.rig.rig->settle();
        // The box typed into let go now, and anything its leaving
        // recorded undone too, so that no step passes for the next
        // control's change.
        if (dynamic_cast<EDIT_BOX*>(user.screen()->get_focus_widget())) {
            user.screen()->set_focus(nullptr);
            user.tick();
            while (step_position(world) > base && editor.undo()) {
            }
            world.rig.rig->settle();
        }
        if (shown_record(user) == nullptr || shown_record(user)->get_unique_id() != stop.unique_id) {
            ASSERT_TRUE(show_stop(user, stop)) << stop.name;
        }
    }
    for (const GREYED& row : GREYED_TABLE)
        if (stop.name == row.stop)
            for (size_t at = 0; at + 4 <= std::string(row.ids).size(); at += 5) {
                const std::string id = std::string(row.ids).substr(at, 4);
                EXPECT_TRUE(greyed_met.count(id)) << "the " << row.layout << " page (" << stop.name << ") shows no '"
                                                  << id << "', listed as greyed";
            }
}

// The walk in parts, each on an editor of its own: the people's pages by
// kind, then every other record's.
const std::vector<WALK_PART> PARTS = {
    { "a player's", { "People (player)" } },
    { "a non-player's and an official's", { "People (non-player)", "People (official)" } },
    { "a player and non-player's", { "People (player and non-player)" } },
    { "someone in a national team's", { "People (in a national team)" } },
    { "every other record's", {} },
};

// Every control of the part's stops changed; the part reached at least
// the stops and controls given, and every stop listed as greyed that it
// takes.
void check_part(size_t part_index, size_t least_stops, size_t least_met)
{
    const WALK_PART& part = PARTS[part_index];
    SCOPED_TRACE(std::string(part.name) + " pages");
    LOADED_EDITOR world(LOADED_EDITOR::walk_screen);
    ASSERT_TRUE(world.loaded);
    const auto hearing = world.hear_the_editor();
    USER user(world);
    const std::vector<PAGE_STOP> stops = stops_of_part(user, PARTS, part);
    ASSERT_GE(stops.size(), least_stops);
    std::set<std::string> met;
    for (const PAGE_STOP& stop : stops) {
        SCOPED_TRACE(stop.name);
        check_stop(user, stop, met);
    }
    // The walk reached the pages' controls, not a screen without them.
    EXPECT_GE(met.size(), least_met) << "edit boxes, tick boxes and pop-ups met";
    for (const GREYED& row : GREYED_TABLE) {
        if (!is_stop_of_part(row.stop, PARTS, part))
            continue;
        const auto is_row_stop = [&](const PAGE_STOP& stop) { return stop.name == row.stop; };
        EXPECT_TRUE(std::any_of(stops.begin(), stops.end(), is_row_stop))
            << "no stop " << row.stop << ", whose controls are listed as greyed";
    }
}

} // namespace

TEST(PAGE_CONTROLS, every_box_tick_and_popup_of_a_players_pages_stores_what_the_user_changes_there)
{
    check_part(0, 14, 125);
}

TEST(PAGE_CONTROLS, every_box_tick_and_popup_of_a_non_players_and_an_officials_pages_stores_what_the_user_changes_there)
{
    check_part(1, 22, 105);
}

TEST(PAGE_CONTROLS, every_box_tick_and_popup_of_a_player_and_non_players_pages_stores_what_the_user_changes_there)
{
    check_part(2, 16, 175);
}

TEST(PAGE_CONTROLS, every_box_tick_and_popup_of_the_pages_of_someone_in_a_national_team_stores_what_the_user_changes_there)
{
    check_part(3, 12, 95);
}

TEST(PAGE_CONTROLS, every_box_tick_and_popup_of_every_other_records_pages_stores_what_the_user_changes_there)
{
    check_part(4, 40, 210);
}
