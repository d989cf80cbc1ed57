#include "database/code/records/people/relationship.h"

#include "database/code/database.h"
#include "database/code/database_record.h"
#include "database/code/database_table.h"
#include "database/code/records/stored_field_blocks.h"
#include "tqos/system/field_block.h"
#include "tqos/system/stream.h"

static constexpr int32_t RUN_SIZE = 4 + STORED_REFERENCE::FILE_SIZE;

template <typename RUN>
bool RELATIONSHIP::transfer_fields(RUN& run)
{
    // A plain kind's value stands in the target's place, written as it is
    // held whatever the target was linked to.
    STORED_REFERENCE plain = STORED_REFERENCE::unread(get_plain_value());
    STORED_REFERENCE& word = !RUN::READING && is_plain_value_kind(target_kind) ? plain : target;
    return run(target_kind) && run(type) && run(level) && run(extra) && run(word);
}

// Records that keep relationships in their own field lists read and write
// them as parts, through the stream forms.
template bool RELATIONSHIP::transfer_fields<RECORD_READER>(RECORD_READER&);
template bool RELATIONSHIP::transfer_fields<RECORD_WRITER>(RECORD_WRITER&);

bool RELATIONSHIP::read_from_stream(INPUT_STREAM& stream)
{
    return read_field_run<RUN_SIZE>(stream, [this](auto& run) { return transfer_fields(run); });
}

bool RELATIONSHIP::write_to_stream(OUTPUT_STREAM& stream) const
{
    FIELD_BLOCK<RUN_SIZE> block(stream);
    BLOCK_FIELD_WRITER fields(block);
    return write_fields(*this, fields) && block.write_to(stream);
}

bool RELATIONSHIP::link_references(const DATABASE* database, MENDED_VALUE lost_target)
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
        // A kind that names no table has no target: a save writes none.
        if (read_index != STORED_REFERENCE::NONE)
            note_mended_value(database, lost_target);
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
