/*
 * Keeps one language's names for the database's records and moves them between three places: a
 * stream, the in-memory lists and the records themselves. DATABASE_LANGUAGE walks its lists by
 * section place to read, write or apply them, and LANGUAGE_ENTRY_LIST does the work for one list,
 * creating entries through the factory it was constructed with. Capturing runs the other way: it
 * rebuilds each list from a database table and lets the language_entry_carries_names overloads
 * decide which entries stay. An entry belongs to its list once added, and the adding functions
 * delete one they cannot keep.
 */
#include "database/code/files/database_language.h"
#include "database/code/records/competitions/award.h"
#include "database/code/records/world/city.h"
#include "database/code/records/clubs/club.h"
#include "database/code/records/competitions/comp.h"
#include "database/code/records/world/continent.h"
#include "database/code/database.h"
#include "database/code/database_table.h"
#include "database/code/records/world/injury.h"
#include "database/code/records/world/media_source.h"
#include "database/code/records/clubs/nation.h"
#include "database/code/records/people/player_type.h"
#include "database/code/records/world/region.h"
#include "database/code/records/clubs/stadium.h"
#include "database/code/records/world/stage_name.h"
#include "tqos/system/stream.h"

#include <utility>

#define TQ_DEFINITION
// The element type, index type and step of 100 match the base class of LANGUAGE_ENTRY_LIST and the
// extern line in the header, so a change to one has to be made in all of them.
TQ_ARRAY_LEVEL(TQ_DEFINITION, int32_t, LANGUAGE_ENTRY*);
TQ_BASE_DEL_ARRAY_LEVEL(TQ_DEFINITION, int32_t, LANGUAGE_ENTRY*);
TQ_DEL_STEP_ARRAY_LEVELS(TQ_DEFINITION, int32_t, 100, LANGUAGE_ENTRY*);
#undef TQ_DEFINITION

// [SECTION] LANGUAGE_ENTRY_LIST

LANGUAGE_ENTRY_LIST::~LANGUAGE_ENTRY_LIST() = default;

bool LANGUAGE_ENTRY_LIST::read(INPUT_STREAM& stream)
{
    uint32_t count = 0;
    if (!stream.read_unsigned_long(count))
        return false;
    // The list may already hold entries, so the limit is what is still free below INT32_MAX. With
    // 10 entries present, a count of 2147483637 passes and 2147483638 is refused. Subtracting on
    // the right avoids the unsigned wrap that adding the two could cause.
    if (count > uint32_t(INT32_MAX) - uint32_t(get_count()))
        return false;
    if (count == 0)
        return true;
    // Tested only after the zero count, so an empty list reads successfully even without a
    // factory.
    if (!factory)
        return false;
    // Room for what the count claims, within reason; a damaged count then
    // costs no more than the entries that really follow it.
    const int64_t wanted = int64_t(get_count()) + (count < uint32_t(LARGEST_RESERVATION) ? count : LARGEST_RESERVATION);
    // On an empty list a count of 300 reserves 300 places, while a count of 1000000 reserves 4096
    // and leaves the rest to growth in add. Capacity is only ever raised here, never cut.
    if (wanted > int64_t(get_capacity()))
        set_capacity(int32_t(wanted));
    for (uint32_t i = 0; i < count; ++i) {
        LANGUAGE_ENTRY* entry = factory();
        if (!entry)
            return false;
        if (!entry->read_from_stream(&stream)) {
            // The list does not own the entry until it is added, so it must be freed here.
            delete entry;
            return false;
        }
        // No delete on this path: add_entry has already freed the entry it could not add.
        if (!add_entry(entry))
            return false;
    }
    return true;
}

bool LANGUAGE_ENTRY_LIST::write(OUTPUT_STREAM& stream) const
{
    if (!stream.write_unsigned_long(uint32_t(get_count())))
        return false;
    for (int32_t i = 0; i < get_count(); ++i) {
        const LANGUAGE_ENTRY* entry = data[i];
        // A null entry fails the write instead of being skipped, because the count already written
        // includes it and a reader would take the following bytes for the absent entry.
        if (!entry || !entry->write_to_stream(&stream))
            return false;
    }
    return true;
}

bool LANGUAGE_ENTRY_LIST::apply(DATABASE* database) const
{
    for (int32_t i = 0; i < get_count(); ++i) {
        const LANGUAGE_ENTRY* entry = data[i];
        // Null entries are passed over here, unlike in write, since no count has to agree with
        // what is applied.
        if (entry && !entry->apply_to_database(database))
            return false;
    }
    return true;
}

bool LANGUAGE_ENTRY_LIST::add_entry(LANGUAGE_ENTRY* entry)
{
    if (!entry)
        return false;
    // A negative result from add means the entry was not taken, so ownership is still here and it
    // is freed.
    if (add(entry) < 0) {
        delete entry;
        return false;
    }
    return true;
}

LANGUAGE_ENTRY* LANGUAGE_ENTRY_LIST::find_entry_by_id(int32_t unique_id) const
{
    for (int32_t i = 0; i < get_count(); ++i) {
        if (data[i] && data[i]->get_unique_id() == unique_id)
            return data[i];
    }
    return nullptr;
}

LANGUAGE_ENTRY* LANGUAGE_ENTRY_LIST::add_entry_with_id(int32_t unique_id)
{
    if (!factory)
        return nullptr;
    LANGUAGE_ENTRY* entry = factory();
    if (!entry)
        return nullptr;
    entry->set_unique_id(unique_id);
    // When adding fails the entry is already deleted, so null is returned in place of a dangling
    // pointer.
    return add_entry(entry) ? entry : nullptr;
}

// [SECTION] Which entries carry names

bool language_entry_carries_names(const NAME_LANGUAGE_ENTRY& entry)
{
    for (int32_t i = 0; i < entry.get_name_count(); ++i) {
        // A gender without any name is enough to keep the entry.
        if (!entry.get_name(i).is_empty() || entry.get_name_gender(i) != 0)
            return true;
    }
    return false;
}

// Only the first name counts: a city known only by its second name keeps
// nothing worth saving.
bool language_entry_carries_names(const CITY_LANG& entry)
{
    return !entry.get_name(0).is_empty() || entry.get_name_gender(0) != 0;
}

bool language_entry_carries_names(const CLUB_LANG&)
{
    return true;
}

bool language_entry_carries_names(const COMP_LANG& entry)
{
    const COMP_TEXTS& texts = entry.texts;
    return !texts.name.is_empty() || !texts.short_name.is_empty() || !texts.three_letter_name.is_empty()
        || texts.name_gender != 0 || texts.short_name_gender != 0;
}

// The continentality forms are not looked at.
bool language_entry_carries_names(const CONTINENT_LANG& entry)
{
    const CONTINENT_TEXTS& texts = entry.get_texts();
    return !texts.name.is_empty() || !texts.three_letter_name.is_empty() || !texts.continentality.is_empty()
        || !texts.federation_name.is_empty() || !texts.federation_short_name.is_empty() || texts.name_gender != 0
        || texts.federation_name_gender != 0 || texts.federation_short_name_gender != 0;
}

// The nationality forms are not looked at.
bool language_entry_carries_names(const NATION_LANG& entry)
{
    return !entry.name.is_empty() || !entry.short_name.is_empty() || !entry.three_letter_name.is_empty()
        || !entry.nationality_name.is_empty() || entry.name_gender != 0 || entry.short_name_gender != 0;
}

bool language_entry_carries_names(const REGION_LANG& entry)
{
    return !entry.get_name().is_empty();
}

bool language_entry_carries_names(const STAGE_NAME_LANG& entry)
{
    const STAGE_NAME_FORMS& forms = entry.forms;
    return !forms.long_name.is_empty() || !forms.short_name.is_empty() || !forms.plural_name.is_empty()
        || forms.long_name_gender != 0 || forms.short_name_gender != 0 || forms.plural_name_gender != 0;
}

bool language_entry_carries_names(const PLAYER_TYPE_LANG&)
{
    return true;
}

// [SECTION] DATABASE_LANGUAGE

namespace {

// Each instantiation is a plain function matching ENTRY_FACTORY. It needs the complete entry
// class, which is why the record headers are included above.
template <typename X_LANG>
LANGUAGE_ENTRY* make_entry()
{
    return new X_LANG;
}

} // namespace

// Each factory must make the class its list is declared with, because get_entry casts to that
// class without a check. The language pointer is only stored.
DATABASE_LANGUAGE::DATABASE_LANGUAGE(LANGUAGE* language)
    : award_names(&make_entry<AWARD_LANG>),
      city_names(&make_entry<CITY_LANG>),
      club_names(&make_entry<CLUB_LANG>),
      comp_names(&make_entry<COMP_LANG>),
      continent_names(&make_entry<CONTINENT_LANG>),
      injury_names(&make_entry<INJURY_LANG>),
      media_source_names(&make_entry<MEDIA_SOURCE_LANG>),
      nation_names(&make_entry<NATION_LANG>),
      region_names(&make_entry<REGION_LANG>),
      stadium_names(&make_entry<STADIUM_LANG>),
      stage_name_names(&make_entry<STAGE_NAME_LANG>),
      player_type_names(&make_entry<PLAYER_TYPE_LANG>),
      language(language)
{
}

DATABASE_LANGUAGE::~DATABASE_LANGUAGE() = default;

const LANGUAGE_ENTRY_LIST* DATABASE_LANGUAGE::get_list_in_section_order(int32_t place) const
{
    // These numbers fix the layout of a section: read and write both go through them, so swapping
    // two cases would make existing sections load into the wrong lists. Awards, for example, are
    // the first field but stand at place 5.
    switch (place) {
    case 0: return &city_names;
    case 1: return &club_names;
    case 2: return &continent_names;
    case 3: return &injury_names;
    case 4: return &nation_names;
    case 5: return &award_names;
    case 6: return &stadium_names;
    case 7: return &stage_name_names;
    case 8: return &comp_names;
    case 9: return &region_names;
    case 10: return &player_type_names;
    case 11: return &media_source_names;
    }
    return nullptr;
}

LANGUAGE_ENTRY_LIST* DATABASE_LANGUAGE::get_list_in_section_order(int32_t place)
{
    // std::as_const selects the const overload; without it this function would call itself
    // endlessly. Casting const away is sound because the object is not const here.
    return const_cast<LANGUAGE_ENTRY_LIST*>(std::as_const(*this).get_list_in_section_order(place));
}

bool DATABASE_LANGUAGE::read(INPUT_STREAM& stream)
{
    for (int32_t place = 0; place < LIST_COUNT; ++place) {
        // Places 0 to 11 all have a list, so the pointer is not null as long as LIST_COUNT agrees
        // with the switch. Nothing in the stream marks where a list starts, so after a failure the
        // later lists could not be located.
        if (!get_list_in_section_order(place)->read(stream))
            return false;
    }
    return true;
}

bool DATABASE_LANGUAGE::write(OUTPUT_STREAM& stream) const
{
    for (int32_t place = 0; place < LIST_COUNT; ++place) {
        if (!get_list_in_section_order(place)->write(stream))
            return false;
    }
    return true;
}

// One list made anew from the table's records, in table order.
template <typename X_LANG, typename RECORD_CLASS>
static void capture_list(DATABASE_LANGUAGE_LIST<X_LANG>& list, const DATABASE_TABLE<RECORD_CLASS>* table)
{
    // Cleared before the table is tested, so a missing table leaves an empty list and not the
    // names of an earlier capture.
    list.clear(/*delete_elements=*/true, /*free_memory=*/true);
    if (!table)
        return;
    for (int32_t i = 0; i < table->get_count(); ++i) {
        const RECORD_CLASS* record = table->get(i);
        // A table can have empty places, for instance where a reduced load dropped a record.
        // Entries therefore do not share positions with records: if place 2 of 5 is empty, the
        // record at place 3 gives at most the third entry.
        if (!record)
            continue;
        auto* entry = new X_LANG;
        // The names must be filled in before the entry is offered, since the test for emptiness
        // looks at them. The list then keeps or deletes the entry, so it must not be used
        // afterwards.
        entry->set_from_record(record);
        (void)list.add_if_not_empty(entry);
    }
}

void DATABASE_LANGUAGE::capture_names(const DATABASE& database)
{
    // The lists do not depend on one another, so this order is free; the section order comes from
    // get_list_in_section_order when writing.
    capture_list(award_names, database.get_award_table());
    capture_list(city_names, database.get_city_table());
    capture_list(club_names, database.get_club_table());
    capture_list(comp_names, database.get_comp_table());
    capture_list(continent_names, database.get_continent_table());
    capture_list(injury_names, database.get_injury_table());
    capture_list(media_source_names, database.get_media_source_table());
    capture_list(nation_names, database.get_nation_table());
    capture_list(region_names, database.get_region_table());
    capture_list(stadium_names, database.get_stadium_table());
    capture_list(stage_name_names, database.get_stage_name_table());
    capture_list(player_type_names, database.get_player_type_table());
}

bool DATABASE_LANGUAGE::apply(DATABASE& database) const
{
    // Competition entries find their records in this index, and only
    // while it lives.
    const COMP_LANGUAGE_INDEX offered(database);
    for (int32_t place = 0; place < LIST_COUNT; ++place) {
        // Names applied before a failure stay on their records; nothing here restores the earlier
        // ones.
        if (!get_list_in_section_order(place)->apply(&database))
            return false;
    }
    return true;
}
