#pragma once
#include "database/code/records/people/actual_person.h"
#include "database/code/records/people/person.h"

#include <cstdint>

// YOUTH_PLAYER (class byte 8): a stored person who plays in a club's youth
// set-up. It carries everything of a stored person and is a player, but
// keeps none of an actual player's data: every player query answers a
// neutral value (0, none), the setters change nothing, and only the three
// condition values are computed.
//
// Stream body: the ACTUAL_PERSON fields (server file only), then the PERSON
// fields. Nothing of the youth player's own is stored.
class YOUTH_PLAYER : public ACTUAL_PERSON, public virtual PLAYER {
public:
    // The attribute a player kind without its own body answers as its
    // determination.
    static constexpr int8_t DETERMINATION_ATTRIBUTE = 76;

    // The object through which the youth player takes part in the current
    // season; not owned, not stored, and set by nothing yet: only whether
    // there is one matters to the condition.
    const void* season_link = nullptr;

    // [SECTION] The record interface
    bool read_from_database(RECORD_READER& reader, RECORD_PARTS parts) override;
    bool link_references(const RECORD_LINKER& linker, RECORD_PARTS parts) override;
    bool write_to_database(RECORD_WRITER& writer, CLASS_BYTE_USE class_byte) const override;
    bool get_property(PROPERTY_CODE code, TYPED_VALUE& value) const override;

    // [SECTION] The person interface
    //
    // A youth player shows no name records, whatever its stored part holds.
    PERSON_FIRST_NAME* get_first_name(int32_t ignored = 0) const override;
    PERSON_SECOND_NAME* get_second_name() const override;
    PERSON_COMMON_NAME* get_common_name() const override;
    bool is_player() const override;
    bool is_youth_player() const override;
    int8_t get_determination() const override;
    PLAYER* as_player() override;
    YOUTH_PLAYER* as_youth_player() override;

    // [SECTION] The player interface
    //
    // Only the condition differs from what PLAYER answers for a kind
    // without player data: full unless the season has not begun yet (see
    // the .cpp); the second argument is ignored.
    int32_t get_primary_condition(bool as_percentage, bool refresh) const override;
    int32_t get_secondary_condition(bool as_percentage, bool refresh) const override;
    int32_t get_overall_condition(bool as_percentage) const override;

private:
    int32_t condition_value(bool as_percentage) const;
};
