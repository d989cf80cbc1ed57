// The whole-record stores: records enter and leave their tables here.
#include "database/editor/database_editor.h"

#include "database/code/records/competitions/award.h"
#include "database/code/records/world/city.h"
#include "database/code/records/clubs/club.h"
#include "database/code/records/competitions/comp.h"
#include "database/code/records/world/continent.h"
#include "database/code/database.h"
#include "database/code/database_table.h"
#include "database/code/files/histories.h"
#include "database/code/records/world/injury.h"
#include "database/code/records/world/language.h"
#include "database/code/records/world/media_source.h"
#include "database/code/records/clubs/nation.h"
#include "database/code/records/people/person.h"
#include "database/code/record_types.h"
#include "database/code/records/clubs/sponsor.h"
#include "database/code/records/clubs/stadium.h"
#include "database/code/records/clubs/stadium_change.h"
#include "database/code/files/starting_data.h"
#include "database/code/records/clubs/team_base.h"
#include "database/code/records/world/weather.h"
#include "tqos/properties/typed_value.h"

#include <algorithm>

// Every store is this, with its own class and table. The casts make a
// record of another class count as none.
template <typename RECORD_CLASS>
bool DATABASE_EDITOR::store_record(DATABASE_RECORD* old_record, TYPED_VALUE* value, int32_t record_type)
{
    RECORD_CLASS* old_typed = dynamic_cast<RECORD_CLASS*>(old_record);
    RECORD_CLASS* new_typed = value ? dynamic_cast<RECORD_CLASS*>(static_cast<DATABASE_RECORD*>(value->as_pointer()))
                                    : nullptr;
    if (!old_typed && !new_typed)
        return false;
    DATABASE* database = get_database();
    DATABASE_TABLE_BASE* table = database ? database->get_table(record_type) : nullptr;
    // Every table but three (bans, retirements, award histories) always
    // exists once the database has started; without one there is nowhere
    // to put anything.
    if (!table)
        return false;
    if (!put_record(*table, old_typed, new_typed))
        return false;
    set_modified(true);
    return true;
}

bool DATABASE_EDITOR::put_record(DATABASE_TABLE_BASE& table, DATABASE_RECORD* old_record, DATABASE_RECORD* new_record)
{
    if (new_record) {
        take_back_removed_record(new_record);
        const int32_t index = new_record->get_table_index();
        if (index < 0)
            return table.append_record(new_record);
        // The record that stood there is not deleted: the editor keeps it.
        DATABASE_RECORD* replaced = table.get_record(index);
        if (replaced && replaced != new_record)
            keep_removed_record(replaced);
        return table.put_record_at(new_record, index, /*delete_replaced=*/false);
    }
    const int32_t index = old_record->get_table_index();
    if (index < 0 || index >= table.get_count() || table.get_record(index) != old_record)
        return false;
    table.put_record_at(nullptr, index, /*delete_replaced=*/false);
    // The slot emptied, the record keeps its index, so that storing it
    // again puts it back there. A deletion takes records out through
    // take_out_of_table instead.
    old_record->set_table_index(index);
    keep_removed_record(old_record);
    return true;
}

bool DATABASE_EDITOR::take_out_of_table(int32_t record_type, DATABASE_RECORD* record)
{
    DATABASE* database = get_database();
    DATABASE_TABLE_BASE* table = database ? database->get_table(record_type) : nullptr;
    const int32_t index = record ? record->get_table_index() : -1;
    if (!table || index < 0 || index >= table->get_count() || table->get_record(index) != record)
        return false;
    table->put_record_at(nullptr, index, /*delete_replaced=*/false);
    // Out of its table a record has no index: whatever still names it then
    // writes none rather than the slot another record takes next.
    record->set_table_index(-1);
    keep_removed_record(record);
    set_modified(true);
    return true;
}

bool DATABASE_EDITOR::put_back_in_table(int32_t record_type, DATABASE_RECORD* record, int32_t slot)
{
    DATABASE* database = get_database();
    DATABASE_TABLE_BASE* table = database ? database->get_table(record_type) : nullptr;
    if (!table || !record)
        return false;
    const int32_t index = record->get_table_index();
    if (index >= 0 && index < table->get_count() && table->get_record(index) == record)
        return false;
    take_back_removed_record(record);
    if (is_reordered_by_save(*table)) {
        // Its display place: the slot it left while that is empty, else
        // the end, as the next save sorts the table anyway.
        if (slot >= 0 && slot < table->get_count() && !table->get_record(slot))
            table->put_record_at(record, slot, /*delete_replaced=*/false);
        else
            table->append_record(record);
    } else {
        // Written as the table holds it: where its unique id places it,
        // whatever a save closed up or another record took since, so that
        // a deletion undone after a save saves the files as before it.
        table->put_back_in_order(record, slot);
    }
    set_modified(true);
    return true;
}

void DATABASE_EDITOR::keep_removed_record(DATABASE_RECORD* record)
{
    if (!holds_removed_record(record))
        removed_records.push_back(record);
}

void DATABASE_EDITOR::take_back_removed_record(DATABASE_RECORD* record)
{
    const auto found = std::find(removed_records.begin(), removed_records.end(), record);
    if (found != removed_records.end())
        removed_records.erase(found);
}

bool DATABASE_EDITOR::holds_removed_record(const DATABASE_RECORD* record) const
{
    return std::find(removed_records.begin(), removed_records.end(), record) != removed_records.end();
}

void DATABASE_EDITOR::release_removed_records()
{
    for (DATABASE_RECORD* record : removed_records)
        delete record;
    removed_records.clear();
}

#define TQ_DEFINE_STORE(NAME, CLASS, CODE)                                              \
    bool DATABASE_EDITOR::store_##NAME(DATABASE_RECORD* old_record, TYPED_VALUE* value, bool record_undo) \
    {                                                                                               \
        (void)record_undo; /* a store is never recorded */                                          \
        return store_record<CLASS>(old_record, value, CODE);                            \
    }

TQ_DEFINE_STORE(city, CITY, RECORD_TYPE_CITY)
TQ_DEFINE_STORE(club, CLUB, RECORD_TYPE_CLUB)
TQ_DEFINE_STORE(team, TEAM_BASE, RECORD_TYPE_TEAM)
TQ_DEFINE_STORE(continent, CONTINENT, RECORD_TYPE_CONTINENT)
TQ_DEFINE_STORE(nation, NATION, RECORD_TYPE_NATION)
TQ_DEFINE_STORE(person, PERSON, RECORD_TYPE_PERSON)
TQ_DEFINE_STORE(stadium, STADIUM, RECORD_TYPE_STADIUM)
TQ_DEFINE_STORE(weather, WEATHER, RECORD_TYPE_WEATHER)
TQ_DEFINE_STORE(competition, COMP, RECORD_TYPE_COMP)
TQ_DEFINE_STORE(award, AWARD, RECORD_TYPE_AWARD)
TQ_DEFINE_STORE(sponsor, SPONSOR, RECORD_TYPE_SPONSOR)
TQ_DEFINE_STORE(media_source, MEDIA_SOURCE, RECORD_TYPE_MEDIA_SOURCE)
TQ_DEFINE_STORE(language, LANGUAGE, RECORD_TYPE_LANGUAGE)
TQ_DEFINE_STORE(injury, INJURY, RECORD_TYPE_INJURY)
TQ_DEFINE_STORE(starting_injury, STARTING_INJURY, RECORD_TYPE_STARTING_INJURY)
TQ_DEFINE_STORE(starting_confidence, STARTING_CONFIDENCE, RECORD_TYPE_STARTING_CONFIDENCE)
TQ_DEFINE_STORE(starting_future_transfer, STARTING_FUTURE_TRANSFER, RECORD_TYPE_STARTING_FUTURE_TRANSFER)
TQ_DEFINE_STORE(starting_loan, STARTING_LOAN, RECORD_TYPE_STARTING_LOAN)
TQ_DEFINE_STORE(starting_ban, STARTING_BAN, RECORD_TYPE_STARTING_BAN)
TQ_DEFINE_STORE(starting_retirement, STARTING_RETIREMENT, RECORD_TYPE_STARTING_RETIREMENT)
TQ_DEFINE_STORE(comp_history, COMP_HISTORY, RECORD_TYPE_COMP_HISTORY)
TQ_DEFINE_STORE(person_award_history, PERSON_AWARD_HISTORY, RECORD_TYPE_PERSON_AWARD_HISTORY)
TQ_DEFINE_STORE(playing_history, PLAYING_HISTORY, RECORD_TYPE_PLAYING_HISTORY)
TQ_DEFINE_STORE(starting_club_debt, STARTING_CLUB_DEBT, RECORD_TYPE_STARTING_CLUB_DEBT)
TQ_DEFINE_STORE(stadium_change, STADIUM_CHANGE, RECORD_TYPE_STADIUM_CHANGE)
TQ_DEFINE_STORE(starting_club_history, STARTING_CLUB_HISTORY, RECORD_TYPE_STARTING_CLUB_HISTORY)
