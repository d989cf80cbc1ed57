#pragma once
#include "database/code/records/people/actual_non_player.h"
#include "database/code/records/people/actual_player.h"

#include <cstdint>

// ACTUAL_PLAYER_AND_NON_PLAYER (class byte 3): a player who also holds a
// staff job (a player-coach, a player-manager). It is a whole actual player
// and a whole actual non-player sharing one stored-person part and one
// PERSON part, plus the two staff job codes kept apart from the person's
// job fields.
//
// Which half answers: the player interface is the player's, the non-player
// interface the non-player's (their same-named operations stay apart, so
// reach them through as_player and as_non_player), and of the person
// interface the player answers the player queries and the determination,
// the non-player the staff rating. Resetting is the non-player's (the
// player block and the job codes stay).
//
// Stream body: in the server file the player block, the non-player block,
// the stored-person part and the PERSON part; in the client file the PERSON
// part; then, in both, u8 staff club job and u8 staff national job.
class ACTUAL_PLAYER_AND_NON_PLAYER : public ACTUAL_PLAYER, public ACTUAL_NON_PLAYER {
public:
    uint8_t get_staff_club_job_field() const { return staff_club_job; }
    uint8_t get_staff_national_job_field() const { return staff_national_job; }

    // [SECTION] Own operations
    //
    // From an actual player his block (nothing of a non-player's), else
    // from an actual non-player his block, else the stored-person part
    // only. The job codes are never copied.
    void take_over_from(ACTUAL_PERSON& other) override;

    // [SECTION] The record interface
    bool read_from_database(RECORD_READER& reader, RECORD_PARTS parts) override;
    // Nothing without the bases.
    bool link_references(const RECORD_LINKER& linker, RECORD_PARTS parts) override;
    bool write_to_database(RECORD_WRITER& writer, CLASS_BYTE_USE class_byte) const override;
    void prefetch_for_write() const override;
    // Asks both halves; true.
    bool get_property(PROPERTY_CODE code, TYPED_VALUE& value) const override;

    // [SECTION] The person interface
    int8_t get_determination() const override;
    ACTUAL_PLAYER_AND_NON_PLAYER* as_actual_player_and_non_player() override;

    // [SECTION] The staff jobs
    //
    // The person's job, taken over the first time it is asked (without
    // the player bit), and again whenever the person's job changes to
    // another with a staff role.
    uint8_t get_staff_club_job() const override;
    uint8_t get_staff_national_job() const override;
    // Store the code without the player bit; the person's own jobs stay.
    void set_staff_club_job(uint8_t job) override;
    void set_staff_national_job(uint8_t job) override;

private:
    static uint8_t follow_job(uint8_t& staff_job, uint8_t person_job);
    // The two job codes after the bases, for reading and writing.
    template <typename FIELDS>
    bool transfer_staff_jobs(FIELDS& fields);

    mutable uint8_t staff_club_job = 0;
    mutable uint8_t staff_national_job = 0;
};
