#pragma once
#include "database/code/forward.h"
#include "database/code/records/stored_fields.h"
#include "tqos/system/forward.h"
#include "tqos/text/string.h"

#include <cstdint>
#include <functional>

// LANGUAGE_ENTRY: one record's texts in one language of the language file.
// Each language holds one list of entries per record type; an entry names
// its record by unique id, is filled from the record when the current
// language is saved, and is applied by finding its record by that id (an
// entry whose record is gone changes nothing).
//
// Reading and writing answer false at the first step that fails, and for a
// missing stream: a short or damaged language file must not pass for a
// whole one.
class LANGUAGE_ENTRY {
public:
    LANGUAGE_ENTRY() = default;
    LANGUAGE_ENTRY(const LANGUAGE_ENTRY&) = default;
    LANGUAGE_ENTRY& operator=(const LANGUAGE_ENTRY&) = default;
    virtual ~LANGUAGE_ENTRY();

    int32_t get_unique_id() const { return unique_id; }
    void set_unique_id(int32_t id) { unique_id = id; }

    virtual bool read_from_stream(INPUT_STREAM* stream) = 0;
    virtual bool write_to_stream(OUTPUT_STREAM* stream) const = 0;
    // Gives the entry's texts to its record; true (a missing record is
    // skipped).
    virtual bool apply_to_database(DATABASE* database) const = 0;

protected:
    // An entry lists its texts once, in file order after the unique id,
    // each beside the record field it copies, in one member template:
    //
    //     template <typename FIELDS>
    //     bool transfer_fields(FIELDS& fields)
    //     {
    //         return fields(name, &CONTINENT::get_name, &CONTINENT::set_name)
    //             && fields.gendered(short_name, short_name_gender, &COMP::get_short_name,
    //                 &COMP::get_short_name_gender, &COMP::set_short_name);
    //     }
    //
    // The record's side is a data member (read and assigned), a getter and
    // a setter, or nothing for a text the record does not take; gendered()
    // is a text and its gender byte that the record sets together. The same
    // list reads and writes the entry and copies it from and to its record.
    template <typename ENTRY>
    static bool read_entry_fields(ENTRY& entry, INPUT_STREAM* stream);
    template <typename ENTRY>
    static bool write_entry_fields(const ENTRY& entry, OUTPUT_STREAM* stream);
    // Takes the record's unique id and texts; nothing for a missing record.
    template <typename ENTRY, typename RECORD>
    static void copy_from_record(ENTRY& entry, const RECORD* record);
    // Gives the entry's texts to the record; nothing for a missing record.
    template <typename ENTRY, typename RECORD>
    static void copy_to_record(const ENTRY& entry, RECORD* record);
    // The record of the entry's unique id in the database's table of
    // `record_type`; null without a database, that table or such a record.
    DATABASE_RECORD* find_record_in(const DATABASE* database, int32_t record_type) const;

    int32_t unique_id = -1;
};

// The visitors an entry's field list runs with: the stream side reads or
// writes the entry's value alone, the record sides copy it.
template <typename STREAM_FIELDS>
class ENTRY_STREAM_FIELDS {
public:
    explicit ENTRY_STREAM_FIELDS(STREAM_FIELDS& fields) : fields(fields) { }

    template <typename VALUE, typename... RECORD_SIDE>
    [[nodiscard]] bool operator()(VALUE& value, RECORD_SIDE...)
    {
        return fields(value);
    }

    template <typename GET, typename GET_GENDER, typename SET>
    [[nodiscard]] bool gendered(STRING& text, uint8_t& gender, GET, GET_GENDER, SET)
    {
        return fields(text) && fields(gender);
    }

private:
    STREAM_FIELDS& fields;
};

template <typename RECORD>
class ENTRY_FROM_RECORD {
public:
    explicit ENTRY_FROM_RECORD(const RECORD& record) : record(record) { }

    template <typename VALUE>
    bool operator()(VALUE&)
    {
        return true;
    }

    // A data member or a getter.
    template <typename VALUE, typename MEMBER>
    bool operator()(VALUE& value, MEMBER member)
    {
        value = std::invoke(member, record);
        return true;
    }

    template <typename VALUE, typename GET, typename SET>
    bool operator()(VALUE& value, GET get, SET)
    {
        value = std::invoke(get, record);
        return true;
    }

    template <typename GET, typename GET_GENDER, typename SET>
    bool gendered(STRING& text, uint8_t& gender, GET get, GET_GENDER get_gender, SET)
    {
        text = std::invoke(get, record);
        gender = std::invoke(get_gender, record);
        return true;
    }

private:
    const RECORD& record;
};

template <typename RECORD>
class ENTRY_TO_RECORD {
public:
    explicit ENTRY_TO_RECORD(RECORD& record) : record(record) { }

    template <typename VALUE>
    bool operator()(VALUE&)
    {
        return true;
    }

    // A data member, assigned.
    template <typename VALUE, typename MEMBER>
    bool operator()(VALUE& value, MEMBER member)
    {
        std::invoke(member, record) = value;
        return true;
    }

    template <typename VALUE, typename GET, typename SET>
    bool operator()(VALUE& value, GET, SET set)
    {
        std::invoke(set, record, value);
        return true;
    }

    template <typename GET, typename GET_GENDER, typename SET>
    bool gendered(STRING& text, uint8_t& gender, GET, GET_GENDER, SET set)
    {
        std::invoke(set, record, text, gender);
        return true;
    }

private:
    RECORD& record;
};

// The language file carries no version of its own: its entries have one
// form.
inline constexpr uint16_t LANGUAGE_ENTRY_FORM = 0;

template <typename ENTRY>
bool LANGUAGE_ENTRY::read_entry_fields(ENTRY& entry, INPUT_STREAM* stream)
{
    if (!stream)
        return false;
    RECORD_READER reader(*stream, LANGUAGE_ENTRY_FORM);
    ENTRY_STREAM_FIELDS<RECORD_READER> fields(reader);
    return reader(entry.unique_id) && entry.transfer_fields(fields);
}

// Writing runs the same list as reading; the list only reads the entry
// when given a writer, so handing it the entry without const is sound.
template <typename ENTRY>
bool LANGUAGE_ENTRY::write_entry_fields(const ENTRY& entry, OUTPUT_STREAM* stream)
{
    if (!stream)
        return false;
    RECORD_WRITER writer(*stream);
    ENTRY_STREAM_FIELDS<RECORD_WRITER> fields(writer);
    return writer(entry.unique_id) && const_cast<ENTRY&>(entry).transfer_fields(fields);
}

template <typename ENTRY, typename RECORD>
void LANGUAGE_ENTRY::copy_from_record(ENTRY& entry, const RECORD* record)
{
    if (!record)
        return;
    entry.unique_id = record->get_unique_id();
    ENTRY_FROM_RECORD<RECORD> fields(*record);
    (void)entry.transfer_fields(fields);
}

// The list leaves the entry as it is when copying to the record.
template <typename ENTRY, typename RECORD>
void LANGUAGE_ENTRY::copy_to_record(const ENTRY& entry, RECORD* record)
{
    if (!record)
        return;
    ENTRY_TO_RECORD<RECORD> fields(*record);
    (void)const_cast<ENTRY&>(entry).transfer_fields(fields);
}

// The entry of the records whose language texts are one or two names, each
// with its grammatical gender byte: u32 unique id, then per name the text
// (stream form) and the gender byte. Each kind lists its names, with the
// record fields they copy, as its field list.
class NAME_LANGUAGE_ENTRY : public LANGUAGE_ENTRY {
public:
    static constexpr int32_t MAXIMUM_NAMES = 2;

    // One or two names.
    explicit NAME_LANGUAGE_ENTRY(int32_t name_count);
    ~NAME_LANGUAGE_ENTRY() override;

    int32_t get_name_count() const { return name_count; }
    // Name 0 or 1; the empty text and gender 0 for any other.
    const STRING& get_name(int32_t index) const;
    uint8_t get_name_gender(int32_t index) const;
    void set_name(int32_t index, const STRING& name, uint8_t gender);
    // Name 0 or 1 to change in place, its gender kept; null for any other.
    STRING* get_name_field(int32_t index);

protected:
    STRING names[MAXIMUM_NAMES];
    uint8_t genders[MAXIMUM_NAMES] = { 0, 0 };

private:
    int32_t name_count;
};
