#pragma once
#include "database/code/database_record.h"
#include "database/code/records/stored_fields.h"
#include "tqos/text/string.h"

#include <cstdint>

// SPONSOR: a company that sponsors clubs. Record type 20 (not sent in
// messages). Body (after the class byte; both files, every version): name,
// its gender, second name, its gender, a kept byte, then the base fields.
class SPONSOR : public DATABASE_RECORD {
public:
    SPONSOR();
    ~SPONSOR() override;

    bool read_from_database(INPUT_STREAM* stream, bool read_bases, DATABASE* database, int32_t table_value,
        int32_t table_position, bool server) override;
    bool write_to_database(OUTPUT_STREAM* stream, bool with_class_byte, bool server) const override;
    // The stored fields of the body, in file order, for reading and writing.
    template <typename FIELDS>
    bool transfer_fields(FIELDS& fields);

    // The name whatever the option; answers the name's gender.
    int8_t render(STRING& out, const char* option) const override;
    bool get_name_text(STRING& out, const char* option) const override;
    const char* get_kind_name() const override;

    const STRING& get_name() const { return name; }
    void set_name(const STRING& text) { name = text; }
    uint8_t get_name_gender() const { return name_gender; }
    void set_name_gender(uint8_t gender) { name_gender = gender; }
    const STRING& get_second_name() const { return second_name; }
    void set_second_name(const STRING& text) { second_name = text; }
    uint8_t get_second_name_gender() const { return second_name_gender; }
    void set_second_name_gender(uint8_t gender) { second_name_gender = gender; }
    uint8_t get_extra_byte() const { return extra_byte; }

private:
    STRING name;
    uint8_t name_gender = 0;
    STRING second_name;
    uint8_t second_name_gender = 0;
    uint8_t extra_byte = 0;
};
