/*
 * Shows one award's fields and stores the user's changes through setters that are asked to record
 * undo. Two tables, CHOICE_ROWS and NUMBER_ROWS, tie a pop-up or number box to its getter and
 * setter; on_own_message searches them first and then handles the age, date and colour widgets by
 * id. Each store is followed by a refresh that reads the award again, so the widgets show what it
 * holds. Dates and colours take two steps: a dialog is opened, and its reply arrives later as a
 * separate message. The pop-ups are filled before the record is shown.
 */
#include "database/editor/panels/nations/award_detail_panel.h"

#include "database/code/records/competitions/award.h"
#include "database/code/database.h"
#include "database/code/record_types.h"
#include "database/editor/database_editor.h"
#include "database/editor/dialogs/colour_dialog.h"
#include "database/editor/editor_messages.h"
#include "database/editor/language_names.h"
#include "database/editor/panel_framework/panel_helpers.h"
#include "database/editor/panels/shared/field_forms.h"
#include "database/editor/setters/award_setter_list.h"
#include "database/editor/widget_property_codes.h"
#include "database/editor/widgets/record_link_labels.h"
#include "tqos/properties/class_registry.h"
#include "tqos/properties/event.h"
#include "tqos/properties/typed_value.h"
#include "tqos/text/date.h"
#include "ui/controls/menu_item.h"
#include "ui/controls/popup_button.h"

#include <algorithm>
#include <iterator>
#include <limits>

using namespace widget_property;

namespace {

// The property under which the date dialog's reply carries the chosen day.
constexpr PROPERTY_CODE DATE_VALUE = four_char_code("date");
constexpr uint32_t NO_EVENT = four_char_code("NONE");

// The date dialog offers the years from this one down to 1900.
constexpr uint16_t LAST_DATE_YEAR = 2005;
// A maximum age of 0 is none; any other is held to these.
constexpr int32_t YOUNGEST_MAXIMUM_AGE = 16;
// Typed ages are clamped rather than refused: 12 becomes 16 and 50 becomes 40.
constexpr int32_t OLDEST_MAXIMUM_AGE = 40;

using CHILD = AWARD_DETAIL_PANEL::CHILD;

const NAME_FIELD_ROW AWARD_NAME_ROWS[] = {
    { four_char_code("name"), four_char_code("nmbt"), &set_award_name, nullptr },
    { four_char_code("shnm"), four_char_code("snbt"), &set_award_short_name, nullptr },
};

// The test is a double negative: the names are open to editing only when the database says its id
// list lacks this award.
bool are_award_names_locked(const DATABASE& database, const DATABASE_RECORD& record)
{
    return !database.id_list_lacks_award(&record);
}

const LINKED_RECORD_PAGE::NAMES AWARD_NAMES = { AWARD_NAME_ROWS, int32_t(std::size(AWARD_NAME_ROWS)),
    AWARD_LANGUAGE_NAMES, &set_award_language_names, are_award_names_locked, AWARD_LONG_NAME };

// No double click opens a record from this page's chooser.
const LINKED_GROUP_ROW AWARD_GROUPS[AWARD_DETAIL_PANEL::GROUP_COUNT] = {
    { { four_char_code("cotv"), four_char_code("cont"), four_char_code("ctob"), four_char_code("scnt"), 0 },
        RECORD_TYPE_CONTINENT, four_char_code("acdl"), RECORD_LINK_LABEL::set_link<RECORD_TYPE_CONTINENT>,
        &set_award_continent },
    { { four_char_code("natv"), four_char_code("nati"), four_char_code("naob"), four_char_code("snat"), 0 },
        RECORD_TYPE_NATION, four_char_code("andl"), RECORD_LINK_LABEL::set_link<RECORD_TYPE_NATION>,
        &set_award_nation },
    { { four_char_code("cmpv"), four_char_code("comp"), four_char_code("cpob"), four_char_code("scmp"), 0 },
        RECORD_TYPE_COMP, four_char_code("aodl"), RECORD_LINK_LABEL::set_link<RECORD_TYPE_COMP>,
        &set_award_competition },
};

// [SECTION] The pop-ups' choices

const char* const DATE_RULE_TEXTS[] = {
    "Not Set<COMMENT - award date rule: no date rule chosen>",
    nullptr,
    nullptr,
    nullptr,
    "Of The Competition<COMMENT - award date rule: given when its competition ends>",
    nullptr,
    "At Specified Date<COMMENT - award date rule: given on one day of each year>",
    nullptr,
    nullptr,
};

// A text's index is the rule number stored in the award, so reordering these lines would change
// the meaning of awards already saved.
const char* const BASED_RULE_TEXTS[] = {
    "Not Set<COMMENT - who may receive an award: no rule chosen>",
    "Foreign Based Nationals<COMMENT - who may receive an award: players of the nation at clubs abroad>",
    "Anyone Based Domestically<COMMENT - who may receive an award: anyone playing in its competition, nation or "
    "continent>",
    "Foreigners Based Domestically<COMMENT - who may receive an award: foreigners playing in its competition>",
    "Nationals Based Domestically<COMMENT - who may receive an award: players of the nation at its clubs>",
    "Nationals Based Anywhere<COMMENT - who may receive an award: players of the nation wherever they play>",
    "Anyone<COMMENT - who may receive an award: every player>",
    "Africans Based Domestically<COMMENT - who may receive an award: African players at clubs of the nation>",
    "Anyone Based On Continent<COMMENT - who may receive an award: anyone at a club of the continent>",
};

const char* const RUN_BY_TEXTS[] = {
    "Not Set<COMMENT - who runs an award: nobody chosen>",
    "Football Association<COMMENT - who runs an award: the football association>",
    "Media<COMMENT - who runs an award: the press and broadcasters>",
    "Players<COMMENT - who runs an award: the players>",
};

// Ids 1 to 8: there is no "Not Set" vote.
const char* const VOTING_TEXTS[] = {
    "No Voting<COMMENT - who votes for an award: nobody>",
    "Club Managers In Competition<COMMENT - who votes for an award>",
    "Club Managers In Nation<COMMENT - who votes for an award>",
    "Club Managers In Continent<COMMENT - who votes for an award>",
    "National Managers In Continent<COMMENT - who votes for an award>",
    "All Club Managers<COMMENT - who votes for an award>",
    "All National Managers<COMMENT - who votes for an award>",
    "All Managers<COMMENT - who votes for an award>",
};

const char* const SIDE_TEXTS[] = {
    "Any Side<COMMENT - the side of the pitch an award's winner plays on: any>",
    "Left Side<COMMENT - the side of the pitch an award's winner plays on>",
    "Right Side<COMMENT - the side of the pitch an award's winner plays on>",
    "Centre<COMMENT - the side of the pitch an award's winner plays on>",
    "Left Or Right Side<COMMENT - the side of the pitch an award's winner plays on>",
};

// Formation ids run from 0 to 25. For a team award check_rules treats 0 as no formation chosen.
constexpr int32_t FORMATION_COUNT = 26;

// The items from `first` on in the order of their texts.
void sort_popup(POPUP_BUTTON& popup, int32_t first)
{
    // Items before `first` keep their place, which is how a leading "Not Set" stays on top. Each
    // item was added with its own id, so its place in the menu need not match the stored value.
    MENU_ITEM_SOURCE* items = popup.get_items();
    if (items)
        items->sort_items(first, items->item_count() - 1, /*by_runs=*/false);
}

// [SECTION] The fields

// A pop-up: the field it shows and its setter.
struct CHOICE_ROW {
    CHILD popup;
    FIELD_SETTER setter;
    uint8_t (AWARD::*get)() const;
};

// Used for finding the widget, storing a pick and showing the stored value. A new pop-up needs a
// row here and also its items in fill_popups.
const CHOICE_ROW CHOICE_ROWS[] = {
    { AWARD_DETAIL_PANEL::TYPE, &set_award_category, &AWARD::get_category },
    { AWARD_DETAIL_PANEL::DATE_RULE, &set_award_date_rule, &AWARD::get_date_rule },
    { AWARD_DETAIL_PANEL::BASED_RULE, &set_award_based_rule, &AWARD::get_based_rule },
    { AWARD_DETAIL_PANEL::RUN_BY, &set_award_run_by, &AWARD::get_run_by },
    { AWARD_DETAIL_PANEL::VOTING, &set_award_voting, &AWARD::get_voting },
    { AWARD_DETAIL_PANEL::FORMATION, &set_award_formation, &AWARD::get_formation },
    { AWARD_DETAIL_PANEL::SIDE, &set_award_side_rule, &AWARD::get_side_rule },
};

// A number box: its field's range, how the award holds it and its setter.
struct NUMBER_ROW {
    CHILD box;
    int32_t low;
    int32_t high;
    FIELD_SETTER setter;
    // A function rather than a member pointer, because the getters differ in type and two of them
    // need a signed reading: a 16-bit 65535 is shown as -1.
    int32_t (*get)(const AWARD& award);
};

// MAXIMUM_AGE has no row: its 0 means none and its other values are clamped, so store_number and
// refresh_numbers treat it apart.
const NUMBER_ROW NUMBER_ROWS[] = {
    { AWARD_DETAIL_PANEL::REPUTATION, SHORT_LOW, SHORT_HIGH,
        &set_award_reputation, [](const AWARD& award) { return int32_t(int16_t(award.get_reputation())); } },
    { AWARD_DETAIL_PANEL::NATIONAL_REPUTATION, SHORT_LOW,
        SHORT_HIGH, &set_award_national_reputation,
        [](const AWARD& award) { return int32_t(int16_t(award.get_national_reputation())); } },
    { AWARD_DETAIL_PANEL::HOME_REPUTATION, 0, 255, &set_award_home_reputation,
        [](const AWARD& award) { return int32_t(award.get_home_reputation()); } },
    { AWARD_DETAIL_PANEL::WORLD_REPUTATION, 0, 255, &set_award_world_reputation,
        [](const AWARD& award) { return int32_t(award.get_world_reputation()); } },
};

// The stored byte reads signed: 255, a new award's "no limit", is none.
int32_t maximum_age_of(const AWARD& award)
{
    // Any byte from 128 up turns negative and counts as none too: 200 reads as -56 and gives 0.
    // Ages 16 to 40 pass unchanged.
    const int32_t age = int8_t(award.get_maximum_age());
    return age < 1 ? 0 : age;
}

} // namespace

// CHILD indexes this array, so the order here must be the order of that enum. on_own_message also
// spells some of these codes out in its switch, and the two places must agree.
const uint32_t AWARD_DETAIL_PANEL::CHILD_IDS[CHILD_COUNT] = {
    four_char_code("type"), four_char_code("dtrl"), four_char_code("date"), four_char_code("base"),
    four_char_code("runb"), four_char_code("vote"), four_char_code("form"), four_char_code("side"),
    four_char_code("maav"), four_char_code("maxa"), four_char_code("rept"), four_char_code("nrep"),
    four_char_code("hrep"), four_char_code("wrep"), four_char_code("fcol"), four_char_code("bcol"),
    four_char_code("tyer"), four_char_code("drer"), four_char_code("fmer"), four_char_code("frmg"),
    four_char_code("sidr"),
};

AWARD_DETAIL_PANEL::AWARD_DETAIL_PANEL()
    : LINKED_RECORD_PAGE(RECORD_TYPE_AWARD, AWARD_GROUPS, GROUP_COUNT, &AWARD_NAMES, nullptr)
{
}

TQ_DEFINE_PAGE_CLASS_WITH_LAYOUT(AWARD_DETAIL_PANEL, "addp", "award detail")

AWARD* AWARD_DETAIL_PANEL::get_award()
{
    // Null when there is no record or the record is not an award; the refresh methods test for
    // this and then change nothing.
    return dynamic_cast<AWARD*>(get_record());
}

WIDGET* AWARD_DETAIL_PANEL::get_child(CHILD child)
{
    // A child listed in CHOICE_ROWS is returned only if it really is a POPUP_BUTTON. A widget of
    // another class under that id gives null, as a missing one does.
    WIDGET* widget = children[child].find(*this, CHILD_IDS[child]);
    for (const CHOICE_ROW& row : CHOICE_ROWS)
        if (row.popup == child)
            return dynamic_cast<POPUP_BUTTON*>(widget);
    return widget;
}

const DATABASE_RECORD* AWARD_DETAIL_PANEL::linked_record(int32_t group)
{
    // The getters stand in the same order as the rows of AWARD_GROUPS: continent, nation,
    // competition. Changing one order without the other would show the wrong record in a group.
    return record_linked_by(get_award(), group, &AWARD::get_continent, &AWARD::get_nation, &AWARD::get_competition);
}

bool AWARD_DETAIL_PANEL::type_shows_note(int32_t type)
{
    switch (type) {
    case 2: case 5: case 14: case 16: case 17: case 19: case 20: case 21: case 22: return true;
    // Type 23 and the unlisted types below it end up here and give false, as does 0, the unset
    // type.
    default: return type >= 24 && type <= TYPE_COUNT;
    }
}

// Decides whether refresh_choices shows the side row. The numbers are award categories as stored,
// not places in the sorted type menu.
bool AWARD_DETAIL_PANEL::type_has_side(int32_t type)
{
    switch (type) {
    case 9: case 10: case 11: case 12: case 25: case 26: return true;
    default: return false;
    }
}

// Gives the untranslated warning, or null when there is nothing to warn about. Each test asks for
// a different date rule, so at most one can apply and their order does not matter.
const char* AWARD_DETAIL_PANEL::date_rule_warning(const AWARD& award)
{
    const bool has_competition = award.get_competition() != nullptr;
    const int32_t rule = award.get_date_rule();
    if (!has_competition && rule == 4)
        return "An award for the end of a competition must have a competition set.";
    if (has_competition && rule == 5)
        return "Awards set for the end of the calendar year cannot have a competition set.";
    if (award.get_category() == 6 && rule == 1)
        return "A player award cannot be of weekly type.";
    // One link of any kind is enough to avoid this: an award with only a continent set is not
    // global and may leave the rule at 0.
    if (!has_competition && !award.get_nation() && !award.get_continent() && rule == 0)
        return "Global awards must have a valid date rule set.";
    return nullptr;
}

// [SECTION] Messages

bool AWARD_DETAIL_PANEL::is_own_event(uint32_t id) const
{
    // Besides the children, the page claims the replies of its colour and date dialogs, since
    // on_own_message is where they are stored.
    for (const uint32_t child : CHILD_IDS)
        if (child == id)
            return true;
    return id == COLOUR_REPLY || id == DATE_CHOOSER::REPLY;
}

void AWARD_DETAIL_PANEL::page_initialised()
{
    // Items come first: showing the record sets each pop-up's selection, and that needs the
    // matching item to exist.
    fill_popups();
    show_record_again();
}

bool AWARD_DETAIL_PANEL::on_own_message(uint32_t widget_id, EVENT& event)
{
    AWARD* shown = get_award();
    // The selection is narrowed to a signed byte before it is stored; ids up to 127 pass
    // unchanged.
    for (const CHOICE_ROW& row : CHOICE_ROWS)
        if (CHILD_IDS[row.popup] == widget_id)
            return store_choice(row.popup, int32_t(int8_t(event.get(SELECTION).as_long())));
    for (const NUMBER_ROW& row : NUMBER_ROWS)
        if (CHILD_IDS[row.box] == widget_id)
            return store_number(row.box, event.get(TEXT).as_string());
    DATABASE_EDITOR* editor = get_database_editor();
    switch (widget_id) {
    case four_char_code("maav"): {
        // Ticking the box starts the limit at 16, and clearing it stores 0, which means no limit.
        // The refresh afterwards enables or disables the age box to match.
        TYPED_VALUE age(event.get(VALUE).as_bool() ? YOUNGEST_MAXIMUM_AGE : 0);
        set_award_maximum_age(*editor, shown, &age, /*record_undo=*/true);
        return refresh_numbers();
    }
    case four_char_code("maxa"): return store_number(MAXIMUM_AGE, event.get(TEXT).as_string());
    case four_char_code("date"):
        // The award is handed over with the request so that take_reply can later compare it with
        // the one then shown.
        date_chooser.open(
            *this, CHILD_IDS[DATE], *shown, TQ_DATE(shown->get_award_date()), DATE_REACH::UP_TO_TODAY, LAST_DATE_YEAR);
        return true;
    case DATE_CHOOSER::REPLY: {
        // Only a reply for the date button and the award now shown goes on to be stored. Any other
        // is dropped, but still counts as handled.
        if (date_chooser.take_reply(shown) != CHILD_IDS[DATE])
            return true;
        TYPED_VALUE date(event.get(DATE_VALUE).as_date());
        set_award_award_date(*editor, shown, &date, /*record_undo=*/true);
        // The date button's text is written by refresh_type, so that is the part to refresh here.
        return refresh_type();
    }
    case four_char_code("fcol"): return choose_colour(FIRST_COLOUR);
    case four_char_code("bcol"): return choose_colour(SECOND_COLOUR);
    case COLOUR_REPLY: return store_colour(event);
    }
    // Reached for children that have nothing to store, such as the type note and the warnings,
    // which is_own_event claims as well.
    return false;
}

// Stores the pick through the row's setter and then redraws. A change of type can show or hide the
// note, the formation row and the side row, and can raise or clear either warning.
bool AWARD_DETAIL_PANEL::store_choice(CHILD popup, int32_t value)
{
    for (const CHOICE_ROW& row : CHOICE_ROWS) {
        if (row.popup != popup)
            continue;
        TYPED_VALUE choice(value);
        row.setter(*get_database_editor(), get_award(), &choice, true);
    }
    // The type and the date rule decide which other widgets show.
    refresh_type();
    // This also sets every pop-up again from the award, so they show the stored values and not
    // merely what was picked.
    refresh_choices();
    return check_rules();
}

// Text that cannot be read as a number stores no age, and the closing refresh puts the stored one
// back in the box.
bool AWARD_DETAIL_PANEL::store_number(CHILD box, const STRING& text)
{
    AWARD* shown = get_award();
    DATABASE_EDITOR* editor = get_database_editor();
    int32_t number = 0;
    if (box == MAXIMUM_AGE) {
        // The whole number is held to the ages, so 256 is the oldest age
        // and not "none".
        if (read_typed_number(text, LONG_LOW, LONG_HIGH, number)) {
            // Zero is tested before clamping, or it would become 16 and the limit could not be
            // removed by typing. A typed -5 does become 16, and 41 becomes 40.
            TYPED_VALUE age(number == 0 ? 0 : std::clamp(number, YOUNGEST_MAXIMUM_AGE, OLDEST_MAXIMUM_AGE));
            set_award_maximum_age(*editor, shown, &age, /*record_undo=*/true);
        }
        return refresh_numbers();
    }
    for (const NUMBER_ROW& row : NUMBER_ROWS)
        if (row.box == box)
            store_typed_number(shown, row.setter, text, row.low, row.high);
    return refresh_numbers();
}

// [SECTION] Showing the fields

void AWARD_DETAIL_PANEL::fill_popups()
{
    // Skips a child that is missing or not a pop-up. Clearing first keeps a second fill from
    // doubling the items.
    auto fill = [this](CHILD child, auto&& add) {
        if (auto* popup = dynamic_cast<POPUP_BUTTON*>(get_child(child))) {
            popup->clear_items();
            add(*popup);
        }
    };
    fill(TYPE, [](POPUP_BUTTON& popup) {
        popup.add_item(translated_text("Not Set<COMMENT - award type: no type chosen>"), 0, NO_EVENT);
        // Types start at 1 because 0 is the "Not Set" item added above; sorting from index 1
        // leaves that item first.
        for (int32_t type = 1; type <= TYPE_COUNT; ++type) {
            STRING text;
            award_category_text(0, type, text);
            popup.add_item(text, uint32_t(type), NO_EVENT);
        }
        sort_popup(popup, 1);
    });
    fill(DATE_RULE, [](POPUP_BUTTON& popup) {
        // Rules without a text of their own, 1, 2, 3, 5, 7 and 8, take their wording from
        // award_period_text. The menu is left unsorted, in the order of the rule numbers.
        for (int32_t rule = 0; rule < int32_t(std::size(DATE_RULE_TEXTS)); ++rule) {
            STRING text;
            if (DATE_RULE_TEXTS[rule])
                text.assign_translated(DATE_RULE_TEXTS[rule]);
            else
                award_period_text(rule, text);
            popup.add_item(text, uint32_t(rule), NO_EVENT);
        }
    });
    fill(BASED_RULE, [](POPUP_BUTTON& popup) { add_translated_items(popup, BASED_RULE_TEXTS); });
    fill(RUN_BY, [](POPUP_BUTTON& popup) { add_translated_items(popup, RUN_BY_TEXTS); });
    // The 1 is the id of the first item, so "No Voting" is stored as 1 and "All Managers" as 8.
    fill(VOTING, [](POPUP_BUTTON& popup) { add_translated_items(popup, VOTING_TEXTS, 1); });
    fill(FORMATION, [](POPUP_BUTTON& popup) {
        for (int32_t formation = 0; formation < FORMATION_COUNT; ++formation) {
            STRING text;
            get_formation_name(int8_t(formation), text);
            popup.add_item(text, uint32_t(formation), NO_EVENT);
        }
        // Sorted from index 0, so formation 0 gets no fixed place at the top, unlike the unset
        // type.
        sort_popup(popup, 0);
    });
    fill(SIDE, [](POPUP_BUTTON& popup) { add_translated_items(popup, SIDE_TEXTS); });
}

// Each part reads the award and not another part's widgets, so none depends on the order of these
// calls.
void AWARD_DETAIL_PANEL::refresh_fields()
{
    refresh_type();
    refresh_choices();
    refresh_numbers();
    refresh_colours();
    check_rules();
}

bool AWARD_DETAIL_PANEL::refresh_type()
{
    const AWARD* shown = get_award();
    WIDGET* note = get_child(TYPE_NOTE);
    WIDGET* date = get_child(DATE);
    if (!shown || !note || !date)
        return false;
    const int32_t rule = shown->get_date_rule();
    // The note shows if either the type or the date rule calls for it. With type 3, rule 7 shows
    // it and rule 4 hides it; with type 5 it shows under any rule.
    note->set_property(HIDDEN, TYPED_VALUE(!type_shows_note(shown->get_category()) && (rule < 6 || rule > 8)));
    date->set_property(HIDDEN, TYPED_VALUE(rule != DATE_RULE_AT_DATE));
    // The hidden button keeps its old text, which is written afresh once the rule asks for a date
    // again.
    if (rule != DATE_RULE_AT_DATE)
        return true;
    STRING text("[%date#1-short_no_year]");
    const TQ_DATE day(shown->get_award_date());
    // Puts the day in place of #1 in the text above. The format leaves out the year, as the rule
    // means one day of each year.
    text.substitute_client(1, &day, NO_LINK_KIND);
    return set_widget_text(date, text);
}

bool AWARD_DETAIL_PANEL::refresh_choices()
{
    const AWARD* shown = get_award();
    if (!shown)
        return false;
    // A pop-up the layout lacks is passed over and the others are still set.
    for (const CHOICE_ROW& row : CHOICE_ROWS)
        if (WIDGET* popup = get_child(row.popup))
            popup->set_property(SELECTION, TYPED_VALUE(int32_t((shown->*row.get)())));
    const int32_t type = shown->get_category();
    // Only the row's visibility changes here; the formation held by the award is not touched.
    if (WIDGET* formation_row = get_child(FORMATION_ROW))
        formation_row->set_property(HIDDEN, TYPED_VALUE(type != TEAM_TYPE));
    if (WIDGET* side_row = get_child(SIDE_ROW))
        side_row->set_property(HIDDEN, TYPED_VALUE(!type_has_side(type)));
    return true;
}

bool AWARD_DETAIL_PANEL::refresh_numbers()
{
    const AWARD* shown = get_award();
    if (!shown)
        return false;
    // A refused text gives way to the stored value, 0 included.
    for (const NUMBER_ROW& row : NUMBER_ROWS)
        set_widget_text(get_child(row.box), STRING(row.get(*shown)));
    const int32_t age = maximum_age_of(*shown);
    WIDGET* box = get_child(MAXIMUM_AGE);
    set_widget_text(box, STRING(age));
    // The age can be typed only while a limit exists. Ticking the limit stores 16 and opens this
    // box; typing 0 removes the limit, disables the box and clears the tick.
    if (box)
        box->set_property(DISABLED, TYPED_VALUE(age == 0));
    if (WIDGET* has_age = get_child(HAS_MAXIMUM_AGE))
        has_age->set_property(VALUE, TYPED_VALUE(age != 0));
    return true;
}

bool AWARD_DETAIL_PANEL::refresh_colours()
{
    const AWARD* shown = get_award();
    // Both buttons are needed: if either is missing, neither is updated.
    WIDGET* buttons[] = { get_child(FIRST_COLOUR), get_child(SECOND_COLOUR) };
    if (!shown || !buttons[0] || !buttons[1])
        return false;
    COLOUR colours[2];
    shown->get_colour_first(colours[0]);
    shown->get_colour_second(colours[1]);
    // The colours shown are the competition's, else the nation's: an own
    // colour stored meanwhile would never show.
    static const char* const COMPETITION_HINTS[] = {
        "Competition first colour used.\nCan not modify colour.<COMMENT - hint of an award's colour button>",
        "Competition second colour used.\nCan not modify colour.<COMMENT - hint of an award's colour button>" };
    static const char* const NATION_HINTS[] = {
        "Nation first colour used.\nCan not modify colour.<COMMENT - hint of an award's colour button>",
        "Nation second colour used.\nCan not modify colour.<COMMENT - hint of an award's colour button>" };
    static const char* const OWN_HINTS[] = {
        "Select to modify award first colour.<COMMENT - hint of an award's colour button>",
        "Select to modify award second colour.<COMMENT - hint of an award's colour button>" };
    // A competition takes precedence over a nation, so an award linked to both gets the
    // competition hints. A continent has no bearing on the colours.
    const char* const* hints = shown->get_competition() ? COMPETITION_HINTS
        : shown->get_nation()                           ? NATION_HINTS
                                                        : OWN_HINTS;
    for (int32_t i = 0; i < 2; ++i) {
        buttons[i]->set_property(COLOUR_VALUE, TYPED_VALUE(colours[i]));
        // Compares the addresses of the hint tables, not their texts: any table but OWN_HINTS
        // means the colour belongs to a linked record, so the button is disabled.
        buttons[i]->set_property(DISABLED, TYPED_VALUE(hints != OWN_HINTS));
        buttons[i]->set_property(HINT, TYPED_VALUE(translated_text(hints[i])));
    }
    return true;
}

// Only shows or hides the two warnings; the values that caused them stay stored. The result tells
// whether the widgets could be updated, so it is true even when a warning is showing.
bool AWARD_DETAIL_PANEL::check_rules()
{
    const AWARD* shown = get_award();
    WIDGET* date_warning = get_child(DATE_RULE_WARNING);
    WIDGET* formation_warning = get_child(FORMATION_WARNING);
    if (!shown || !date_warning || !formation_warning)
        return false;
    const char* date_text = date_rule_warning(*shown);
    date_warning->set_property(HIDDEN, TYPED_VALUE(date_text == nullptr));
    if (date_text)
        date_warning->set_property(TEXT, TYPED_VALUE(translated_text(date_text)));
    // Formation 0 is a fault only in a team award. For other types the formation row is hidden and
    // its value is ignored here.
    const bool needs_formation = shown->get_category() == TEAM_TYPE && shown->get_formation() == 0;
    formation_warning->set_property(HIDDEN, TYPED_VALUE(!needs_formation));
    if (needs_formation)
        formation_warning->set_property(TEXT, TYPED_VALUE(translated_text("Team awards must have a valid formation set.")));
    return true;
}

// [SECTION] Colours

bool AWARD_DETAIL_PANEL::choose_colour(CHILD button)
{
    const AWARD* shown = get_award();
    // Another record's colours are not changed from here.
    if (shown->get_competition() || shown->get_nation())
        return true;
    // `button` tells which colour of the pair is wanted, and FIRST_COLOUR tells where the pair
    // begins. Nothing is stored yet: that waits for COLOUR_REPLY.
    colour_request.open_on_colour_pair(*this, *shown, button, FIRST_COLOUR);
    return true;
}

bool AWARD_DETAIL_PANEL::store_colour(const EVENT& reply)
{
    // A reply reaches only the colour and the award it was opened for.
    if (!colour_request.store_colour_pair_reply(reply, *get_award(), FIRST_COLOUR,
            &set_award_first_colour, &set_award_second_colour))
        return true;
    // The buttons take their colours from the award, so they must be set again after the store.
    refresh_colours();
    return false;
}

// [SECTION] Linked records

void AWARD_DETAIL_PANEL::group_refreshed(int32_t, WIDGET*, WIDGET*)
{
    // Runs for whichever group was refreshed. A competition or nation link decides whose colours
    // show and whether they can be edited, and all three links bear on the date rule warning.
    refresh_colours();
    check_rules();
}
