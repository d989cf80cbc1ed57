/*
 * Joins the player and non-player halves into one record and adds two staff job bytes. Whole
 * reads, links and writes run the player half, the non-player half and then the shared
 * ACTUAL_PERSON part once; the job bytes come last in the stream. The job getters refresh those
 * bytes from the person's jobs, so these const calls can change the object.
 */
#include "database/code/records/people/actual_plr_and_non_plr.h"
#include "database/code/records/stored_fields.h"

#include "database/code/rules/job_codes.h"
#include "tqos/system/stream.h"

// [SECTION] Own operations

void ACTUAL_PLAYER_AND_NON_PLAYER::take_over_from(ACTUAL_PERSON& other)
{
    // The player test comes first, so a source that is both is taken over as a player only. The
    // qualified names call the base versions directly instead of dispatching back here.
    if (other.as_actual_player())
        ACTUAL_PLAYER::take_over_from(other);
    else if (other.as_actual_non_player())
        ACTUAL_NON_PLAYER::take_over_from(other);
    else
        ACTUAL_PERSON::take_over_from(other);
}

// [SECTION] The record interface

template <typename FIELDS>
bool ACTUAL_PLAYER_AND_NON_PLAYER::transfer_staff_jobs(FIELDS& fields)
{
    // Reader and writer share this list, which keeps the order of the two bytes the same in both
    // directions.
    return fields(staff_club_job) && fields(staff_national_job);
}

bool ACTUAL_PLAYER_AND_NON_PLAYER::read_from_database(RECORD_READER& reader, RECORD_PARTS parts)
{
    const bool read_bases = parts == RECORD_PARTS::WHOLE;
    // OWN keeps the halves from reading the shared person part, which would otherwise be consumed
    // more than once.
    if (read_bases
        && (!ACTUAL_PLAYER::read_from_database(reader, RECORD_PARTS::OWN)
            || !ACTUAL_NON_PLAYER::read_from_database(reader, RECORD_PARTS::OWN)
            || !ACTUAL_PERSON::read_from_database(reader, RECORD_PARTS::WHOLE)))
        return false;
    return transfer_staff_jobs(reader);
}

bool ACTUAL_PLAYER_AND_NON_PLAYER::link_references(const RECORD_LINKER& linker, RECORD_PARTS parts)
{
    // The job codes are plain bytes with nothing to link, so a call for the own part has no work.
    const bool with_bases = parts == RECORD_PARTS::WHOLE;
    if (!with_bases)
        return true;
    ACTUAL_PLAYER::link_references(linker, RECORD_PARTS::OWN);
    ACTUAL_NON_PLAYER::link_references(linker, RECORD_PARTS::OWN);
    ACTUAL_PERSON::link_references(linker, RECORD_PARTS::WHOLE);
    return true;
}

void ACTUAL_PLAYER_AND_NON_PLAYER::prefetch_for_write() const
{
    ACTUAL_PLAYER::prefetch_for_write();
    ACTUAL_NON_PLAYER::prefetch_for_write();
}

bool ACTUAL_PLAYER_AND_NON_PLAYER::write_to_database(RECORD_WRITER& writer, CLASS_BYTE_USE class_byte) const
{
    const bool with_class_byte = class_byte == CLASS_BYTE_USE::WRITTEN;
    // The order of the parts must match read_from_database. With the class byte omitted, only the
    // two job codes are written.
    if (with_class_byte
        && (!writer.stream().write_byte(CLASS_ACTUAL_PLAYER_AND_NON_PLAYER)
            || !ACTUAL_PLAYER::write_to_database(writer, CLASS_BYTE_USE::OMITTED)
            || !ACTUAL_NON_PLAYER::write_to_database(writer, CLASS_BYTE_USE::OMITTED)
            || !ACTUAL_PERSON::write_to_database(writer, CLASS_BYTE_USE::WRITTEN)))
        return false;
    return write_fields(
        *this, [&](ACTUAL_PLAYER_AND_NON_PLAYER& listed) { return listed.transfer_staff_jobs(writer); });
}

bool ACTUAL_PLAYER_AND_NON_PLAYER::get_property(PROPERTY_CODE code, TYPED_VALUE& value) const
{
    // Both results are dropped, so true does not tell whether either half knew the code.
    ACTUAL_PLAYER::get_property(code, value);
    ACTUAL_NON_PLAYER::get_property(code, value);
    return true;
}

// [SECTION] The person interface

int8_t ACTUAL_PLAYER_AND_NON_PLAYER::get_determination() const
{
    return ACTUAL_PLAYER::get_determination();
}

ACTUAL_PLAYER_AND_NON_PLAYER* ACTUAL_PLAYER_AND_NON_PLAYER::as_actual_player_and_non_player()
{
    return this;
}

// [SECTION] The staff jobs

uint8_t ACTUAL_PLAYER_AND_NON_PLAYER::follow_job(uint8_t& staff_job, uint8_t person_job)
{
    // 0 means that no job has been taken over yet; if job_role gives 0 too, the next call tries
    // again. Later, a person's job without a staff role leaves the stored code alone.
    if (staff_job == 0)
        staff_job = job_role(person_job);
    else if (person_job != staff_job && job_has_staff_role(person_job))
        staff_job = person_job;
    return staff_job;
}

uint8_t ACTUAL_PLAYER_AND_NON_PLAYER::get_staff_club_job() const
{
    return follow_job(staff_club_job, get_club_job());
}

uint8_t ACTUAL_PLAYER_AND_NON_PLAYER::get_staff_national_job() const
{
    return follow_job(staff_national_job, get_national_job());
}

void ACTUAL_PLAYER_AND_NON_PLAYER::set_staff_club_job(uint8_t job)
{
    // The code set here lasts only until a getter finds a different person's job with a staff
    // role. Storing 0 makes the next getter take over the person's job.
    staff_club_job = job_role(job);
}

void ACTUAL_PLAYER_AND_NON_PLAYER::set_staff_national_job(uint8_t job)
{
    staff_national_job = job_role(job);
}
