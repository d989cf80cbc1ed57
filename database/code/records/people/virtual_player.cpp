/*
 * Gives a team's placeholder the full person and player interface without data of its own. Queries
 * take one of three paths: many go through represented_answer to the represented player, some are
 * answered from the linked team, and a few are fixed. As get_represented_player answers null here,
 * the forwarded ones come out as 0, false or null. Team answers need the team set by set_team or
 * resolved by link_references first; the condition figures combine both paths, taking a base from
 * the team and two ratings from the forwarded queries.
 */
#include "database/code/records/people/virtual_player.h"
#include "database/code/records/stored_fields.h"

#include "database/code/records/people/actual_player.h"
#include "database/code/records/clubs/club.h"
#include "database/code/database.h"
#include "database/code/records/clubs/team.h"
#include "database/code/records/clubs/team_base.h"
#include "database/code/records/stored_field_blocks.h"
#include "tqos/system/stream.h"
#include "tqos/text/date.h"
#include "tqos/text/string.h"

#include <algorithm>

namespace {

// What the player a placeholder represents answers to `query`; while it
// represents none, the neutral answer of a person without the data (0,
// false, null).
template <typename CLASS, typename RESULT, typename... PARAMETERS, typename... ARGUMENTS>
RESULT represented_answer(
    const VIRTUAL_PLAYER& placeholder, RESULT (CLASS::*query)(PARAMETERS...) const, ARGUMENTS... arguments)
{
    const PLAYER* player = placeholder.get_represented_player();
    // The call goes through a member pointer, so an override in the represented player's own class
    // is the one that runs. RESULT {} zeroes numbers and pointers, which is why a query returning
    // a reference can't use this helper.
    return player ? (player->*query)(arguments...) : RESULT {};
}

} // namespace

// Sets only the kind and the index; the team, the extra and stand_in_person keep what they held.
// The kind is what makes transfer_fields store the index at all.
void VIRTUAL_PLAYER::set_stand_in_for(const PERSON& person, bool encoded)
{
    placeholder_kind = KIND_STANDS_IN;
    const int32_t index = person.get_table_index();
    // The encoded form maps index 0 to -2 and 5 to -7, so an encoded index of 0 or more stays
    // below -1 and can't be confused with a plain one. The same formula decodes it: -2 - (-7) = 5.
    stand_in_index = encoded ? -2 - index : index;
}

void VIRTUAL_PLAYER::set_actual_player(const ACTUAL_PLAYER& player, bool encoded)
{
    set_stand_in_for(player, encoded);
}

// The switch for all forwarding: with null, represented_answer gives its neutral result. A player
// answered here must not be this placeholder itself, or a forwarded query would come straight back
// to it.
PLAYER* VIRTUAL_PLAYER::get_represented_player() const
{
    return nullptr;
}

TEAM_BASE* VIRTUAL_PLAYER::get_team() const
{
    // The cast is unchecked. It holds because set_team takes only a TEAM_BASE and linking resolves
    // the reference in the team table; null stays null.
    return static_cast<TEAM_BASE*>(team.get());
}

void VIRTUAL_PLAYER::set_team(TEAM_BASE* new_team)
{
    team.set(new_team);
}

// [SECTION] The record interface

template <typename FIELDS>
bool VIRTUAL_PLAYER::transfer_fields(FIELDS& fields)
{
    // The old one-byte kind is unsigned: it never marks a stand-in.
    if (!widened_since<uint8_t>(fields, FIRST_VERSION_WITH_WIDE_KIND, placeholder_kind) || !fields(team))
        return false;
    // Only a stand-in carries its index and extra.
    return placeholder_kind >= 0
        || (fields.since(FIRST_VERSION_WITH_STAND_IN_INDEX, stand_in_index, stand_in_index)
            && fields.since(FIRST_VERSION_WITH_STAND_IN_EXTRA, stand_in_extra, stand_in_extra));
}

bool VIRTUAL_PLAYER::read_from_database(RECORD_READER& reader, RECORD_PARTS parts)
{
    if (parts == RECORD_PARTS::WHOLE)
        return read_listed_record<PERSON>(*this, reader);
    return transfer_fields(reader);
}

bool VIRTUAL_PLAYER::link_references(const RECORD_LINKER& linker, RECORD_PARTS)
{
    DATABASE* const database = linker.database();
    const bool server = linker.is_server_file();
    // Only the server file's pass resolves the team; in any other pass, or without a database, the
    // reference stays as read.
    if (server && database)
        link_world_reference(team, database, database->get_team_table());
    // True even when the team names no record, so a placeholder is never refused for a lost team.
    // Callers of get_team therefore have to allow for null.
    return true;
}

bool VIRTUAL_PLAYER::write_to_database(RECORD_WRITER& writer, CLASS_BYTE_USE class_byte) const
{
    // The class byte is passed along with the listed form only; without it just this class's own
    // fields are written, matching the partial read.
    if (class_byte == CLASS_BYTE_USE::WRITTEN)
        return write_listed_record<PERSON>(*this, writer, class_byte, CLASS_VIRTUAL_PLAYER);
    return write_fields(*this, writer);
}

bool VIRTUAL_PLAYER::get_property(PROPERTY_CODE, TYPED_VALUE&) const
{
    return false;
}

// [SECTION] The person interface
//
// Each forwarded query asks the represented player and, without one,
// answers what a person without the data answers.

int32_t VIRTUAL_PLAYER::get_age(const TQ_DATE* date) const
{
    return represented_answer(*this, &PLAYER::get_age, date);
}

void VIRTUAL_PLAYER::get_full_name(STRING& out) const
{
    out = "Virtual non player";
}

PERSON_FIRST_NAME* VIRTUAL_PLAYER::get_first_name(int32_t) const
{
    // The requested index is dropped: 0 is passed whatever the caller asks for.
    return represented_answer(*this, &PLAYER::get_first_name, 0);
}

PERSON_SECOND_NAME* VIRTUAL_PLAYER::get_second_name() const
{
    return represented_answer(*this, &PLAYER::get_second_name);
}

PERSON_COMMON_NAME* VIRTUAL_PLAYER::get_common_name() const
{
    return represented_answer(*this, &PLAYER::get_common_name);
}

const TQ_DATE& VIRTUAL_PLAYER::get_date_of_birth() const
{
    const PLAYER* player = get_represented_player();
    // Written out rather than forwarded because the answer is a reference: an empty RESULT would
    // be a temporary, gone on return. The person's own date is used instead.
    return player ? player->get_date_of_birth() : PERSON::get_date_of_birth();
}

NATION* VIRTUAL_PLAYER::get_nation() const
{
    if (stand_in_person && stand_in_person->get_unique_id() == get_unique_id())
        return stand_in_person->get_nation();
    const TEAM_BASE* own_team = get_team();
    // Only a club's team supplies its nation here. A national team's placeholder falls through to
    // the represented player, and so to null without one.
    if (own_team && own_team->get_club())
        return own_team->get_nation();
    return represented_answer(*this, &PLAYER::get_nation);
}

NATION* VIRTUAL_PLAYER::get_declared_nation() const
{
    return represented_answer(*this, &PLAYER::get_declared_nation);
}

uint8_t VIRTUAL_PLAYER::get_international_apps() const
{
    return represented_answer(*this, &PLAYER::get_international_apps);
}

uint8_t VIRTUAL_PLAYER::get_international_goals() const
{
    return represented_answer(*this, &PLAYER::get_international_goals);
}

TEAM_BASE* VIRTUAL_PLAYER::get_national_team() const
{
    return represented_answer(*this, &PLAYER::get_national_team);
}

uint8_t VIRTUAL_PLAYER::get_national_job() const
{
    return represented_answer(*this, &PLAYER::get_national_job);
}

TEAM_BASE* VIRTUAL_PLAYER::get_club_team() const
{
    // Doesn't look at the placeholder's own team: this can be null while get_contract_team answers
    // a team.
    return represented_answer(*this, &PLAYER::get_club_team);
}

uint8_t VIRTUAL_PLAYER::get_club_job() const
{
    return represented_answer(*this, &PLAYER::get_club_job);
}

RELATIONSHIP* VIRTUAL_PLAYER::get_relationship(int32_t index) const
{
    return represented_answer(*this, &PLAYER::get_relationship, index);
}

int32_t VIRTUAL_PLAYER::get_relationship_count() const
{
    return represented_answer(*this, &PLAYER::get_relationship_count);
}

int32_t VIRTUAL_PLAYER::collect_nationalities(STEP_ARRAY<RELATIONSHIP*, int32_t, 5>* out) const
{
    // Without a represented player the answer is 0 and `out` is left as it was, not emptied.
    return represented_answer(*this, &PLAYER::collect_nationalities, out);
}

CLUB* VIRTUAL_PLAYER::get_contract_club() const
{
    // The interface answers clubs only: a national team's placeholder has
    // no club to answer.
    const TEAM_BASE* own_team = get_team();
    return own_team ? own_team->get_club() : nullptr;
}

TEAM_BASE* VIRTUAL_PLAYER::get_contract_team() const
{
    // Unlike get_contract_club, this answers a national team as well.
    return get_team();
}

bool VIRTUAL_PLAYER::is_player() const
{
    return true;
}

bool VIRTUAL_PLAYER::is_virtual() const
{
    return true;
}

int32_t VIRTUAL_PLAYER::get_employment_status() const
{
    return 4;
}

int8_t VIRTUAL_PLAYER::get_ambition() const
{
    return represented_answer(*this, &PLAYER::get_ambition);
}

int8_t VIRTUAL_PLAYER::get_determination() const
{
    return represented_answer(*this, &PLAYER::get_determination);
}

int8_t VIRTUAL_PLAYER::get_loyalty() const
{
    return represented_answer(*this, &PLAYER::get_loyalty);
}

int8_t VIRTUAL_PLAYER::get_pressure() const
{
    return represented_answer(*this, &PLAYER::get_pressure);
}

int8_t VIRTUAL_PLAYER::get_professionalism() const
{
    return represented_answer(*this, &PLAYER::get_professionalism);
}

int8_t VIRTUAL_PLAYER::get_temperament() const
{
    return represented_answer(*this, &PLAYER::get_temperament);
}

PLAYER* VIRTUAL_PLAYER::as_player()
{
    // Hands out the placeholder, not the player it represents, so callers get the neutral answers
    // and must expect null from get_playing_data.
    return this;
}

VIRTUAL_PLAYER* VIRTUAL_PLAYER::as_virtual_player()
{
    return this;
}

// [SECTION] The player interface

int16_t VIRTUAL_PLAYER::get_current_ability() const
{
    return represented_answer(*this, &PLAYER::get_current_ability);
}

int16_t VIRTUAL_PLAYER::get_potential_ability() const
{
    return represented_answer(*this, &PLAYER::get_potential_ability);
}

int16_t VIRTUAL_PLAYER::get_world_reputation() const
{
    return represented_answer(*this, &PLAYER::get_world_reputation);
}

int16_t VIRTUAL_PLAYER::get_current_reputation() const
{
    return represented_answer(*this, &PLAYER::get_current_reputation);
}

int16_t VIRTUAL_PLAYER::get_home_reputation() const
{
    return represented_answer(*this, &PLAYER::get_home_reputation);
}

float VIRTUAL_PLAYER::get_value_multiplier(int32_t argument) const
{
    return represented_answer(*this, &PLAYER::get_value_multiplier, argument);
}

int8_t VIRTUAL_PLAYER::get_attribute(int8_t index, bool scaled, bool clamped) const
{
    return represented_answer(*this, &PLAYER::get_attribute, index, scaled, clamped);
}

int32_t VIRTUAL_PLAYER::get_team_type_with(TEAM_CONTAINER* owner) const
{
    const TEAM_BASE* own_team = get_team();
    // The owner is tested for null so that a team without a container doesn't match a null owner;
    // every mismatch gives -1.
    if (own_team && owner && own_team->get_container() == owner)
        return own_team->team_type;
    return -1;
}

int8_t VIRTUAL_PLAYER::get_attribute_by_code(int8_t code, bool scaled, bool clamped) const
{
    return represented_answer(*this, &PLAYER::get_attribute_by_code, code, scaled, clamped);
}

int32_t VIRTUAL_PLAYER::get_weight() const
{
    return represented_answer(*this, &PLAYER::get_weight);
}

int32_t VIRTUAL_PLAYER::get_height() const
{
    return represented_answer(*this, &PLAYER::get_height);
}

PLAYING_DATA* VIRTUAL_PLAYER::get_playing_data() const
{
    return represented_answer(*this, &PLAYER::get_playing_data);
}

// The position ratings and the playing-data byte, forwarded alike.
#define FORWARD_RATING(TYPE, NAME)                                                                                     \
    TYPE VIRTUAL_PLAYER::NAME() const                                                                                  \
    {                                                                                                                  \
        return represented_answer(*this, &PLAYER::NAME);                                                               \
    }

#define FORWARD_POSITION_RATING(NAME, ATTRIBUTE) FORWARD_RATING(int8_t, NAME)
// Expands to one forwarding getter for each rating in the list; the attribute argument is ignored,
// since the represented player's getter of the same name does the lookup.
TQ_PLAYER_POSITION_RATINGS(FORWARD_POSITION_RATING)
#undef FORWARD_POSITION_RATING
FORWARD_RATING(uint8_t, get_playing_data_flag_byte)

#undef FORWARD_RATING

int8_t VIRTUAL_PLAYER::get_injury_susceptibility(bool with_condition) const
{
    return represented_answer(*this, &PLAYER::get_injury_susceptibility, with_condition);
}

// The condition of a placeholder follows its team's standing: a club's
// professional status, or a national team's reputation; before the club's
// date it is cut by up to 35 points, less for a professional player.
int32_t VIRTUAL_PLAYER::condition_value(bool as_percentage) const
{
    // The result is kept on two scales, percent and hundredths of a percent. They are set side by
    // side because they aren't always exact multiples: 92 goes with 9250. A club of any other
    // status keeps these middle values.
    int32_t percent = 95;
    int32_t full = 9500;
    const TEAM_BASE* own_team = get_team();
    // Without a team there is nothing to judge by: the middle value.
    if (!own_team)
        return as_percentage ? percent : full;

    const CLUB* club = own_team->get_club();
    if (club) {
        if (club->professional_status == CLUB::PROFESSIONAL) {
            percent = 100;
            full = 10000;
        } else if (club->professional_status == CLUB::AMATEUR) {
            percent = 90;
            full = 9000;
        }
    } else {
        // The reputation is read from TEAM, so a team of another class counts as 0 and lands in
        // the lowest band. The bounds are exclusive: exactly 8750 gives 95, not 100.
        const TEAM* full_team = dynamic_cast<const TEAM*>(own_team);
        const int16_t reputation = full_team ? int16_t(full_team->reputation) : 0;
        if (reputation > 8750) {
            percent = 100;
            full = 10000;
        } else if (reputation > 7250) {
            percent = 95;
            full = 9500;
        } else if (reputation > 5750) {
            percent = 92;
            full = 9250;
        } else {
            percent = 90;
            full = 9000;
        }
    }

    const DATABASE* database = ::get_database();
    // The club test must come first, as the date is read through it. A national team, or a club's
    // team without a nation, skips the cut.
    if (club && own_team->get_nation() && database) {
        // The club's first carried date is the date the club's players
        // are judged against.
        const TQ_SHORT_DATE& club_date = club->preserved_dates[0];
        const TQ_DATE& today = database->get_current_date();
        const TQ_SHORT_DATE current(today.get_day_of_year(), today.get_year());
        // Strictly before: on the club's date itself the cut is already gone.
        if (current < club_date) {
            const int32_t days = std::min(club_date.approx_days_between(current), 40);
            const int32_t attribute = int8_t(get_attribute(75, /*scaled=*/false, /*clamped=*/false));
            const int32_t professionalism = int8_t(get_professionalism());
            // Each day costs 100 hundredths, and the two ratings take a little off. Ten days with
            // both at 0 give 1000: 95 becomes 85 and 9500 becomes 8500. With attribute 20 and
            // professionalism 16 it is 1000 - 5 - 20 = 975, so 8525, or 86 after the division
            // drops the fraction.
            int32_t reduction = 100 * days - attribute * days / 40 + (-5 * professionalism * days) / 40;
            // Forty days at ratings of 0 would give 4000, held to 3500. The lowest result is thus
            // 55, or 5500, from a base of 90.
            reduction = std::clamp(reduction, 0, 3500);
            return as_percentage ? percent - reduction / 100 : full - reduction;
        }
    }
    return as_percentage ? percent : full;
}

int32_t VIRTUAL_PLAYER::get_primary_condition(bool as_percentage, bool) const
{
    // The second flag is ignored, and all three condition queries give the same figure.
    return condition_value(as_percentage);
}

int32_t VIRTUAL_PLAYER::get_secondary_condition(bool as_percentage, bool) const
{
    return condition_value(as_percentage);
}

int32_t VIRTUAL_PLAYER::get_overall_condition(bool as_percentage) const
{
    return condition_value(as_percentage);
}

uint16_t VIRTUAL_PLAYER::get_position_mask(int32_t argument) const
{
    // Without a represented player the mask is 0, which holds neither a side nor a position and so
    // can't pass position_masks_match.
    return represented_answer(*this, &PLAYER::get_position_mask, argument);
}

uint16_t VIRTUAL_PLAYER::get_new_position_mask(int32_t argument) const
{
    return represented_answer(*this, &PLAYER::get_new_position_mask, argument);
}
