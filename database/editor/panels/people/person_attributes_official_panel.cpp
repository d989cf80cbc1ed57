/*
 * Shows and changes an official's ratings, attributes, three flags and league. The numbers go
 * through the table given to PERSON_NUMBER_PAGE, while this class handles the flags, the league
 * box and the chooser itself and passes other widget messages on to the base. After a flag or
 * league change the widget is refreshed from the record. league_set is held beside the record
 * because the league box can be ticked before a league has been chosen.
 */
#include "database/editor/panels/people/person_attributes_official_panel.h"

#include "database/code/records/competitions/comp.h"
#include "database/code/data_item_list.h"
#include "database/code/records/people/official.h"
#include "database/code/record_types.h"
#include "database/editor/database_editor.h"
#include "database/editor/panel_framework/panel_helpers.h"
#include "database/editor/setters/official_setter_list.h"
#include "database/editor/setters/person_field_setter_list.h"
#include "database/editor/widget_property_codes.h"
#include "database/editor/widgets/record_link_labels.h"
#include "tqos/properties/class_registry.h"
#include "tqos/properties/event.h"
#include "tqos/properties/typed_value.h"

#include <iterator>

using namespace widget_property;

namespace {

// These numbers index the values array in read_shown, so a new value must be put at the same place
// in both. The rows of OFFICIAL_FIELDS stand in this order too.
enum OFFICIAL_VALUE : int32_t { CURRENT_ABILITY, POTENTIAL_ABILITY, REPUTATION, FLOW, DISCIPLINE, IMPORTANCE,
    PRESSURE, REFEREEING, LINE, TIME };

// The first pair is the full range of a signed 16-bit number, the type read_shown casts the
// ratings to; the second is the 0 to 200 that the hint on potential ability names.
const FIELD_SCALE RATING_SCALE = { -32768, 32767, 0, 200, 10 };
const FIELD_SCALE ATTRIBUTE_SCALE = { -128, 127, 0, 20, 1 };

const NUMBER_FIELD OFFICIAL_FIELDS[] = {
    { four_char_code("curr"), &set_official_current_ability, CURRENT_ABILITY, &RATING_SCALE },
    { four_char_code("potn"), &set_official_potential_ability, POTENTIAL_ABILITY, &RATING_SCALE },
    { four_char_code("rept"), &set_official_reputation, REPUTATION, &RATING_SCALE },
    { four_char_code("flow"), &set_official_flow, FLOW, &ATTRIBUTE_SCALE },
    { four_char_code("disc"), &set_official_discipline, DISCIPLINE, &ATTRIBUTE_SCALE },
    { four_char_code("impr"), &set_official_important_matches, IMPORTANCE, &ATTRIBUTE_SCALE },
    { four_char_code("pres"), &set_official_pressure, PRESSURE, &ATTRIBUTE_SCALE },
    { four_char_code("refr"), &set_official_refereeing, REFEREEING, &ATTRIBUTE_SCALE },
    { four_char_code("line"), &set_official_line, LINE, &ATTRIBUTE_SCALE },
    { four_char_code("time"), &set_official_time, TIME, &ATTRIBUTE_SCALE },
};

// The three yes/no flags, shown by check boxes.
const uint32_t FLAG_IDS[] = { four_char_code("fifa"), four_char_code("coff"), four_char_code("asst") };
// The order must match FLAG_IDS and the bytes in flag_of: index 1 is 'coff', the continental
// setter and coff_flag.
const FIELD_SETTER FLAG_SETTERS[] = { &set_official_fifa, &set_official_continental,
    &set_official_assistant };

const LINKED_RECORD_IDS LEAGUE = { four_char_code("algv"), four_char_code("leag"), four_char_code("alob"),
    PERSON_ATTRIBUTES_OFFICIAL_PANEL::LEAGUE_CHOSEN, 0 };


// Accepts null, so callers can pass get_person() straight in and test just the result for both no
// person and no official.
OFFICIAL* official_of(PERSON* person)
{
    return person ? person->as_official() : nullptr;
}

bool flag_of(const OFFICIAL& official, int32_t flag)
{
    const uint8_t bytes[] = { official.fifa_flag, official.coff_flag, official.asst_flag };
    return bytes[flag] != 0;
}

} // namespace

PERSON_ATTRIBUTES_OFFICIAL_PANEL::PERSON_ATTRIBUTES_OFFICIAL_PANEL()
    : PERSON_NUMBER_PAGE(OFFICIAL_FIELDS, int32_t(std::size(OFFICIAL_FIELDS)))
{
}

TQ_DEFINE_PAGE_CLASS_WITH_LAYOUT(PERSON_ATTRIBUTES_OFFICIAL_PANEL, "paof", "person attributes official")

bool PERSON_ATTRIBUTES_OFFICIAL_PANEL::read_shown(PERSON& person, const NUMBER_FIELD& field, int32_t& shown)
{
    const OFFICIAL* official = official_of(&person);
    if (!official)
        return false;
    // The casts make the three ratings signed whatever the type of the field: the bits 0xFF38 read
    // as -200, not 65336.
    const int32_t values[] = { int16_t(official->current_ability), int16_t(official->potential_ability),
        int16_t(official->current_reputation), official->flow, official->discipline, official->importance,
        official->pressure, official->refereeing, official->line, official->time };
    shown = values[field.entry];
    return true;
}

bool PERSON_ATTRIBUTES_OFFICIAL_PANEL::is_own_event(uint32_t id) const
{
    for (const uint32_t flag : FLAG_IDS)
        if (id == flag)
            return true;
    return id == LEAGUE.box || id == LEAGUE.button || id == RECORD_CHOOSER::CLOSE_CHOOSER || id == LEAGUE_CHOSEN;
}

// The box is worked out from the record just when another person arrives. If it was ticked for an
// official whose league_id is still -1, setting the same person again keeps the tick instead of
// clearing it.
bool PERSON_ATTRIBUTES_OFFICIAL_PANEL::set_record(const TYPED_VALUE& record)
{
    auto* person = dynamic_cast<PERSON*>(static_cast<DATABASE_RECORD*>(record.as_pointer()));
    const OFFICIAL* official = official_of(person);
    if (official && person != last_person)
        league_set = official->league_id != -1;
    // A null record does not replace last_person, so going to nothing and back to the same person
    // keeps the box as it was.
    if (person)
        last_person = person;
    // The base comes last, so league_set already fits the new person if the page is refreshed from
    // there.
    return PERSON_NUMBER_PAGE::set_record(record);
}

void PERSON_ATTRIBUTES_OFFICIAL_PANEL::refresh_others()
{
    if (WIDGET* potential = get_field_widget(POTENTIAL_ABILITY)) {
        STRING hint;
        potential->set_property(HINT, TYPED_VALUE(hint.assign_translated("Range: 0-200")));
    }
    for (int32_t flag = 0; flag < 3; ++flag)
        refresh_flag(flag);
    refresh_league();
    // An open chooser follows the official now shown.
    chooser.forget_pick(*this);
    // The button's pressed state tells whether the chooser is open. Opening it again gives it the
    // list and league of the official now shown; for a person who is no official it is not
    // reopened.
    WIDGET* button = league_widgets[2].find(*this, LEAGUE.button);
    if (button && official_of(get_person()) && button->get_property_value(PRESSED_IN).as_bool())
        toggle_chooser(/*shown=*/true);
}

bool PERSON_ATTRIBUTES_OFFICIAL_PANEL::refresh_flag(int32_t flag)
{
    const OFFICIAL* official = official_of(get_person());
    WIDGET* box = flag_widgets[flag].find(*this, FLAG_IDS[flag]);
    if (!official || !box)
        return false;
    return box->set_property(VALUE, TYPED_VALUE(flag_of(*official, flag)));
}

bool PERSON_ATTRIBUTES_OFFICIAL_PANEL::refresh_league()
{
    if (!get_person())
        return false;
    // A person who is no official still goes on, with a null league, while no person at all ends
    // the refresh above.
    const OFFICIAL* official = official_of(get_person());
    const DATABASE_RECORD* league = official ? official->get_league() : nullptr;
    // league_set is passed beside the league because they can differ: a box just ticked is true
    // while the league is still null.
    return refresh_linked_record(
        *this, chooser, league_widgets, LEAGUE, league_set, league, RECORD_LINK_LABEL::set_link<RECORD_TYPE_COMP>);
}

DATA_ITEM_LIST* PERSON_ATTRIBUTES_OFFICIAL_PANEL::get_competition_list()
{
    const OFFICIAL* official = official_of(get_person());
    return choice_list_at(
        competitions, RECORD_TYPE_COMP, four_char_code("podl"), official ? official->get_league() : nullptr);
}

void PERSON_ATTRIBUTES_OFFICIAL_PANEL::toggle_chooser(bool shown)
{
    if (shown) {
        const OFFICIAL* official = official_of(get_person());
        // The official's present league goes along, so the chooser knows the current choice; it is
        // null when he has none.
        chooser.open(*this, get_competition_list(), LEAGUE, official ? official->get_league() : nullptr);
        return;
    }
    chooser.close(*this, league_widgets[2].find(*this, LEAGUE.button));
}

bool PERSON_ATTRIBUTES_OFFICIAL_PANEL::on_widget_message(uint32_t widget_id, EVENT& event)
{
    if (!is_database_loaded())
        return true;
    DATABASE_EDITOR* editor = get_database_editor();
    for (int32_t flag = 0; flag < 3; ++flag) {
        if (widget_id != FLAG_IDS[flag])
            continue;
        TYPED_VALUE value(event.get(VALUE).as_bool());
        const FIELD_SETTER setter = FLAG_SETTERS[flag];
        setter(*editor, get_person(), &value, true);
        // The box is set again from the stored flag, so it does not keep a state that the setter
        // did not store.
        return refresh_flag(flag);
    }
    if (widget_id == LEAGUE.box) {
        league_set = event.get(VALUE).as_bool();
        // Unticking stores -1, the value set_record takes as no league, as an undoable change.
        // Ticking stores nothing yet: the record changes when LEAGUE_CHOSEN brings a competition.
        if (!league_set) {
            TYPED_VALUE none(int32_t(-1));
            set_official_competition(*editor, get_person(), &none, /*record_undo=*/true);
        }
        return refresh_league();
    }
    if (widget_id == LEAGUE_CHOSEN) {
        TYPED_VALUE index(event.get(SELECTION).as_long());
        set_official_competition(*editor, get_person(), &index, /*record_undo=*/true);
        return refresh_league();
    }
    if (widget_id == LEAGUE.button) {
        // The button sends its new state, so the same message opens the chooser on true and closes
        // it on false.
        toggle_chooser(event.get(VALUE).as_bool());
        return true;
    }
    if (widget_id == RECORD_CHOOSER::CLOSE_CHOOSER) {
        toggle_chooser(/*shown=*/false);
        return true;
    }
    // What is left, such as the ids of the number fields, is for the base, which holds their
    // table.
    return PERSON_NUMBER_PAGE::on_widget_message(widget_id, event);
}
