#pragma once
#include "database/code/records/language_entry.h"

// A language entry of RECORD whose stream form and copies are its field
// list alone (ENTRY::transfer_fields, see LANGUAGE_ENTRY): reading,
// writing and filling the entry from its record all run that list. BASE is
// LANGUAGE_ENTRY or NAME_LANGUAGE_ENTRY.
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
    // Takes the record's unique id and texts; nothing for a missing record.
    // True.
    bool set_from_record(const RECORD* record);

protected:
    // Gives the texts to the record of the entry's unique id in `table`;
    // nothing without a table or such a record. True.
    template <typename TABLE>
    bool apply_to_table(const TABLE* table) const;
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
template <typename TABLE>
bool LISTED_LANGUAGE_ENTRY<ENTRY, RECORD, BASE>::apply_to_table(const TABLE* table) const
{
    if (table)
        BASE::copy_to_record(static_cast<const ENTRY&>(*this), table->find(this->unique_id));
    return true;
}
