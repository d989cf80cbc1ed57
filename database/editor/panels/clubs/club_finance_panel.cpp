// The club finance page.
//
//   set_record -> cash, flags, status, debt entry, loans, next-sale table;
//                 the club chooser closed
//   single fields -> their setters, then the field shown again
//   table rows -> one entry's items through set_club_loan or
//                 set_club_next_sale (an add, a change or a removal each one
//                 undoable step), then the row or the table filled again

#include "database/editor/panels/clubs/club_finance_panel.h"

#include "database/code/records/clubs/club.h"
#include "database/code/records/clubs/club_finance.h"
#include "database/code/database.h"
#include "database/code/database_table.h"
#include "database/code/records/people/person.h"
#include "database/code/record_types.h"
#include "database/code/files/starting_data.h"
#include "database/code/rules/transfer_info.h"
#include "database/editor/database_edit_history.h"
#include "database/editor/database_editor.h"
#include "database/editor/panel_framework/data_item_panel.h"
#include "database/editor/panel_framework/panel_helpers.h"
#include "database/editor/panels/clubs/table_cells.h"
#include "database/editor/panels/shared/field_forms.h"
#include "database/editor/panels/shared/list_table.h"
#include "database/editor/panels/shared/money_field.h"
#include "database/editor/setters/club_setter_list.h"
#include "database/editor/setters/list_value_setter_list.h"
#include "database/editor/setters/record_reference_setter_list.h"
#include "database/editor/widget_property_codes.h"
#include "database/editor/widgets/is_cash_attachment.h"
#include "database/editor/widgets/record_link_labels.h"
#include "tqos/properties/class_registry.h"
#include "tqos/properties/event.h"
#include "tqos/properties/typed_list.h"
#include "tqos/properties/typed_value.h"
#include "ui/controls/edit_box.h"
#include "ui/controls/popup_button.h"
#include "ui/controls/table.h"

#include <algorithm>
#include <limits>

using namespace widget_property;

namespace {

// Set together with MAXIMUM on the cash box's validator each time refresh_cash shows an amount.
constexpr PROPERTY_CODE MINIMUM = four_char_code("minv");
constexpr PROPERTY_CODE EXCLUSIVE_TICK = four_char_code("tkex");

// The cells of a column share one event id. Which entry was changed travels in the event's INDEX,
// which on_widget_message reads before its switch.
constexpr uint32_t LOAN_AMOUNT_EVENT = four_char_code("lamo");
constexpr uint32_t LOAN_MONTHS_EVENT = four_char_code("lpml");
constexpr uint32_t LOAN_LENDER_EVENT = four_char_code("lsou");
constexpr uint32_t NEXT_SALE_PLAYER_EVENT = four_char_code("snsp");
constexpr uint32_t NEXT_SALE_CLUB_EVENT = four_char_code("snsc");
constexpr uint32_t NEXT_SALE_PERCENTAGE_EVENT = four_char_code("snse");
constexpr uint32_t NEXT_SALE_CHOOSER_EVENT = four_char_code("scob");
// These two ids repeat in each next-sale row, so a label or toggle has to be looked up inside its
// own cell and not from the page.
constexpr uint32_t CLUB_LABEL = four_char_code("scwg");
constexpr uint32_t CLUB_TOGGLE = four_char_code("scow");

// Without a team a club counts as of reputation 1500.
constexpr int64_t CASH_LIMIT_FACTOR = 3;
// Bounds both the hint shown in the months cell and the number set_entry_number accepts, so the
// two cannot drift apart.
constexpr int32_t HIGHEST_MONTHS = 2000;
constexpr int32_t HIGHEST_PERCENTAGE = 100;
constexpr int32_t HIGHEST_LOAN = CLUB_FINANCE_PANEL::CASH_CEILING;

// The items of a loan as set_club_loan takes them, and of a next-sale
// entry as set_club_next_sale takes them.
// Both begin with the entry's place and the delete flag.
enum ENTRY_ITEM : int16_t { ENTRY_PLACE, ENTRY_DELETE };
// Numbering starts at 2 because places 0 and 1 belong to ENTRY_ITEM. The order must stay that in
// which loan_items adds its values, since set_entry_item reads and replaces a value by this
// position.
enum LOAN_ITEM : int16_t { LOAN_AMOUNT = 2, LOAN_MONTHS, LOAN_LENDER };
// Bound in the same way to the order in which next_sale_items adds its values.
enum NEXT_SALE_ITEM : int16_t { SALE_PLAYER = 2, SALE_CLUB, SALE_PERCENTAGE };

// get_child and get_table index this list by CHILD, so its order must follow that enumeration. A
// swapped pair would make the page read and write the wrong widget.
const uint32_t CHILD_IDS[] = { four_char_code("cash"), four_char_code("chin"), four_char_code("suda"),
    four_char_code("plc "), four_char_code("psts"), four_char_code("trbv"), four_char_code("trbu"),
    CLUB_FINANCE_PANEL::LOANS_TABLE, CLUB_FINANCE_PANEL::NEXT_SALES_TABLE, four_char_code("reml"),
    four_char_code("clrl"), four_char_code("remn"), four_char_code("clrn") };

// is_own_event answers from this list, and on_widget_message has a case for each id in it. A new
// control needs both. The status pop-up sends 'psst', while its widget id is 'psts'.
const uint32_t HANDLED_IDS[] = { four_char_code("addl"), four_char_code("addn"), four_char_code("cash"),
    four_char_code("chin"), CLUB_FINANCE_PANEL::CLEAR_LOANS_CONFIRMED, CLUB_FINANCE_PANEL::CLEAR_NEXT_SALES_CONFIRMED, four_char_code("clrl"),
    four_char_code("clrn"), RECORD_CHOOSER::CLOSE_CHOOSER, LOAN_AMOUNT_EVENT, four_char_code("lots"),
    LOAN_MONTHS_EVENT, LOAN_LENDER_EVENT, four_char_code("nsps"), four_char_code("plc "), four_char_code("psst"),
    four_char_code("reml"), four_char_code("remn"), NEXT_SALE_CHOOSER_EVENT, NEXT_SALE_CLUB_EVENT,
    NEXT_SALE_PERCENTAGE_EVENT, NEXT_SALE_PLAYER_EVENT, four_char_code("suda"), four_char_code("trbu"),
    four_char_code("trbv") };

// Turns a table index, as the pop-ups and the chooser deliver it, into a record. Null comes back
// for no database, no such table, a negative index or a record of another class, so callers can
// pass on a "none" index unchecked.
template <typename RECORD_CLASS>
RECORD_CLASS* record_at(int32_t record_type, int32_t index)
{
    const DATABASE* database = get_database();
    const DATABASE_TABLE_BASE* table = database ? database->get_table(record_type) : nullptr;
    return table && index >= 0 ? dynamic_cast<RECORD_CLASS*>(table->get_record(index)) : nullptr;
}

// The cell widget of the entry's row, wherever a sort has put the row.
WIDGET* cell_of(TABLE& table, int32_t column, int32_t entry)
{
    // Rows are found by their ITEM_ID, which the add-row methods set as their last step. Until
    // then a new row cannot be found here.
    const int32_t row = table.find_row_by_id(uint32_t(entry));
    return row >= 0 ? table.get_cell_widget(column, row) : nullptr;
}

// The pop-up is given a ready-made event that already holds the entry. A pick then reaches
// on_widget_message with INDEX for the entry and SELECTION for the item chosen. The caller adds
// the items.
POPUP_BUTTON* add_popup_cell(TABLE& table, int32_t column, int32_t row, uint32_t event, int32_t entry)
{
    auto* popup = dynamic_cast<POPUP_BUTTON*>(
        table.create_cell_widget(column, row, &POPUP_BUTTON::class_info(), PROPERTY_VALUE_LIST()));
    if (!popup)
        return nullptr;
    EVENT chosen(event, 0);
    chosen.set(INDEX, TYPED_VALUE(entry));
    popup->set_property(SELECT_EVENT, TYPED_VALUE(static_cast<const PROPERTY_VALUE_LIST&>(chosen)));
    popup->set_property(EXCLUSIVE_TICK, TYPED_VALUE(true));
    return popup;
}

void set_number_cell(TABLE& table, int32_t column, int32_t entry, int32_t value)
{
    const int32_t row = table.find_row_by_id(uint32_t(entry));
    WIDGET* cell = row >= 0 ? table.get_cell_widget(column, row) : nullptr;
    if (!cell)
        return;
    // A refused text gives way to the stored value, 0 included.
    cell->set_property(TEXT, TYPED_VALUE(STRING(value)));
    // The sort goes by the number and not by the text, so 9 comes before 10. As text, 10 would
    // come first.
    cell->set_property(SORT_VALUE, TYPED_VALUE(value));
    table.set_cell_sort_key(column, row, value, STRING());
}

} // namespace

CLUB_FINANCE_PANEL::CLUB_FINANCE_PANEL() : KEPT_RECORD_PAGE(ON_INIT::SHOW_RECORD_AGAIN), club(RECORD_TYPE_CLUB) { }

TQ_DEFINE_PAGE_CLASS_WITH_LAYOUT(CLUB_FINANCE_PANEL, "cfip", "club finance")

int32_t CLUB_FINANCE_PANEL::cash_limit(const CLUB& shown)
{
    const CLUB_FINANCE_BASE* finance = shown.get_finance();
    // Only full accounts hold keep_given_balance. A club with lesser accounts, or with none, goes
    // on to the limit worked out from its reputation.
    const auto* full = finance && finance->is_full_finance() ? dynamic_cast<const CLUB_FINANCE*>(finance) : nullptr;
    if (full && full->keep_given_balance)
        return CASH_CEILING;
    // In 32 bits three times the square overflows above 26754.
    const int64_t reputation = int16_t(shown.get_reputation());
    // A reputation of 1500 gives 3 * 1500 * 1500 = 6750000. The ceiling is applied while the value
    // is still 64 bits wide, so the narrowing to 32 bits cannot cut anything off.
    return int32_t(std::min<int64_t>(CASH_LIMIT_FACTOR * reputation * reputation, CASH_CEILING));
}

// Null while no club is set, so methods that read the club's fields must test the result first.
CLUB* CLUB_FINANCE_PANEL::get_club()
{
    return dynamic_cast<CLUB*>(club.get());
}

DATABASE_RECORD* CLUB_FINANCE_PANEL::kept_record()
{
    return get_club();
}

// An entry number in the loans table is a position in this list. The list is fetched again for
// each use, so no loan pointer is held across an edit that may add or remove one.
std::vector<STARTING_CLUB_DEBT*> CLUB_FINANCE_PANEL::get_loans()
{
    const DATABASE_EDITOR* editor = get_database_editor();
    CLUB* shown = get_club();
    if (!editor || !shown)
        return {};
    return records_of_class<STARTING_CLUB_DEBT>(editor->find_club_debt_records(shown));
}

// Entry numbers count the next-sale percentages alone, not places in transfer_infos. If the infos
// at places 1 and 3 are the only ones of this class, they are entries 0 and 1.
std::vector<NEXT_SALE_PERCENTAGE_INFO*> CLUB_FINANCE_PANEL::get_next_sales()
{
    std::vector<NEXT_SALE_PERCENTAGE_INFO*> entries;
    const CLUB* shown = get_club();
    // The test of shown inside the loop condition makes a missing club give an empty list.
    for (int16_t i = 0; shown && i < shown->transfer_infos.get_count(); ++i)
        if (auto* entry = dynamic_cast<NEXT_SALE_PERCENTAGE_INFO*>(shown->transfer_infos.get(i)))
            entries.push_back(entry);
    return entries;
}

WIDGET* CLUB_FINANCE_PANEL::get_child(CHILD child)
{
    return children[child].find(*this, CHILD_IDS[child]);
}

// Null also when the child exists but is no TABLE, so callers test for that one case only.
TABLE* CLUB_FINANCE_PANEL::get_table(CHILD child)
{
    return children[child].find_as<TABLE>(*this, CHILD_IDS[child]);
}

// [SECTION] Showing the club

bool CLUB_FINANCE_PANEL::set_record(const TYPED_VALUE& record)
{
    auto* shown = given_record<CLUB>(record);
    // A value that holds no club leaves the page on the club it showed before.
    if (!shown)
        return false;
    // Must come before the refreshes, which all read the club back through get_club.
    club.set(shown);
    refresh_cash();
    refresh_flags();
    fill_psts();
    refresh_trbu();
    fill_entries(LOAN_ROWS);
    fill_entries(NEXT_SALE_ROWS);
    // An open chooser would still name an entry of the club shown before, and a pick would then go
    // to the new club's entry of the same number.
    close_club_chooser();
    return true;
}

// Shows the stored balance and brings the box's allowed range up to date. It has to run after a
// change to the balance or to the 'chin' flag, because that flag decides the limit.
bool CLUB_FINANCE_PANEL::refresh_cash()
{
    const CLUB* shown = get_club();
    WIDGET* box = get_child(CASH);
    if (!shown || !box)
        return false;
    // A club that keeps no accounts has no cash: the box shows none of the
    // club shown before and takes nothing.
    const CLUB_FINANCE_BASE* finance = shown->get_finance();
    if (!finance) {
        show_part_lacking(box);
        return false;
    }
    // Undoes the state left by show_part_lacking when the club shown before had no accounts.
    enable_widget(box, true);
    const int32_t limit = cash_limit(*shown);
    // One validator for the box, its range following the club's limit.
    if (!cash_range) {
        // Made once and kept in cash_range, so later clubs change its range and do not stack up
        // further validators on the same box.
        cash_range = new IS_CASH_ATTACHMENT;
        box->add_attachment(cash_range, /*before=*/true);
    }
    // The range is the same on both sides of zero: a limit of 6750000 allows -6750000 to 6750000.
    cash_range->set_property(MINIMUM, TYPED_VALUE(-limit));
    cash_range->set_property(MAXIMUM, TYPED_VALUE(limit));
    // The stored amount as it stands, beyond the limit or not: showing a
    // club never writes into it.
    return refresh_money_field(box, finance->get_balance(), MONEY_HINT::SIGNED_UPPER, -limit, limit);
}

// Text that is no amount stores nothing. In either case the stored cash is shown again, which
// replaces what was typed.
bool CLUB_FINANCE_PANEL::set_cash(const STRING& text)
{
    CLUB* shown = get_club();
    int32_t amount = 0;
    if (shown && read_typed_money(text, amount)) {
        // Only a typed amount is held to the limit.
        const int32_t limit = cash_limit(*shown);
        // With a limit of 6750000, a typed 10000000 is stored as 6750000 and a typed -10000000 as
        // -6750000.
        TYPED_VALUE cash(std::clamp(amount, -limit, limit));
        set_club_cash(*get_database_editor(), shown, &cash, /*record_undo=*/true);
    }
    return refresh_cash();
}

// Returns true for a club without accounts too, since its listed-company box is still shown. Only
// a missing club gives false.
bool CLUB_FINANCE_PANEL::refresh_flags()
{
    const CLUB* shown = get_club();
    if (!shown)
        return false;
    // The listed company is the club's own; the other two are kept in its
    // accounts, which a club may not keep.
    if (WIDGET* box = get_child(PLC))
        box->set_property(VALUE, TYPED_VALUE((shown->flags & CLUB::FLAG_PUBLIC_LIMITED_COMPANY) != 0));
    const CLUB_FINANCE_BASE* finance = shown->get_finance();
    if (!finance) {
        show_part_lacking(get_child(CHIN));
        show_part_lacking(get_child(SUDA));
        return true;
    }
    const auto* full = finance->is_full_finance() ? dynamic_cast<const CLUB_FINANCE*>(finance) : nullptr;
    if (WIDGET* box = get_child(CHIN)) {
        enable_widget(box, true);
        // Accounts that are not full have no such flag and show as unticked, though the box can
        // still be ticked.
        box->set_property(VALUE, TYPED_VALUE(full && full->keep_given_balance != 0));
    }
    if (WIDGET* box = get_child(SUDA)) {
        enable_widget(box, true);
        box->set_property(VALUE, TYPED_VALUE(finance->has_benefactor != 0));
    }
    return true;
}

// The cash typed so far counts with the flag: both are one step.
bool CLUB_FINANCE_PANEL::set_chin(bool on)
{
    CLUB* shown = get_club();
    DATABASE_EDITOR* editor = get_database_editor();
    if (!shown || !shown->get_finance())
        return false;
    {
        // The marker lives to the end of this block, so both setters fall into one undo step and
        // the group is closed before the boxes are shown again.
        EDIT_GROUP_MARKER together(editor->get_history(), /*record=*/true);
        WIDGET* box = get_child(CASH);
        int32_t amount = 0;
        // Text that is no amount is passed over: the stored cash stays and the flag is still set.
        if (box && read_typed_money(box->get_property_value(TEXT).as_string(), amount)) {
            TYPED_VALUE cash(amount);
            set_club_cash(*editor, shown, &cash, /*record_undo=*/true);
        }
        TYPED_VALUE flag(on);
        set_club_keep_given_balance(*editor, shown, &flag, /*record_undo=*/true);
    }
    refresh_flags();
    // The flag has just changed what cash_limit returns, so the box needs its range set again as
    // well as its amount.
    return refresh_cash();
}

bool CLUB_FINANCE_PANEL::set_flag(uint32_t id, bool on)
{
    CLUB* shown = get_club();
    if (!shown)
        return false;
    TYPED_VALUE flag(on);
    DATABASE_EDITOR* editor = get_database_editor();
    // Any id other than 'suda' is taken for the listed-company flag. on_widget_message sends only
    // 'suda' and 'plc ' here, and a third flag would need its own branch.
    if (id == CHILD_IDS[SUDA])
        set_club_has_benefactor(*editor, shown, &flag, /*record_undo=*/true);
    else
        set_club_plc(*editor, shown, &flag, /*record_undo=*/true);
    return refresh_flags();
}

void CLUB_FINANCE_PANEL::fill_psts()
{
    auto* popup = dynamic_cast<POPUP_BUTTON*>(get_child(STATUS));
    const CLUB* shown = get_club();
    if (!popup)
        return;
    const MENU_ITEM_SOURCE* items = popup->get_items();
    // The status names do not depend on the club, so they are added only while the pop-up is
    // empty. Later calls just move the selection.
    if (!items || items->item_count() == 0) {
        // Runs over every value from PROFESSIONAL to AMATEUR, both included, and so relies on the
        // statuses being numbered without gaps. The status itself is the item's id, which lets the
        // selection below be set from the stored value.
        for (uint8_t status = CLUB::PROFESSIONAL; status <= CLUB::AMATEUR; ++status) {
            STRING text;
            club_status_text(status, text);
            popup->add_item(text, status);
        }
    }
    if (shown)
        popup->set_property(SELECTION, TYPED_VALUE(uint32_t(shown->professional_status)));
}

bool CLUB_FINANCE_PANEL::set_status(int32_t status)
{
    const TYPED_VALUE value { int32_t(int8_t(status)) };
    // When the store fails the pop-up is not filled again and the event is answered with false.
    if (!store_field_value(get_club(), &set_club_professional_status, value))
        return false;
    fill_psts();
    return true;
}

bool CLUB_FINANCE_PANEL::refresh_trbu()
{
    CLUB* shown = get_club();
    WIDGET* box = get_child(TRBU);
    WIDGET* ticked = get_child(TRBV);
    const DATABASE_EDITOR* editor = get_database_editor();
    if (!shown || !box || !ticked || !editor)
        return false;
    const auto* debt = record_at<STARTING_CLUB_DEBT>(
        RECORD_TYPE_STARTING_CLUB_DEBT, editor->find_starting_club_debt_index(shown));
    // -1 stands for no debt entry, while 0 is an entry with nothing owed. An amount of 0 therefore
    // shows a ticked box and an enabled amount field, and -1 an unticked box and a disabled field.
    const int32_t amount = debt ? debt->amount : -1;
    box->set_property(DISABLED, TYPED_VALUE(amount < 0));
    ticked->set_property(VALUE, TYPED_VALUE(amount >= 0));
    if (amount < 0)
        return refresh_unset_money_field(box, MONEY_HINT::PLAIN);
    return refresh_money_field(box, amount, MONEY_HINT::PLAIN);
}

// Ticking stores an amount of 0 and unticking stores -1, the value refresh_trbu shows as no entry.
// Unticking and ticking again therefore starts from 0, not from the amount held before.
bool CLUB_FINANCE_PANEL::set_trbv(bool on)
{
    if (!store_field_value(get_club(), &set_club_starting_debt, TYPED_VALUE(int32_t(on ? 0 : -1))))
        return false;
    return refresh_trbu();
}

bool CLUB_FINANCE_PANEL::set_trbu(const STRING& text)
{
    CLUB* shown = get_club();
    int32_t amount = 0;
    // Negative amounts are turned away because below zero means no entry: a typed -1 would
    // otherwise untick the debt.
    if (shown && read_typed_money(text, amount) && amount >= 0) {
        TYPED_VALUE value(amount);
        set_club_starting_debt(*get_database_editor(), shown, &value, /*record_undo=*/true);
    }
    return refresh_trbu();
}

// [SECTION] Messages

bool CLUB_FINANCE_PANEL::is_own_event(uint32_t id) const
{
    return index_of_id(HANDLED_IDS, id) >= 0;
}

bool CLUB_FINANCE_PANEL::on_widget_message(uint32_t widget_id, EVENT& event)
{
    // With no database or no club the event is swallowed: it counts as handled and changes
    // nothing.
    if (!is_database_loaded() || !get_club())
        return true;
    const STRING text = event.get(TEXT).as_string();
    const int32_t entry = event.get(INDEX).as_long();
    switch (widget_id) {
    case four_char_code("cash"): return set_cash(text);
    case four_char_code("chin"): return set_chin(event.get(VALUE).as_bool());
    case four_char_code("suda"):
    case four_char_code("plc "): return set_flag(widget_id, event.get(VALUE).as_bool());
    // The pop-up's event names the picked item in SELECTION, and the item ids are the status
    // values added in fill_psts.
    case four_char_code("psst"): return set_status(int8_t(event.get(SELECTION).as_long()));
    case four_char_code("trbv"): return set_trbv(event.get(VALUE).as_bool());
    case four_char_code("trbu"): return set_trbu(text);
    case four_char_code("addl"): return add_entry(LOAN_ROWS);
    case four_char_code("reml"): return remove_selected_entry(LOAN_ROWS);
    case four_char_code("clrl"): confirm_clear_loans(); return true;
    case CLEAR_LOANS_CONFIRMED: {
        int32_t unused = 0;
        // clear_entries runs only if take_reply accepts the reply for the club now on the page. A
        // refused reply clears nothing and gives false.
        return question.take_reply(widget_id, get_club(), unused) && clear_entries(LOAN_ROWS);
    }
    case four_char_code("lots"): update_entry_buttons(LOAN_ROWS); return true;
    case LOAN_AMOUNT_EVENT: return set_loan_amount(entry, text);
    case LOAN_MONTHS_EVENT: return set_entry_number(LOAN_ROWS, entry, LOAN_MONTHS, text, HIGHEST_MONTHS);
    case LOAN_LENDER_EVENT:
        return set_entry_item(LOAN_ROWS, entry, LOAN_LENDER, int8_t(event.get(SELECTION).as_long()));
    case four_char_code("addn"): return add_entry(NEXT_SALE_ROWS);
    // The chooser goes first, because a removal can renumber the entries and chooser_entry would
    // then name a different row.
    case four_char_code("remn"): close_club_chooser(); return remove_selected_entry(NEXT_SALE_ROWS);
    case four_char_code("clrn"): confirm_clear_next_sales(); return true;
    case CLEAR_NEXT_SALES_CONFIRMED: {
        int32_t unused = 0;
        // Closed whether or not the reply is accepted, and before any entry goes, since
        // chooser_entry would point at a row that no longer exists.
        close_club_chooser();
        return question.take_reply(widget_id, get_club(), unused) && clear_entries(NEXT_SALE_ROWS);
    }
    case four_char_code("nsps"): update_entry_buttons(NEXT_SALE_ROWS); return true;
    case NEXT_SALE_PLAYER_EVENT: return set_next_sale_player(entry, event.get(SELECTION).as_long());
    case NEXT_SALE_CLUB_EVENT:
        // A pick from the chooser's list carries the entry it was opened for. An event without
        // INDEX falls back on the entry remembered when the chooser was opened.
        return set_next_sale_club(event.has(INDEX) ? entry : chooser_entry, event.get(SELECTION).as_long());
    case NEXT_SALE_PERCENTAGE_EVENT:
        return set_entry_number(NEXT_SALE_ROWS, entry, SALE_PERCENTAGE, text, HIGHEST_PERCENTAGE);
    case NEXT_SALE_CHOOSER_EVENT: toggle_club_chooser(entry, event.get(VALUE).as_bool()); return true;
    case RECORD_CHOOSER::CLOSE_CHOOSER:
        chooser.hide(*this);
        release_club_toggles();
        return true;
    }
    return false;
}

// [SECTION] Tables of entries

const CLUB_FINANCE_PANEL::ENTRY_TABLE CLUB_FINANCE_PANEL::LOAN_ROWS = { LOANS, REMOVE_LOAN, CLEAR_LOANS,
    &CLUB_FINANCE_PANEL::count_loans, &CLUB_FINANCE_PANEL::add_loan_row, &CLUB_FINANCE_PANEL::refresh_loan_row,
    &CLUB_FINANCE_PANEL::loan_items, &set_club_loan };

// The two ENTRY_TABLE forms let one set of methods serve both tables. Each names the table, its
// two buttons, how to count, add, refresh and describe an entry, and the setter that stores it.
// The members must stand in the same order in both.
const CLUB_FINANCE_PANEL::ENTRY_TABLE CLUB_FINANCE_PANEL::NEXT_SALE_ROWS = { NEXT_SALES, REMOVE_NEXT_SALE,
    CLEAR_NEXT_SALES, &CLUB_FINANCE_PANEL::count_next_sales, &CLUB_FINANCE_PANEL::add_next_sale_row,
    &CLUB_FINANCE_PANEL::refresh_next_sale_row, &CLUB_FINANCE_PANEL::next_sale_items,
    &set_club_next_sale };

// Rebuilds the whole table. It is needed whenever the number of entries changes, because rows,
// events and ids all carry entry numbers.
bool CLUB_FINANCE_PANEL::fill_entries(const ENTRY_TABLE& form)
{
    TABLE* rows = get_table(form.table);
    if (!rows || !get_club())
        return false;
    // The add-row methods write entry n into row n, which holds only while the table is unsorted.
    // The user's sort is therefore kept aside and put back once all rows are filled.
    const KEPT_SORT sort = empty_for_refill(*rows);
    const int32_t count = (this->*form.count)();
    // Adding must come before refreshing: the first creates the cells and sets the row's id, the
    // second finds the row by that id and fills in the values.
    for (int32_t entry = 0; entry < count; ++entry)
        if (!(this->*form.add_row)(entry) || !(this->*form.refresh_row)(entry))
            return false;
    sort.put_back(*rows);
    update_entry_buttons(form);
    return true;
}

// Remove needs a selected row and clear needs at least one row. It runs after each complete refill
// and on the tables' 'lots' and 'nsps' events. Without a table both buttons are off.
void CLUB_FINANCE_PANEL::update_entry_buttons(const ENTRY_TABLE& form)
{
    const TABLE* rows = get_table(form.table);
    enable_widget(get_child(form.remove_button), rows && rows->count_selected_rows() > 0);
    enable_widget(get_child(form.clear_button), rows && count_data_rows(*rows) > 0);
}

bool CLUB_FINANCE_PANEL::store_entry(const ENTRY_TABLE& form, const TYPED_LIST& items)
{
    CLUB* shown = get_club();
    if (!shown)
        return false;
    TYPED_VALUE value(items);
    // The last argument makes the edit an undo step of its own, unless a caller has opened a group
    // around it.
    return form.store(*get_database_editor(), shown, &value, true);
}

bool CLUB_FINANCE_PANEL::add_entry(const ENTRY_TABLE& form)
{
    // Asking for the items of entry -1 gives the values of a new entry with place -1, which the
    // setter takes as an add. The table is refilled only if the store succeeds.
    return store_entry(form, (this->*form.items)(-1)) && fill_entries(form);
}

// Common path for changing one value of a row. The setter takes whole entries, so the entry's
// current items are read, one is replaced and all are stored.
bool CLUB_FINANCE_PANEL::set_entry_item(const ENTRY_TABLE& form, int32_t entry, int16_t item, int32_t value)
{
    // An event can name an entry that is gone. Without this test the items method would describe a
    // new entry and the store would add one.
    if (entry < 0 || entry >= (this->*form.count)())
        return false;
    const TYPED_LIST items = (this->*form.items)(entry);
    // Confirming a cell without changing it stores nothing and so leaves no empty step in the undo
    // history.
    if (items.value_at(item).as_long() != value)
        store_entry(form, with_item(items, item, TYPED_VALUE(value)));
    // Done even when nothing was stored, so the cell always ends up showing the stored value.
    if (!(this->*form.refresh_row)(entry))
        return false;
    // The changed row takes its place in the table's sort again.
    if (TABLE* rows = get_table(form.table))
        sort_again(*rows);
    return true;
}

bool CLUB_FINANCE_PANEL::remove_selected_entry(const ENTRY_TABLE& form)
{
    TABLE* rows = get_table(form.table);
    // The row's id names the entry, wherever a sort has put the row.
    if (rows && rows->count_selected_rows() > 0) {
        // Only the first selected row is removed, even if several are selected.
        const int32_t entry = int32_t(rows->get_first_selected_row_id());
        // The setter removes an entry when its delete flag is set. The other items go along as
        // they stand.
        store_entry(form, with_item((this->*form.items)(entry), ENTRY_DELETE, TYPED_VALUE(int32_t(1))));
    }
    return fill_entries(form);
}

bool CLUB_FINANCE_PANEL::clear_entries(const ENTRY_TABLE& form)
{
    {
        // The whole table cleared is one undo step.
        EDIT_GROUP_MARKER together(get_edit_history(), /*record=*/true);
        // Goes from the last entry to the first, so a removal never moves an entry still to be
        // removed. With three entries the order is 2, 1, 0. Counting up, removing 0 would turn the
        // old 1 into 0 and the loop would step over it.
        for (int32_t entry = (this->*form.count)() - 1; entry >= 0; --entry)
            store_entry(form, with_item((this->*form.items)(entry), ENTRY_DELETE, TYPED_VALUE(int32_t(1))));
    }
    return fill_entries(form);
}

// [SECTION] Loans

bool CLUB_FINANCE_PANEL::add_loan_row(int32_t entry)
{
    TABLE* rows = get_table(LOANS);
    if (!rows)
        return false;
    // The entry is passed twice: once as the row to build in, and once as the INDEX the cell's
    // event will carry.
    WIDGET* amount = add_money_cell(*rows, AMOUNT_COLUMN, entry, LOAN_AMOUNT_EVENT, entry, HIGHEST_LOAN);
    WIDGET* months = add_number_cell(
        *rows, MONTHS_COLUMN, entry, LOAN_MONTHS_EVENT, entry, 0, HIGHEST_MONTHS, range_hint(0, HIGHEST_MONTHS));
    POPUP_BUTTON* lender = add_popup_cell(*rows, LENDER_COLUMN, entry, LOAN_LENDER_EVENT, entry);
    if (!amount || !months || !lender)
        return false;
    delay_edits(months);
    STRING bank;
    STRING chairman;
    // The lender constants serve as item ids. refresh_loan_row selects by them, and a pick brings
    // one back as the value to store.
    lender->add_item(bank.assign_translated("Bank<Comment - Editor Field Value - A club has loaned money from a bank.>"),
        STARTING_CLUB_DEBT::LENDER_BANK);
    lender->add_item(chairman.assign_translated(
                         "Chairman<Comment - Editor Field Value - A club has loaned money from their chairman.>"),
        STARTING_CLUB_DEBT::LENDER_CHAIRMAN);
    // Comes last and ties the row to its entry. After a sort, entry 2 may stand in row 0 and is
    // still found by this id.
    return rows->set_row_property(entry, ITEM_ID, TYPED_VALUE(uint32_t(entry)));
}

bool CLUB_FINANCE_PANEL::refresh_loan_row(int32_t entry)
{
    TABLE* rows = get_table(LOANS);
    const std::vector<STARTING_CLUB_DEBT*> loans = get_loans();
    if (!rows || entry < 0 || entry >= int32_t(loans.size()))
        return false;
    const STARTING_CLUB_DEBT& loan = *loans[size_t(entry)];
    refresh_money_field(cell_of(*rows, AMOUNT_COLUMN, entry), loan.amount, MONEY_HINT::PLAIN);
    set_number_cell(*rows, MONTHS_COLUMN, entry, loan.months);
    if (WIDGET* lender = cell_of(*rows, LENDER_COLUMN, entry))
        lender->set_property(SELECTION, TYPED_VALUE(uint32_t(loan.lender)));
    return true;
}

// Describes a loan in the order of ENTRY_ITEM and LOAN_ITEM. Entry 1, owing 50000 over 24 months
// to a bank, gives 1, false, 50000, 24, LENDER_BANK. Any entry outside the list gives the new
// loan: -1, false, 0, 0, LENDER_BANK.
TYPED_LIST CLUB_FINANCE_PANEL::loan_items(int32_t entry)
{
    const std::vector<STARTING_CLUB_DEBT*> loans = get_loans();
    const STARTING_CLUB_DEBT* loan = entry >= 0 && entry < int32_t(loans.size()) ? loans[size_t(entry)] : nullptr;
    TYPED_LIST items;
    items.add_value(TYPED_VALUE(int16_t(loan ? entry : -1)));
    items.add_value(TYPED_VALUE(false));
    // A new loan: nothing owed yet, to a bank.
    items.add_value(TYPED_VALUE(loan ? loan->amount : 0));
    items.add_value(TYPED_VALUE(int32_t(loan ? loan->months : 0)));
    items.add_value(TYPED_VALUE(int32_t(loan ? loan->lender : STARTING_CLUB_DEBT::LENDER_BANK)));
    return items;
}

bool CLUB_FINANCE_PANEL::set_loan_amount(int32_t entry, const STRING& text)
{
    int32_t amount = 0;
    // Zero is accepted as an amount. Unreadable or negative text stores nothing and the row shows
    // its stored values again.
    if (!read_typed_money(text, amount) || amount < 0)
        return refresh_loan_row(entry);
    return set_entry_item(LOAN_ROWS, entry, LOAN_AMOUNT, amount);
}

// Serves the whole-number cells of both tables. Text that is no number from 0 to highest stores
// nothing and the row is shown again. Loan amounts go through set_loan_amount, since they are
// typed as money.
bool CLUB_FINANCE_PANEL::set_entry_number(
    const ENTRY_TABLE& form, int32_t entry, int16_t item, const STRING& text, int32_t highest)
{
    int32_t number = 0;
    if (!read_typed_number(text, 0, highest, number))
        return (this->*form.refresh_row)(entry);
    return set_entry_item(form, entry, item, number);
}

// Only asks. The loans are cleared when the reply comes back to on_widget_message as
// CLEAR_LOANS_CONFIRMED.
void CLUB_FINANCE_PANEL::confirm_clear_loans()
{
    confirm_clear("Clear Club Loans<Comment - Editor Confirmation Box Title - Should all of a clubs financial loans "
                  "be cleared from the database>",
        "Are you sure you want to clear all loans for <%club#1-short>?<Comment - Editor Confirmation Box Question - "
        "Should all of a clubs financial loans be cleared from the database>",
        CLEAR_LOANS_CONFIRMED);
}

void CLUB_FINANCE_PANEL::confirm_clear(const char* title_text, const char* question_text, uint32_t reply)
{
    const CLUB* shown = get_club();
    if (!shown)
        return;
    STRING title;
    STRING text;
    title.assign_translated(title_text);
    text.assign_translated(question_text);
    // Fills the <%club#1-short> mark. This has to follow the translation, because the mark is part
    // of the translated text.
    text.substitute_client(1, shown, NO_LINK_KIND);
    // The club goes along with the question, and the reply is later checked with the club then on
    // the page.
    question.ask(*this, title, text, reply, *shown, 0);
}

// [SECTION] Next-sale percentages

bool CLUB_FINANCE_PANEL::add_next_sale_row(int32_t entry)
{
    TABLE* rows = get_table(NEXT_SALES);
    CLUB* shown = get_club();
    if (!rows || !shown)
        return false;
    POPUP_BUTTON* player = add_popup_cell(*rows, PLAYER_COLUMN, entry, NEXT_SALE_PLAYER_EVENT, entry);
    if (!player)
        return false;
    // The club's players by reversed name without accents, unit by unit.
    ARRAY<PERSON*, int32_t> players;
    shown->for_each_player(players);
    std::vector<std::pair<STRING, PERSON*>> named;
    for (int32_t i = 0; i < players.get_count(); ++i) {
        STRING name;
        players.get(i)->render(name, "reversed");
        named.emplace_back(name, players.get(i));
    }
    // Players whose names compare equal keep the order in which for_each_player gave them, so the
    // list does not shuffle from one refill to the next.
    std::stable_sort(named.begin(), named.end(), [](const auto& a, const auto& b) {
        return a.first.without_accents().compare(b.first.without_accents(), /*case_sensitive=*/true) < 0;
    });
    // The item id is the person's table index, while the entry stores the unique id.
    // set_next_sale_player and refresh_next_sale_row convert between the two.
    for (const auto& [name, person] : named)
        player->add_item(name, uint32_t(person->get_table_index()));
    if (!add_link_cell(*rows, CLUB_COLUMN, entry, CLUB_LABEL, CLUB_TOGGLE, NEXT_SALE_CHOOSER_EVENT, entry,
            "show club list", "hide club list"))
        return false;
    if (!add_number_cell(*rows, PERCENTAGE_COLUMN, entry, NEXT_SALE_PERCENTAGE_EVENT, entry, 0, HIGHEST_PERCENTAGE,
            range_hint(0, HIGHEST_PERCENTAGE)))
        return false;
    return rows->set_row_property(entry, ITEM_ID, TYPED_VALUE(uint32_t(entry)));
}

bool CLUB_FINANCE_PANEL::refresh_next_sale_row(int32_t entry)
{
    TABLE* rows = get_table(NEXT_SALES);
    const std::vector<NEXT_SALE_PERCENTAGE_INFO*> entries = get_next_sales();
    const DATABASE* database = get_database();
    if (!rows || !database || entry < 0 || entry >= int32_t(entries.size()))
        return false;
    const NEXT_SALE_PERCENTAGE_INFO& shown = *entries[size_t(entry)];
    const DATABASE_TABLE_BASE* people = database->get_table(RECORD_TYPE_PERSON);
    // The entry names its player by unique id, but the pop-up selects by table index. A person
    // with id 7001 at index 12 is looked up by 7001 and selected as 12. An id of -1 means no
    // player is set.
    const DATABASE_RECORD* player
        = people && shown.person_id != -1 ? people->find_record_by_id(shown.person_id) : nullptr;
    // A player who is not the club's, or none, leaves the pop-up as it was.
    if (WIDGET* popup = cell_of(*rows, PLAYER_COLUMN, entry); popup && player)
        popup->set_property(SELECTION, TYPED_VALUE(uint32_t(player->get_table_index())));
    set_number_cell(*rows, PERCENTAGE_COLUMN, entry, shown.percentage);
    return show_record_cell(
        *rows, CLUB_COLUMN, entry, CLUB_LABEL, shown.get_club(), RECORD_LINK_LABEL::set_link<RECORD_TYPE_CLUB>);
}

// Follows ENTRY_ITEM and then NEXT_SALE_ITEM. Player and club are given as unique ids, with -1 for
// none. An entry outside the list gives a new one: -1, false, -1, -1, 0.
TYPED_LIST CLUB_FINANCE_PANEL::next_sale_items(int32_t entry)
{
    const std::vector<NEXT_SALE_PERCENTAGE_INFO*> entries = get_next_sales();
    const NEXT_SALE_PERCENTAGE_INFO* shown
        = entry >= 0 && entry < int32_t(entries.size()) ? entries[size_t(entry)] : nullptr;
    const CLUB* owed = shown ? shown->get_club() : nullptr;
    TYPED_LIST items;
    items.add_value(TYPED_VALUE(int16_t(shown ? entry : -1)));
    items.add_value(TYPED_VALUE(false));
    items.add_value(TYPED_VALUE(shown ? shown->person_id : -1));
    items.add_value(TYPED_VALUE(int32_t(owed ? owed->get_unique_id() : -1)));
    items.add_value(TYPED_VALUE(int32_t(shown ? shown->percentage : 0)));
    return items;
}

bool CLUB_FINANCE_PANEL::set_next_sale_player(int32_t entry, int32_t person_index)
{
    const PERSON* player = record_at<PERSON>(RECORD_TYPE_PERSON, person_index);
    // An index that leads to no person stores nothing, so the entry keeps its player and the row
    // is shown again.
    if (!player)
        return refresh_next_sale_row(entry);
    return set_entry_item(NEXT_SALE_ROWS, entry, SALE_PLAYER, player->get_unique_id());
}

bool CLUB_FINANCE_PANEL::set_next_sale_club(int32_t entry, int32_t club_index)
{
    const CLUB* owed = record_at<CLUB>(RECORD_TYPE_CLUB, club_index);
    // Unlike the player, an index that leads to no club is stored, as -1, and leaves the entry
    // without a club.
    return set_entry_item(NEXT_SALE_ROWS, entry, SALE_CLUB, owed ? owed->get_unique_id() : -1);
}

void CLUB_FINANCE_PANEL::confirm_clear_next_sales()
{
    confirm_clear("Clear Next Sale Percentages<Comment - Editor Confirmation Box Title - Should all of a clubs next "
                  "sale percentages be cleared from the database>",
        "Are you sure you want to clear all next sale percentages for <%club#1-short>?<Comment - Editor Confirmation "
        "Box Question - Should all of a clubs next sale percentages be cleared from the database>",
        CLEAR_NEXT_SALES_CONFIRMED);
}

void CLUB_FINANCE_PANEL::toggle_club_chooser(int32_t entry, bool on)
{
    // The toggles are left alone here, because the one that sent this event has already been
    // switched off by the user.
    if (!on) {
        chooser_entry = -1;
        chooser.hide(*this);
        return;
    }
    // Fetched at the first opening and kept for the later ones.
    if (!club_list)
        club_list = DATABASE_EDITOR::get_item_list(RECORD_TYPE_CLUB, four_char_code("scdl"));
    // One row's chooser at a time.
    release_club_toggles();
    // The release above let go of every row's toggle, the one just pressed included, so that one
    // is pressed in again.
    if (TABLE* rows = get_table(NEXT_SALES))
        if (auto* cell = dynamic_cast<CONTAINER*>(cell_of(*rows, CLUB_COLUMN, entry)))
            if (WIDGET* toggle = cell->find_child(CLUB_TOGGLE))
                toggle->set_property(SELECTION, TYPED_VALUE(true));
    chooser_entry = entry;
    // The list opens on the club the row names.
    const std::vector<NEXT_SALE_PERCENTAGE_INFO*> entries = get_next_sales();
    // With no such entry, or an entry without a club, the list opens with no club given.
    const CLUB* owed = entry >= 0 && entry < int32_t(entries.size()) ? entries[size_t(entry)]->get_club() : nullptr;
    chooser.open(*this, club_list, LINKED_RECORD_IDS { 0, 0, 0, NEXT_SALE_CLUB_EVENT, 0 }, owed);
    // The pick names the row it was opened for.
    if (WIDGET* list = chooser.get_list(*this)) {
        // Set at every opening, after the list exists, because the same chooser serves all rows
        // and the entry inside the event has to be the current one.
        EVENT picked(NEXT_SALE_CLUB_EVENT, 0);
        picked.set(INDEX, TYPED_VALUE(entry));
        list->set_property(SELECT_EVENT, TYPED_VALUE(static_cast<const PROPERTY_VALUE_LIST&>(picked)));
    }
}

// Used when the page itself ends the choice, so it also lets go of the pressed toggle. The order
// of the three steps does not matter.
void CLUB_FINANCE_PANEL::close_club_chooser()
{
    chooser_entry = -1;
    chooser.hide(*this);
    release_club_toggles();
}

bool CLUB_FINANCE_PANEL::release_club_toggles()
{
    TABLE* rows = get_table(NEXT_SALES);
    if (!rows)
        return false;
    const int32_t count = count_data_rows(*rows);
    // Goes through every entry number, so it makes no difference which row's toggle was pressed or
    // where a sort has put that row.
    for (int32_t entry = 0; entry < count; ++entry)
        release_link_toggle(*rows, CLUB_COLUMN, entry, CLUB_TOGGLE);
    return count > 0;
}
