#pragma once
#include "database/code/database_record.h"
#include "database/code/forward.h"
#include "database/code/records/language_entry.h"
#include "tqos/containers/container_instances.h"
#include "tqos/containers/step_array.h"
#include "tqos/system/forward.h"

#include <cstdint>
#include <type_traits>

// The names of the world records in every language but the one of the main
// database file live in the language file, one section per language. A
// DATABASE_LANGUAGE is one section in memory: twelve lists of per-language
// entries (LANGUAGE_ENTRY, one class per record type, each given with its
// record), and the LANGUAGE they belong to.
//
//   read     a section of the language file into the lists
//   write    the lists as a section
//   apply    every entry's names over its record in the loaded database
//
// Inside a section the lists stand in this order, which reading, writing
// and applying all keep (it is not the order of the fields):
//   city, club, continent, injury, nation, award, stadium, stage name,
//   competition, region, player type, media source
//
// Stream form of one list: u32 count, then the entries one after another,
// each in its own class's form, with no separator.

// The entry classes, each declared with its record.
class AWARD_LANG;
class CITY_LANG;
class CLUB_LANG;
class COMP_LANG;
class CONTINENT_LANG;
class INJURY_LANG;
class MEDIA_SOURCE_LANG;
class NATION_LANG;
class REGION_LANG;
class STADIUM_LANG;
class STAGE_NAME_LANG;
class PLAYER_TYPE_LANG;

TQ_EXTERN_DEL_STEP_ARRAY(int32_t, 100, LANGUAGE_ENTRY*);

// The part of every entry list that does not depend on the entry class:
// an owning list of entries, grown by 100 and then doubling, that makes the
// entries it reads with the list's factory.
class LANGUAGE_ENTRY_LIST : public DEL_STEP_ARRAY<LANGUAGE_ENTRY*, int32_t, 100> {
public:
    // A new, empty entry of the list's class.
    using ENTRY_FACTORY = LANGUAGE_ENTRY* (*)();

    // The most entries reserved before any is read: a count read from a
    // file is only a claim, and the list grows as entries actually arrive.
    static constexpr int32_t LARGEST_RESERVATION = 4096;

    explicit LANGUAGE_ENTRY_LIST(ENTRY_FACTORY factory) : factory(factory) { }
    ~LANGUAGE_ENTRY_LIST() override;

    // Reads the count and then that many entries, appending each (no test
    // of emptiness on reading). False when the count cannot be read or is
    // more than the list can hold, and at the first entry that fails to
    // read (that entry is dropped; the ones before stay). A count of 0
    // answers true.
    [[nodiscard]] bool read(INPUT_STREAM& stream);
    // The count, then every entry in order; false at the first failure.
    [[nodiscard]] bool write(OUTPUT_STREAM& stream) const;
    // Applies every entry in order; false at the first entry that answers
    // false.
    bool apply(DATABASE* database) const;

    // Appends an entry; false (and the entry is deleted) when the list is
    // full or the entry is null.
    bool add_entry(LANGUAGE_ENTRY* entry);
    // The first entry, in list order, that names the unique id; null when
    // none does. A linear search: it serves single edits.
    LANGUAGE_ENTRY* find_entry_by_id(int32_t unique_id) const;
    // Appends a new entry naming the unique id; null when the list cannot
    // make or hold one.
    LANGUAGE_ENTRY* add_entry_with_id(int32_t unique_id);

private:
    ENTRY_FACTORY factory;
};

// Whether an entry carries any name worth keeping when the current
// language is saved; the entries of clubs and player types are always
// kept.
bool language_entry_carries_names(const CITY_LANG& entry);
bool language_entry_carries_names(const CLUB_LANG& entry);
bool language_entry_carries_names(const COMP_LANG& entry);
bool language_entry_carries_names(const CONTINENT_LANG& entry);
bool language_entry_carries_names(const NATION_LANG& entry);
bool language_entry_carries_names(const REGION_LANG& entry);
bool language_entry_carries_names(const STAGE_NAME_LANG& entry);
bool language_entry_carries_names(const PLAYER_TYPE_LANG& entry);
// The entries of awards, injuries, media sources and stadiums: any name or
// gender of theirs counts.
bool language_entry_carries_names(const NAME_LANGUAGE_ENTRY& entry);

// The lists of regions, stage names and player types are not edited one
// record at a time.
template <typename X_LANG>
inline constexpr bool is_edited_by_record = !std::is_same_v<X_LANG, REGION_LANG>
    && !std::is_same_v<X_LANG, STAGE_NAME_LANG> && !std::is_same_v<X_LANG, PLAYER_TYPE_LANG>;

// DATABASE_LANGUAGE_LIST<X_LANG>: the entries of one record type. The
// entry class need be complete only where entries are made or reached
// through their own type.
template <typename X_LANG>
class DATABASE_LANGUAGE_LIST : public LANGUAGE_ENTRY_LIST {
public:
    using LANGUAGE_ENTRY_LIST::LANGUAGE_ENTRY_LIST;

    X_LANG* get_entry(int32_t index) const { return static_cast<X_LANG*>(get(index)); }

    // Appends a new entry for the record, naming its unique id; false for
    // a null record.
    bool add_entry_for_record(const DATABASE_RECORD* record)
        requires is_edited_by_record<X_LANG>
    {
        return record && add_entry_with_id(record->get_unique_id()) != nullptr;
    }

    // The first entry for the record; null for a null record or when no
    // entry names it.
    X_LANG* find_entry_for_record(const DATABASE_RECORD* record) const
        requires is_edited_by_record<X_LANG>
    {
        return record ? static_cast<X_LANG*>(find_entry_by_id(record->get_unique_id())) : nullptr;
    }

    // Appends the entry when it carries anything and answers true;
    // otherwise deletes it and answers false.
    bool add_if_not_empty(X_LANG* entry)
    {
        if (!entry)
            return false;
        if (!language_entry_carries_names(*entry)) {
            delete entry;
            return false;
        }
        return add_entry(entry);
    }
};

// DATABASE_LANGUAGE: one language's section. It owns its twelve lists and
// through them every entry; it does not own its LANGUAGE.
class DATABASE_LANGUAGE {
public:
    static constexpr int32_t LIST_COUNT = 12;

    explicit DATABASE_LANGUAGE(LANGUAGE* language);
    DATABASE_LANGUAGE(const DATABASE_LANGUAGE&) = delete;
    DATABASE_LANGUAGE& operator=(const DATABASE_LANGUAGE&) = delete;
    // The lists go from the last field to the first, each with its entries.
    ~DATABASE_LANGUAGE();

    // The twelve lists in section order; false at the first list that
    // fails (the lists and entries read before stay).
    [[nodiscard]] bool read(INPUT_STREAM& stream);
    [[nodiscard]] bool write(OUTPUT_STREAM& stream) const;
    // While it runs, the competitions of the database are offered in
    // unique-id order to the competition entries (COMP_LANGUAGE_INDEX);
    // every list is applied in section order, stopping at the first that
    // fails. True when all did.
    bool apply(DATABASE& database) const;
    // Every list made anew from the records of the database's tables as
    // they stand, in table order: one entry per record that carries a name.
    // A save keeps the current language's names so, which therefore holds
    // the names of every record.
    void capture_names(const DATABASE& database);

    LANGUAGE* get_language() const { return language; }

    // A list by its place in the section (0 cities ... 11 media sources);
    // null for any other place.
    LANGUAGE_ENTRY_LIST* get_list_in_section_order(int32_t place);
    const LANGUAGE_ENTRY_LIST* get_list_in_section_order(int32_t place) const;

    DATABASE_LANGUAGE_LIST<AWARD_LANG> award_names;
    DATABASE_LANGUAGE_LIST<CITY_LANG> city_names;
    DATABASE_LANGUAGE_LIST<CLUB_LANG> club_names;
    DATABASE_LANGUAGE_LIST<COMP_LANG> comp_names;
    DATABASE_LANGUAGE_LIST<CONTINENT_LANG> continent_names;
    DATABASE_LANGUAGE_LIST<INJURY_LANG> injury_names;
    DATABASE_LANGUAGE_LIST<MEDIA_SOURCE_LANG> media_source_names;
    DATABASE_LANGUAGE_LIST<NATION_LANG> nation_names;
    DATABASE_LANGUAGE_LIST<REGION_LANG> region_names;
    DATABASE_LANGUAGE_LIST<STADIUM_LANG> stadium_names;
    DATABASE_LANGUAGE_LIST<STAGE_NAME_LANG> stage_name_names;
    DATABASE_LANGUAGE_LIST<PLAYER_TYPE_LANG> player_type_names;

private:
    LANGUAGE* language;
};
