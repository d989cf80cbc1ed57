#pragma once
#include "database/code/forward.h"
#include "tqos/system/forward.h"

#include <cstdint>

// The references of the records that travel with some of their data:
// awards, competitions, teams and persons, read and written through the
// database that holds them. On a file stream each is an index; on a
// message stream it carries enough for the receiver to find its own copy
// and, on a client database, to make one. A server database only finds.
// Whatever the kind of database, what a peer sends only finds: a record it
// names by an id the table lacks is refused
// (DATABASE::refuse_sent_reference), never taken from the index, and
// nothing is made, filed or changed.

// Award, message form: u16 index (65535 none, nothing follows), u8 type,
// u8 the sender's server flag; from a server then u32 unique id and, for
// type 15, u8 the byte after the type, the competition (its own reference)
// and the colour block. File form: u16 index.
bool pack_award_reference(const DATABASE& database, const DATABASE_RECORD* award, OUTPUT_STREAM& stream);
bool unpack_award_reference(DATABASE& database, DATABASE_RECORD*& out, INPUT_STREAM& stream);
bool pack_award(const DATABASE& database, const DATABASE_RECORD* award, OUTPUT_STREAM& stream);
bool unpack_award(DATABASE& database, DATABASE_RECORD*& out, INPUT_STREAM& stream);

// Competition, message form: u16 index (65535 none), i8 type, u8 the
// sender's server flag; from a server then, for a type above 0, u32 unique
// id, the nation (16-bit) and continent (8-bit) references and the byte
// after the type, for type 4 the long and short names, for type 0 the u32
// unique id. File form: u16 index.
bool pack_comp_reference(const DATABASE& database, const DATABASE_RECORD* comp, OUTPUT_STREAM& stream);
bool unpack_comp_reference(DATABASE& database, DATABASE_RECORD*& out, INPUT_STREAM& stream);
bool pack_comp(const DATABASE& database, const DATABASE_RECORD* comp, OUTPUT_STREAM& stream);
bool unpack_comp(DATABASE& database, DATABASE_RECORD*& out, INPUT_STREAM& stream);

// Team, the full form (message form, and file kind 2): u32 index
// (0xFFFFFFFF none), u32 unique id, i8 team type, u8 flag (255 when not
// sent), u8 container kind (50 for a club), then the club as u32 index and
// u32 unique id, or the nation as a 16-bit reference. File form: u8 kind,
// then for kind 2 the full form, else u32 index and, for kind 1, u32
// unique id.
bool pack_team_reference(const DATABASE_RECORD* team, OUTPUT_STREAM& stream, uint8_t kind,
    bool with_flag);
bool unpack_team_reference(DATABASE& database, DATABASE_RECORD*& out, INPUT_STREAM& stream);
bool pack_team(const DATABASE_RECORD* team, OUTPUT_STREAM& stream, bool with_flag);
bool unpack_team(DATABASE& database, DATABASE_RECORD*& out, INPUT_STREAM& stream);
// The full form up to its container: the index and, unless it is none, the
// unique id, type, flag and container kind.
struct PACKED_TEAM_HEAD {
    // The container kind of a club's team.
    static constexpr uint8_t CLUB_CONTAINER = 50;

    // How the container follows a head that names a team: kind 0 a club as
    // a 32-bit record reference, kind 50 a club as u32 index and u32 unique
    // id on every stream, any other kind a nation as a 16-bit record
    // reference.
    enum class CONTAINER_FORM : uint8_t { CLUB_REFERENCE, CLUB_INDEX_AND_ID, NATION_REFERENCE };

    // Reads the head; false when the stream ends inside it.
    [[nodiscard]] bool read(INPUT_STREAM& stream);
    CONTAINER_FORM container_form() const;

    uint32_t index = 0xFFFFFFFF;
    int32_t unique_id = 0;
    uint8_t type = 0;
    uint8_t flag = 0;
    uint8_t container_kind = 0;
};

// Person: u32 index (0xFFFFFFFF none, then u8 kind), u8 kind byte (0, or
// the kind with bit 2 set: a unique id follows), u32 unique id, then for
// kinds 2, 8 and 16 the three names as texts (8 and 16 the nick names as
// well, 16 one more byte), for the other kinds the name records' indices
// (kind 3: their unique ids) with a flag for the common name. A server's
// message stream raises kind 0 to 16 and sends a human non-player's names
// as texts.
bool pack_person_reference(const DATABASE& database, const DATABASE_RECORD* person, OUTPUT_STREAM& stream,
    uint8_t kind);
bool unpack_person_reference(DATABASE& database, DATABASE_RECORD*& out, INPUT_STREAM& stream);
