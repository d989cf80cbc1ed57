/*
 * Lists a club's or team's people of one type in a table, where they can be added, removed,
 * filtered and given jobs. The form supplies the ids, texts and person type, and collect_people
 * decides who belongs on the list. refill builds the whole table, giving each row its person's
 * table index as its id, which later leads from a row back to the record. Joining and leaving
 * first change the person through set_person_club, then ask collect_people again, and touch the
 * table only if the records now agree.
 */
#include "database/editor/panels/clubs/person_table_page.h"

#include "database/code/records/clubs/club.h"
#include "database/code/rules/job_codes.h"
#include "database/code/records/people/person.h"
#include "database/code/record_types.h"
#include "database/code/records/clubs/team.h"
#include "database/editor/database_edit_history.h"
#include "database/editor/database_editor.h"
#include "database/editor/dialogs/data_item_dialog.h"
#include "database/editor/filters/person_rules.h"
#include "database/editor/filters/record_filters.h"
#include "database/editor/panel_framework/panel_helpers.h"
#include "database/editor/panels/shared/field_forms.h"
#include "database/editor/panels/shared/linked_record_page.h"
#include "database/editor/panels/shared/list_table.h"
#include "database/editor/panels/shared/page_question.h"
#include "database/editor/setters/person_move_setter_list.h"
#include "database/editor/widget_property_codes.h"
#include "database/editor/widgets/record_link_labels.h"
#include "tqos/properties/event.h"
#include "tqos/properties/typed_list.h"
#include "tqos/properties/typed_value.h"
#include "ui/controls/basic_button.h"
#include "ui/controls/menu_item.h"
#include "ui/controls/popup_button.h"
#include "ui/controls/table.h"
#include "ui/dialogs/question_dialogs.h"

#include <algorithm>

using namespace widget_property;

namespace {

constexpr uint32_t CLEAR = four_char_code("cler");
constexpr uint32_t FILTER_PEOPLE = four_char_code("filt");
// The same code as CLEAR: this one finds the button, the other recognises the message.
constexpr uint32_t CLEAR_BUTTON = four_char_code("cler");
constexpr uint32_t PEOPLE_PAGE = four_char_code("prsp");

} // namespace

PERSON_TABLE_PAGE::PERSON_TABLE_PAGE(const FORM& form) : form(form), club(RECORD_TYPE_CLUB) { }

PERSON_TABLE_PAGE::~PERSON_TABLE_PAGE() = default;

void PERSON_TABLE_PAGE::get_layout_name(TYPED_VALUE& out) const
{
    out = TYPED_VALUE(form.layout);
}

CLUB* PERSON_TABLE_PAGE::get_club()
{
    return dynamic_cast<CLUB*>(club.get());
}

TEAM* PERSON_TABLE_PAGE::get_team()
{
    CLUB* shown = get_club();
    if (!shown)
        return nullptr;
    if (form.team_choice == TEAM_CHOICE::SENIOR_TEAM)
        return shown->find_team_by_type(TEAM_TYPE_MAIN);
    // The position may name a team the club does not have: with two teams, 0 and 1 give a team,
    // while 2 or a negative position gives null. A senior team page ignores the position.
    return position >= 0 && position < shown->get_team_count() ? shown->get_team(position) : nullptr;
}

TABLE* PERSON_TABLE_PAGE::get_table()
{
    return table.find_as<TABLE>(*this, form.table);
}

int32_t PERSON_TABLE_PAGE::count_rows()
{
    const TABLE* rows = get_table();
    // Leaves out the rows before the first data row: 6 rows with the first data row at 1 give 5.
    // add_row also uses this count as the index of the next row.
    return rows ? rows->get_row_count() - rows->get_first_data_row() : 0;
}

// Returns a copy of the row ids in table order, so a caller can add or remove rows while going
// through it.
std::vector<int32_t> PERSON_TABLE_PAGE::listed_people()
{
    std::vector<int32_t> people;
    TABLE* rows = get_table();
    for (int32_t row = 0; rows && row < count_rows(); ++row) {
        TYPED_VALUE id;
        rows->get_row_property(row, ITEM_ID, id);
        people.push_back(id.as_long());
    }
    return people;
}

PERSON* PERSON_TABLE_PAGE::person_at(int32_t person_index)
{
    const DATABASE_EDITOR* editor = get_database_editor();
    return editor ? dynamic_cast<PERSON*>(editor->find_record(RECORD_TYPE_PERSON, person_index)) : nullptr;
}

DATA_ITEM_LIST* PERSON_TABLE_PAGE::get_list()
{
    if (!list)
        list = DATABASE_EDITOR::get_item_list(RECORD_TYPE_PERSON, form.list_tag);
    // The list is made on first use and kept, but the limit to the form's person type is applied
    // on every call.
    keep_person_type(list, form.person_type);
    return list;
}

// [SECTION] Showing the club

bool PERSON_TABLE_PAGE::get_property(PROPERTY_CODE code, TYPED_VALUE& value) const
{
    if (code == TEAM_POSITION && form.team_choice == TEAM_CHOICE::TEAM_AT_POSITION) {
        value = TYPED_VALUE(position);
        return true;
    }
    return EDITOR_DATA_PANEL::get_property(code, value);
}

bool PERSON_TABLE_PAGE::set_property(PROPERTY_CODE code, const TYPED_VALUE& value)
{
    if (code != TEAM_POSITION || form.team_choice != TEAM_CHOICE::TEAM_AT_POSITION)
        return EDITOR_DATA_PANEL::set_property(code, value);
    // Stored before the refill, because get_team reads it. Going through set_record with the same
    // club also applies its test for a missing team.
    position = value.as_char();
    if (CLUB* shown = get_club())
        set_record(TYPED_VALUE(static_cast<const void*>(shown)));
    return true;
}

bool PERSON_TABLE_PAGE::set_record(const TYPED_VALUE& record)
{
    auto* shown = given_record<CLUB>(record);
    if (!shown)
        return false;
    // Kept before the team is tested, so that when a position the club does have is set later,
    // set_property finds this club and fills the table.
    club.set(shown);
    // A team page whose club lacks the team leaves its table as it was.
    if (form.team_choice == TEAM_CHOICE::TEAM_AT_POSITION && !get_team())
        return false;
    return refill();
}

bool PERSON_TABLE_PAGE::refill()
{
    CLUB* shown = get_club();
    TABLE* rows = get_table();
    if (!shown || !rows)
        return false;
    // Emptying the table hands back its sort order, which is put back only when the new rows are
    // in.
    const KEPT_SORT sort = empty_for_refill(*rows);
    before_refill(*rows);
    std::vector<PERSON*> people;
    collect_people(*shown, people);
    for (PERSON* person : people)
        add_row(person->get_table_index());
    sort.put_back(*rows);
    refresh_buttons();
    return true;
}

void add_person_link_cell(TABLE& table, int32_t column, int32_t row, const PERSON& person)
{
    WIDGET* label = table.create_cell_widget(column, row, &CLICKABLE_LABEL::class_info(), PROPERTY_VALUE_LIST());
    RECORD_LINK_LABEL::set_link<RECORD_TYPE_PERSON>(label, &person, "reversed");
}

bool PERSON_TABLE_PAGE::add_row(int32_t person_index)
{
    TABLE* rows = get_table();
    PERSON* person = person_at(person_index);
    if (!rows || !person)
        return false;
    // The number of rows present is the next free index: three people fill rows 0 to 2, so the
    // next one goes in row 3.
    const int32_t row = count_rows();
    add_person_link_cell(*rows, 0, row, *person);
    fill_row(*rows, row, *person);
    // This id is what listed_people, remove_person and store_job go by, since a row's place can
    // change with sorting.
    rows->set_row_property(row, ITEM_ID, TYPED_VALUE(uint32_t(person_index)));
    return true;
}

// Removing needs a selected row, clearing needs at least one row. Either button may be absent from
// the layout.
void PERSON_TABLE_PAGE::refresh_buttons()
{
    TABLE* rows = get_table();
    const bool selected = rows && rows->count_selected_rows() > 0;
    if (WIDGET* button = remove_button.find(*this, form.remove_button))
        button->set_property(DISABLED, TYPED_VALUE(!selected));
    if (WIDGET* button = clear_button.find(*this, CLEAR_BUTTON))
        button->set_property(DISABLED, TYPED_VALUE(count_rows() == 0));
}

// [SECTION] Messages

bool PERSON_TABLE_PAGE::handle_message(uint32_t id, EVENT& event)
{
    // A job_event of 0 means that the page offers no jobs; the extra test keeps a message with id
    // 0 from being taken for one.
    const bool shared = id == form.add_event || id == form.remove_event || id == form.clear_confirmed_event
        || id == form.buttons_event || (form.job_event != 0 && id == form.job_event) || id == PICKED || id == CLEAR || id == FILTER_PEOPLE;
    // An own event is routed like the shared ones, so that it is acted on
    // once, and only while a database is loaded.
    if (shared || is_own_event(id))
        return on_widget_message(id, event);
    return EDITOR_DATA_PANEL::handle_message(id, event);
}

// By default a page has no events of its own. One that claims an id here has to act on it in
// on_own_message, where on_widget_message sends whatever it does not know.
bool PERSON_TABLE_PAGE::is_own_event(uint32_t) const
{
    return false;
}

bool PERSON_TABLE_PAGE::on_own_message(uint32_t, EVENT&)
{
    return false;
}

bool PERSON_TABLE_PAGE::on_widget_message(uint32_t widget_id, EVENT& event)
{
    if (!is_database_loaded())
        return true;
    if (widget_id == form.add_event) {
        DATA_ITEM_DIALOG* picker = open_data_item_dialog(get_list());
        // Aims the dialog's events at this page, so that the PICKED reply arrives here. The inner
        // cast fixes the address as that of the WIDGET base, because a void pointer keeps no type
        // by which to adjust it later.
        if (picker)
            picker->set_property(EVENT::CODE_TARGET, TYPED_VALUE(static_cast<const void*>(static_cast<WIDGET*>(this))));
        return true;
    }
    if (widget_id == PICKED) {
        add_picked(event);
        return true;
    }
    if (widget_id == form.remove_event) {
        TABLE* rows = get_table();
        // One message removes one person, the first selected, even when several rows are selected.
        if (rows && rows->count_selected_rows() > 0)
            remove_person(int32_t(rows->get_first_selected_row_id()));
        refresh_buttons();
        return true;
    }
    if (widget_id == CLEAR) {
        // Only asks; the list is emptied when the answer arrives as clear_confirmed_event.
        confirm_clear();
        return true;
    }
    if (widget_id == form.clear_confirmed_event) {
        remove_everyone();
        return true;
    }
    if (widget_id == FILTER_PEOPLE) {
        show_filtered_people();
        return true;
    }
    if (form.job_event != 0 && widget_id == form.job_event) {
        // INDEX is the person's table index, which add_job_cell put into the popup's event, and
        // SELECTION is the chosen job.
        store_job(event.get(INDEX).as_long(), event.get(SELECTION).as_char());
        return true;
    }
    if (widget_id == form.buttons_event) {
        refresh_buttons();
        return true;
    }
    return on_own_message(widget_id, event);
}

// [SECTION] Joining and leaving

bool PERSON_TABLE_PAGE::join(PERSON& person)
{
    TEAM* team = get_team();
    DATABASE_EDITOR* editor = get_database_editor();
    if (!team || !editor)
        return false;
    // The setter is given the team's table index and not the club's, although its name speaks of a
    // club.
    TYPED_VALUE joined(team->get_table_index());
    set_person_club(*editor, &person, &joined, /*record_undo=*/true);
    CLUB* shown = get_club();
    // Success is read from the records: a person the setter did not move, or one collect_people
    // leaves out, gives false and gets no row.
    return shown && is_listed(*shown, person);
}

bool PERSON_TABLE_PAGE::is_listed(CLUB& shown, PERSON& person)
{
    // Collects the list anew instead of searching the table, so the answer holds even before the
    // rows are brought up to date. Each person added or removed costs one such pass.
    std::vector<PERSON*> people;
    collect_people(shown, people);
    for (const PERSON* listed : people)
        if (listed == &person)
            return true;
    return false;
}

void PERSON_TABLE_PAGE::add_picked(EVENT& event)
{
    DATA_ITEM_DIALOG* picker = picker_of_reply(event);
    if (!picker || !get_club())
        return;
    TYPED_LIST picked;
    picker->get_selection(picked);
    // Taken before anyone joins. With 4 and 9 listed and 9 and 12 picked, both are passed to join,
    // but only 12 can get a new row.
    const std::vector<int32_t> listed = listed_people();
    // Everyone picked joins in one undo step.
    EDIT_GROUP_MARKER together(get_edit_history(), /*record=*/true);
    for (int16_t i = 0; i < picked.get_count(); ++i) {
        const int32_t person_index = picked.value_at(i).as_property_list().get(ITEM_ID).as_long();
        PERSON* person = person_at(person_index);
        // One person who cannot join is skipped and the rest still go in.
        if (!person || !join(*person))
            continue;
        // A person picked who was listed already keeps his one row.
        if (std::find(listed.begin(), listed.end(), person_index) == listed.end())
            add_row(person_index);
    }
    refresh_buttons();
}

bool PERSON_TABLE_PAGE::remove_person(int32_t person_index)
{
    PERSON* person = person_at(person_index);
    TABLE* rows = get_table();
    CLUB* shown = get_club();
    DATABASE_EDITOR* editor = get_database_editor();
    if (!person || !rows || !shown || !editor)
        return false;
    TYPED_VALUE no_team(int32_t(-1));
    set_person_club(*editor, person, &no_team, /*record_undo=*/true);
    // Still being listed means that the person did not leave, so the row stays.
    if (is_listed(*shown, *person))
        return false;
    // Cleared before the row goes, so that refresh_buttons afterwards finds nothing selected and
    // disables the remove button.
    rows->clear_selection();
    const int32_t row = rows->find_row_by_id(uint32_t(person_index));
    if (row >= 0)
        rows->remove_row(row);
    return true;
}

void PERSON_TABLE_PAGE::remove_everyone()
{
    // Works from a copy because remove_person takes rows out of the table on the way. Anyone who
    // could not be removed keeps his row.
    const std::vector<int32_t> people = listed_people();
    {
        // The whole list cleared is one undo step.
        EDIT_GROUP_MARKER together(get_edit_history(), /*record=*/true);
        for (auto person = people.rbegin(); person != people.rend(); ++person)
            remove_person(*person);
    }
    refresh_buttons();
}

void PERSON_TABLE_PAGE::confirm_clear()
{
    if (!get_club())
        return;
    STRING title;
    STRING text;
    ask_page_question(*this, title.assign_translated(form.clear_title),
        text.assign_translated(form.clear_question), form.clear_confirmed_event);
}

void PERSON_TABLE_PAGE::show_filtered_people()
{
    CLUB* shown = get_club();
    if (!shown)
        return;
    PERSON_FILTER filter(1);
    auto* type_rule = new PERSON_TYPE_FILTER_RULE;
    type_rule->set_property(FILTER_COMPARE_RULE::CODE_LEVEL, TYPED_VALUE(form.person_type));
    filter.add_rule(type_rule);
    // The type rule applies in either case; the form decides whether the second rule goes by the
    // club or by the page's team.
    if (form.filter_by == FILTER_BY::CLUB) {
        auto* club_rule = new PERSON_CLUB_FILTER_RULE;
        club_rule->set_chosen_index(shown->get_table_index());
        filter.add_rule(club_rule);
    } else {
        auto* team_rule = new PERSON_TEAM_FILTER_RULE;
        const TEAM* team = get_team();
        // A club without the team at this position gives -1.
        team_rule->set_chosen_index(team ? team->get_table_index() : -1);
        filter.add_rule(team_rule);
    }
    send_filter_event(this, PEOPLE_PAGE, &filter);
}

// [SECTION] Jobs

void PERSON_TABLE_PAGE::add_job_cell(
    TABLE& table, int32_t row, const std::vector<uint8_t>& jobs, const PERSON& person, uint32_t event)
{
    auto* popup = dynamic_cast<POPUP_BUTTON*>(
        table.create_cell_widget(JOB_COLUMN, row, &POPUP_BUTTON::class_info(), PROPERTY_VALUE_LIST()));
    if (!popup)
        return;
    for (const uint8_t job : jobs) {
        STRING title;
        job_title_text(title, job, /*leave_out_player=*/false, /*short_form=*/false, nullptr);
        popup->add_item(title, job);
    }
    // Sorting by title means an item's place says nothing about its job; the job code is the
    // item's id, and that is what SELECTION holds.
    sort_by_text(*popup);
    EVENT chosen(event, 0);
    // The index travels with the event, so one event id serves the popups of all rows.
    chosen.set(INDEX, TYPED_VALUE(person.get_table_index()));
    popup->set_property(SELECT_EVENT, TYPED_VALUE(static_cast<const PROPERTY_VALUE_LIST&>(chosen)));
    popup->set_property(SELECTION, TYPED_VALUE(uint32_t(person.get_club_job())));
}

bool PERSON_TABLE_PAGE::store_job(int32_t person_index, int8_t job)
{
    PERSON* person = person_at(person_index);
    DATABASE_EDITOR* editor = get_database_editor();
    TABLE* rows = get_table();
    if (!person || !editor || !rows)
        return false;
    TYPED_VALUE chosen { int32_t(job) };
    set_person_job(*editor, person, &chosen, /*record_undo=*/true);
    const int32_t row = rows->find_row_by_id(uint32_t(person_index));
    // Set from the stored job and not from the chosen one, so the popup falls back if the setter
    // kept another job.
    if (WIDGET* popup = row >= 0 ? rows->get_cell_widget(JOB_COLUMN, row) : nullptr)
        popup->set_property(SELECTION, TYPED_VALUE(uint32_t(person->get_club_job())));
    return true;
}
