// The setters of a club.
//
//   rows (club_setter_list.h) -> DEFINE_FIELD_SETTER
//   set_club_keep_given_balance -> may give the club full finance first
//   set_club_reputation -> the main team and the A team, in one group when
//     the A team's own reputation must be kept for undo

#include "database/code/records/clubs/club.h"
#include "database/code/records/clubs/club_finance.h"
#include "database/code/records/clubs/team.h"
#include "database/editor/field_setter.h"
#include "database/editor/language_names.h"
#include "database/editor/setters/club_setter_list.h"
#include "database/editor/setters/team_setter_list.h"

// The flags with the public-limited-company bit set or cleared; the other
// bits stay.
static uint8_t club_flags_with_plc(uint8_t flags, bool plc)
{
    return plc ? uint8_t(flags | CLUB::FLAG_PUBLIC_LIMITED_COMPANY)
               : uint8_t(flags & ~CLUB::FLAG_PUBLIC_LIMITED_COMPANY);
}

#define CLUB_DEFINE(NAME, FORM, ...) CLUB_DEFINE_##FORM(NAME, __VA_ARGS__)
#define CLUB_DEFINE_FIELD(NAME, ...) DEFINE_FIELD_SETTER(NAME, __VA_ARGS__)
#define CLUB_DEFINE_BY_HAND(NAME, ...)
CLUB_SETTER_LIST(CLUB_DEFINE)
#undef CLUB_DEFINE
#undef CLUB_DEFINE_FIELD
#undef CLUB_DEFINE_BY_HAND

// [SECTION] Setters with other effects

// The flag lives in full finance only; a club with basic or league finance
// reads it as clear. Setting it gives such a club full finance with the
// same balance, benefactor and carried amount; the step then keeps the
// finance the club had, so that its undo gives that finance back (the file
// holds a basic finance again, as loaded) rather than only the flag.

namespace {

// The items of the finance a step gives back, in value order.
enum KEPT_FINANCE_ITEM : int16_t { KEPT_KIND, KEPT_BALANCE, KEPT_BENEFACTOR, KEPT_CARRIED, KEPT_DAY, KEPT_YEAR };

TYPED_VALUE* kept_finance(const CLUB_FINANCE_BASE& finance)
{
    TYPED_LIST items;
    items.add(new TYPED_VALUE(int32_t(finance.get_kind())));
    items.add(new TYPED_VALUE(finance.balance));
    items.add(new TYPED_VALUE(int32_t(finance.has_benefactor)));
    items.add(new TYPED_VALUE(finance.carried_amount));
    items.add(new TYPED_VALUE(int32_t(finance.carried_date.get_day_of_year())));
    items.add(new TYPED_VALUE(int32_t(finance.carried_date.get_year())));
    return new TYPED_VALUE(items);
}

CLUB_FINANCE_BASE* finance_kept_in(const TYPED_LIST& items)
{
    CLUB_FINANCE_BASE* finance = items.value_at(KEPT_KIND).as_long() == CLUB_FINANCE_KIND_LEAGUE
        ? new MLS_FINANCE_BASE
        : new CLUB_FINANCE_BASE;
    finance->balance = items.value_at(KEPT_BALANCE).as_long();
    finance->has_benefactor = items.value_at(KEPT_BENEFACTOR).as_unsigned_char();
    finance->carried_amount = items.value_at(KEPT_CARRIED).as_long();
    finance->carried_date = TQ_SHORT_DATE(
        items.value_at(KEPT_DAY).as_short(), items.value_at(KEPT_YEAR).as_unsigned_short_from_long());
    return finance;
}

} // namespace

bool set_club_keep_given_balance(DATABASE_EDITOR& editor, DATABASE_RECORD* record, TYPED_VALUE* value, bool record_undo)
{
    CLUB* club = setter_record_as<CLUB>(record);
    if (!club)
        return false;
    CLUB_FINANCE_BASE* finance = club->get_finance();
    if (!finance)
        return false;
    CLUB_FINANCE* full = finance->is_full_finance() ? dynamic_cast<CLUB_FINANCE*>(finance) : nullptr;
    const bool old_flag = full && full->keep_given_balance != 0;
    // The undo of the step that gave the club full finance: the finance it
    // had before, whole.
    if (setter_value(value).type_id() == TYPED_VALUE::TYPE_TYPED_LIST) {
        if (editor.is_recording(record_undo))
            record_field_change(editor, club, &set_club_keep_given_balance, FLAG_KIND::copy(old_flag),
                new TYPED_VALUE(setter_value(value)));
        club->set_finance(finance_kept_in(setter_value(value).as_typed_list()));
        editor.set_modified(true);
        return true;
    }
    const bool new_flag = FLAG_KIND::read(setter_value(value));
    if (FLAG_KIND::same(old_flag, new_flag))
        return true;
    if (editor.is_recording(record_undo))
        record_field_change_with(
            editor, club, &set_club_keep_given_balance,
            [&] { return full ? FLAG_KIND::copy(old_flag) : kept_finance(*finance); }, FLAG_KIND::copy(new_flag));
    if (!full) {
        full = new CLUB_FINANCE(club, finance->get_balance());
        full->has_benefactor = finance->has_benefactor;
        full->carried_amount = finance->carried_amount;
        full->carried_date = finance->carried_date;
        club->set_finance(full);
    }
    full->keep_given_balance = new_flag ? 1 : 0;
    editor.set_modified(true);
    return true;
}

// The club's reputation is its first team's; a change is written to the
// main team and the A team. A step kept under the club puts one value back
// into both, so a main or A team whose reputation differs from the first
// team's gets a step of its own first, in the same group.
bool set_club_reputation(DATABASE_EDITOR& editor, DATABASE_RECORD* record, TYPED_VALUE* value, bool record_undo)
{
    CLUB* club = setter_record_as<CLUB>(record);
    if (!club)
        return false;
    const int16_t new_reputation = SIGNED_16_KIND::read(setter_value(value));
    const int16_t old_reputation = int16_t(club->get_reputation());
    if (SIGNED_16_KIND::same(old_reputation, new_reputation))
        return true;
    TEAM* main_team = club->find_team_by_type(TEAM_TYPE_MAIN);
    TEAM* a_team = club->find_team_by_type(TEAM_TYPE_A);
    auto keeps_own_value = [&](const TEAM* team) { return team && team->reputation != uint16_t(old_reputation); };
    const bool own_steps = keeps_own_value(main_team) || keeps_own_value(a_team);
    EDIT_GROUP_MARKER group(own_steps ? editor.get_history() : nullptr, record_undo);
    for (TEAM* team : { main_team, a_team })
        if (keeps_own_value(team))
            set_team_reputation(editor, team, value, record_undo);
    if (editor.is_recording(record_undo))
        record_field_change(editor, club, &set_club_reputation,
            SIGNED_16_KIND::copy(old_reputation), SIGNED_16_KIND::copy(new_reputation));
    club->set_reputation(uint16_t(new_reputation));
    editor.set_modified(true);
    return true;
}

// The club's five names in every language at once, as one list
// (capture_language_names): each reply of the language editor is one step.
DEFINE_LANGUAGE_NAMES_SETTER(club_language_names, CLUB_LANGUAGE_NAMES)
