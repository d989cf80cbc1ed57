#pragma once
#include "database/code/forward.h"
#include "tqos/system/forward.h"
#include "tqos/text/string.h"

#include <cstdint>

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
    int32_t unique_id = -1;
};

// The entry of the records whose language texts are one or two names, each
// with its grammatical gender byte: u32 unique id, then per name the text
// (stream form) and the gender byte.
class NAME_LANGUAGE_ENTRY : public LANGUAGE_ENTRY {
public:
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

    bool read_from_stream(INPUT_STREAM* stream) override;
    bool write_to_stream(OUTPUT_STREAM* stream) const override;

private:
    int32_t name_count;
    STRING names[2];
    uint8_t genders[2] = { 0, 0 };
};
