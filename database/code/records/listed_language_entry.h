#pragma once
#include "database/code/database_table.h"
#include "database/code/records/language_entry.h"

#include <cstddef>
#include <iterator>
#include <type_traits>
#include <utility>

// A language entry of RECORD whose stream form and copies are its field
// list alone (ENTRY::transfer_fields, see LANGUAGE_ENTRY): reading,
// writing and filling the entry from its record all run that list. BASE is
// LANGUAGE_ENTRY or NAME_LANGUAGE_ENTRY. An entry names the table its
// records stand in by the table's record-type code, ENTRY::RECORD_TABLE,
// and applying it gives its texts to the record of its unique id there; an
// entry that applies its texts elsewhere, or does more, names no table and
// overrides apply_to_database.
//
// The lists are defined beside their records, so each entry's .cpp
// instantiates its LISTED_LANGUAGE_ENTRY once (`template class ...`) and
// its header declares that instantiation `extern`. The members are defined
// outside the class, so they are not inline: a caller elsewhere, even one
// an optimiser would inline into, calls that one instantiation.
template <typename ENTRY, typename RECORD, typename BASE = LANGUAGE_ENTRY>
class LISTED_LANGUAGE_ENTRY : public BASE {
public:
    using BASE::BASE;

    bool read_from_stream(INPUT_STREAM* stream) override;
    bool write_to_stream(OUTPUT_STREAM* stream) const override;
    // Gives the texts to the record of the entry's unique id in the table
    // of ENTRY::RECORD_TABLE; nothing without a database, that table or
    // such a record. True.
    bool apply_to_database(DATABASE* database) const override;
    // Takes the record's unique id and texts; nothing for a missing record.
    // True.
    bool set_from_record(const RECORD* record);
};

template <typename ENTRY, typename RECORD, typename BASE>
bool LISTED_LANGUAGE_ENTRY<ENTRY, RECORD, BASE>::read_from_stream(INPUT_STREAM* stream)
{
    return BASE::read_entry_fields(static_cast<ENTRY&>(*this), stream);
}

template <typename ENTRY, typename RECORD, typename BASE>
bool LISTED_LANGUAGE_ENTRY<ENTRY, RECORD, BASE>::write_to_stream(OUTPUT_STREAM* stream) const
{
    return BASE::write_entry_fields(static_cast<const ENTRY&>(*this), stream);
}

template <typename ENTRY, typename RECORD, typename BASE>
bool LISTED_LANGUAGE_ENTRY<ENTRY, RECORD, BASE>::set_from_record(const RECORD* record)
{
    BASE::copy_from_record(static_cast<ENTRY&>(*this), record);
    return true;
}

template <typename ENTRY, typename RECORD, typename BASE>
bool LISTED_LANGUAGE_ENTRY<ENTRY, RECORD, BASE>::apply_to_database(DATABASE* database) const
{
    if constexpr (requires { ENTRY::RECORD_TABLE; }) {
        const ENTRY& entry = static_cast<const ENTRY&>(*this);
        BASE::copy_to_record(entry, record_as<RECORD>(this->find_record_in(database, ENTRY::RECORD_TABLE)));
    } else {
        using OWN_APPLY = decltype(&ENTRY::apply_to_database);
        static_assert(!std::is_same_v<OWN_APPLY, decltype(&LISTED_LANGUAGE_ENTRY::apply_to_database)>,
            "an entry that names no table applies itself");
    }
    return true;
}

// Where a record keeps one of its names: the getter and setter of the text
// and of its gender byte.
template <typename RECORD>
struct GENDERED_NAME_ACCESS {
    const STRING& (RECORD::*get)() const;
    void (RECORD::*set)(const STRING&);
    uint8_t (RECORD::*get_gender)() const;
    void (RECORD::*set_gender)(uint8_t);
};

// A name entry of RECORD whose one or two names are those ENTRY::NAMES (an
// array of GENDERED_NAME_ACCESS<RECORD>) lists in file order: each name is
// its text, then its gender byte, copied through the record's accessors.
// ENTRY names its table as ENTRY::RECORD_TABLE.
template <typename ENTRY, typename RECORD>
class LISTED_NAME_ENTRY : public LISTED_LANGUAGE_ENTRY<ENTRY, RECORD, NAME_LANGUAGE_ENTRY> {
public:
    LISTED_NAME_ENTRY() : LISTED_LANGUAGE_ENTRY<ENTRY, RECORD, NAME_LANGUAGE_ENTRY>(int32_t(std::size(ENTRY::NAMES)))
    {
        static_assert(std::size(ENTRY::NAMES) <= size_t(NAME_LANGUAGE_ENTRY::MAXIMUM_NAMES));
    }

    template <typename FIELDS>
    bool transfer_fields(FIELDS& fields)
    {
        // One step a name, each with its accessors as constants, so that
        // the compiler can call them directly.
        return [&]<size_t... INDEX>(std::index_sequence<INDEX...>) {
            return (transfer_name<INDEX>(fields) && ...);
        }(std::make_index_sequence<std::size(ENTRY::NAMES)>());
    }

private:
    template <size_t INDEX, typename FIELDS>
    bool transfer_name(FIELDS& fields)
    {
        constexpr GENDERED_NAME_ACCESS<RECORD> access = ENTRY::NAMES[INDEX];
        return fields(this->names[INDEX], access.get, access.set)
            && fields(this->genders[INDEX], access.get_gender, access.set_gender);
    }
};
