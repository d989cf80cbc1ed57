#pragma once
#include "database/code/records/world/nick_names.h"
#include "database/code/records/people/person.h"
#include "tqos/text/string.h"

#include <cstdint>

// The person kinds that carry little or nothing beyond the PERSON record.

// CLIENT_PERSON: a person known only by his names, made when a message
// names a person this side does not hold. The names are records of the
// name tables, or, when made from texts, records of its own (in no table)
// that it deletes.
class CLIENT_PERSON : public PERSON {
public:
    // The names at these indices of the three name tables (none for a
    // negative index or one past the table).
    CLIENT_PERSON(int32_t unused, int32_t first_index, int32_t second_index, int32_t common_index);
    // Names of its own made from the texts; the nick names are moved out
    // of `nick_names` when given.
    CLIENT_PERSON(int32_t unused, const STRING& first, const STRING& second, const STRING& common,
        NICK_NAME_ARRAY* nick_names);
    ~CLIENT_PERSON() override;

    void set_names_by_index(int32_t first_index, int32_t second_index, int32_t common_index);
    void set_names_from_text(const STRING& first, const STRING& second, const STRING& common, NICK_NAME_ARRAY* list);
    bool owns_names() const { return names_owned != 0; }

    bool get_property(PROPERTY_CODE code, TYPED_VALUE& value) const override;

    PERSON_FIRST_NAME* get_first_name(int32_t ignored = 0) const override;
    PERSON_SECOND_NAME* get_second_name() const override;
    PERSON_COMMON_NAME* get_common_name() const override;
    NICK_NAME_ARRAY* get_nick_names() override;
    CLIENT_PERSON* as_client_person() override;

private:
    void delete_owned_names();

    PERSON_FIRST_NAME* first_name = nullptr;
    PERSON_SECOND_NAME* second_name = nullptr;
    PERSON_COMMON_NAME* common_name = nullptr;
    NICK_NAME_ARRAY nick_names;
    uint8_t names_owned = 0;
};

// VIRTUAL_NON_PLAYER (class byte 6): a placeholder member of staff. It
// answers 0, false or null to every question of a non-player but the four
// formations, stores nothing, and in either file is its class byte and the
// PERSON part.
class VIRTUAL_NON_PLAYER : public NON_PLAYER {
public:
    // What a placeholder answers for each of its four formations.
    static constexpr int8_t PLACEHOLDER_FORMATION = 3;

    bool read_from_database(RECORD_READER& reader, RECORD_PARTS parts) override;
    bool write_to_database(RECORD_WRITER& writer, CLASS_BYTE_USE class_byte) const override;
    // Every property is there, without a value.
    bool get_property(PROPERTY_CODE code, TYPED_VALUE& value) const override;

    // "Virtual non player".
    void get_full_name(STRING& out) const override;
    bool is_non_player() const override;
    bool is_virtual() const override;
    NON_PLAYER* as_non_player() override;
    VIRTUAL_NON_PLAYER* as_virtual_non_player() override;

    // [SECTION] The non-player interface
    //
    // Only the four formations differ from what NON_PLAYER answers for a
    // kind without staff data.
    int8_t get_preferred_formation() const override;
    int8_t get_second_preferred_formation() const override;
    int8_t get_defensive_formation() const override;
    int8_t get_attacking_formation() const override;
};

// RETIRED_PERSON (class byte 5): a person who has left the game, held by
// name only.
//
// Stream body: class byte 5 (when asked); in the server file the first and
// second name (texts) and one byte; then the PERSON part.
class RETIRED_PERSON : public PERSON {
public:
    bool read_from_database(RECORD_READER& reader, RECORD_PARTS parts) override;
    bool write_to_database(RECORD_WRITER& writer, CLASS_BYTE_USE class_byte) const override;
    // The fields the server form carries before the PERSON part, for
    // reading and writing.
    template <typename FIELDS>
    bool transfer_fields(FIELDS& fields);
    bool get_property(PROPERTY_CODE code, TYPED_VALUE& value) const override;

    // "Retired player".
    void get_full_name(STRING& out) const override;
    bool is_retired() const override;
    RETIRED_PERSON* as_retired_person() override;

    // A retired person holds no name records: given one, these fill its
    // text with the stored name and answer it; given none, null.
    PERSON_NAME* fill_first_name(PERSON_NAME* record) const;
    PERSON_NAME* fill_second_name(PERSON_NAME* record) const;

    STRING retired_first_name;
    STRING retired_second_name;
    // Stored and carried; nothing reads it.
    uint8_t retired_byte = 0;
};
