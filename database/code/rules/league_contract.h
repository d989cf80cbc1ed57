#pragma once
#include "database/code/rules/contract.h"
#include "database/code/forward.h"
#include "database/code/references/stored_reference.h"

#include <cstdint>

// LEAGUE_CONTRACT: the contract a competition's league body holds for a
// player of a club team, made from the player's own contract when the
// people file has been read. It keeps the club team he plays for.
//
// Stream body (the base body follows, contract.h):
//   u8 full time, u32 playing team (table index; 0xFFFFFFFF none),
//   u8 status flag, u8 spare byte
class LEAGUE_CONTRACT : public CONTRACT {
public:
    // As read from type code 5: base defaults, full time, no team.
    LEAGUE_CONTRACT();
    // From the competition's league body and the source contract.
    LEAGUE_CONTRACT(const COMP* competition, const CONTRACT& source);
    ~LEAGUE_CONTRACT() override;

    // Playing team: the first team of the source's employer (none when it
    // has none); full time and status flag from the source; employer the
    // competition's league body, as a club; wage, dates, status score,
    // transfer status, flags and rating byte copied; squad status through
    // the source's own answer; squad number decoded. Person and the other
    // base bytes are left as they are.
    void init_from_contract(const COMP* competition, const CONTRACT& source);

    [[nodiscard]] bool read_from_stream(INPUT_STREAM& stream, const DATABASE* database) override;
    bool link_references(const DATABASE* database) override;
    [[nodiscard]] bool write_to_stream(OUTPUT_STREAM& stream) const override;
    // Its own fields and the base body, written as one block.
    template <typename FIELDS>
    bool transfer_fields(FIELDS& fields)
    {
        return one_block<7 + BASE_BODY_SIZE>(fields, [this](auto& body) {
            return body(full_time) && body(playing_team) && body(status_flag) && body(spare_byte)
                && transfer_base_body(body);
        });
    }
    bool is_full_time() const override;
    int8_t get_contract_type() const override;
    uint8_t get_status_flag() const override;
    // A league contract is never protected.
    bool is_protected(const PERSON* person) const override;

    // The club of the playing team; null without a team and for a national
    // team.
    CLUB* get_playing_club() const;
    TEAM_BASE* get_playing_team() const;
    void set_playing_team(TEAM_BASE* team);

    uint8_t full_time = 1;
    uint8_t status_flag = 0;
    uint8_t spare_byte = 0;

private:
    STORED_REFERENCE playing_team;
};
