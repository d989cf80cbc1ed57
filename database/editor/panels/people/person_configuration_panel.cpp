/*
 * Edits the six kinds of starting record a person can have: injury, confidence, future transfer,
 * loan, ban and retirement. Showing a person looks up his record of each kind, and refresh then
 * draws that kind's section from it. Tables describe the fields, dates and links, so a widget
 * message is matched to a row, converted by the row's shape and stored through the row's setter.
 * After a store the section is drawn again from the record, which puts back the old value when the
 * input was refused. The cached records and the link ticks are the shared state, and both must be
 * current before a refresh.
 */
#include "database/editor/panels/people/person_configuration_panel.h"

#include "database/code/records/clubs/club.h"
#include "database/code/data_item_list.h"
#include "database/code/database.h"
#include "database/code/records/people/person.h"
#include "database/code/record_types.h"
#include "database/code/files/starting_data.h"
#include "database/code/records/clubs/team_base.h"
#include "database/editor/database_edit_history.h"
#include "database/editor/database_editor.h"
#include "database/editor/panel_framework/panel_helpers.h"
#include "database/editor/panels/shared/money_field.h"
#include "database/editor/record_creation.h"
#include "database/editor/record_deletion.h"
#include "database/editor/setters/starting_data_setter_list.h"
#include "database/editor/widget_property_codes.h"
#include "database/editor/widgets/record_link_labels.h"
#include "tqos/properties/class_registry.h"
#include "tqos/properties/event.h"
#include "tqos/properties/typed_value.h"
#include "tqos/text/date.h"
#include "ui/controls/basic_button.h"
#include "ui/controls/menu_item.h"
#include "ui/controls/popup_button.h"

#include <iterator>

using namespace widget_property;

// [SECTION] Tables
//
//   'add ' / 'remv' / 'clec' -> add_item / remove_selected / clear_all
//     (recorded: an undo takes an added record out, a removed one back)
//   a field's event -> its row (FIELDS, DATES, LINKS) -> the setter with
//     undo -> refresh(kind): the menus, the section, its fields

namespace {

constexpr PROPERTY_CODE DATE_PROPERTY = four_char_code("date");
constexpr uint32_t NO_EVENT = four_char_code("NONE");
constexpr uint32_t ADD_MENU = four_char_code("add ");
constexpr uint32_t REMOVE_MENU = four_char_code("delt");
constexpr uint16_t LAST_YEAR = 2015;
constexpr uint8_t LOAN_RECALL_BIT = 0x04;
// Kept apart from 0, which is a loan fee that is set and costs nothing.
constexpr int32_t NO_LOAN_FEE = -1;

using KIND = PERSON_CONFIGURATION_PANEL::KIND;
using FIELD = PERSON_CONFIGURATION_PANEL::FIELD;

// Gives null for a record of another type. The table functions below use the result without a
// test, so each must be handed a record of its own row's kind.
template <typename RECORD>
RECORD* as(DATABASE_RECORD* record)
{
    return dynamic_cast<RECORD*>(record);
}

// What the page needs to handle one kind of record without knowing its type: how to find, make,
// delete and assign it.
struct START_KIND {
    int32_t record_type;
    // Gives the index of the person's record in its table; find_records takes a negative index as
    // none.
    int32_t (DATABASE_EDITOR::*find)(const DATABASE_RECORD*) const;
    DATABASE_RECORD* (*create)(DATABASE_EDITOR&);
    bool (*remove)(DATABASE_EDITOR&, int32_t, bool);
    // Writes the person into a new record.
    void (*set_owner)(DATABASE_RECORD&, PERSON&);
};

// Indexed by KIND, so the rows must stand in the order of that enum, as must KIND_IDS and the
// records built in the constructor.
const START_KIND KINDS[PERSON_CONFIGURATION_PANEL::KIND_COUNT] = {
    { RECORD_TYPE_STARTING_INJURY, &DATABASE_EDITOR::find_starting_injury_index,
        [](DATABASE_EDITOR& e) -> DATABASE_RECORD* { return create_starting_injury(e); }, delete_starting_injury,
        [](DATABASE_RECORD& r, PERSON& p) { as<STARTING_INJURY>(&r)->person.set(&p); } },
    { RECORD_TYPE_STARTING_CONFIDENCE, &DATABASE_EDITOR::find_starting_confidence_index,
        [](DATABASE_EDITOR& e) -> DATABASE_RECORD* { return create_starting_confidence(e); },
        delete_starting_confidence, [](DATABASE_RECORD& r, PERSON& p) { as<STARTING_CONFIDENCE>(&r)->person.set(&p); } },
    { RECORD_TYPE_STARTING_FUTURE_TRANSFER, &DATABASE_EDITOR::find_starting_future_transfer_index,
        [](DATABASE_EDITOR& e) -> DATABASE_RECORD* { return create_starting_future_transfer(e); },
        delete_starting_future_transfer,
        [](DATABASE_RECORD& r, PERSON& p) { as<STARTING_FUTURE_TRANSFER>(&r)->person.set(&p); } },
    { RECORD_TYPE_STARTING_LOAN, &DATABASE_EDITOR::find_starting_loan_index,
        [](DATABASE_EDITOR& e) -> DATABASE_RECORD* { return create_starting_loan(e); }, delete_starting_loan,
        [](DATABASE_RECORD& r, PERSON& p) { as<STARTING_LOAN>(&r)->person.set(&p); } },
    { RECORD_TYPE_STARTING_BAN, &DATABASE_EDITOR::find_starting_ban_index,
        [](DATABASE_EDITOR& e) -> DATABASE_RECORD* { return create_starting_ban(e); }, delete_starting_ban,
        [](DATABASE_RECORD& r, PERSON& p) { as<STARTING_BAN>(&r)->person.set(&p); } },
    // The retirement keeps the person's unique id, not a link.
    { RECORD_TYPE_STARTING_RETIREMENT, &DATABASE_EDITOR::find_starting_retirement_index,
        [](DATABASE_EDITOR& e) -> DATABASE_RECORD* { return create_starting_retirement(e); },
        delete_starting_retirement,
        [](DATABASE_RECORD& r, PERSON& p) { as<STARTING_RETIREMENT>(&r)->person_id = p.get_unique_id(); } },
};

// Decides both how a message is read and how a value is drawn. FLAG and FEE_SET are both ticks,
// but a FEE_SET tick is stored as a fee of 0 or -1 instead of true or false.
enum class SHAPE : uint8_t { NUMBER, FLAG, MONEY, FEE_SET, CHOICE };

// One editable field. The row's place in FIELDS is its FIELD value, since the table is indexed by
// it.
struct FIELD_ROW {
    uint32_t id;
    KIND kind;
    SHAPE shape;
    FIELD_SETTER setter;
    // What a number may be: the field's own width (a signed byte's matches
    // are never below 0).
    int32_t lowest;
    // Only set_number tests the range, so the 0, 0 of the money rows limits nothing.
    int32_t highest;
    // Gives the stored value widened to 32 bits; flags come back as 0 or 1.
    int32_t (*read)(DATABASE_RECORD&);
};

// The rows 'lffv' and 'loff' share one setter and one stored number: the first shows whether a fee
// is set, the second how much it is.
const FIELD_ROW FIELDS[PERSON_CONFIGURATION_PANEL::FIELD_COUNT] = {
    { four_char_code("injv"), KIND::INJURY, SHAPE::NUMBER, &set_starting_injury_injv, -128, 127,
        [](DATABASE_RECORD& r) -> int32_t { return as<STARTING_INJURY>(&r)->severity; } },
    { four_char_code("injf"), KIND::INJURY, SHAPE::FLAG, &set_starting_injury_injf_flag, 0, 1,
        [](DATABASE_RECORD& r) -> int32_t { return as<STARTING_INJURY>(&r)->is_future != 0; } },
    { four_char_code("injp"), KIND::INJURY, SHAPE::FLAG, &set_starting_injury_injp_flag, 0, 1,
        [](DATABASE_RECORD& r) -> int32_t { return as<STARTING_INJURY>(&r)->is_permanent != 0; } },
    { four_char_code("brdc"), KIND::CONFIDENCE, SHAPE::NUMBER,
        &set_starting_confidence_board_confidence, -32768, 32767,
        [](DATABASE_RECORD& r) -> int32_t { return as<STARTING_CONFIDENCE>(&r)->board_confidence; } },
    { four_char_code("fanc"), KIND::CONFIDENCE, SHAPE::NUMBER, &set_starting_confidence_fan_confidence,
        -32768, 32767, [](DATABASE_RECORD& r) -> int32_t { return as<STARTING_CONFIDENCE>(&r)->fan_confidence; } },
    { four_char_code("trff"), KIND::TRANSFER, SHAPE::MONEY, &set_starting_future_transfer_transfer_fee,
        0, 0, [](DATABASE_RECORD& r) -> int32_t { return as<STARTING_FUTURE_TRANSFER>(&r)->fee; } },
    { four_char_code("trfs"), KIND::TRANSFER, SHAPE::MONEY, &set_starting_future_transfer_trfs, 0, 0,
        [](DATABASE_RECORD& r) -> int32_t { return as<STARTING_FUTURE_TRANSFER>(&r)->wage; } },
    { four_char_code("locr"), KIND::LOAN, SHAPE::FLAG, &set_starting_loan_locr_flag, 0, 1,
        [](DATABASE_RECORD& r) -> int32_t { return (as<STARTING_LOAN>(&r)->recall_option & LOAN_RECALL_BIT) != 0; } },
    { four_char_code("losq"), KIND::LOAN, SHAPE::NUMBER, &set_starting_loan_losq, -128, 127,
        [](DATABASE_RECORD& r) -> int32_t { return int8_t(as<STARTING_LOAN>(&r)->squad_option); } },
    { four_char_code("lffv"), KIND::LOAN, SHAPE::FEE_SET, &set_starting_loan_fee, 0, 1,
        [](DATABASE_RECORD& r) -> int32_t { return as<STARTING_LOAN>(&r)->loan_fee != NO_LOAN_FEE; } },
    { four_char_code("loff"), KIND::LOAN, SHAPE::MONEY, &set_starting_loan_fee, 0, 0,
        [](DATABASE_RECORD& r) -> int32_t { return as<STARTING_LOAN>(&r)->loan_fee; } },
    { four_char_code("bnty"), KIND::BAN, SHAPE::CHOICE, &set_starting_ban_type, 0, 5,
        [](DATABASE_RECORD& r) -> int32_t { return as<STARTING_BAN>(&r)->ban_kind; } },
    { four_char_code("bnmb"), KIND::BAN, SHAPE::NUMBER, &set_starting_ban_bnmb, 0, 127,
        [](DATABASE_RECORD& r) -> int32_t { return int8_t(as<STARTING_BAN>(&r)->matches); } },
};

// A date has two widgets: the button opens the date dialog and the box sets or clears the date.
// Both messages lead to the same setter.
struct DATE_ROW {
    uint32_t button;
    uint32_t box;
    KIND kind;
    FIELD_SETTER setter;
    TQ_SHORT_DATE (*read)(DATABASE_RECORD&);
};

const DATE_ROW DATES[PERSON_CONFIGURATION_PANEL::DATE_COUNT] = {
    { four_char_code("injs"), four_char_code("ijsv"), KIND::INJURY, &set_starting_injury_start_date,
        [](DATABASE_RECORD& r) { return as<STARTING_INJURY>(&r)->start_date; } },
    { four_char_code("inje"), four_char_code("ijev"), KIND::INJURY, &set_starting_injury_end_date,
        [](DATABASE_RECORD& r) { return as<STARTING_INJURY>(&r)->end_date; } },
    { four_char_code("trfd"), four_char_code("tfdv"), KIND::TRANSFER,
        &set_starting_future_transfer_start_date,
        [](DATABASE_RECORD& r) { return as<STARTING_FUTURE_TRANSFER>(&r)->transfer_date; } },
    { four_char_code("tred"), four_char_code("tedv"), KIND::TRANSFER,
        &set_starting_future_transfer_end_date,
        [](DATABASE_RECORD& r) { return as<STARTING_FUTURE_TRANSFER>(&r)->second_date; } },
    { four_char_code("lons"), four_char_code("lnsv"), KIND::LOAN, &set_starting_loan_start_date,
        [](DATABASE_RECORD& r) { return as<STARTING_LOAN>(&r)->start_date; } },
    { four_char_code("lone"), four_char_code("lnev"), KIND::LOAN, &set_starting_loan_end_date,
        [](DATABASE_RECORD& r) { return as<STARTING_LOAN>(&r)->end_date; } },
    { four_char_code("bned"), four_char_code("bnev"), KIND::BAN, &set_starting_ban_end_date,
        [](DATABASE_RECORD& r) { return as<STARTING_BAN>(&r)->date; } },
    { four_char_code("rtda"), four_char_code("rtdv"), KIND::RETIREMENT, &set_starting_retirement_date,
        [](DATABASE_RECORD& r) { return as<STARTING_RETIREMENT>(&r)->date; } },
};

// A field that points to another record, here an injury or a club, chosen from a list.
struct LINK_ROW {
    KIND kind;
    const LINKED_RECORD_IDS* ids;
    FIELD_SETTER setter;
    int32_t list_type;
    uint32_t list_tag;
    uint32_t close_event;
    bool (*show_link)(WIDGET*, const DATABASE_RECORD*, const char*);
};

// The position in this table also indexes link_set, link_widgets and lists, and is the chooser's
// group number, so a change of order must be made in CHOOSER_GROUPS too.
const LINK_ROW LINKS[3] = {
    { KIND::INJURY, &PERSON_CONFIGURATION_PANEL::INJURY_LINK, &set_starting_injury_injury,
        RECORD_TYPE_INJURY, four_char_code("pcil"), four_char_code("ijce"),
        RECORD_LINK_LABEL::set_link<RECORD_TYPE_INJURY> },
    { KIND::TRANSFER, &PERSON_CONFIGURATION_PANEL::TRANSFER_CLUB, &set_starting_future_transfer_club,
        RECORD_TYPE_CLUB, four_char_code("pcfl"), four_char_code("tjce"),
        RECORD_LINK_LABEL::set_link<RECORD_TYPE_CLUB> },
    { KIND::LOAN, &PERSON_CONFIGURATION_PANEL::LOAN_CLUB, &set_starting_loan_club, RECORD_TYPE_CLUB,
        four_char_code("pcll"), four_char_code("ljce"), RECORD_LINK_LABEL::set_link<RECORD_TYPE_CLUB> },
};

// The record chooser's groups, in the order of LINKS.
const LINKED_RECORD_IDS* const CHOOSER_GROUPS[] = { &PERSON_CONFIGURATION_PANEL::INJURY_LINK,
    &PERSON_CONFIGURATION_PANEL::TRANSFER_CLUB, &PERSON_CONFIGURATION_PANEL::LOAN_CLUB };

// The row of LINKS of the kind; -1 for a kind without a link.
int32_t link_of(KIND kind)
{
    for (int32_t i = 0; i < 3; ++i)
        if (LINKS[i].kind == kind)
            return i;
    return -1;
}

// The position is the stored ban kind: 0 is a global ban, 2 a cup ban. set_ban_type takes its
// upper limit from this table, so reordering it would change the meaning of existing records.
const char* const BAN_TYPES[] = {
    "Global Ban[COMMENT: the kind of a starting ban]",
    "League Ban[COMMENT: the kind of a starting ban]",
    "Cup Ban[COMMENT: the kind of a starting ban]",
    "Domestic Ban[COMMENT: the kind of a starting ban]",
    "Continental Cup Ban[COMMENT: the kind of a starting ban]",
    "International Ban[COMMENT: the kind of a starting ban]",
};

// The menu item of the kind in the pop-up's menu, disabled or not.
void enable_menu_item(WIDGET* popup_widget, uint32_t kind_id, bool enabled)
{
    auto* popup = dynamic_cast<POPUP_BUTTON*>(popup_widget);
    MENU_ITEM* item = popup ? popup->find_item(kind_id) : nullptr;
    if (item)
        item->set(DISABLED, TYPED_VALUE(!enabled));
}

// Null has more than one cause: no team linked, a linked record that is no team, or a team without
// a club. holds_link therefore looks at the reference itself.
const DATABASE_RECORD* club_of_team(const STORED_REFERENCE& team)
{
    const auto* linked = dynamic_cast<const TEAM_BASE*>(team.get());
    return linked ? linked->get_club() : nullptr;
}

} // namespace

// One id serves three purposes: the item in the add menu, the item in the remove menu and the
// section's container.
const uint32_t PERSON_CONFIGURATION_PANEL::KIND_IDS[KIND_COUNT] = { four_char_code("injy"), four_char_code("cnfd"),
    four_char_code("trnf"), four_char_code("loan"), four_char_code("ban "), four_char_code("reti") };

const LINKED_RECORD_IDS PERSON_CONFIGURATION_PANEL::INJURY_LINK = { four_char_code("sijv"), four_char_code("injt"),
    four_char_code("itob"), four_char_code("stit"), four_char_code("ijyp") };
const LINKED_RECORD_IDS PERSON_CONFIGURATION_PANEL::TRANSFER_CLUB = { four_char_code("tfcv"), four_char_code("trfc"),
    four_char_code("tcob"), four_char_code("sttc"), four_char_code("clbp") };
const LINKED_RECORD_IDS PERSON_CONFIGURATION_PANEL::LOAN_CLUB = { four_char_code("lncv"), four_char_code("lonc"),
    four_char_code("lcob"), four_char_code("stlc"), four_char_code("clbp") };

// Each slot is tied to one record type, in the order of KIND.
PERSON_CONFIGURATION_PANEL::PERSON_CONFIGURATION_PANEL()
    : records { PAGE_RECORD(RECORD_TYPE_STARTING_INJURY), PAGE_RECORD(RECORD_TYPE_STARTING_CONFIDENCE),
          PAGE_RECORD(RECORD_TYPE_STARTING_FUTURE_TRANSFER), PAGE_RECORD(RECORD_TYPE_STARTING_LOAN),
          PAGE_RECORD(RECORD_TYPE_STARTING_BAN), PAGE_RECORD(RECORD_TYPE_STARTING_RETIREMENT) },
      chooser(CHOOSER_GROUPS, int32_t(std::size(CHOOSER_GROUPS)))
{
}

TQ_DEFINE_PAGE_CLASS_WITH_LAYOUT(PERSON_CONFIGURATION_PANEL, "pcgp", "person configuration")

DATABASE_RECORD* PERSON_CONFIGURATION_PANEL::get_record(KIND kind)
{
    return records[kind].get();
}

WIDGET* PERSON_CONFIGURATION_PANEL::get_field(FIELD field)
{
    WIDGET* widget = fields[field].find(*this, FIELDS[field].id);
    // A choice field whose widget is not a pop-up button counts as missing, since a selection
    // could not be shown in it.
    return FIELDS[field].shape == SHAPE::CHOICE ? dynamic_cast<POPUP_BUTTON*>(widget) : widget;
}

WIDGET* PERSON_CONFIGURATION_PANEL::get_section(KIND kind)
{
    return sections[kind].find_as<CONTAINER>(*this, KIND_IDS[kind]);
}

// [SECTION] Messages

bool PERSON_CONFIGURATION_PANEL::is_own_event(uint32_t id) const
{
    // These are the ids without a table row. Together with the loops below they must cover each id
    // on_widget_message acts on; a new row is picked up by both, a new fixed id has to be added in
    // both.
    static const uint32_t EVENTS[] = { ADD, REMOVE, CLEAR, CLEAR_CONFIRMED, RECORD_CHOOSER::CLOSE_CHOOSER,
        DATE_CHOOSER::REPLY };
    for (const uint32_t event : EVENTS)
        if (event == id)
            return true;
    for (const FIELD_ROW& row : FIELDS)
        if (row.id == id)
            return true;
    for (const DATE_ROW& row : DATES)
        if (row.button == id || row.box == id)
            return true;
    for (const LINK_ROW& row : LINKS)
        if (row.ids->box == id || row.ids->button == id || row.ids->select_event == id || row.close_event == id)
            return true;
    return false;
}

// Fixed ids are tried first, then dates, fields and links. False means the id is not one of this
// page's, or that the action it asked for did not succeed.
bool PERSON_CONFIGURATION_PANEL::on_widget_message(uint32_t widget_id, EVENT& event)
{
    if (!is_database_loaded())
        return true;
    switch (widget_id) {
    case ADD: return add_item(event.get(SELECTION).as_unsigned_long());
    case REMOVE: return remove_selected(event.get(SELECTION).as_unsigned_long());
    case CLEAR: return confirm_clear();
    case CLEAR_CONFIRMED: {
        int32_t unused = 0;
        // The reply is checked against the person now shown. One that is not taken ends here as
        // handled, and nothing is cleared.
        return !question.take_reply(widget_id, get_person(), unused) || clear_all();
    }
    case RECORD_CHOOSER::CLOSE_CHOOSER:
        chooser.close_all(*this);
        chooser.toggle(*this, *this, widget_id, event.get(VALUE).as_bool());
        return true;
    case DATE_CHOOSER::REPLY:
        // The reply brings a date but no field, so the row is found by the button id that
        // open_date_chooser gave the dialog.
        for (int32_t date = 0; date < DATE_COUNT; ++date) {
            if (DATES[date].button != date_chooser.get_pending_field())
                continue;
            // Only the record the dialog was opened for takes the reply.
            if (date_chooser.take_reply(get_record(DATES[date].kind)) == 0)
                return true;
            return set_date(DATE(date), event.get(DATE_PROPERTY).as_date());
        }
        return false;
    }
    for (int32_t date = 0; date < DATE_COUNT; ++date) {
        // The box and the button are separate widgets of one date, so each is tested for every
        // row.
        if (widget_id == DATES[date].box)
            return set_date_ticked(DATE(date), event.get(VALUE).as_bool());
        if (widget_id == DATES[date].button)
            return open_date_chooser(DATE(date));
    }
    for (int32_t field = 0; field < FIELD_COUNT; ++field) {
        if (widget_id != FIELDS[field].id)
            continue;
        switch (FIELDS[field].shape) {
        case SHAPE::NUMBER: return set_number(FIELD(field), event.get(TEXT).as_string());
        case SHAPE::MONEY: return set_money(FIELD(field), event.get(TEXT).as_string());
        // The ban type is the one field with this shape, so the call needs no field number.
        case SHAPE::CHOICE: return set_ban_type(event.get(SELECTION).as_long());
        case SHAPE::FLAG:
        case SHAPE::FEE_SET: return set_flag(FIELD(field), event.get(VALUE).as_bool());
        }
    }
    for (const LINK_ROW& row : LINKS) {
        // An index of -1 says that the tick came without a choice; set_link then stores no new
        // link.
        if (widget_id == row.ids->box)
            return set_link(row.kind, event.get(VALUE).as_bool(), -1);
        if (widget_id == row.ids->select_event)
            return set_link(row.kind, /*ticked=*/true, event.get(SELECTION).as_long());
        if (widget_id == row.ids->button) {
            chooser.toggle(*this, *this, widget_id, event.get(VALUE).as_bool());
            return true;
        }
        if (widget_id == row.close_event) {
            close_chooser_of(row.kind);
            return true;
        }
    }
    return false;
}

// [SECTION] Showing the person

void PERSON_CONFIGURATION_PANEL::show_person(PERSON&)
{
    // refresh_number leaves a transfer's boxes alone when there is no record, so without this the
    // fee and wage of the person shown before would remain.
    for (const FIELD field : { FIELD::TRANSFER_FEE, FIELD::TRANSFER_WAGE })
        set_widget_text(get_field(field), STRING());
    // The order matters: the link ticks are read from the records found here, and refresh draws
    // from both.
    find_records();
    for (int32_t i = 0; i < 3; ++i)
        link_set[i] = holds_link(LINKS[i].kind);
    for (int32_t kind = 0; kind < KIND_COUNT; ++kind)
        refresh(KIND(kind));
    // Comes last so that the chooser works with the new person's records and links.
    chooser.reopen(*this, *this);
}

void PERSON_CONFIGURATION_PANEL::find_records()
{
    PERSON* shown = get_person();
    DATABASE_EDITOR* editor = get_database_editor();
    for (int32_t kind = 0; kind < KIND_COUNT; ++kind) {
        const START_KIND& row = KINDS[kind];
        // Without a person or an editor the index is -1, which also keeps the next line from using
        // a null editor.
        const int32_t index = shown && editor ? (editor->*row.find)(shown) : -1;
        records[kind].set(index >= 0 ? editor->find_record(row.record_type, index) : nullptr);
    }
}

// A person has at most one record of a kind here, so exactly one of the two menu items is enabled:
// add while there is none, remove while there is one.
void PERSON_CONFIGURATION_PANEL::show_section(KIND kind)
{
    const bool exists = get_record(kind) != nullptr;
    enable_menu_item(add_menu.find(*this, ADD_MENU), KIND_IDS[kind], !exists);
    enable_menu_item(remove_menu.find(*this, REMOVE_MENU), KIND_IDS[kind], exists);
    show_widget(get_section(kind), exists);
}

bool PERSON_CONFIGURATION_PANEL::refresh(KIND kind)
{
    show_section(kind);
    DATABASE_RECORD* record = get_record(kind);
    // A ban and a retirement without a record keep what they show; the
    // other sections show their empty forms.
    if (!record && (kind == KIND::BAN || kind == KIND::RETIREMENT))
        return true;
    // In the lines below the call stands before "&& done", so a part that fails does not keep the
    // later ones from being drawn. The other way round, the first failure would skip the rest.
    bool done = true;
    if (link_of(kind) >= 0)
        done = refresh_link(kind) && done;
    for (int32_t date = 0; date < DATE_COUNT; ++date)
        if (DATES[date].kind == kind)
            done = refresh_date(DATE(date)) && done;
    for (int32_t field = 0; field < FIELD_COUNT; ++field)
        if (FIELDS[field].kind == kind)
            done = refresh_number(FIELD(field)) && done;
    return done;
}

// Gives the record to show as the link. A transfer and a loan store a team, but the page shows and
// lists clubs, so the team is turned into its club.
const DATABASE_RECORD* PERSON_CONFIGURATION_PANEL::linked_record(KIND kind)
{
    DATABASE_RECORD* record = get_record(kind);
    if (!record)
        return nullptr;
    switch (kind) {
    case KIND::INJURY: return as<STARTING_INJURY>(record)->injury.get();
    case KIND::TRANSFER: return club_of_team(as<STARTING_FUTURE_TRANSFER>(record)->buying_team);
    case KIND::LOAN: return club_of_team(as<STARTING_LOAN>(record)->loan_team);
    default: return nullptr;
    }
}

bool PERSON_CONFIGURATION_PANEL::holds_link(KIND kind)
{
    DATABASE_RECORD* record = get_record(kind);
    switch (kind) {
    // Asks for the team and not for its club: a team without a club still fills the field, and
    // unticking must be able to clear it although linked_record gives null.
    case KIND::TRANSFER: return record && as<STARTING_FUTURE_TRANSFER>(record)->buying_team.get() != nullptr;
    case KIND::LOAN: return record && as<STARTING_LOAN>(record)->loan_team.get() != nullptr;
    default: return linked_record(kind) != nullptr;
    }
}

bool PERSON_CONFIGURATION_PANEL::refresh_link(KIND kind)
{
    const int32_t link = link_of(kind);
    // Only the kinds with a linked record have a link row.
    if (link < 0)
        return false;
    // Passes the tick and the stored link separately, because a box can be ticked while its
    // chooser is offered and nothing is linked yet.
    return refresh_linked_record(*this, chooser, link_widgets[link], *LINKS[link].ids, link_set[link],
        holds_link(kind), linked_record(kind), LINKS[link].show_link);
}

bool PERSON_CONFIGURATION_PANEL::refresh_date(DATE date)
{
    WIDGET* button = date_buttons[date].find(*this, DATES[date].button);
    WIDGET* box = date_boxes[date].find(*this, DATES[date].box);
    if (!button || !box)
        return false;
    DATABASE_RECORD* record = get_record(DATES[date].kind);
    // Without a record an empty date is drawn, so no date of the previous person stays in view.
    return refresh_date_field(button, box, record ? TQ_DATE(DATES[date].read(*record)) : TQ_DATE());
}

bool PERSON_CONFIGURATION_PANEL::refresh_number(FIELD field)
{
    const FIELD_ROW& row = FIELDS[field];
    WIDGET* widget = get_field(field);
    if (!widget)
        return false;
    DATABASE_RECORD* record = get_record(row.kind);
    // Without a record the section's form is empty; a loan's and a
    // transfer's boxes keep their text.
    if (!record && (row.kind == KIND::TRANSFER || row.kind == KIND::LOAN))
        return true;
    // Of the kinds that get here without a record, injury and confidence, each field shows 0 or an
    // empty tick.
    const int32_t value = record ? row.read(*record) : 0;
    switch (row.shape) {
    case SHAPE::NUMBER: return set_widget_number_text(widget, value, WHEN_EMPTY::WRITE);
    case SHAPE::FLAG:
    case SHAPE::FEE_SET: return widget->set_property(VALUE, TYPED_VALUE(value != 0));
    case SHAPE::CHOICE: return widget->set_property(SELECTION, TYPED_VALUE(value));
    case SHAPE::MONEY: break;
    }
    // Only money is left after the switch. The transfer's fee and wage have no unset state, so
    // they are drawn at once.
    if (field != FIELD::LOAN_FEE)
        return refresh_money_field(widget, value, MONEY_HINT::SIGNED_UPPER);
    // The loan's fee of -1 is no fee: the box is disabled until 'lffv' is
    // ticked.
    widget->set_property(DISABLED, TYPED_VALUE(value == NO_LOAN_FEE));
    // A fee of -1 gives a disabled box without an amount, 0 an enabled box for a free loan, and
    // 500 an enabled box with that amount.
    if (value == NO_LOAN_FEE)
        return refresh_unset_money_field(widget, MONEY_HINT::PLAIN);
    return refresh_money_field(widget, value, MONEY_HINT::PLAIN);
}

void PERSON_CONFIGURATION_PANEL::fill_ban_types()
{
    auto* popup = dynamic_cast<POPUP_BUTTON*>(get_field(FIELD::BAN_TYPE));
    // The flag is raised only once the pop-up is found, so an early call can be repeated, while a
    // second filling would list each type twice.
    if (!popup || ban_types_filled)
        return;
    ban_types_filled = true;
    for (uint32_t type = 0; type < std::size(BAN_TYPES); ++type) {
        STRING text;
        // The type number becomes the item's id, and it is the same number refresh_number selects
        // and set_ban_type stores.
        popup->add_item(text.assign_translated(BAN_TYPES[type]), type, NO_EVENT);
    }
}

// [SECTION] Adding, removing and clearing

bool PERSON_CONFIGURATION_PANEL::add_item(uint32_t kind_id)
{
    PERSON* shown = get_person();
    DATABASE_EDITOR* editor = get_database_editor();
    for (int32_t kind = 0; kind < KIND_COUNT; ++kind) {
        if (KIND_IDS[kind] != kind_id)
            continue;
        // A second record of the same kind is refused: the page keeps one slot per kind, and the
        // first would drop out of view.
        if (!shown || get_record(KIND(kind)))
            return false;
        const START_KIND& row = KINDS[kind];
        DATABASE_RECORD* made = row.create(*editor);
        if (!made)
            return false;
        // The person written here is what find_records searches by; without it the record would
        // not be found the next time he is shown.
        row.set_owner(*made, *shown);
        // Recorded, so that an undo takes the record out again.
        record_added_record(*editor, row.record_type, *made, /*record_undo=*/true);
        records[kind].set(made);
        // A new record has no link yet, so a tick left from an earlier choice must not carry over.
        if (const int32_t link = link_of(KIND(kind)); link >= 0)
            link_set[link] = false;
        return refresh(KIND(kind));
    }
    // An id that names no kind is ignored and counts as handled.
    return true;
}

bool PERSON_CONFIGURATION_PANEL::remove_selected(uint32_t kind_id)
{
    for (int32_t kind = 0; kind < KIND_COUNT; ++kind) {
        if (KIND_IDS[kind] != kind_id)
            continue;
        DATABASE_RECORD* record = get_record(KIND(kind));
        if (!record)
            return false;
        // Recorded: an undo brings the record back whole.
        const bool removed = KINDS[kind].remove(*get_database_editor(), record->get_table_index(), /*keep_order=*/true);
        // The slot is emptied before the refresh, which would otherwise draw from a record that
        // has been taken out.
        records[kind].set(nullptr);
        const bool shown = refresh(KIND(kind));
        close_chooser_of(KIND(kind));
        // The refresh and the closing of the chooser run even when the deletion reports failure;
        // the result still tells of it.
        return removed && shown;
    }
    return true;
}

// Only asks. The clearing happens when CLEAR_CONFIRMED comes back, and the person is handed along
// so that the reply can be matched to him.
bool PERSON_CONFIGURATION_PANEL::confirm_clear()
{
    PERSON* shown = get_person();
    if (!shown)
        return false;
    STRING title;
    STRING text;
    title.assign_translated("Clear all configurations");
    text.assign_translated("Are you sure you want to clear all the configurations?");
    question.ask(*this, title, text, CLEAR_CONFIRMED, *shown, 0);
    return true;
}

bool PERSON_CONFIGURATION_PANEL::clear_all()
{
    // Looks for a record first, so that clearing an empty page does not open a group in the undo
    // history.
    bool any = false;
    for (int32_t kind = 0; kind < KIND_COUNT; ++kind)
        any = any || get_record(KIND(kind)) != nullptr;
    if (!any)
        return true;
    // One user action, one undo step.
    EDIT_GROUP_MARKER group(get_database_editor()->get_history(), /*record=*/true);
    // Stops at the first kind that fails. Kinds removed before it stay removed, and the group ends
    // with the function, so they can still be undone together.
    for (int32_t kind = 0; kind < KIND_COUNT; ++kind)
        if (get_record(KIND(kind)) && !remove_selected(KIND_IDS[kind]))
            return false;
    return true;
}

// [SECTION] Fields

bool PERSON_CONFIGURATION_PANEL::store(KIND kind, FIELD_SETTER setter, const TYPED_VALUE& value)
{
    DATABASE_RECORD* record = get_record(kind);
    if (!record)
        return false;
    // The setter takes a pointer to a value it may change, so it gets a copy and the caller's
    // stays as it was.
    TYPED_VALUE stored(value);
    return setter(*get_database_editor(), record, &stored, true);
}

bool PERSON_CONFIGURATION_PANEL::set_number(FIELD field, const STRING& text)
{
    const FIELD_ROW& row = FIELDS[field];
    int32_t number = 0;
    // A text that is no number, or one outside the field, stores nothing:
    // the box shows the stored value again.
    if (read_typed_number(text, row.lowest, row.highest, number))
        store(row.kind, row.setter, TYPED_VALUE(number));
    // The result tells whether the section could be drawn, not whether the number was accepted.
    return refresh(row.kind);
}

bool PERSON_CONFIGURATION_PANEL::set_flag(FIELD field, bool ticked)
{
    const FIELD_ROW& row = FIELDS[field];
    // Ticking writes a fee of 0, which enables the amount box; unticking writes -1, which drops
    // any amount entered before.
    if (row.shape == SHAPE::FEE_SET)
        store(row.kind, row.setter, TYPED_VALUE(ticked ? int32_t(0) : NO_LOAN_FEE));
    else
        store(row.kind, row.setter, TYPED_VALUE(ticked));
    return refresh(row.kind);
}

bool PERSON_CONFIGURATION_PANEL::set_money(FIELD field, const STRING& text)
{
    const FIELD_ROW& row = FIELDS[field];
    int32_t amount = 0;
    // The amount is not tested against the row's range. A text that cannot be read stores nothing
    // and the refresh replaces it.
    if (read_typed_money(text, amount))
        store(row.kind, row.setter, TYPED_VALUE(amount));
    return refresh(row.kind);
}

bool PERSON_CONFIGURATION_PANEL::set_ban_type(int32_t type)
{
    // With six ban types, 0 to 5 are stored; a selection of -1 or 6 leaves the record alone and
    // the pop-up returns to the stored type.
    if (type >= 0 && type < int32_t(std::size(BAN_TYPES)))
        store(KIND::BAN, &set_starting_ban_type, TYPED_VALUE(type));
    return refresh(KIND::BAN);
}

bool PERSON_CONFIGURATION_PANEL::set_date_ticked(DATE date, bool ticked)
{
    TQ_DATE chosen;
    // The date that belongs to the tick is worked out first; if that fails, nothing is stored and
    // the section is not drawn again.
    return read_ticked_date(ticked, chosen) && set_date(date, chosen);
}

bool PERSON_CONFIGURATION_PANEL::set_date(DATE date, const TQ_DATE& value)
{
    // Typed ticks and dialog replies both end here, so a date has a single way into the record.
    store(DATES[date].kind, DATES[date].setter, TYPED_VALUE(value));
    return refresh(DATES[date].kind);
}

bool PERSON_CONFIGURATION_PANEL::open_date_chooser(DATE date)
{
    DATABASE_RECORD* record = get_record(DATES[date].kind);
    // The dialog needs a record to belong to, because its reply is later compared with the one it
    // was opened for.
    if (!record)
        return false;
    const TQ_DATE current(DATES[date].read(*record));
    // A date not set opens nothing: its box sets it.
    if (is_unset_date(current))
        return false;
    return date_chooser.open(*this, DATES[date].button, *record, current, DATE_REACH::YEARS_AHEAD, LAST_YEAR);
}

// Handles three cases: unticked clears the link, ticked with an index stores that choice, and
// ticked with -1 just remembers the tick so that the refresh can offer the chooser. The kind must
// have a row in LINKS, as its position is used without a test.
bool PERSON_CONFIGURATION_PANEL::set_link(KIND kind, bool ticked, int32_t index)
{
    const int32_t link = link_of(kind);
    // Set before the refresh, which draws the box from this flag and not from the record.
    link_set[link] = ticked;
    if (!ticked) {
        // Unticking also drops a choice begun in the chooser, so that it cannot come back with the
        // next tick.
        chooser.forget_pick(*this);
        // A tick that only offered its chooser takes nothing away: the
        // club setters record even an unchanged value.
        if (holds_link(kind))
            store(kind, LINKS[link].setter, TYPED_VALUE(int32_t(-1)));
    } else if (index >= 0) {
        store(kind, LINKS[link].setter, TYPED_VALUE(index));
    }
    return refresh(kind);
}

// [SECTION] The record chooser

DATA_ITEM_LIST* PERSON_CONFIGURATION_PANEL::get_list(KIND kind)
{
    const int32_t link = link_of(kind);
    // The list is kept in this link's own slot, so the transfer and the loan have separate club
    // lists, and the record now linked is passed along with it.
    return choice_list_at(lists[link], uint32_t(LINKS[link].list_type), LINKS[link].list_tag, linked_record(kind));
}

// The chooser knows its groups by number, and the number is a position in LINKS.
DATA_ITEM_LIST* PERSON_CONFIGURATION_PANEL::group_list(int32_t group)
{
    return get_list(LINKS[group].kind);
}

const DATABASE_RECORD* PERSON_CONFIGURATION_PANEL::group_record(int32_t group)
{
    return linked_record(LINKS[group].kind);
}

void PERSON_CONFIGURATION_PANEL::close_chooser_of(KIND kind)
{
    const int32_t link = link_of(kind);
    if (link < 0)
        return;
    // Slot 2 is the button's place in the array that refresh_linked_record also receives, so the
    // index has to agree with that function.
    WIDGET* button = link_widgets[link][2].find(*this, LINKS[link].ids->button);
    // A button that is not pressed means this kind's chooser is not open. Leaving here keeps a
    // chooser opened for another kind on screen.
    if (!button || !button->get_property_value(SELECTION).as_bool())
        return;
    // The button is released together with hiding the chooser; otherwise it would look pressed
    // with nothing open.
    button->set_property(SELECTION, TYPED_VALUE(false));
    chooser.hide(*this);
}
