/*
 * Runs the editor page that shows and changes a person's club contract, co-ownership and national
 * contract. A widget message is matched to a field, stored through a setter and followed by a
 * refresh that reads the record again, so the page shows what the record holds rather than what
 * was typed. The flags club_set, co_owned and nation_set keep whether each link box stands ticked;
 * they can run ahead of the record, because a box is ticked before a record is picked. A choice
 * that would replace another manager waits for a question, and its reply carries the same choice
 * on to the same setters. Club moves, club dates and club amounts pass through store_on_club_side,
 * which gives a person with a job of 0 a job first.
 */
#include "database/editor/panels/people/person_contract_panel.h"

#include "database/code/records/people/actual_player.h"
#include "database/code/records/clubs/club.h"
#include "database/code/rules/contract.h"
#include "database/code/data_item_list.h"
#include "database/code/database.h"
#include "database/code/rules/full_contract.h"
#include "database/code/rules/job_codes.h"
#include "database/code/records/clubs/nation.h"
#include "database/code/records/people/person.h"
#include "database/code/record_types.h"
#include "database/code/records/clubs/team.h"
#include "database/editor/database_edit_history.h"
#include "database/editor/database_editor.h"
#include "database/editor/editor_messages.h"
#include "database/editor/panel_framework/panel_helpers.h"
#include "database/editor/panels/shared/field_forms.h"
#include "database/editor/panels/shared/money_field.h"
#include "database/editor/setters/contract_setter_list.h"
#include "database/editor/setters/contract_setters.h"
#include "database/editor/setters/person_field_setter_list.h"
#include "database/editor/setters/person_move_setter_list.h"
#include "database/editor/widget_property_codes.h"
#include "database/editor/widgets/record_link_labels.h"
#include "tqos/properties/class_registry.h"
#include "tqos/properties/event.h"
#include "tqos/properties/typed_value.h"
#include "tqos/text/date.h"
#include "ui/controls/basic_button.h"
#include "ui/controls/menu_item.h"
#include "ui/controls/popup_button.h"

using namespace widget_property;

// [SECTION] Tables
//
//   on_widget_message -> link boxes, choosers, dates, money, jobs
//     a team, nation or job chosen -> on_job_or_team_choice
//       -> the manager question (PAGE_QUESTION) or set_club ... set_nation_job
//     the question's yes -> on_question_reply -> the same setters
//   set_record -> show_sides, the choosers, the job pop-ups, every field

namespace {

// The property of the date chooser's reply event that carries the date picked.
constexpr PROPERTY_CODE DATE_PROPERTY = four_char_code("date");

constexpr uint32_t CLUB_PAGE = four_char_code("clbp");
constexpr uint32_t NATION_PAGE = four_char_code("ntnp");
// Given as the event of every job item. A job picked reaches the page as CLUB_JOB_CHOSEN or
// NATION_JOB_CHOSEN, with the job code in SELECTION.
constexpr uint32_t NO_EVENT = four_char_code("NONE");

// The jobs the pop-ups offer, before the titles sort them.
constexpr uint8_t CLUB_JOBS[] = { 1, 2, 4, 6, 8, 10, 12, 14, 16, 20, 24 };
// Added to the club pop-up only for a person who is both a player and a non-player; fill_jobs puts
// them in without testing the role of each code.
constexpr uint8_t PLAYER_AND_STAFF_JOBS[] = { 3, 17, 21 };
// Offered to non-players only, and each code must also pass job_has_staff_role.
constexpr uint8_t NATION_JOBS[] = { 2, 12, 14, 16, 20, 36, 38 };
// This code stands in both the club and the national list, so picking it can raise the manager
// question on either side.
constexpr uint8_t MANAGER = 16;
// Counts as a manager's job on the club side only; is_manager_job ignores it for a nation.
constexpr uint8_t PLAYER_MANAGER = 17;
constexpr uint8_t PLAYER_JOB = 1;
constexpr uint8_t COACH_JOB = 2;
// The national managers of the under-21 and under-19 sides.
constexpr uint8_t U21_MANAGER = 36;
constexpr uint8_t U19_MANAGER = 38;
constexpr int32_t U21_TEAM_TYPE = 10;
// The two team types give job_title the words for the codes 36 and 38, whose titles are made from
// the title of MANAGER.
constexpr int32_t U19_TEAM_TYPE = 11;

enum class SIDE : uint8_t { CLUB, NATION };
// The part decides where a date is read: JOINED comes from the person himself, START and END from
// the contract on that side.
enum class PART : uint8_t { JOINED, START, END };

// One row for each date field: its two widgets, where it is read from, how it is stored and what
// its chooser offers.
struct CONTRACT_DATE {
    uint32_t label;
    uint32_t box;
    SIDE side;
    PART part;
    FIELD_SETTER setter;
    DATE_REACH reach;
    // The fewest years the dialog offers: up to this one.
    uint16_t last_year;
};

// Rows are reached by DATES[date], so their order must be that of the DATE enum. Each side's three
// rows must also stay together, JOINED first, because reset_side walks three dates on from the
// joined one.
const CONTRACT_DATE DATES[PERSON_CONTRACT_PANEL::DATE_COUNT] = {
    { four_char_code("cljj"), four_char_code("cjjv"), SIDE::CLUB, PART::JOINED,
        &set_person_club_joined_date, DATE_REACH::UP_TO_TODAY, 2005 },
    { four_char_code("cljs"), four_char_code("cjsv"), SIDE::CLUB, PART::START,
        &set_person_club_contract_start, DATE_REACH::YEARS_AHEAD, 2005 },
    { four_char_code("clje"), four_char_code("cjev"), SIDE::CLUB, PART::END,
        &set_person_club_contract_end, DATE_REACH::YEARS_AHEAD, 2015 },
    { four_char_code("ntjj"), four_char_code("njjv"), SIDE::NATION, PART::JOINED,
        &set_person_nation_joined_date, DATE_REACH::UP_TO_TODAY, 2005 },
    { four_char_code("ntjs"), four_char_code("njsv"), SIDE::NATION, PART::START,
        &set_person_nation_contract_start, DATE_REACH::YEARS_AHEAD, 2005 },
    { four_char_code("ntje"), four_char_code("njev"), SIDE::NATION, PART::END,
        &set_person_nation_contract_end, DATE_REACH::YEARS_AHEAD, 2015 },
};

// The club that co-owns the player; null for anyone else.
CLUB* co_owner_of(PERSON& person)
{
    // Null for a person who is not an actual player, and such a person has no co-owner.
    ACTUAL_PLAYER* player = person.as_actual_player();
    if (!player)
        return nullptr;
    CLUB* own = nullptr;
    TEAM_CONTAINER* other = nullptr;
    if (!player->get_flagged_contract_clubs(&own, &other))
        return nullptr;
    // The second holder arrives as a TEAM_CONTAINER; one that is not a CLUB gives null, the same
    // answer as no co-owner.
    return dynamic_cast<CLUB*>(other);
}

// Whether the player can be given a co-owner: the co-owning club shares
// him through a full contract beside his own, so his own must be one.
bool can_be_co_owned(PERSON& person)
{
    const ACTUAL_PLAYER* player = person.as_actual_player();
    const CONTRACT* own = player ? player->get_current_contract() : nullptr;
    return own && own->get_contract_type() == CONTRACT::TYPE_FULL;
}

// Null has two meanings here: no national team, or a national team without a nation.
// refresh_nation tells them apart by asking for the team as well.
NATION* nation_of(const PERSON& person)
{
    const TEAM_BASE* team = person.get_national_team();
    return team ? team->get_nation() : nullptr;
}

// The job the club pop-up shows: his own, or for a job of 0 the one a
// move would give him.
uint8_t shown_club_job(const PERSON& person)
{
    const uint8_t job = person.get_club_job();
    if (job != 0)
        return job;
    // Being a player is asked first, so someone who is both player and staff, with a job of 0, is
    // shown job 1 and not job 2.
    return person.is_player() ? PLAYER_JOB : COACH_JOB;
}

// Builds the text of a job item. Two codes have no title of their own here and borrow the
// manager's, joined with a team type.
STRING job_title(uint8_t code)
{
    STRING title;
    if (code == U21_MANAGER || code == U19_MANAGER) {
        STRING team_type;
        // Code 36 takes the short label of team type 10 and code 38 that of type 11; the title
        // itself is then asked for with code 16.
        get_team_type_label(code == U21_MANAGER ? U21_TEAM_TYPE : U19_TEAM_TYPE, team_type, /*short_form=*/true);
        job_title_text_for_team_type(title, MANAGER, /*leave_out_player=*/false, /*short_form=*/false, &team_type);
        return title;
    }
    job_title_text(title, code, /*leave_out_player=*/false, /*short_form=*/false, nullptr);
    return title;
}

// The code goes in as the item's value, so SELECTION holds a job code and not a position in the
// menu. That is why sort_jobs may reorder the items freely.
void add_job(POPUP_BUTTON& popup, uint8_t code)
{
    popup.add_item(job_title(code), code, NO_EVENT);
}

void sort_jobs(POPUP_BUTTON& popup)
{
    // The last argument position is an index, so five items are sorted from 0 to 4. An empty menu
    // is left alone, which also keeps the count from being taken below 0.
    MENU_ITEM_SOURCE* items = popup.get_items();
    if (items && items->item_count() > 1)
        items->sort_items(0, items->item_count() - 1, /*by_runs=*/false);
}

// A club picked as co-owner that the record refused: the user is told
// what a co-ownership needs.
void tell_co_owner_refused(const PERSON& player, const DATABASE_RECORD& club)
{
    STRING text;
    text.assign_translated("<%club#1-short> cannot co-own <%person#2>. A player is co-owned by a club other than "
                           "his own, through full contracts: his own with his club, and one with the first team of "
                           "the co-owning club.<COMMENT - a co-owning club picked on a player's contract page that "
                           "cannot be linked>");
    // The numbers must match the markers in the text: 1 is the club and 2 the player.
    text.substitute_client(1, &club, NO_LINK_KIND);
    text.substitute_client(2, &player, NO_LINK_KIND, "person");
    show_editor_text(translated_text("Cannot Co-own"), text);
}

// Job 17 counts for a club but not for a nation, while 16 counts for both.
bool is_manager_job(uint8_t job, SIDE side)
{
    return job == MANAGER || (side == SIDE::CLUB && job == PLAYER_MANAGER);
}

} // namespace

// get_child reads this table by the CHILD value, so the ids must stand in the order of that enum.
const uint32_t PERSON_CONTRACT_PANEL::CHILD_IDS[CHILD_COUNT] = {
    four_char_code("clgb"), four_char_code("ccgb"), four_char_code("cjgb"), four_char_code("cdgb"),
    four_char_code("cogb"), four_char_code("ntgb"), four_char_code("ncgb"), four_char_code("ndgb"),
    four_char_code("clbj"), four_char_code("natj"), four_char_code("wage"), four_char_code("natw"),
    four_char_code("futi"), four_char_code("mrgb"), four_char_code("mire"),
};

// The box, button and select_event ids of each link are what is_own_event and on_widget_message
// compare incoming ids with, so changing an id here changes which message the page answers.
const LINKED_RECORD_IDS PERSON_CONTRACT_PANEL::CLUB_TEAM_LINK = { four_char_code("clbv"), four_char_code("club"),
    four_char_code("clob"), four_char_code("stcq"), CLUB_PAGE };
const LINKED_RECORD_IDS PERSON_CONTRACT_PANEL::CO_OWNER_LINK = { four_char_code("coov"), four_char_code("coow"),
    four_char_code("coob"), four_char_code("stco"), CLUB_PAGE };
const LINKED_RECORD_IDS PERSON_CONTRACT_PANEL::NATION_LINK = { four_char_code("natv"), four_char_code("natn"),
    four_char_code("ntob"), four_char_code("stnq"), NATION_PAGE };

namespace {

// The record chooser's groups.
enum CHOOSER_GROUP : int32_t { TEAM_CHOICES, CO_OWNER_CHOICES, NATION_CHOICES, CHOOSER_GROUP_COUNT };
// The order must follow CHOOSER_GROUP: group_list and group_record receive a plain group number
// and turn it back into that enum.
const LINKED_RECORD_IDS* const CHOOSER_GROUPS[CHOOSER_GROUP_COUNT] = { &PERSON_CONTRACT_PANEL::CLUB_TEAM_LINK,
    &PERSON_CONTRACT_PANEL::CO_OWNER_LINK, &PERSON_CONTRACT_PANEL::NATION_LINK };

} // namespace

PERSON_CONTRACT_PANEL::PERSON_CONTRACT_PANEL()
    : PERSON_PAGE(ON_INIT::SHOW_RECORD_AGAIN), chooser(CHOOSER_GROUPS, CHOOSER_GROUP_COUNT)
{
}

TQ_DEFINE_PAGE_CLASS_WITH_LAYOUT(PERSON_CONTRACT_PANEL, "pctp", "person contract")

WIDGET* PERSON_CONTRACT_PANEL::get_child(CHILD child)
{
    // May be null when the page has no such widget, so callers that use the result directly test
    // it first.
    WIDGET* widget = children[child].find(*this, CHILD_IDS[child]);
    switch (child) {
    case CLUB_JOB:
    // A widget that has the right id but is not a pop-up counts as missing.
    case NATION_JOB: return dynamic_cast<POPUP_BUTTON*>(widget);
    default: return widget;
    }
}

WIDGET* PERSON_CONTRACT_PANEL::get_date_label(DATE date)
{
    return date_labels[date].find(*this, DATES[date].label);
}

WIDGET* PERSON_CONTRACT_PANEL::get_date_box(DATE date)
{
    return date_boxes[date].find(*this, DATES[date].box);
}

uint16_t PERSON_CONTRACT_PANEL::get_last_year(DATE date)
{
    return DATES[date].last_year;
}

// Null for a joined date, which belongs to no contract, as well as for a person without a contract
// on that side. refresh_date relies on this: in both cases the date may be changed.
CONTRACT* PERSON_CONTRACT_PANEL::contract_of(PERSON& shown, DATE date)
{
    if (DATES[date].part == PART::JOINED)
        return nullptr;
    return DATES[date].side == SIDE::CLUB ? club_contract_of(shown) : national_contract_of(shown);
}

TQ_DATE PERSON_CONTRACT_PANEL::read_date(PERSON& shown, DATE date)
{
    // Without a contract, a start or end date comes back as a default TQ_DATE.
    const CONTRACT_DATE& row = DATES[date];
    if (row.part == PART::JOINED)
        return row.side == SIDE::CLUB ? shown.get_date_joined_club() : shown.get_date_joined_national_team();
    const CONTRACT* contract = contract_of(shown, date);
    if (!contract)
        return TQ_DATE();
    return TQ_DATE(row.part == PART::START ? contract->get_start_date() : contract->get_end_date());
}

// [SECTION] Messages

bool PERSON_CONTRACT_PANEL::is_own_event(uint32_t id) const
{
    // These ids and the rows of DATES mirror what on_widget_message handles. The two must be kept
    // in step when a field is added.
    static const uint32_t EVENTS[] = { CLUB_TEAM_LINK.box, CLUB_TEAM_LINK.button, CLUB_TEAM_LINK.select_event, CO_OWNER_LINK.box,
        CO_OWNER_LINK.button, CO_OWNER_LINK.select_event, NATION_LINK.box, NATION_LINK.button, NATION_LINK.select_event,
        RECORD_CHOOSER::CLOSE_CHOOSER, DATE_CHOOSER::REPLY, CLUB_TEAM_CONFIRMED, CLUB_JOB_CONFIRMED, NATION_CONFIRMED,
        NATION_JOB_CONFIRMED, CLUB_JOB_CHOSEN, NATION_JOB_CHOSEN, four_char_code("wage"), four_char_code("natw"),
        four_char_code("mire"), four_char_code("futi") };
    for (const uint32_t event : EVENTS)
        if (event == id)
            return true;
    for (const CONTRACT_DATE& row : DATES)
        if (row.label == id || row.box == id)
            return true;
    return false;
}

bool PERSON_CONTRACT_PANEL::on_widget_message(uint32_t widget_id, EVENT& event)
{
    // With no database loaded there is no record to read or store, so the message is answered as
    // handled and goes no further.
    if (!is_database_loaded())
        return true;
    // Dates are looked up in the table before the switch. The box sets or clears a date, while its
    // label opens the chooser for it.
    for (int32_t date = 0; date < DATE_COUNT; ++date) {
        if (widget_id == DATES[date].box)
            return set_date_ticked(DATE(date), event.get(VALUE).as_bool());
        if (widget_id == DATES[date].label)
            return open_date_chooser(DATE(date));
    }
    switch (widget_id) {
    case DATE_CHOOSER::REPLY: {
        // The chooser was opened with a label's id as its field, so the reply is matched against
        // the labels and not the boxes. A field of 0 matches no date, and the message is answered
        // with false.
        const uint32_t field = date_chooser.take_reply(get_person());
        for (int32_t date = 0; date < DATE_COUNT; ++date)
            if (field != 0 && field == DATES[date].label)
                return set_date(DATE(date), event.get(DATE_PROPERTY).as_date());
        return false;
    }
    case RECORD_CHOOSER::CLOSE_CHOOSER:
        chooser.close_all(*this);
        chooser.toggle(*this, *this, widget_id, event.get(VALUE).as_bool());
        return true;
    case CLUB_TEAM_CONFIRMED:
    case CLUB_JOB_CONFIRMED:
    case NATION_CONFIRMED:
    case NATION_JOB_CONFIRMED: return on_question_reply(widget_id);
    case CLUB_JOB_CHOSEN:
    // SELECTION is a job code for these two messages, while for the select events below it is a
    // record's index. on_job_or_team_choice tells them apart by the id.
    case NATION_JOB_CHOSEN: return on_job_or_team_choice(widget_id, event.get(SELECTION).as_long());
    case four_char_code("wage"): return set_money(WAGE, event.get(TEXT).as_string());
    case four_char_code("natw"): return set_money(NATION_WAGE, event.get(TEXT).as_string());
    case four_char_code("mire"): return set_money(MIRE, event.get(TEXT).as_string());
    case four_char_code("futi"): return set_futi(event.get(VALUE).as_bool());
    }
    // The link ids are members of const structs and not constant expressions, so they cannot be
    // case labels and are compared here.
    if (widget_id == CLUB_TEAM_LINK.select_event || widget_id == NATION_LINK.select_event)
        return on_job_or_team_choice(widget_id, event.get(SELECTION).as_long());
    if (widget_id == CO_OWNER_LINK.select_event)
        return set_co_owner(/*ticked=*/true, event.get(SELECTION).as_long());
    if (widget_id == CLUB_TEAM_LINK.box)
        return set_side_ticked(/*nation_side=*/false, event.get(VALUE).as_bool());
    if (widget_id == NATION_LINK.box)
        return set_side_ticked(/*nation_side=*/true, event.get(VALUE).as_bool());
    // The box names no club, hence -1. Ticked, that only opens the way to picking one; unticked,
    // it takes the co-owner away.
    if (widget_id == CO_OWNER_LINK.box)
        return set_co_owner(event.get(VALUE).as_bool(), -1);
    if (widget_id == CLUB_TEAM_LINK.button || widget_id == CO_OWNER_LINK.button || widget_id == NATION_LINK.button) {
        // One path serves all three link buttons; the button's id tells the chooser which group to
        // open.
        chooser.toggle(*this, *this, widget_id, event.get(VALUE).as_bool());
        return true;
    }
    return false;
}

// [SECTION] Showing the person

void PERSON_CONTRACT_PANEL::show_person(PERSON& shown)
{
    // The three flags are taken afresh from the record before anything is drawn, since refresh_all
    // reads them. Otherwise a box ticked for the person shown before, with nothing picked, would
    // stay ticked for this one.
    club_set = shown.get_club_team() != nullptr;
    co_owned = co_owner_of(shown) != nullptr;
    nation_set = shown.get_national_team() != nullptr;
    show_sides();
    chooser.reopen(*this, *this);
    // The jobs offered depend on the person, so the pop-ups are filled before refresh_all selects
    // a job in them.
    fill_jobs();
    // Both sides are emptied first, then refresh_all fills in what this person holds.
    reset_side(/*nation_side=*/false);
    reset_side(/*nation_side=*/true);
    refresh_all();
}

void PERSON_CONTRACT_PANEL::show_sides()
{
    const PERSON* shown = get_person();
    if (!shown)
        return;
    // The two tests are separate: someone who is both player and non-player sees the national side
    // and the co-owner, while a plain player sees no national side.
    show_widget(get_child(NATION_GROUP), shown->is_non_player());
    show_widget(get_child(CO_OWNER_GROUP), shown->is_player());
    show_widget(get_child(CLUB_GROUP), shows_anything_for(*shown));
}

bool PERSON_CONTRACT_PANEL::shows_anything_for(const PERSON& person)
{
    // The club side stands for every kind but an official, and the other
    // sides only beside it.
    return !person.is_official();
}

void PERSON_CONTRACT_PANEL::refresh_all()
{
    // The results are dropped on purpose of order: a field that cannot be shown does not keep the
    // later ones from being refreshed.
    refresh_club();
    for (const DATE date : { JOINED_CLUB, CLUB_START, CLUB_END })
        refresh_date(date);
    refresh_wage(WAGE);
    refresh_futi();
    refresh_mire();
    refresh_co_owner();
    refresh_nation();
    refresh_nation_job();
    for (const DATE date : { JOINED_NATION, NATION_START, NATION_END })
        refresh_date(date);
    refresh_wage(NATION_WAGE);
}

bool PERSON_CONTRACT_PANEL::refresh_club()
{
    PERSON* shown = get_person();
    bool done = false;
    if (shown) {
        done = refresh_linked_record(*this, chooser, club_widgets, CLUB_TEAM_LINK, club_set, shown->get_club_team(),
            RECORD_LINK_LABEL::set_link<RECORD_TYPE_TEAM>, "Has No Club Contract");
    }
    // The job and the groups follow the team whether or not the link
    // could be shown.
    refresh_club_job();
    // refresh_club_job also does this, but returns early when the page has no job pop-up. This
    // call covers that case.
    enable_club_groups();
    return done;
}

bool PERSON_CONTRACT_PANEL::refresh_co_owner()
{
    PERSON* shown = get_person();
    if (!shown)
        return false;
    const bool done = refresh_linked_record(*this, chooser, co_owner_widgets, CO_OWNER_LINK, co_owned,
        co_owner_of(*shown), RECORD_LINK_LABEL::set_link<RECORD_TYPE_CLUB>, "Is Not Co-owned By Any Club");
    // A co-owner can always be taken away, but given only to a player who
    // can be co-owned.
    enable_widget(co_owner_widgets[0].find(*this, CO_OWNER_LINK.box), co_owned || can_be_co_owned(*shown));
    // The answer tells only whether the link was shown; whether the box is enabled does not change
    // it.
    return done;
}

bool PERSON_CONTRACT_PANEL::refresh_nation()
{
    PERSON* shown = get_person();
    if (!shown)
        return false;
    NATION* nation = nation_of(*shown);
    // The group follows the box and not the record, so it appears as soon as the box is ticked,
    // before a nation is picked.
    show_widget(get_child(NATION_CONTRACT_GROUP), nation_set);
    enable_widget(get_child(NATION_CONTRACT_GROUP), true);
    // Greyed in one case only: the box is ticked but there is no nation yet. Unticked gives true
    // by the first half, and ticked with a nation gives true by the second.
    enable_widget(get_child(NATION_DATES_GROUP), !nation_set || nation != nullptr);
    // Whether a team is held is passed apart from the nation, because a national team may have no
    // nation and nation_of then answers null.
    return refresh_linked_record(*this, chooser, nation_widgets, NATION_LINK, nation_set,
        /*is_held=*/shown->get_national_team() != nullptr, nation, RECORD_LINK_LABEL::set_link<RECORD_TYPE_NATION>,
        "Has No National Contract");
}

bool PERSON_CONTRACT_PANEL::refresh_club_job()
{
    PERSON* shown = get_person();
    WIDGET* popup = get_child(CLUB_JOB);
    if (!shown || !popup)
        return false;
    // Without a club there is no job to show.
    const int32_t job = shown->get_club_team() ? int32_t(int8_t(shown_club_job(*shown))) : -1;
    // The job passes through a signed byte: 16 stays 16, while a byte of 255 becomes -1, the value
    // also used here for no job at all.
    popup->set_property(SELECTION, TYPED_VALUE(job));
    // Which groups are open depends on the job as well as on the team, so they are set again after
    // each change of job.
    return enable_club_groups();
}

bool PERSON_CONTRACT_PANEL::refresh_nation_job()
{
    PERSON* shown = get_person();
    WIDGET* popup = get_child(NATION_JOB);
    if (!shown || !popup)
        return false;
    // A national job of 0 is shown as 0; unlike the club side, no job is put in its place.
    return popup->set_property(SELECTION, TYPED_VALUE(int32_t(int8_t(shown->get_national_job()))));
}

bool PERSON_CONTRACT_PANEL::enable_club_groups()
{
    PERSON* shown = get_person();
    // All three groups must be there, or none is touched and the answer is false.
    if (!shown || !get_child(CLUB_CONTRACT_GROUP) || !get_child(CLUB_DATES_GROUP) || !get_child(CLUB_JOB_GROUP))
        return false;
    const bool has_team = shown->get_club_team() != nullptr;
    // The job tested is the one shown, so a job of 0 is judged as 1 for a player and as 2 for
    // anyone else.
    enable_widget(get_child(CLUB_DATES_GROUP),
        has_team && job_is_staff_or_manager(shown_club_job(*shown), /*staff=*/true));
    enable_widget(get_child(CLUB_JOB_GROUP), has_team);
    // Only whether the group is open is set here; show_sides decides whether it is visible.
    enable_widget(get_child(CO_OWNER_GROUP), has_team && shown->is_player());
    return true;
}

bool PERSON_CONTRACT_PANEL::refresh_date(DATE date)
{
    PERSON* shown = get_person();
    if (!shown)
        return false;
    WIDGET* label = get_date_label(date);
    WIDGET* box = get_date_box(date);
    if (!label || !box)
        return false;
    // This comes before the greying below, so that a contract of another kind has the last word
    // over the state of the label.
    const bool done = refresh_date_field(label, box, read_date(*shown, date));
    // Only a full contract keeps dates the editor may change; one of
    // another kind shows its own, greyed. Without a contract a date starts
    // a full one.
    const CONTRACT* contract = contract_of(*shown, date);
    // A joined date has no contract by contract_of, so it passes this test whatever kind of
    // contract the person has.
    const bool takes_dates = !contract || contract->get_contract_type() == CONTRACT::TYPE_FULL;
    enable_widget(box, takes_dates);
    // The label is only ever disabled here. When dates may be changed, its state is left as
    // refresh_date_field set it.
    if (!takes_dates)
        enable_widget(label, false);
    return done;
}

bool PERSON_CONTRACT_PANEL::refresh_wage(CHILD child)
{
    PERSON* shown = get_person();
    WIDGET* box = get_child(child);
    if (!shown || !box)
        return false;
    // Without the contract there is no wage: the box shows none of the
    // person shown before and takes nothing, which could store nothing.
    const CONTRACT* contract = child == WAGE ? club_contract_of(*shown) : national_contract_of(*shown);
    if (!contract) {
        show_part_lacking(box);
        return true;
    }
    // The box may still be greyed from a person or a moment without a contract.
    enable_widget(box, true);
    return refresh_money_field(box, contract->weekly_wage, MONEY_HINT::SIGNED_UPPER);
}

bool PERSON_CONTRACT_PANEL::refresh_futi()
{
    PERSON* shown = get_person();
    WIDGET* box = get_child(FUTI);
    if (!shown || !box)
        return false;
    // No contract and a contract of another kind are kept apart: the first shows the part as
    // lacking, the second shows a ticked box that cannot be changed.
    if (!club_contract_of(*shown)) {
        show_part_lacking(box);
        return true;
    }
    // Only a full contract has the flag; any other kind answers yes and
    // takes no change.
    const FULL_CONTRACT* full = full_club_contract_of(*shown);
    enable_widget(box, full != nullptr);
    // The test of full comes first and also guards the call: with no full contract the value is
    // true and the pointer is not followed.
    return box->set_property(VALUE, TYPED_VALUE(!full || full->is_full_time()));
}

bool PERSON_CONTRACT_PANEL::refresh_mire()
{
    PERSON* shown = get_person();
    WIDGET* box = get_child(MIRE);
    WIDGET* group = get_child(MIRE_GROUP);
    if (!shown || !box || !group)
        return false;
    // The group is shown for any player, even one without a full contract; in that case the box
    // inside it is shown as lacking.
    show_widget(group, shown->is_player());
    // Only a full contract keeps clauses: with none, or one of another
    // kind, there is no fee to show or to take.
    const FULL_CONTRACT* full = full_club_contract_of(*shown);
    if (!full) {
        show_part_lacking(box);
        return true;
    }
    enable_widget(box, true);
    return refresh_money_field(box, type_0_clause_amount(*full), MONEY_HINT::SIGNED_UPPER);
}

bool PERSON_CONTRACT_PANEL::refresh_club_contract()
{
    // Each shown whatever the others do: the contract came, went or
    // changed kind with the edit, and what is greyed follows it.
    bool done = refresh_date(CLUB_START);
    // The refresh stands to the left of && so that it runs even when done is already false. Turned
    // round, one field that failed would leave all later ones showing old values.
    done = refresh_date(CLUB_END) && done;
    done = refresh_wage(WAGE) && done;
    done = refresh_futi() && done;
    done = refresh_mire() && done;
    return refresh_co_owner() && done;
}

// Empties the widgets of one side, then reads its dates and wage again, so anything the record
// still holds comes back.
void PERSON_CONTRACT_PANEL::reset_side(bool nation_side)
{
    const DATE first = nation_side ? JOINED_NATION : JOINED_CLUB;
    // Counts on the joined, start and end dates of a side being consecutive values of DATE.
    for (int32_t date = first; date < first + 3; ++date)
        if (WIDGET* box = get_date_box(DATE(date)))
            box->set_property(PRESSED_IN, TYPED_VALUE(false));
    // The pop-up is left with no job selected. The callers set the job afterwards through
    // refresh_club_job or refresh_nation_job.
    if (WIDGET* popup = get_child(nation_side ? NATION_JOB : CLUB_JOB))
        popup->set_property(SELECTION, TYPED_VALUE(int32_t(-1)));
    for (int32_t date = first; date < first + 3; ++date)
        refresh_date(DATE(date));
    refresh_wage(nation_side ? NATION_WAGE : WAGE);
}

void PERSON_CONTRACT_PANEL::fill_jobs()
{
    const PERSON* shown = get_person();
    if (!shown)
        return;
    const bool staff = shown->is_non_player();
    const bool player = shown->is_player();
    if (auto* popup = dynamic_cast<POPUP_BUTTON*>(get_child(CLUB_JOB))) {
        popup->clear_items();
        // A code needs to fit only one role the person has: a plain player is offered the codes
        // that pass job_is_player, and someone who is both gets the codes of either kind.
        for (const uint8_t code : CLUB_JOBS)
            if ((staff && job_has_staff_role(code)) || (player && job_is_player(code)))
                add_job(*popup, code);
        if (staff && player)
            for (const uint8_t code : PLAYER_AND_STAFF_JOBS)
                add_job(*popup, code);
        sort_jobs(*popup);
    }
    if (auto* popup = dynamic_cast<POPUP_BUTTON*>(get_child(NATION_JOB))) {
        popup->clear_items();
        // A person who is only a player gets an empty menu here, in line with show_sides, which
        // hides the national side from him.
        for (const uint8_t code : NATION_JOBS)
            if (staff && job_has_staff_role(code))
                add_job(*popup, code);
        sort_jobs(*popup);
    }
}

// [SECTION] Club, nation and jobs

bool PERSON_CONTRACT_PANEL::on_job_or_team_choice(uint32_t id, int32_t index)
{
    PERSON* shown = get_person();
    if (!shown)
        return false;
    // Two separate facts are read from the id: which side is meant, and whether index is a job
    // code or the index of a team or nation.
    const bool nation_side = id == NATION_LINK.select_event || id == NATION_JOB_CHOSEN;
    const bool job_chosen = id == CLUB_JOB_CHOSEN || id == NATION_JOB_CHOSEN;
    const SIDE side = nation_side ? SIDE::NATION : SIDE::CLUB;
    // When a team or nation is picked the job stays as it is, so a manager who moves is still
    // checked against the manager at his new place.
    uint8_t job = nation_side ? shown->get_national_job() : shown_club_job(*shown);
    DATABASE_EDITOR* editor = get_database_editor();
    const DATABASE_RECORD* chosen = nullptr;
    if (job_chosen) {
        job = uint8_t(index);
    } else if (index >= 0) {
        // Reached only for an index of 0 or more. With -1 chosen stays null, no manager is looked
        // up, and the setter is called at once.
        chosen = editor->find_record(nation_side ? RECORD_TYPE_NATION : RECORD_TYPE_TEAM, index);
    }
    // The cast gives both branches one type; a NATION pointer and a TEAM pointer have none in
    // common by themselves.
    const DATABASE_RECORD* current
        = nation_side ? static_cast<const DATABASE_RECORD*>(nation_of(*shown)) : shown->get_club_team();
    // The place whose manager is at stake. Someone with job 16 who picks another team is checked
    // against that team; someone with job 2 who picks job 16 is checked against the team he is
    // already at.
    const DATABASE_RECORD* target = job_chosen ? current : chosen;
    uint32_t reply = 0;
    if (nation_side)
        reply = job_chosen ? NATION_JOB_CONFIRMED : NATION_CONFIRMED;
    else
        reply = job_chosen ? CLUB_JOB_CONFIRMED : CLUB_TEAM_CONFIRMED;

    // The manager in place, when the choice would replace him.
    PERSON* manager = nullptr;
    if (is_manager_job(job, side) && target) {
        const auto* nation = dynamic_cast<const NATION*>(target);
        const auto* team = dynamic_cast<const TEAM*>(target);
        // A nation's manager is asked for only on the national side, and a team's only on the club
        // side; a caretaker counts as the manager of a team.
        if (nation_side && nation)
            manager = nation->get_manager();
        else if (!nation_side && team)
            manager = team->get_manager(/*caretakers_allowed=*/true);
    }
    // With nobody to replace, or only himself, the choice is stored without a question.
    if (!manager || manager == shown) {
        if (nation_side)
            return job_chosen ? set_nation_job(index) : set_nation(index);
        return job_chosen ? set_club_job(index) : set_club(index);
    }
    // The same team or the same job again asks nothing.
    if (!job_chosen && chosen == current)
        return true;
    // job is the picked code here, so it is compared with the job shown, which for a club job of 0
    // is 1 or 2.
    if (job_chosen && (nation_side ? shown->get_national_job() : shown_club_job(*shown)) == job)
        return true;
    STRING title;
    STRING text;
    if (nation_side) {
        title.assign_translated("Replace [%nation#1] Manager");
        text.assign_translated("Replace [%person#1] as manager of [%nation#2]\nwith [%person#3]?");
    } else {
        title.assign_translated("Replace [%team#1] Manager");
        text.assign_translated("Replace [%person#1] as manager at [%team#2]\nwith [%person#3]?");
    }
    // The title has one marker and the text three: the manager in place, the team or nation, and
    // the person coming in.
    title.substitute_client(1, target, NO_LINK_KIND);
    text.substitute_client(1, manager, NO_LINK_KIND);
    text.substitute_client(2, target, NO_LINK_KIND);
    text.substitute_client(3, shown, NO_LINK_KIND);
    // Nothing is stored yet. The question keeps the reply id and the index, and on_question_reply
    // gets them back to make the same call that is made above when no question is needed.
    question.ask(*this, title, text, reply, *shown, index);
    return true;
}

bool PERSON_CONTRACT_PANEL::on_question_reply(uint32_t reply)
{
    int32_t choice = 0;
    // When no choice can be taken from the reply, nothing is stored, but the message still counts
    // as handled.
    if (!question.take_reply(reply, get_person(), choice))
        return true;
    switch (reply) {
    case CLUB_TEAM_CONFIRMED: return set_club(choice);
    case CLUB_JOB_CONFIRMED: return set_club_job(choice);
    case NATION_CONFIRMED: return set_nation(choice);
    case NATION_JOB_CONFIRMED: return set_nation_job(choice);
    }
    return false;
}

// Stores a club-side field for a person whose job may be 0. The answer is that of the setter, not
// that of the job stored before it.
bool PERSON_CONTRACT_PANEL::store_on_club_side(PERSON& shown, FIELD_SETTER setter, TYPED_VALUE value)
{
    DATABASE_EDITOR* editor = get_database_editor();
    // With a job in place the setter runs alone and no group is needed.
    if (shown.get_club_job() != 0)
        return setter(*editor, &shown, &value, true);
    // The job the page shows goes first, in the same undo step: a move
    // needs it, and the group is never empty.
    EDIT_GROUP_MARKER group(editor->get_history(), /*record=*/true);
    // For a job of 0 this is 1 for a player and 2 for anyone else, the same code the pop-up has
    // been showing.
    TYPED_VALUE job { int32_t(shown_club_job(shown)) };
    set_person_job(*editor, &shown, &job, /*record_undo=*/true);
    // The group stays open until the function returns, so this call must remain inside its scope
    // to share the undo step.
    return setter(*editor, &shown, &value, true);
}

bool PERSON_CONTRACT_PANEL::set_club(int32_t index)
{
    PERSON* shown = get_person();
    if (!shown)
        return false;
    // A negative index finds no record but is still handed to the setter below, since -1 is how a
    // club is left.
    const DATABASE_RECORD* chosen = index >= 0 ? get_database_editor()->find_record(RECORD_TYPE_TEAM, index) : nullptr;
    // The same team again is no move.
    if (!chosen || chosen != shown->get_club_team())
        store_on_club_side(*shown, &set_person_club, TYPED_VALUE(index));
    // The flag is only raised here, not cleared, so a box the user ticked stays ticked when the
    // record still has no team.
    if (shown->get_club_team())
        club_set = true;
    return refresh_club() && refresh_date(JOINED_CLUB) && refresh_club_contract();
}

bool PERSON_CONTRACT_PANEL::set_club_job(int32_t job)
{
    // The code goes through a signed byte, as it does when refresh_club_job selects it, so both
    // directions agree on -1.
    if (!store_field_value(get_person(), &set_person_job, TYPED_VALUE(int32_t(int8_t(job)))))
        return false;
    // The contract fields are read again too, because what they show and whether they are greyed
    // depends on the contract after the change of job.
    return refresh_club_job() && refresh_club_contract();
}

bool PERSON_CONTRACT_PANEL::set_nation(int32_t index)
{
    PERSON* shown = get_person();
    if (!store_field_value(shown, &set_person_employing_nation, TYPED_VALUE(index)))
        return false;
    // As with a club, the flag is raised once a national team is held and is not cleared here.
    if (shown->get_national_team())
        nation_set = true;
    return refresh_wage(NATION_WAGE) && refresh_nation();
}

bool PERSON_CONTRACT_PANEL::set_nation_job(int32_t job)
{
    if (!store_field_value(get_person(), &set_person_nation_job, TYPED_VALUE(int32_t(int8_t(job)))))
        return false;
    return refresh_nation_job();
}

// Ticking stores nothing: it sets the flag, and the refresh then shows the side as ticked.
// Unticking takes the person out of the team or nation at once.
bool PERSON_CONTRACT_PANEL::set_side_ticked(bool nation_side, bool ticked)
{
    PERSON* shown = get_person();
    if (!shown)
        return false;
    (nation_side ? nation_set : club_set) = ticked;
    if (!ticked) {
        // A pick still pending belongs to the side being cleared, so it is dropped before the
        // record changes.
        chooser.forget_pick(*this);
        TYPED_VALUE none(int32_t(-1));
        const FIELD_SETTER leave
            = nation_side ? &set_person_employing_nation : &set_person_club;
        // The setter is called directly and not through store_on_club_side, so a person with a job
        // of 0 is not first given one just to leave.
        leave(*get_database_editor(), shown, &none, /*record_undo=*/true);
        reset_side(nation_side);
    }
    if (nation_side)
        return refresh_nation() && refresh_nation_job();
    // reset_side left the job pop-up without a selection; these calls bring the link, the job and
    // the contract fields in line with the record.
    return refresh_club() && refresh_club_job() && refresh_club_contract();
}

// Three cases come in: ticked with -1 only shows the chooser, ticked with an index stores that
// club, and unticked stores no club whatever the index.
bool PERSON_CONTRACT_PANEL::set_co_owner(bool ticked, int32_t index)
{
    PERSON* shown = get_person();
    if (!shown)
        return false;
    // Ticked alone, the box offers the chooser; a club picked, or the box
    // unticked, it shows what the record holds then, so that a club
    // refused never stands ticked.
    co_owned = ticked;
    if (!ticked)
        chooser.forget_pick(*this);
    if (!ticked || index >= 0) {
        DATABASE_EDITOR* editor = get_database_editor();
        TYPED_VALUE club(ticked ? index : int32_t(-1));
        set_person_co_owner_club(*editor, shown, &club, /*record_undo=*/true);
        // The record is read back and decides the flag, because the setter may have left the
        // co-owner as it was.
        const CLUB* held = co_owner_of(*shown);
        co_owned = held != nullptr;
        const DATABASE_RECORD* picked = ticked ? editor->find_record(RECORD_TYPE_CLUB, index) : nullptr;
        // The message needs a club that was really picked and is not the one now held. Picking
        // club A while the record still holds club B, or none, raises it; unticking does not, as
        // picked is then null.
        if (picked && picked != held)
            tell_co_owner_refused(*shown, *picked);
    }
    return refresh_co_owner();
}

// [SECTION] Dates, money and the 'futi' flag

bool PERSON_CONTRACT_PANEL::set_date_ticked(DATE date, bool ticked)
{
    TQ_DATE chosen;
    // When read_ticked_date gives no date to use, set_date is not called and the record stays
    // unchanged.
    return read_ticked_date(ticked, chosen) && set_date(date, chosen);
}

bool PERSON_CONTRACT_PANEL::set_date(DATE date, const TQ_DATE& value)
{
    PERSON* shown = get_person();
    if (!shown)
        return false;
    const FIELD_SETTER setter = DATES[date].setter;
    if (DATES[date].side == SIDE::CLUB) {
        // The answer of the store is not used: the refreshes that follow show what the record
        // holds, whether or not the date was taken.
        store_on_club_side(*shown, setter, TYPED_VALUE(value));
        // A date ticked may have started his contract.
        return refresh_date(date) && refresh_club_contract();
    }
    // A national date needs no job stored first, so it goes straight to its setter, and only the
    // date itself is shown again.
    TYPED_VALUE stored(value);
    setter(*get_database_editor(), shown, &stored, true);
    return refresh_date(date);
}

bool PERSON_CONTRACT_PANEL::open_date_chooser(DATE date)
{
    PERSON* shown = get_person();
    if (!shown)
        return false;
    const TQ_DATE current = read_date(*shown, date);
    // A date not set opens nothing: its box sets it.
    if (is_unset_date(current))
        return false;
    // The label's id goes along as the field. It comes back from take_reply, where
    // on_widget_message uses it to find the date, so both places must use the same id.
    return date_chooser.open(*this, DATES[date].label, *shown, current, DATES[date].reach, DATES[date].last_year);
}

bool PERSON_CONTRACT_PANEL::set_money(CHILD child, const STRING& text)
{
    PERSON* shown = get_person();
    if (!shown)
        return false;
    int32_t amount = 0;
    // A text that is no amount, or one beyond 32 bits, stores nothing: the
    // box shows the stored amount again.
    if (read_typed_money(text, amount)) {
        // The national wage goes straight to its setter. The other two amounts belong to the club
        // side and pass through store_on_club_side, so a job of 0 is filled in first.
        if (child == NATION_WAGE) {
            TYPED_VALUE value(amount);
            set_person_national_wage(*get_database_editor(), shown, &value, /*record_undo=*/true);
        } else {
            const FIELD_SETTER setter
                = child == WAGE ? &set_person_club_wage : &set_person_club_contract_mire;
            store_on_club_side(*shown, setter, TYPED_VALUE(amount));
        }
    }
    // Runs whether or not an amount was stored, which replaces the typed text with the amount on
    // record.
    return child == MIRE ? refresh_mire() : refresh_wage(child);
}

bool PERSON_CONTRACT_PANEL::set_futi(bool flag)
{
    PERSON* shown = get_person();
    if (!shown)
        return false;
    store_on_club_side(*shown, &set_person_club_contract_futi, TYPED_VALUE(flag));
    // Reads the flag back from the contract, so the box shows the stored state and not the click.
    return refresh_futi();
}

// [SECTION] The record chooser

DATA_ITEM_LIST* PERSON_CONTRACT_PANEL::get_team_list()
{
    PERSON* shown = get_person();
    // The list is asked for with the team the person holds now, or with null when there is no
    // person or no team.
    return choice_list_at(teams, RECORD_TYPE_TEAM, four_char_code("pccl"), shown ? shown->get_club_team() : nullptr);
}

DATA_ITEM_LIST* PERSON_CONTRACT_PANEL::get_club_list()
{
    PERSON* shown = get_person();
    return choice_list_at(clubs, RECORD_TYPE_CLUB, four_char_code("pcol"), shown ? co_owner_of(*shown) : nullptr);
}

DATA_ITEM_LIST* PERSON_CONTRACT_PANEL::get_nation_list()
{
    PERSON* shown = get_person();
    return choice_list_at(nations, RECORD_TYPE_NATION, four_char_code("pcnl"), shown ? nation_of(*shown) : nullptr);
}

// Gives the chooser the records to offer for a group. Its cases must agree with those of
// group_record, which names the record held now in the same group.
DATA_ITEM_LIST* PERSON_CONTRACT_PANEL::group_list(int32_t group)
{
    switch (CHOOSER_GROUP(group)) {
    case TEAM_CHOICES: return get_team_list();
    case CO_OWNER_CHOICES: return get_club_list();
    default: return get_nation_list();
    }
}

const DATABASE_RECORD* PERSON_CONTRACT_PANEL::group_record(int32_t group)
{
    // Without a person no group has a record; group_list still returns its list in that case.
    PERSON* shown = get_person();
    if (!shown)
        return nullptr;
    switch (CHOOSER_GROUP(group)) {
    case TEAM_CHOICES: return shown->get_club_team();
    case CO_OWNER_CHOICES: return co_owner_of(*shown);
    default: return nation_of(*shown);
    }
}
