#include "database/code/records/people/relationship.h"

#include "database/code/database.h"
#include "database/code/database_record.h"
#include "database/code/database_table.h"
#include "tqos/system/field_block.h"
#include "tqos/system/stream.h"

bool RELATIONSHIP::read_from_stream(INPUT_STREAM& stream)
{
    uint8_t level_byte = 0;
    if (!stream.read_byte(target_kind) || !stream.read_byte(type) || !stream.read_byte(level_byte)
        || !stream.read_byte(extra) || !target.read(stream))
        return false;
    level = int8_t(level_byte);
    return true;
}

bool RELATIONSHIP::write_to_stream(OUTPUT_STREAM& stream) const
{
    const uint32_t word = is_plain_value_kind(target_kind) ? get_plain_value() : target.get_file_index();
    FIELD_BLOCK<8> block(stream);
    block.put_byte(target_kind);
    block.put_byte(type);
    block.put_byte(uint8_t(level));
    block.put_byte(extra);
    block.put_unsigned_long(word);
    return block.write_to(stream);
}

bool RELATIONSHIP::link_references(const DATABASE* database)
{
    if (is_plain_value_kind(target_kind))
        return true;
    if (!database)
        return true;
    const uint32_t read_index = target.get_stored_index();
    switch (target_kind) {
    case KIND_CLUB: link_world_reference(target, database, database->get_club_table()); break;
    case KIND_NATION: link_world_reference(target, database, database->get_nation_table()); break;
    case KIND_PERSON:
        link_people_reference_as(target, database, database->get_person_table(), PEOPLE_LINK::RELATIONSHIP_TARGET);
        break;
    case KIND_TEAM: link_world_reference(target, database, database->get_team_table()); break;
    case KIND_STADIUM: link_world_reference(target, database, database->get_stadium_table()); break;
    default:
        target.set(nullptr);
        return true;
    }
    // A pass that does not resolve this kind leaves the index as read.
    if (!target.is_linked())
        return true;
    if (target.get())
        return true;
    // The index names no record here (a person the reduced loading left
    // out, say). The entry keeps the index, still without a target, so
    // that saving writes back what was read rather than losing the
    // reference.
    if (read_index != STORED_REFERENCE::NONE)
        target.set_stored_index(read_index);
    return false;
}

DATABASE_RECORD* RELATIONSHIP::get_target() const
{
    return is_plain_value_kind(target_kind) ? nullptr : target.get();
}

void RELATIONSHIP::set_target(DATABASE_RECORD* record, uint8_t kind)
{
    target.set(record);
    target_kind = kind;
}

void RELATIONSHIP::clear_target()
{
    target.set(nullptr);
    target_kind = KIND_NONE;
}
