/*
 * Shows a competition's own fields beside the names and links that the shared linked page handles,
 * and stores the edits made in them. on_own_message takes the event of a child, calls the setter
 * and then refreshes the field from the record, so the widgets follow what is stored. A colour
 * takes two messages: the button opens the dialog, and its reply comes back later as COLOUR_REPLY.
 * The cached children, their ids and the CHILD values are tied by position.
 */
#include "database/editor/panels/nations/competition_detail_panel.h"

#include "database/code/records/competitions/comp.h"
#include "database/code/records/world/continent.h"
#include "database/code/database.h"
#include "database/code/database_table.h"
#include "database/code/records/world/media_source.h"
#include "database/code/records/clubs/nation.h"
#include "database/code/record_types.h"
#include "database/editor/database_editor.h"
#include "database/editor/dialogs/colour_dialog.h"
#include "database/editor/editor_record_helpers.h"
#include "database/editor/language_names.h"
#include "database/editor/panel_framework/panel_helpers.h"
#include "database/editor/panels/shared/field_forms.h"
#include "database/editor/panels/shared/media_links.h"
#include "database/editor/setters/competition_setter_list.h"
#include "database/editor/setters/record_reference_setter_list.h"
#include "database/editor/widget_property_codes.h"
#include "database/editor/widgets/record_link_labels.h"
#include "tqos/properties/class_registry.h"
#include "tqos/properties/event.h"
#include "tqos/properties/typed_value.h"
#include "ui/controls/basic_button.h"
#include "ui/controls/label.h"
#include "ui/controls/popup_button.h"

#include <iterator>
#include <limits>

using namespace widget_property;

namespace {


const NAME_FIELD_ROW COMP_NAME_ROWS[] = {
    { four_char_code("name"), four_char_code("nmbt"), &set_competition_name, "" },
    { four_char_code("shnm"), four_char_code("snbt"), &set_competition_short_name, nullptr },
    { four_char_code("tla "), four_char_code("tnbt"), &set_competition_three_letter_name, nullptr },
};

// The names can be changed only while the database's id list lacks the competition; the negation
// turns that into a lock.
bool are_comp_names_locked(const DATABASE& database, const DATABASE_RECORD& record)
{
    return !database.id_list_lacks_comp(&record);
}

const LINKED_RECORD_PAGE::NAMES COMP_NAMES = { COMP_NAME_ROWS, int32_t(std::size(COMP_NAME_ROWS)),
    COMP_LANGUAGE_NAMES, &set_competition_language_names, are_comp_names_locked, COMP_LONG_NAME };

// The rows follow GROUP: continent is 0 and nation is 1. linked_record passes its getters in the
// same order, so a new group has to be added at the same place in both.
const LINKED_GROUP_ROW COMP_GROUPS[COMPETITION_DETAIL_PANEL::GROUP_COUNT] = {
    { { four_char_code("cntv"), four_char_code("cont"), four_char_code("cnob"), four_char_code("stcn"),
          four_char_code("ctnp") },
        RECORD_TYPE_CONTINENT, four_char_code("otdl"), RECORD_LINK_LABEL::set_link<RECORD_TYPE_CONTINENT>,
        &set_competition_continent },
    { { four_char_code("natv"), four_char_code("natn"), four_char_code("ntob"), four_char_code("stnt"),
          four_char_code("ntnp") },
        RECORD_TYPE_NATION, four_char_code("ondl"), RECORD_LINK_LABEL::set_link<RECORD_TYPE_NATION>,
        &set_competition_nation },
};

} // namespace

// Indexed by CHILD, so the order must match the enum: SQUAD_NUMBERS is 4 and finds "usqn". A swap
// would lead get_child to the wrong widget.
const uint32_t COMPETITION_DETAIL_PANEL::CHILD_IDS[CHILD_COUNT] = {
    four_char_code("type"), four_char_code("rept"), four_char_code("fcol"), four_char_code("bcol"),
    four_char_code("usqn"), four_char_code("medi"),
};

COMPETITION_DETAIL_PANEL::COMPETITION_DETAIL_PANEL()
    : LINKED_RECORD_PAGE(RECORD_TYPE_COMP, COMP_GROUPS, GROUP_COUNT, &COMP_NAMES, nullptr)
{
}

TQ_DEFINE_PAGE_CLASS_WITH_LAYOUT(COMPETITION_DETAIL_PANEL, "cmdp", "competition detail")

COMP* COMPETITION_DETAIL_PANEL::get_competition()
{
    return dynamic_cast<COMP*>(get_record());
}

// A type pop-up or media box of the wrong widget class comes back as null, so callers treat it
// like a child the layout does not have.
WIDGET* COMPETITION_DETAIL_PANEL::get_child(CHILD child)
{
    WIDGET* widget = children[child].find(*this, CHILD_IDS[child]);
    switch (child) {
    case TYPE: return dynamic_cast<POPUP_BUTTON*>(widget);
    case MEDIA: return dynamic_cast<CONTAINER*>(widget);
    default: return widget;
    }
}

const DATABASE_RECORD* COMPETITION_DETAIL_PANEL::linked_record(int32_t group)
{
    return record_linked_by(get_competition(), group, &COMP::get_continent, &COMP::get_nation);
}

// [SECTION] Messages

bool COMPETITION_DETAIL_PANEL::is_own_event(uint32_t id) const
{
    // The media box is left out because it only displays. The colour reply is added because it
    // comes from the dialog and not from a child of the page.
    for (const uint32_t child : CHILD_IDS)
        if (child == id && id != CHILD_IDS[MEDIA])
            return true;
    return id == COLOUR_REPLY;
}

void COMPETITION_DETAIL_PANEL::page_initialised()
{
    show_record_again();
}

bool COMPETITION_DETAIL_PANEL::on_own_message(uint32_t widget_id, EVENT& event)
{
    COMP* shown = get_competition();
    DATABASE_EDITOR* editor = get_database_editor();
    switch (widget_id) {
    case four_char_code("type"): {
        TYPED_VALUE type(int32_t(int8_t(event.get(SELECTION).as_long())));
        set_competition_type(*editor, shown, &type, /*record_undo=*/true);
        fill_types();
        return true;
    }
    case four_char_code("rept"):
        // The box is refreshed whether or not the number was taken, since the result of the store
        // is not looked at.
        store_typed_number(
            shown, &set_competition_reputation, event.get(TEXT).as_string(), SHORT_LOW, SHORT_HIGH);
        return refresh_number();
    case four_char_code("usqn"): {
        TYPED_VALUE used(event.get(VALUE).as_bool());
        set_competition_uses_squad_numbers(*editor, shown, &used, /*record_undo=*/true);
        return refresh_squad_numbers();
    }
    case four_char_code("fcol"): return choose_colour(FOREGROUND);
    case four_char_code("bcol"): return choose_colour(BACKGROUND);
    case COLOUR_REPLY: return store_colour(event);
    }
    return false;
}

// [SECTION] Fields

void COMPETITION_DETAIL_PANEL::refresh_fields()
{
    // Each part returns early when its widget is absent, so one missing child does not keep the
    // others from being refreshed.
    fill_types();
    refresh_number();
    refresh_colours();
    refresh_squad_numbers();
    refresh_media();
}

STRING COMPETITION_DETAIL_PANEL::type_name(const COMP& competition, int32_t type)
{
    STRING text;
    // Types 0 and 4 have fixed texts; the other types are named by rendering the competition.
    if (type == 0)
        return text.assign_translated("original database name").to_upper(0);
    if (type == 4)
        return text.assign_translated("name on server only").to_upper(0);
    // A copy of the names under the type asked: the record itself keeps
    // its own type.
    COMP probe;
    // render sees only what is copied here: the id, the three names, the genders of the first two
    // and the group number. A further field it comes to need must be copied too. Asked for type 7
    // on a competition of type 2, the probe gets 7 and the competition keeps 2.
    probe.set_unique_id(competition.get_unique_id());
    probe.set_name(competition.get_name(), competition.get_name_gender());
    probe.set_short_name(competition.get_short_name(), competition.get_short_name_gender());
    probe.set_three_letter_name(competition.get_three_letter_name());
    probe.group_number = competition.group_number;
    probe.type = uint8_t(type);
    probe.render(text, "sentence");
    return text.to_upper(0);
}

void COMPETITION_DETAIL_PANEL::fill_types()
{
    auto* popup = dynamic_cast<POPUP_BUTTON*>(get_child(TYPE));
    const COMP* shown = get_competition();
    if (!popup || !shown)
        return;
    // Built for the competition shown: its own names under each type.
    popup->clear_items();
    for (int32_t type = 0; type < TYPE_COUNT; ++type)
        popup->add_item(type_name(*shown, type), uint32_t(type), four_char_code("NONE"));
    // Selected last, since clearing the pop-up removed the items. The signed reading turns a
    // stored 255 into -1, which no item from 0 to 14 has.
    popup->set_property(SELECTION, TYPED_VALUE(int32_t(int8_t(shown->type))));
}

bool COMPETITION_DETAIL_PANEL::refresh_number()
{
    const COMP* shown = get_competition();
    WIDGET* box = get_child(REPUTATION);
    if (!shown || !box)
        return false;
    // A refused text gives way to the stored value, 0 included.
    return set_widget_text(box, STRING(int32_t(int16_t(shown->reputation))));
}

bool COMPETITION_DETAIL_PANEL::refresh_colours()
{
    const COMP* shown = get_competition();
    // Both buttons must be found before either is written. Index 0 is the foreground and 1 the
    // background in the buttons, the colours and the hints alike.
    WIDGET* buttons[] = { get_child(FOREGROUND), get_child(BACKGROUND) };
    if (!shown || !buttons[0] || !buttons[1])
        return false;
    COLOUR colours[2];
    shown->get_colour_first(colours[0]);
    shown->get_colour_second(colours[1]);
    const bool from_nation = shown->get_nation() != nullptr;
    static const char* const NATION_HINTS[] = { "Nation foreground colour used.\nCan not modify colour.",
        "Nation background colour used.\nCan not modify colour." };
    static const char* const OWN_HINTS[] = { "Select to modify competition foreground colour.",
        "Select to modify competition background colour." };
    for (int32_t i = 0; i < 2; ++i) {
        STRING hint;
        buttons[i]->set_property(COLOUR_VALUE, TYPED_VALUE(colours[i]));
        buttons[i]->set_property(DISABLED, TYPED_VALUE(from_nation));
        buttons[i]->set_property(HINT, TYPED_VALUE(hint.assign_translated(from_nation ? NATION_HINTS[i] : OWN_HINTS[i])));
    }
    return true;
}

bool COMPETITION_DETAIL_PANEL::refresh_squad_numbers()
{
    const COMP* shown = get_competition();
    WIDGET* box = get_child(SQUAD_NUMBERS);
    if (!shown || !box)
        return false;
    STRING hint;
    // Both properties come from the stored flag, so the box looks pressed exactly when its value
    // is true, whatever the click left behind.
    box->set_property(PRESSED_IN, TYPED_VALUE(shown->uses_squad_numbers));
    box->set_property(VALUE, TYPED_VALUE(shown->uses_squad_numbers));
    return box->set_property(HINT,
        TYPED_VALUE(hint.assign_translated(shown->uses_squad_numbers ? "Yes squad numbers are used"
                                                                    : "Squad numbers are not used")));
}

bool COMPETITION_DETAIL_PANEL::refresh_media()
{
    const COMP* shown = get_competition();
    auto* media = dynamic_cast<CONTAINER*>(get_child(MEDIA));
    if (!shown || !media)
        return false;
    // The sources are looked up by the competition's unique id, not by its table index.
    fill_media_links(*media, MEDIA_SCOPE::COMPETITION, shown->get_unique_id());
    return true;
}

// [SECTION] Colours

bool COMPETITION_DETAIL_PANEL::choose_colour(CHILD button)
{
    // Needs a competition to be shown, as it is passed by reference. FOREGROUND names the first
    // button of the pair here and in store_colour, and the two calls must agree.
    colour_request.open_on_colour_pair(*this, *get_competition(), button, FOREGROUND);
    return true;
}

bool COMPETITION_DETAIL_PANEL::store_colour(const EVENT& reply)
{
    // A reply reaches only the colour and the competition it was opened for.
    if (!colour_request.store_colour_pair_reply(reply, *get_competition(), FOREGROUND,
            &set_competition_foreground_colour, &set_competition_background_colour))
        return true;
    // Reached only when the reply was stored; a reply that is not taken leaves the buttons as they
    // are.
    return refresh_colours();
}
