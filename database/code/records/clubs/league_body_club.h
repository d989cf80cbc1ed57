#pragma once
#include "database/code/records/clubs/club.h"
#include "database/code/forward.h"
#include "database/code/records/stored_fields.h"
#include "database/code/references/stored_reference.h"

#include <cstdint>

// LEAGUE_BODY_CLUB: a club record that stands for the governing body of a
// competition (the body that employs a league's officials, for example).
// It lives in the club table with the other clubs and is a CLUB in every
// respect, but it is tied to one competition, takes its text and its
// reputation from it, may hold more than three teams, and the club page
// does not delete it.
//
// Body (after its class byte 12):
//   competition (u32 index), i32 and u8 kept values
//   the club body, then the team container body (club.h)
class LEAGUE_BODY_CLUB : public CLUB {
public:
    static constexpr uint8_t CLASS_BYTE = 12;

    // Its three fields, then always the club's and the container's body and
    // the identity. False at the first failed read.
    bool read_from_database(RECORD_READER& reader, RECORD_PARTS parts) override;
    // The competition, then the club's and the container's part. True.
    bool link_references(const RECORD_LINKER& linker, RECORD_PARTS parts) override;
    // With `with_class_byte`: class byte 12, its three fields, the club's
    // and the container's body. Without it the three fields alone.
    bool write_to_database(RECORD_WRITER& writer, CLASS_BYTE_USE class_byte) const override;
    // Its own three fields, in file order, for reading and writing.
    template <typename FIELDS>
    bool transfer_fields(FIELDS& fields);

    bool allows_extra_teams() const override;
    // The competition's reputation times 500; 0 without a competition.
    int32_t get_team_reputation() const override;
    // What the competition renders for the option, whatever it is; the
    // empty text and 0 without a competition.
    uint8_t render_text(STRING& out, const char* option) const override;

    COMP* get_competition() const;
    void set_competition(COMP* comp);
    const STORED_REFERENCE& get_competition_reference() const { return competition; }

    // Carried as read.
    int32_t preserved_long = -1;
    uint8_t preserved_byte = 0;

private:
    STORED_REFERENCE competition;
};

// The record the main file's club table holds for a class byte: a CLUB for
// 0, a LEAGUE_BODY_CLUB for 12, null for any other byte.
CLUB* create_club_record(uint8_t class_byte);
