/*
 * Shows one person's record in a page of widgets and writes each edit back through the database
 * editor's setters. The record is the only store of values: most handlers end by running the
 * field's refresh, so a refused edit is replaced by what the record holds. The two linked records,
 * place of birth and nationality, also keep a tick of their own in the page, because a box can be
 * ticked before a record is picked. Showing another person resets both ticks before anything is
 * drawn. Several setter and value tables are indexed by distance from a CHILD value, so they
 * depend on that enum's order.
 */
#include "database/editor/panels/people/person_detail_panel.h"

#include "database/code/records/people/actual_player.h"
#include "database/code/records/world/city.h"
#include "database/code/records/clubs/club.h"
#include "database/code/records/clubs/nation.h"
#include "database/code/data_item_list.h"
#include "database/code/records/people/person.h"
#include "database/code/records/people/person_names.h"
#include "database/code/records/people/person_relationships.h"
#include "database/code/record_types.h"
#include "database/editor/database_editor.h"
#include "database/editor/editor_messages.h"
#include "database/editor/editor_record_helpers.h"
#include "database/editor/panel_framework/panel_helpers.h"
#include "database/editor/panels/shared/field_forms.h"
#include "database/editor/setters/contract_setter_list.h"
#include "database/editor/setters/list_values.h"
#include "database/editor/setters/person_detail_setter_list.h"
#include "database/editor/setters/person_field_setter_list.h"
#include "database/editor/setters/record_operation_setter_list.h"
#include "database/editor/widget_property_codes.h"
#include "database/editor/widgets/record_link_labels.h"
#include "tqos/properties/class_registry.h"
#include "tqos/properties/event.h"
#include "tqos/properties/typed_list.h"
#include "tqos/properties/typed_value.h"
#include "ui/controls/basic_button.h"
#include "ui/controls/label.h"
#include "ui/controls/popup_button.h"

#include <iterator>

using namespace widget_property;

namespace {

constexpr PROPERTY_CODE DATE = four_char_code("date");
constexpr PROPERTY_CODE APPEARANCE_NAME = four_char_code("aprn");

// The record pages a double click in the chooser opens.
constexpr uint32_t CITY_PAGE = four_char_code("ctyp");
constexpr uint32_t NATION_PAGE = four_char_code("ntnp");

// The person's job codes that make the female flag his to change: a
// physio at his club with no other job at his nation.
constexpr uint8_t PHYSIO_JOB = 12;
constexpr uint8_t NO_JOB = 0;

// What the squad number box takes: 0 for none, else a number a shirt can
// carry.
constexpr int32_t HIGHEST_SQUAD_NUMBER = 99;

// A missing name record reads as empty text, so callers can pass a name the person lacks without
// testing it first.
STRING name_text(const PERSON_NAME* name)
{
    return name ? name->get_name() : STRING();
}

// The label's own hint, then the page that changes the field in brackets.
STRING hint_naming_page(const STRING& own, const char* page_text)
{
    // With an own hint "Some club" and the club page's text, the result is "Some club", a line
    // break, then "(Use the Contracts panel to change the club)". With no own hint the page's text
    // stands alone, without brackets.
    STRING text;
    text.assign_translated(page_text);
    if (own.is_empty())
        return text;
    STRING hint(own);
    hint.append_c_string("\n(");
    hint += text;
    hint.append_c_string(")");
    return hint;
}

} // namespace

// One id for each CHILD, in the enum's order, since get_child uses the same number for the cache
// slot and for this table. A child added to the enum but not here would compile and get the id 0;
// one inserted at another place would shift every id after it.
const uint32_t PERSON_DETAIL_PANEL::CHILD_IDS[CHILD_COUNT] = {
    four_char_code("frst"), four_char_code("scnd"), four_char_code("comn"), four_char_code("fema"),
    four_char_code("dob "), four_char_code("type"), four_char_code("inta"), four_char_code("intg"),
    four_char_code("uina"), four_char_code("uing"), four_char_code("sqnm"), four_char_code("iapp"),
    four_char_code("igol"), four_char_code("uapp"), four_char_code("ugol"), four_char_code("squd"),
    four_char_code("club"), four_char_code("clbg"), four_char_code("lang"), four_char_code("intr"),
    four_char_code("iret"), four_char_code("decn"), four_char_code("dena"),
};

// The values are matched to the members of LINKED_RECORD_IDS by position, so their order matters.
// Both linked records use the same order, which lets the shared helpers treat them alike.
const LINKED_RECORD_IDS PERSON_DETAIL_PANEL::PLACE_OF_BIRTH = { four_char_code("pobv"), four_char_code("plac"),
    four_char_code("plob"), four_char_code("stpl"), CITY_PAGE };
const LINKED_RECORD_IDS PERSON_DETAIL_PANEL::NATIONALITY = { four_char_code("natv"), four_char_code("natn"),
    four_char_code("ntob"), four_char_code("stnt"), NATION_PAGE };

PERSON_DETAIL_PANEL::PERSON_DETAIL_PANEL() : PERSON_PAGE(ON_INIT::SHOW_RECORD_AGAIN) { }

TQ_DEFINE_PAGE_CLASS_WITH_LAYOUT(PERSON_DETAIL_PANEL, "pdtp", "person detail")

WIDGET* PERSON_DETAIL_PANEL::get_child(CHILD child)
{
    // Index and id always travel together: slot n of the cache is only ever searched with id n.
    WIDGET* widget = children[child].find(*this, CHILD_IDS[child]);
    // The classes the page relies on; any other counts as absent.
    switch (child) {
    // The cast gives null both for a missing widget and for one of another class, so callers need
    // a single null test. A plain label under the club's id, for example, makes refresh_club
    // return false instead of being used as a link.
    case TYPE: return dynamic_cast<POPUP_BUTTON*>(widget);
    case CLUB: return dynamic_cast<CLICKABLE_LABEL*>(widget);
    case LANGUAGES: return dynamic_cast<CONTAINER*>(widget);
    default: return widget;
    }
}

// The first match wins, so the order of the tests decides. The test for both kinds must come
// first: a person who is player and non-player would otherwise stop at the second test and get 1
// instead of 3. Whoever matches no test counts as a player, code 2, and so a youth player needs no
// test of his own.
uint8_t PERSON_DETAIL_PANEL::type_of(const PERSON& shown)
{
    if (shown.is_player() && shown.is_non_player())
        return TYPE_BOTH;
    if (shown.is_non_player())
        return TYPE_NON_PLAYER;
    if (shown.is_official())
        return TYPE_OFFICIAL;
    if (shown.is_retired())
        return TYPE_RETIRED;
    return TYPE_PLAYER;
}

// [SECTION] Messages

bool PERSON_DETAIL_PANEL::is_own_event(uint32_t id) const
{
    // Must list the same ids that on_widget_message acts on; the order is free. A handler added
    // there needs its id here as well.
    static const uint32_t EVENTS[] = { four_char_code("comn"), four_char_code("decn"), RECORD_CHOOSER::CLOSE_CHOOSER,
        four_char_code("dob "), four_char_code("fema"), four_char_code("frst"), four_char_code("inta"),
        four_char_code("intg"), four_char_code("intr"), NATIONALITY.box, NATIONALITY.button, PLACE_OF_BIRTH.button,
        PLACE_OF_BIRTH.box, four_char_code("scnd"), DATE_CHOOSER::REPLY, four_char_code("sqnm"),
        NATIONALITY.select_event, PLACE_OF_BIRTH.select_event, four_char_code("type"), four_char_code("uina"),
        four_char_code("uing") };
    for (const uint32_t event : EVENTS)
        if (event == id)
            return true;
    return false;
}

bool PERSON_DETAIL_PANEL::on_widget_message(uint32_t widget_id, EVENT& event)
{
    // Reports the event as handled, so that no handler below runs without a database to look
    // records up in.
    if (!is_database_loaded())
        return true;
    switch (widget_id) {
    case four_char_code("frst"): return set_name(FIRST_NAME, event.get(TEXT).as_string());
    case four_char_code("scnd"): return set_name(SECOND_NAME, event.get(TEXT).as_string());
    case four_char_code("comn"): return set_name(COMMON_NAME, event.get(TEXT).as_string());
    case four_char_code("inta"): return set_caps(CAPS, event.get(TEXT).as_string());
    case four_char_code("intg"): return set_caps(GOALS, event.get(TEXT).as_string());
    case four_char_code("uina"): return set_caps(U21_CAPS, event.get(TEXT).as_string());
    case four_char_code("uing"): return set_caps(U21_GOALS, event.get(TEXT).as_string());
    case four_char_code("sqnm"): return set_squad_number(event.get(TEXT).as_string());
    // The pop-up's selection is the type code itself, not a row number, because fill_type gives
    // each item its code as value.
    case four_char_code("type"): return set_type(event.get(SELECTION).as_long());
    case four_char_code("dob "): {
        PERSON* shown = get_person();
        // Opening the dialog changes nothing in the record. The chosen date comes back later as a
        // DATE_CHOOSER::REPLY event, and set_birth_date stores it.
        if (shown)
            date_chooser.open(
                *this, widget_id, *shown, shown->get_date_of_birth(), DATE_REACH::UP_TO_TODAY, LAST_BIRTH_YEAR);
        return true;
    }
    case DATE_CHOOSER::REPLY: return set_birth_date(event);
    case RECORD_CHOOSER::CLOSE_CHOOSER:
        chooser.close(*this, nation_widgets[2].find(*this, NATIONALITY.button));
        return toggle_record_chooser(widget_id, event.get(VALUE).as_bool());
    }
    // The members of LINKED_RECORD_IDS are no compile-time constants, so they cannot be case
    // labels and are compared one by one here. A tick or untick passes the index -1, meaning that
    // no record has been picked; only the select events bring an index from the list.
    if (widget_id == PLACE_OF_BIRTH.box)
        return set_place(event.get(VALUE).as_bool(), -1);
    if (widget_id == NATIONALITY.box)
        return set_nation(event.get(VALUE).as_bool(), -1);
    if (widget_id == PLACE_OF_BIRTH.select_event)
        return set_place(/*is_set=*/true, event.get(SELECTION).as_long());
    if (widget_id == NATIONALITY.select_event)
        return set_nation(/*is_set=*/true, event.get(SELECTION).as_long());
    if (widget_id == PLACE_OF_BIRTH.button || widget_id == NATIONALITY.button)
        return toggle_record_chooser(widget_id, event.get(VALUE).as_bool());

    DATABASE_EDITOR* editor = get_database_editor();
    PERSON* shown = get_person();
    TYPED_VALUE value(event.get(VALUE).as_bool());
    // The setters' results are not tested: each refresh reads the flag from the record again, so
    // if a setter changed nothing the box returns to its former state.
    switch (widget_id) {
    case four_char_code("fema"):
        set_person_female(*editor, shown, &value, /*record_undo=*/true);
        return refresh_female();
    case four_char_code("intr"):
        set_person_international_retirement(*editor, shown, &value, /*record_undo=*/true);
        return refresh_flag(RETIRED, RETIRED_GROUP);
    case four_char_code("decn"):
        set_player_declared_for_nation(*editor, shown, &value, /*record_undo=*/true);
        return refresh_flag(DECLARED, DECLARED_GROUP);
    }
    return false;
}

// [SECTION] Showing the person

void PERSON_DETAIL_PANEL::show_person(PERSON& shown)
{
    set_title_id(uint32_t(shown.get_unique_id()));
    // Both ticks are taken from the record before refresh_all, because refresh_place and
    // refresh_nation read them. Without this a box ticked for the previous person, but never given
    // a record, would stay ticked for this one. Only an actual person is asked for a city.
    place_set = shown.as_actual_person() && shown.get_city_of_birth();
    nation_set = shown.get_nation() != nullptr;
    refresh_all();
}

void PERSON_DETAIL_PANEL::refresh_all()
{
    refresh_name(FIRST_NAME);
    refresh_name(SECOND_NAME);
    refresh_name(COMMON_NAME);
    refresh_female();
    refresh_birth_date();
    refresh_place();
    refresh_type();
    refresh_nation();
    refresh_flag(DECLARED, DECLARED_GROUP);
    for (const CHILD caps : { CAPS, GOALS, U21_CAPS, U21_GOALS })
        refresh_caps(caps);
    refresh_flag(RETIRED, RETIRED_GROUP);
    refresh_squad_number();
    refresh_club();
    fill_languages();
    restore_record_chooser();
}

bool PERSON_DETAIL_PANEL::refresh_name(CHILD child)
{
    const PERSON* shown = get_person();
    WIDGET* box = get_child(child);
    if (!shown || !box)
        return false;
    // In the order of the three name children, so that child - FIRST_NAME is the index:
    // COMMON_NAME gives 2, the common name. Any other child would read past the end.
    const PERSON_NAME* names[] = { shown->get_first_name(), shown->get_second_name(), shown->get_common_name() };
    return set_widget_text(box, name_text(names[child - FIRST_NAME]));
}

bool PERSON_DETAIL_PANEL::refresh_female()
{
    const PERSON* shown = get_person();
    WIDGET* box = get_child(FEMALE);
    if (!shown || !box)
        return false;
    // Everyone's flag is shown, but the box is enabled only for some. With club job 12 the nation
    // job may be 0 or 12; club job 12 with nation job 5 disables the box, and so does club job 0
    // with nation job 12.
    const uint8_t nation_job = shown->get_national_job();
    const bool may_change = shown->get_club_job() == PHYSIO_JOB && (nation_job == NO_JOB || nation_job == PHYSIO_JOB);
    box->set_property(VALUE, TYPED_VALUE(shown->is_female()));
    return box->set_property(DISABLED, TYPED_VALUE(!may_change));
}

bool PERSON_DETAIL_PANEL::refresh_birth_date()
{
    const PERSON* shown = get_person();
    if (!shown)
        return false;
    return refresh_date_field(get_child(BIRTH_DATE), nullptr, shown->get_date_of_birth());
}

bool PERSON_DETAIL_PANEL::refresh_place()
{
    const PERSON* shown = get_person();
    if (!shown)
        return false;
    // The city may be null while place_set is true: that is the state between ticking the box and
    // picking a city, and it is why the tick is passed separately from the record.
    const DATABASE_RECORD* city = shown->as_actual_person() ? shown->get_city_of_birth() : nullptr;
    return refresh_linked_record(
        *this, chooser, place_widgets, PLACE_OF_BIRTH, place_set, city, RECORD_LINK_LABEL::set_link<RECORD_TYPE_CITY>);
}

bool PERSON_DETAIL_PANEL::refresh_nation()
{
    const PERSON* shown = get_person();
    if (!shown)
        return false;
    // Once ticked the box stays so: a nationality is replaced, never
    // cleared, on this page.
    if (WIDGET* box = nation_widgets[0].find(*this, NATIONALITY.box))
        box->set_property(DISABLED, TYPED_VALUE(nation_set));
    return refresh_linked_record(
        *this, chooser, nation_widgets, NATIONALITY, nation_set, shown->get_nation(),
        RECORD_LINK_LABEL::set_link<RECORD_TYPE_NATION>);
}

bool PERSON_DETAIL_PANEL::refresh_type()
{
    const PERSON* shown = get_person();
    if (!shown)
        return false;
    const uint8_t type = type_of(*shown);
    if (auto* popup = dynamic_cast<POPUP_BUTTON*>(get_child(TYPE))) {
        // A retired person's kind is not offered, yet the pop-up names it
        // rather than standing blank.
        if (type == TYPE_RETIRED)
            popup->select_item(translated_text("Retired Person"), type, /*quiet=*/true);
        else
            popup->set_property(SELECTION, TYPED_VALUE(int32_t(type)));
    }
    // The club group follows the caps although it holds no caps. Type 1, a non-player, shows caps
    // and club but no squad number; types 2 and 3 show all three; types 4 and 5 show none. Each
    // group is written every time, so nothing hidden for one person stays hidden for the next.
    const bool caps_shown = type != TYPE_OFFICIAL && type != TYPE_RETIRED;
    for (const CHILD group : { CAPS_GROUP, GOALS_GROUP, U21_CAPS_GROUP, U21_GOALS_GROUP, CLUB_GROUP })
        show_widget(get_child(group), caps_shown);
    show_widget(get_child(SQUAD_GROUP), type == TYPE_PLAYER || type == TYPE_BOTH);
    return true;
}

bool PERSON_DETAIL_PANEL::refresh_caps(CHILD child)
{
    const PERSON* shown = get_person();
    WIDGET* box = get_child(child);
    if (!shown || !box)
        return false;
    // Index 0 belongs to CAPS, and the order must match the setters in set_caps; otherwise an edit
    // would be stored in one count and shown from another.
    const uint8_t values[] = { shown->get_international_apps(), shown->get_international_goals(),
        shown->get_u21_international_apps(), shown->get_u21_international_goals() };
    return set_widget_number_text(box, values[child - CAPS], WHEN_EMPTY::WRITE);
}

bool PERSON_DETAIL_PANEL::refresh_flag(CHILD child, CHILD group)
{
    PERSON* shown = get_person();
    if (!shown)
        return false;
    // The group shows only for a person with a player's data, whatever his type code. It is hidden
    // before the early return, so a person without that data does not keep the previous one's flag
    // on screen.
    const ACTUAL_PLAYER* player = shown->as_actual_player();
    show_widget(get_child(group), player != nullptr);
    WIDGET* box = get_child(child);
    if (!player || !box)
        return false;
    // The two flags live in different places. Retirement is no field: it is set when the person
    // has a relationship of TYPE_DEFAULT, found at index 0 or above. Any other child passed here
    // reads detail_check_flag, so a third flag would need a case of its own.
    const bool flag = child == RETIRED
        ? find_person_relationship_of_type(shown, PERSON_RELATIONSHIPS::TYPE_DEFAULT) >= 0
        : player->detail_check_flag != 0;
    box->set_property(VALUE, TYPED_VALUE(flag));
    return box->set_property(PRESSED_IN, TYPED_VALUE(flag));
}

bool PERSON_DETAIL_PANEL::refresh_squad_number()
{
    PERSON* shown = get_person();
    WIDGET* box = get_child(SQUAD_NUMBER);
    if (!shown || !box)
        return false;
    // A player kept without a player's data (a youth player) has no squad
    // number: none of the player shown before, and none to type.
    const ACTUAL_PLAYER* player = shown->as_actual_player();
    if (!player) {
        show_part_lacking(box);
        return false;
    }
    // The disabled state is written in both cases, since the same box may have been disabled for
    // the person shown before. Without a team the box is emptied and its hint gives the reason,
    // even if the player's data holds a number.
    const bool has_team = shown->get_club_team() != nullptr;
    box->set_property(DISABLED, TYPED_VALUE(!has_team));
    STRING hint;
    if (!has_team) {
        set_widget_text(box, STRING());
        return box->set_property(HINT, TYPED_VALUE(hint.assign_translated("cannot set squad number, has no club contract")));
    }
    // No number (-1) shows as an empty box.
    const int8_t number = player->get_club_squad_number(0);
    if (number < 0)
        set_widget_text(box, STRING());
    else
        set_widget_number_text(box, number, WHEN_EMPTY::WRITE);
    return box->set_property(HINT, TYPED_VALUE(hint.assign_translated("Range: 1-99")));
}

bool PERSON_DETAIL_PANEL::refresh_club()
{
    const PERSON* shown = get_person();
    WIDGET* label = get_child(CLUB);
    if (!shown || !label)
        return false;
    // The link is set before the hint is read back, so the page's name is added to the hint the
    // label has once it shows this club.
    RECORD_LINK_LABEL::set_link<RECORD_TYPE_CLUB>(label, shown->get_club(), "");
    TYPED_VALUE own;
    const STRING own_hint = label->get_property(HINT, own) ? own.as_string() : STRING();
    return label->set_property(HINT, TYPED_VALUE(hint_naming_page(own_hint, "Use the Contracts panel to change the club")));
}

bool PERSON_DETAIL_PANEL::fill_languages()
{
    const PERSON* shown = get_person();
    auto* list = dynamic_cast<CONTAINER*>(get_child(LANGUAGES));
    DATABASE_EDITOR* editor = get_database_editor();
    if (!shown || !list)
        return false;
    // The row is built anew on each call; without clearing it first, every refresh would add the
    // languages once more.
    list->remove_all_children(/*kill=*/true);
    TYPED_LIST pairs;
    // Fewer than two values make no full pair, so a list of one value is treated like an empty one
    // and shows the "None" label.
    if (!get_person_language_list(shown, pairs) || pairs.get_count() < 2) {
        const STRING none = translated_text("None<comment - the person speaks no language>");
        RECORD_LINK_LABEL::add_to_row(*list, RECORD_LINK_LABEL::make_no_link_label(none));
        list->invalidate();
        return true;
    }
    // The values come in pairs, of which only the first, the language's id, is used here. Six
    // values give i = 0, 2 and 4: three links with two commas between them. With five values the
    // loop ends after i = 2, and the odd last value is left out.
    for (int16_t i = 0; i + 1 < pairs.get_count(); i += 2) {
        if (i > 0) {
            auto* comma = new LABEL;
            comma->set_property(TEXT, TYPED_VALUE(",  "));
            comma->set_property(AUTO_SIZE, TYPED_VALUE(int32_t(15)));
            RECORD_LINK_LABEL::add_to_row(*list, comma);
        }
        auto* link = new CLICKABLE_LABEL;
        // A link reads as text on the page, with no frame of its own.
        link->set_property(APPEARANCE_NAME, TYPED_VALUE("none"));
        link->set_property(AUTO_SIZE, TYPED_VALUE(int32_t(15)));
        RECORD_LINK_LABEL::add_to_row(*list, link);
        const DATABASE_RECORD* language = editor->find_record(RECORD_TYPE_LANGUAGE, pairs.value_at(i).as_long());
        RECORD_LINK_LABEL::set_link<RECORD_TYPE_LANGUAGE>(link, language, "");
        TYPED_VALUE own;
        const STRING own_hint = link->get_property(HINT, own) ? own.as_string() : STRING();
        link->set_property(
            HINT, TYPED_VALUE(hint_naming_page(own_hint, "Use the Attributes panel to change the spoken languages")));
    }
    list->invalidate();
    return true;
}

void PERSON_DETAIL_PANEL::fill_type()
{
    auto* popup = dynamic_cast<POPUP_BUTTON*>(get_child(TYPE));
    // Guards against adding the items twice. The flag is set only once the pop-up has been found,
    // so a call made without it leaves a later call free to fill it.
    if (!popup || type_filled)
        return;
    type_filled = true;
    // A retired person is never made on this page: his kind is not offered.
    struct ITEM {
        uint8_t type;
        const char* text;
    };
    static const ITEM ITEMS[] = { { TYPE_PLAYER, "Player" }, { TYPE_NON_PLAYER, "Non Player" },
        { TYPE_BOTH, "Player & Non Player" }, { TYPE_OFFICIAL, "Official" } };
    for (const ITEM& item : ITEMS) {
        STRING text;
        popup->add_item(text.assign_translated(item.text), item.type, four_char_code("NONE"));
    }
}

// [SECTION] Storing

bool PERSON_DETAIL_PANEL::set_name(CHILD child, const STRING& text)
{
    PERSON* shown = get_person();
    if (!shown)
        return false;
    // In the order of the name children, like the array in refresh_name; the two must change
    // together.
    static const FIELD_SETTER SETTERS[] = { &set_person_first_name,
        &set_person_second_name, &set_person_common_name };
    TYPED_VALUE value(text);
    DATABASE_EDITOR* editor = get_database_editor();
    const FIELD_SETTER setter = SETTERS[child - FIRST_NAME];
    // The heading and the other views are updated only if the setter accepted the name. The
    // refresh below runs in either case, so a refused text gives way to the stored name.
    if (setter(*editor, shown, &value, true)) {
        update_title();
        notify_record_changed(shown);
    }
    return refresh_name(child);
}

void PERSON_DETAIL_PANEL::update_title()
{
    const PERSON* shown = get_person();
    if (!shown)
        return;
    // The heading names the person as the record list and the record page
    // do, so that a common name shows there at once too.
    STRING title;
    shown->render(title, "");
    set_title(title);
}

bool PERSON_DETAIL_PANEL::set_caps(CHILD child, const STRING& text)
{
    PERSON* shown = get_person();
    if (!shown)
        return false;
    static const FIELD_SETTER SETTERS[] = { &set_person_international_apps,
        &set_person_international_goals, &set_person_u21_international_apps,
        &set_person_u21_international_goals };
    // A refused text stores nothing; the refresh shows the count again.
    store_typed_number(shown, SETTERS[child - CAPS], text, 0, 255);
    return refresh_caps(child);
}

bool PERSON_DETAIL_PANEL::set_squad_number(const STRING& text)
{
    PERSON* shown = get_person();
    if (!shown)
        return false;
    // A typed 100 is out of range and stores nothing; the refresh then puts the player's present
    // number, or an empty box, in its place.
    store_typed_number(shown, &set_player_squad_number, text, 0, HIGHEST_SQUAD_NUMBER);
    return refresh_squad_number();
}

bool PERSON_DETAIL_PANEL::set_type(int32_t type)
{
    // The change of kind replaces the record: the page drops the old one
    // at once and shows the new one when the editor screen opens it.
    if (!store_field_value(get_person(), &set_person_kind, TYPED_VALUE(int8_t(type))))
        return false;
    // The person must be asked for again here: after the change the page may have none, and a
    // pointer fetched before it would still point to the replaced record. Having no person at this
    // point is the expected outcome, not a failure.
    if (!get_person())
        return true;
    return refresh_type();
}

bool PERSON_DETAIL_PANEL::set_birth_date(const EVENT& reply)
{
    PERSON* shown = get_person();
    // The reply is checked against the person shown now, who may not be the one the dialog was
    // opened for. A result of 0 ends the event as handled with nothing stored.
    if (date_chooser.take_reply(shown) == 0)
        return true;
    TYPED_VALUE value(reply.get(DATE).as_date());
    set_person_date_of_birth(*get_database_editor(), shown, &value, /*record_undo=*/true);
    return refresh_birth_date();
}

bool PERSON_DETAIL_PANEL::set_place(bool is_set, int32_t index)
{
    PERSON* shown = get_person();
    if (!shown)
        return false;
    // Three calls lead here. A tick, (true, -1), only sets place_set and leaves the record alone,
    // so it makes no undo step. A pick such as (true, 57) stores 57. An untick, (false, -1),
    // stores -1, which stands for no place. A tick without a pick lasts until show_person reads
    // the record again.
    place_set = is_set;
    if (!is_set) {
        // Unticking forgets the pick too: no refresh of the list writes it
        // back later.
        chooser.forget_pick(*this);
        store_field_value(shown, &set_person_place_of_birth, TYPED_VALUE(int32_t(-1)));
    } else if (index >= 0) {
        store_field_value(shown, &set_person_place_of_birth, TYPED_VALUE(index));
    }
    return refresh_place();
}

bool PERSON_DETAIL_PANEL::set_nation(bool is_set, int32_t index)
{
    PERSON* shown = get_person();
    if (!shown)
        return false;
    // An untick has no effect on a person who has a nation: the tick is put back and nothing is
    // stored. For one without a nation, a tick sets nation_set before any nation is picked, and
    // refresh_nation then disables the box.
    nation_set = is_set || shown->get_nation() != nullptr;
    if (is_set && index >= 0) {
        TYPED_VALUE chosen(index);
        // A nation the person cannot take is refused: the page shows his
        // nation as it was.
        if (!set_person_nationality(*get_database_editor(), shown, &chosen, /*record_undo=*/true))
            chooser.forget_pick(*this);
    }
    refresh_nation();
    return true;
}

// [SECTION] The record chooser

// Only an actual person keeps a place of birth.
static const DATABASE_RECORD* city_of_birth(const PERSON* person)
{
    return person && person->as_actual_person() ? person->get_city_of_birth() : nullptr;
}

DATA_ITEM_LIST* PERSON_DETAIL_PANEL::get_city_list()
{
    return choice_list_at(cities, RECORD_TYPE_CITY, four_char_code("ppdl"), city_of_birth(get_person()));
}

DATA_ITEM_LIST* PERSON_DETAIL_PANEL::get_nation_list()
{
    const PERSON* shown = get_person();
    return choice_list_at(nations, RECORD_TYPE_NATION, four_char_code("pndl"), shown ? shown->get_nation() : nullptr);
}

bool PERSON_DETAIL_PANEL::toggle_record_chooser(uint32_t id, bool pressed)
{
    // Closing does not depend on the id. Opening does: the id selects the list, and an id that is
    // neither button opens nothing.
    if (!pressed) {
        chooser.close(*this, nation_widgets[2].find(*this, NATIONALITY.button));
        return true;
    }
    const PERSON* shown = get_person();
    if (id == NATIONALITY.button)
        chooser.open(*this, get_nation_list(), NATIONALITY, shown ? shown->get_nation() : nullptr);
    else if (id == PLACE_OF_BIRTH.button)
        chooser.open(*this, get_city_list(), PLACE_OF_BIRTH, city_of_birth(shown));
    return true;
}

void PERSON_DETAIL_PANEL::restore_record_chooser()
{
    // Comes first, even before the test for a person: a pick still held from the previous person
    // must not be written to the next one.
    chooser.forget_pick(*this);
    const PERSON* shown = get_person();
    if (!shown)
        return;
    uint32_t open = 0;
    WIDGET* place_button = place_widgets[2].find(*this, PLACE_OF_BIRTH.button);
    WIDGET* nation_button = nation_widgets[2].find(*this, NATIONALITY.button);
    // Only an actual person has the place list considered, so it is not opened again for somebody
    // who cannot have a place of birth.
    if (shown->as_actual_person() && select_record_in_list(get_city_list(), shown->get_city_of_birth(), place_button))
        open = PLACE_OF_BIRTH.button;
    // Tested second, so nationality replaces place of birth if both apply; open holds one id, and
    // at most one list is opened.
    if (select_record_in_list(get_nation_list(), shown->get_nation(), nation_button))
        open = NATIONALITY.button;
    if (open != 0)
        toggle_record_chooser(open, /*pressed=*/true);
}

bool PERSON_DETAIL_PANEL::set_initial_focus()
{
    return focus_widget(get_child(FIRST_NAME));
}
