// The lists of entries a club holds itself (list_value_setter_list.h):
//
//   set_club_weighted_divisions  the whole list: each entry a weight and a
//                                competition's unique id (-1 none)
//   set_club_next_sale           one next-sale percentage changed, added or
//                                removed, or, on undo and redo, all of them
//
// The whole old list is recorded with the whole new one, so every add,
// removal, clear and change of an entry is one undoable step.

#include "database/code/records/clubs/club.h"
#include "database/code/database.h"
#include "database/code/database_table.h"
#include "database/code/rules/transfer_info.h"
#include "database/editor/field_setter.h"
#include "database/editor/setters/list_value_setter_list.h"
#include "tqos/properties/typed_list.h"

#include <algorithm>
#include <vector>

static TYPED_LIST weighted_divisions_value(const CLUB& club)
{
    TYPED_LIST entries;
    for (int8_t i = 0; i < club.regional_divisions.get_count(); ++i) {
        const CLUB_REGIONAL_DIVISION entry = club.regional_divisions.get(i);
        TYPED_LIST pair;
        pair.add_value(TYPED_VALUE(int32_t(int8_t(entry.level))));
        pair.add_value(TYPED_VALUE(entry.competition_id));
        entries.add_value(TYPED_VALUE(pair));
    }
    return entries;
}

bool set_club_weighted_divisions(DATABASE_EDITOR& editor, DATABASE_RECORD* record, TYPED_VALUE* value, bool record_undo)
{
    CLUB* club = setter_record_as<CLUB>(record);
    if (!club)
        return false;
    const TYPED_LIST given = setter_value(value).as_typed_list();
    // The list's count is a signed byte.
    if (given.get_count() > INT8_MAX)
        return false;
    const TYPED_LIST before = weighted_divisions_value(*club);
    if (!record_list_change(editor, record, &set_club_weighted_divisions, record_undo, before, given))
        return true;
    club->regional_divisions.clear(/*delete_elements=*/true, /*free_memory=*/false);
    for (int16_t i = 0; i < given.get_count(); ++i) {
        const TYPED_LIST& pair = given.value_at(i).as_typed_list();
        CLUB_REGIONAL_DIVISION entry;
        entry.level = uint8_t(pair.value_at(0).as_char());
        entry.competition_id = pair.value_at(1).as_long();
        club->regional_divisions.add(entry);
    }
    editor.set_modified(true);
    return true;
}

// [SECTION] Next-sale percentages
//
// The club's next-sale percentages are the terms of type 5 among its
// transfer terms. One change is the items: 0 the entry's place among
// them (outside, a new entry at the end of the terms), 1 the delete flag,
// 2 the player's unique id (-1 none), 3 the owed club's unique id (-1
// none), 4 the percentage (8 bits). Recorded are all of them, each with
// its place among all the club's terms and its check byte, so that an
// undone removal puts the entry back in its own place.

namespace {

constexpr int16_t NEXT_SALE_ITEMS = 5;

std::vector<NEXT_SALE_PERCENTAGE_INFO*> next_sales_of(const CLUB& club)
{
    std::vector<NEXT_SALE_PERCENTAGE_INFO*> entries;
    for (int16_t i = 0; i < club.transfer_infos.get_count(); ++i)
        if (auto* entry = dynamic_cast<NEXT_SALE_PERCENTAGE_INFO*>(club.transfer_infos.get(i)))
            entries.push_back(entry);
    return entries;
}

CLUB* club_of_id(int32_t unique_id)
{
    const DATABASE* database = get_database();
    const DATABASE_TABLE_BASE* clubs = database ? database->get_table(RECORD_TYPE_CLUB) : nullptr;
    return clubs && unique_id != -1 ? dynamic_cast<CLUB*>(clubs->find_record_by_id(unique_id)) : nullptr;
}

void write_next_sale(NEXT_SALE_PERCENTAGE_INFO& entry, const TYPED_LIST& items)
{
    entry.person_id = items.value_at(2).as_long();
    entry.set_club(club_of_id(items.value_at(3).as_long()));
    entry.percentage = uint8_t(items.value_at(4).as_long());
}

TYPED_LIST next_sales_value(const CLUB& club)
{
    TYPED_LIST value;
    for (int16_t i = 0; i < club.transfer_infos.get_count(); ++i) {
        const auto* entry = dynamic_cast<const NEXT_SALE_PERCENTAGE_INFO*>(club.transfer_infos.get(i));
        if (!entry)
            continue;
        const CLUB* owed = entry->get_club();
        TYPED_LIST items;
        items.add_value(TYPED_VALUE(i));
        items.add_value(TYPED_VALUE(false));
        items.add_value(TYPED_VALUE(entry->person_id));
        items.add_value(TYPED_VALUE(int32_t(owed ? owed->get_unique_id() : -1)));
        items.add_value(TYPED_VALUE(int32_t(entry->percentage)));
        items.add_value(TYPED_VALUE(int32_t(entry->marker)));
        value.add_value(TYPED_VALUE(items));
    }
    return value;
}

// Every next-sale term goes, then each recorded one comes back at its
// place among the terms, in the order of those places.
void apply_next_sales_value(CLUB& club, const TYPED_LIST& value)
{
    for (NEXT_SALE_PERCENTAGE_INFO* entry : next_sales_of(club))
        club.remove_transfer_info(entry);
    for (int16_t i = 0; i < value.get_count(); ++i) {
        const TYPED_LIST& items = value.value_at(i).as_typed_list();
        auto* entry = new NEXT_SALE_PERCENTAGE_INFO;
        write_next_sale(*entry, items);
        entry->marker = uint8_t(items.value_at(NEXT_SALE_ITEMS).as_long());
        const int16_t place = std::min(items.value_at(0).as_short(), club.transfer_infos.get_count());
        club.transfer_infos.insert(entry, place);
    }
}

} // namespace

bool set_club_next_sale(DATABASE_EDITOR& editor, DATABASE_RECORD* record, TYPED_VALUE* value, bool record_undo)
{
    CLUB* club = setter_record_as<CLUB>(record);
    const TYPED_LIST given = setter_value(value).as_typed_list();
    if (!club)
        return false;
    const bool whole = given.get_count() == 0 || given.value_at(0).type_id() == TYPED_VALUE::TYPE_TYPED_LIST;
    if (!whole && given.get_count() != NEXT_SALE_ITEMS)
        return false;
    const TYPED_LIST before = next_sales_value(*club);
    if (whole) {
        apply_next_sales_value(*club, given);
    } else {
        const std::vector<NEXT_SALE_PERCENTAGE_INFO*> entries = next_sales_of(*club);
        const int16_t position = given.value_at(0).as_short();
        NEXT_SALE_PERCENTAGE_INFO* entry
            = position >= 0 && position < int16_t(entries.size()) ? entries[size_t(position)] : nullptr;
        const int32_t percentage = given.value_at(4).as_long();
        if (given.value_at(1).as_bool()) {
            if (!entry)
                return false;
            club->remove_transfer_info(entry);
        } else {
            if (percentage < 0 || percentage > UINT8_MAX)
                return false;
            if (!entry) {
                entry = new NEXT_SALE_PERCENTAGE_INFO(nullptr, nullptr, 0);
                club->transfer_infos.add(entry);
            }
            write_next_sale(*entry, given);
        }
    }
    const TYPED_LIST after = next_sales_value(*club);
    if (!record_list_change(editor, record, &set_club_next_sale, record_undo, before, after))
        return true;
    editor.set_modified(true);
    return true;
}
