/*
 * Reads, writes, links and cleans up a club record, and answers questions about its teams, people,
 * money and nation. A load first transfers the club's own fields, mending bad server values on the
 * way, then those of its TEAM_CONTAINER base; link_references later turns stored references into
 * records. Much of what a club answers, such as its reputation, divisions, stadium and city, is
 * asked of the team at index 0 and needs a fallback while there is none. Finance, sponsor deal and
 * coefficient history are optional parts the club owns by raw pointer. CLUB_LANG, at the end, puts
 * a language's names onto the clubs.
 */
#include "database/code/records/clubs/club.h"
#include "database/code/files/mended_values.h"
#include "database/code/records/owned_part.h"
#include "database/code/records/stored_fields.h"
#include "database/code/records/world/city.h"
#include "database/code/records/clubs/club_coefficient_history.h"
#include "database/code/records/clubs/club_finance.h"
#include "database/code/records/clubs/club_staff.h"
#include "database/code/records/clubs/club_sponsorship_deal.h"
#include "database/code/records/clubs/transfer_term_list.h"
#include "database/code/records/competitions/comp.h"
#include "database/code/database.h"
#include "database/code/database_table.h"
#include "database/code/records/world/language.h"
#include "database/code/records/clubs/nation.h"
#include "database/code/records/people/person.h"
#include "database/code/record_types.h"
#include "database/code/records/clubs/stadium.h"
#include "database/code/records/clubs/team.h"
#include "database/code/records/stored_field_repairs.h"
#include "database/code/rules/transfer_info.h"
#include "tqos/containers/finder.h"
#include "tqos/properties/typed_list.h"
#include "tqos/properties/typed_value.h"
#include "tqos/system/field_block.h"
#include "tqos/system/random.h"
#include "tqos/system/stream.h"

#include <algorithm>
#include <cstddef>

// [SECTION] Construction

CLUB::CLUB() : TEAM_CONTAINER(CONTAINER_KIND_CLUB) { }

CLUB::~CLUB()
{
    // A club may lack any of these three parts; its pointer is then null, which delete accepts.
    delete finance;
    delete sponsor_deal;
    delete coefficient_history;
}

int32_t CLUB::get_record_type() const
{
    return RECORD_TYPE_CLUB;
}

const char* CLUB::get_kind_name() const
{
    return "club";
}

// The last flag has no name because a club ignores it; the same goes for remove_person.
bool CLUB::add_person(PERSON* person, uint8_t job, TEAM_BASE* team, const TQ_SHORT_DATE* date, uint8_t mode, bool)
{
    return add_person_to_club(*this, person, job, team, date, mode);
}

bool CLUB::remove_person(PERSON* person, uint8_t job, TEAM_BASE* team, bool drop_contract, bool)
{
    return remove_person_from_club(*this, person, job, team, drop_contract);
}

NON_PLAYER* CLUB::get_decision_maker(uint8_t manager_first) const
{
    return find_club_decision_maker(*this, manager_first);
}

bool CLUB::is_club() const
{
    return true;
}

// [SECTION] Reading

bool CLUB::read_from_database(RECORD_READER& reader, RECORD_PARTS parts)
{
    if (!read_own_part(reader))
        return false;
    // The own fields come before the container's in the file. A caller that asks for OWN gets only
    // the first half and must read the rest itself.
    return parts == RECORD_PARTS::OWN || TEAM_CONTAINER::read_from_database(reader, RECORD_PARTS::OWN);
}

// The fixed runs between the nicknames go out as blocks; the server file
// adds its part.
template <typename FIELDS>
bool CLUB::transfer_fields(FIELDS& fields)
{
    // The chain sets the order of the fields in the file and stops at the first one that fails.
    // Moving a field changes the file format.
    return fields.template block<STORED_REFERENCE::FILE_SIZE + 1>(
               [&](auto& head) { return head(nation) && head(nickname_gender); })
        && fields(nickname) && fields(second_nickname_gender) && fields(second_nickname)
        && fields.template block<8>([&](auto& youth) {
               return youth(youth_academy) && youth(youth_setup)
                   && youth.since(FIRST_VERSION_WITH_YEAR_FOUNDED, year_founded, year_founded)
                   && youth.since(FIRST_VERSION_WITH_CARRIED_VALUE, preserved_long_1, preserved_long_1);
           })
        && (!fields.is_server_file() || transfer_server_fields(fields));
}

bool CLUB::read_own_part(RECORD_READER& reader)
{
    // The club's finance and lists name records of the database being read.
    return reader.database() && transfer_fields(reader);
}

// The lists' counts are held to what their index types can count.
template <typename FIELDS>
bool CLUB::transfer_server_fields(FIELDS& fields)
{
    // 127 and 32767 are the largest int8_t and int16_t. The counts are stored unsigned, but the
    // loops over these lists index them with signed types, so a larger count could not be walked.
    constexpr int32_t MOST_SMALL = 127;
    constexpr int32_t MOST_LARGE = 32767;
    const auto reference = [](auto& entry_fields, STORED_REFERENCE& entry) { return entry_fields(entry); };
    const auto value = [](auto& entry_fields, int32_t& entry) { return entry_fields(entry); };
    // The size counts five single bytes (status, training, flags, finance level, morale), three
    // attendances of 4 bytes and two references (chairman, marked player). A field added to this
    // run must be added to the sum as well.
    return fields.template block<5 + 3 * 4 + 2 * STORED_REFERENCE::FILE_SIZE>([&](auto& head) {
               return head(professional_status) && head(average_attendance) && head(minimum_attendance)
                   && head(maximum_attendance) && head(training_facilities) && head(flags) && head(chairman)
                   && head(finance_level) && head(marked_player)
                   && head.since(FIRST_VERSION_WITH_MORALE, morale, morale);
           })
        && after_reading(fields, [&] { repair_server_values(fields.has(FIRST_VERSION_WITH_MORALE)); })
        && fields.template list<uint8_t>(directors, MOST_SMALL, reference)
        && fields.template list<uint8_t>(scouts, MOST_SMALL, reference)
        && transfer_club_finance(fields, finance, this)
        && optional_part<uint32_t>(fields, sponsor_deal, MENDED_VALUE::CLUB_PRESENCE_FLAG)
        && fields.template list<uint16_t>(preserved_value_list, MOST_LARGE, value)
        && transfer_term_list(fields, transfer_infos, UNREADABLE_TERM::FAILS_THE_LIST)
        && fields.template owned_list<uint8_t>(club_links, MOST_SMALL,
            [](auto& link_fields, CLUB_LINK& link) {
                return link_fields(link.club) && link_fields(link.value_b) && link_fields(link.value_a);
            })
        && dropped_before<uint32_t[3]>(fields, FIRST_VERSION_WITHOUT_OLD_WORDS)
        && fields.since(FIRST_VERSION_WITH_FIRST_BYTE_SET, preserved_byte_sets[0])
        && fields.since(FIRST_VERSION_WITH_SECOND_BYTE_SET, preserved_byte_sets[1])
        && fields.template list<uint16_t>(preserved_long_list, MOST_LARGE, value)
        && fields.template owned_list<uint8_t>(international_duty_counts, MOST_SMALL,
            [](auto& duty_fields, INT_DUTY_PLAYER_COUNT& duty) {
                return duty_fields(duty.date) && duty_fields(duty.count);
            })
        && fields.template list<uint8_t>(regional_divisions, MOST_SMALL,
            [](auto& division_fields, CLUB_REGIONAL_DIVISION& division) {
                return division_fields(division.level) && division_fields(division.competition_id);
            })
        && (!fields.has(FIRST_VERSION_WITH_COEFFICIENT_HISTORY)
            || optional_part<uint8_t>(fields, coefficient_history, MENDED_VALUE::CLUB_PRESENCE_FLAG))
        && fields.since(FIRST_VERSION_WITH_HOME_FANS, hfpc_percentage)
        && fields.since(FIRST_VERSION_WITH_HOME_FANS, tefo_rating)
        && fields.since(FIRST_VERSION_WITH_CARRIED_DATES, preserved_dates)
        && (!fields.has(FIRST_VERSION_WITH_DROPPED_DATE) || fields.discarded(TQ_SHORT_DATE()));
}

// Whether a rating byte, read as a signed value, lies in 1 to 20.
static bool is_rating(uint8_t value)
{
    // A byte of 200 becomes -56 here and so is no rating.
    const int8_t rating = int8_t(value);
    return rating >= CLUB::LOWEST_RATING && rating <= CLUB::HIGHEST_RATING;
}

// A figure read from a file times a factor, held to the range of the
// figure's type: the figures are anything the file holds.
static int32_t scaled_figure(int32_t value, double factor)
{
    // Worked out in double because the product may not fit an int32_t, and converting an
    // out-of-range double to an integer is undefined. 2000000000 times 1.25 is 2500000000, which
    // is answered as INT32_MAX.
    const double scaled = double(value) * factor;
    if (scaled >= double(INT32_MAX))
        return INT32_MAX;
    if (scaled <= double(INT32_MIN))
        return INT32_MIN;
    return int32_t(scaled);
}

// A rating a club without one takes from its average attendance: the rating
// of the first step whose attendance it exceeds, else 1.
struct ATTENDANCE_STEP {
    // Exclusive: an attendance equal to this does not reach the step.
    int32_t above;
    uint8_t rating;
};

template <size_t COUNT>
static uint8_t rating_for_attendance(int32_t attendance, const ATTENDANCE_STEP (&steps)[COUNT])
{
    // The first match wins, so the steps must be listed from the highest attendance down. With the
    // youth set-up's steps, 35001 gives 12 but 35000 falls through to the next step and gives 10.
    for (const ATTENDANCE_STEP& step : steps)
        if (attendance > step.above)
            return step.rating;
    return 1;
}

// A maximum must leave room for a quarter more than the average: 20000 needs 25000. Small averages
// get the fixed least maximum instead.
int32_t CLUB::lowest_maximum_attendance(int32_t average)
{
    return std::max(scaled_figure(average, 1.25), LEAST_MAXIMUM_ATTENDANCE);
}

// The inverse of the quarter rule in lowest_maximum_attendance, without its fixed floor. A maximum
// of 12501 gives 50007 / 5 = 10001, and 10001 times 1.25 is 12501.25, cut to 12501. The sum is
// done in 64 bits because four times the maximum may overflow 32.
int32_t CLUB::highest_average_attendance(int32_t maximum)
{
    // The largest average whose quarter more, cut toward zero, is no more
    // than the maximum.
    return int32_t(std::clamp((int64_t(maximum) * 4 + 3) / 5, int64_t(INT32_MIN), int64_t(INT32_MAX)));
}

// The steps build on each other: the average must be final before the maximum is derived from it,
// and before missing ratings are chosen by it. morale_read is false for files older than the
// morale field, whose morale is then left alone.
void CLUB::repair_server_values(bool morale_read)
{
    // Both sides are compared as signed bytes, so a stored 200 counts as -56.
    if (morale_read && int8_t(morale) < int8_t(LEAST_MORALE))
        morale = NEW_MORALE;
    if (professional_status == 0)
        professional_status = SEMI_PROFESSIONAL;

    if (average_attendance < LEAST_AVERAGE_ATTENDANCE)
        average_attendance = LEAST_AVERAGE_ATTENDANCE;
    if (minimum_attendance < LEAST_MINIMUM_ATTENDANCE)
        minimum_attendance = LEAST_MINIMUM_ATTENDANCE;
    // When the two disagree the minimum wins and the average is raised to it, so the average used
    // below is never under the minimum.
    if (minimum_attendance > average_attendance)
        average_attendance = minimum_attendance;

    if (maximum_attendance < 1) {
        // The club's teams come after this body, so the reputation is that
        // of a club without a team here.
        const int32_t from_reputation = scaled_figure(get_reputation(), 2.5);
        if (from_reputation > maximum_attendance)
            maximum_attendance = from_reputation;
    }
    // Applied to every club, not only to those whose maximum was missing, so a stored maximum too
    // close to the average is raised too.
    maximum_attendance = std::max(maximum_attendance, lowest_maximum_attendance(average_attendance));

    const int32_t attendance = average_attendance;
    // A rating already between 1 and 20 is kept; only a missing or impossible one is chosen from
    // the attendance.
    if (!is_rating(training_facilities)) {
        if (attendance > 35000) {
            training_facilities = 16;
        } else if (attendance > 25000) {
            training_facilities = 12;
        } else {
            // Drawn only for attendances up to 25000. Larger clubs get a fixed rating and take
            // nothing from the global random sequence, so moving this line would shift every later
            // draw.
            const int32_t draw = get_global_random().random(4);
            if (attendance > 10000)
                training_facilities = uint8_t(8 + draw);
            else if (attendance > 7500)
                training_facilities = uint8_t(5 + draw);
            else if (attendance > 5000)
                training_facilities = uint8_t(3 + draw);
            else
                training_facilities = uint8_t(1 + draw);
        }
    }
    // The game's table: 4 between 10001 and 25000, below the 5 of the step
    // under it.
    static constexpr ATTENDANCE_STEP ACADEMY_STEPS[] = { { 35000, 12 }, { 25000, 8 }, { 10000, 4 }, { 7500, 5 },
        { 5000, 2 } };
    // An average of 8000 exceeds 7500 and gives 6; 2500 or less exceeds no step and gives 1.
    static constexpr ATTENDANCE_STEP SETUP_STEPS[] = { { 35000, 12 }, { 25000, 10 }, { 10000, 8 }, { 7500, 6 },
        { 5000, 4 }, { 2500, 2 } };
    if (!is_rating(youth_academy))
        youth_academy = rating_for_attendance(attendance, ACADEMY_STEPS);
    if (!is_rating(youth_setup))
        youth_setup = rating_for_attendance(attendance, SETUP_STEPS);
}

// [SECTION] Writing

bool CLUB::write_to_database(RECORD_WRITER& writer, CLASS_BYTE_USE class_byte) const
{
    if (class_byte == CLASS_BYTE_USE::OMITTED)
        return write_own_part(writer);
    // The class byte of 0 goes before everything else. read_from_database does not read it, so the
    // stream must already be past it when the club is read.
    return writer.stream().write_byte(0) && write_own_part(writer)
        && TEAM_CONTAINER::write_to_database(writer, CLASS_BYTE_USE::OMITTED);
}

bool CLUB::write_own_part(RECORD_WRITER& writer) const
{
    return write_fields(*this, writer);
}

// [SECTION] Linking

static PERSON* person_of(const STORED_REFERENCE& reference)
{
    return record_as<PERSON>(reference.get());
}

// Links a board member or scout in the people file's pass and keeps him
// only when he is a non-player; the chairman's place is told then, a list's
// entry when it is taken out. Answers whether the pass linked it.
static bool link_non_player(STORED_REFERENCE& reference, const DATABASE* database, bool in_a_list)
{
    // Noted before linking, so that the answer is true only when this very call linked the
    // reference. Linking the club again answers false.
    const bool was_linked = reference.is_linked();
    link_people_reference(reference, database, database->get_person_table());
    PERSON* person = person_of(reference);
    if (person && !person->as_non_player()) {
        reference.set(nullptr);
        if (!in_a_list)
            database->note_mended_value(MENDED_VALUE::PERSON_IN_PLACE);
    }
    return !was_linked && reference.is_linked();
}

bool CLUB::link_references(const RECORD_LINKER& linker, RECORD_PARTS parts)
{
    DATABASE* const database = linker.database();
    const bool server = linker.is_server_file();
    const bool with_bases = parts == RECORD_PARTS::WHOLE;
    // With no database there is nothing to link against, which does not count as a failure.
    if (!database)
        return true;
    link_own_part(database, server);
    if (with_bases)
        TEAM_CONTAINER::link_references(linker, RECORD_PARTS::OWN);
    return true;
}

void CLUB::link_own_part(DATABASE* database, bool server)
{
    link_world_reference(nation, database, database->get_nation_table());
    // The fields below are transferred only in server files, so for other files the nation is all
    // there is to link.
    if (!server)
        return;

    link_non_player(chairman, database, /*in_a_list=*/false);
    link_people_reference(marked_player, database, database->get_person_table());
    // The opposite test to the chairman's: this place must hold a player, and anyone else is taken
    // out and noted.
    if (PERSON* person = person_of(marked_player); person && !person->as_player()) {
        marked_player.set(nullptr);
        database->note_mended_value(MENDED_VALUE::PERSON_IN_PLACE);
    }

    if (finance) {
        finance->set_club(this);
        finance->link_references(database);
    }
    // True once any director or scout was linked by this pass. Adding with |= still calls
    // link_non_player for every entry, where a short-circuiting || would stop linking after the
    // first success.
    bool converted = false;
    for (int8_t i = 0; i < directors.get_count(); ++i)
        converted |= link_non_player(directors.element(i), database, /*in_a_list=*/true);
    for (int8_t i = 0; i < scouts.get_count(); ++i)
        converted |= link_non_player(scouts.element(i), database, /*in_a_list=*/true);
    if (sponsor_deal)
        sponsor_deal->link(database);
    link_transfer_terms(transfer_infos, database);
    for (int8_t i = 0; i < club_links.get_count(); ++i)
        link_world_reference(club_links.get(i)->club, database, database->get_club_table());
    // Entries are taken out only after both lists were walked, since removing during the loops
    // would shift the indices. One note is made for each: two directors and one scout give three
    // notes.
    if (converted)
        for (int32_t removed = remove_missing_people(directors) + remove_missing_people(scouts); removed > 0;
             --removed)
            database->note_mended_value(MENDED_VALUE::PERSON_IN_PLACE);
}

// [SECTION] Clean-up after records were deleted

static bool left_its_table(const STORED_REFERENCE& reference)
{
    // A record taken out of its table has a negative index. The index is read from the record
    // itself, so the clean-up must run while the removed records still exist in memory. A
    // reference to nothing answers false.
    return reference.get() && reference.get()->get_table_index() < 0;
}

void CLUB::drop_removed_people()
{
    if (left_its_table(chairman))
        chairman.set(nullptr);
    if (left_its_table(marked_player))
        marked_player.set(nullptr);
    for (PERSON_REFERENCE_LIST* list : { &directors, &scouts }) {
        // Walked from the end, so that a removal moves only entries already looked at.
        for (int32_t i = int32_t(list->get_count()) - 1; i >= 0; --i) {
            const STORED_REFERENCE& entry = list->element(int8_t(i));
            // An entry that is linked but names nobody goes too, while one not linked yet stays,
            // as its record may still be found. The list holds the references by value, so there
            // is nothing to delete.
            if ((entry.is_linked() && !entry.get()) || left_its_table(entry))
                list->remove(int8_t(i), /*delete_removed=*/false, /*keep_order=*/true);
        }
    }
    TEAM_CONTAINER::drop_removed_people();
}

void CLUB::drop_removed_records()
{
    // Unlike the people lists, this list and the transfer terms hold pointers to objects of their
    // own, so removing an entry also deletes it.
    for (int32_t i = int32_t(club_links.get_count()) - 1; i >= 0; --i)
        if (left_its_table(club_links.get(int8_t(i))->club))
            club_links.remove(int8_t(i), /*delete_removed=*/true, /*keep_order=*/true);
    for (int32_t i = int32_t(transfer_infos.get_count()) - 1; i >= 0; --i)
        if (transfer_infos.get(int16_t(i))->refers_to_removed_record())
            transfer_infos.remove(int16_t(i), /*delete_removed=*/true, /*keep_order=*/true);
    TEAM_CONTAINER::drop_removed_records();
}

int32_t CLUB::collect_person_references(TYPED_LIST& list) const
{
    // The answer is the growth of the list, not the number of people looked at: someone already in
    // it, such as a chairman who is also a director, is not counted again.
    const int32_t before = list.get_count();
    TEAM_CONTAINER::collect_person_references(list);
    for (int8_t i = 0; i < scouts.get_count(); ++i)
        add_person_reference_once(list, get_scout(i));
    add_person_reference_once(list, get_chairman());
    for (int8_t i = 0; i < directors.get_count(); ++i)
        add_person_reference_once(list, get_director(i));
    return int32_t(list.get_count()) - before;
}

// [SECTION] Text

bool CLUB::get_nickname(STRING& out, uint8_t& gender) const
{
    // Both out parameters stay untouched when the club has no nickname.
    if (nickname.is_empty())
        return false;
    out = nickname;
    gender = nickname_gender;
    return true;
}

uint8_t CLUB::render_text(STRING& out, const char* option) const
{
    // Only an option containing "6letter" is handled here; a null option or any other goes to the
    // base class.
    if (!option || STRING(option).find(STRING("6letter")) < 0)
        return TEAM_CONTAINER::render_text(out, option);
    // A short name of up to 6 characters is used whole and keeps its gender. A longer one gives
    // way to the six-letter name or, if that is empty, is cut to its first 6 characters, and the
    // gender answered is 0.
    if (short_name.get_length() < 7) {
        out = short_name;
        return short_name_gender;
    }
    out = six_letter_name.is_empty() ? short_name.left(6) : six_letter_name;
    return 0;
}

void club_status_text(uint8_t status, STRING& out)
{
    // A status outside these three leaves the text as the caller passed it.
    switch (status) {
    case CLUB::PROFESSIONAL:
        out.assign_translated("Professional<COMMENT club status>");
        return;
    case CLUB::SEMI_PROFESSIONAL:
        out.assign_translated("Semi-Professional");
        return;
    case CLUB::AMATEUR:
        out.assign_translated("Amateur");
        return;
    }
}

// [SECTION] The first team

TEAM* CLUB::get_first_team() const
{
    // The first team is the one at index 0, whatever its type.
    return get_team_count() > 0 ? get_team(0) : nullptr;
}

int32_t CLUB::get_reputation() const
{
    const TEAM* team = get_first_team();
    // Differs from get_team_reputation only for a club without a team, which gets a set constant
    // here and 0 there.
    return team ? int32_t(team->reputation) : REPUTATION_WITHOUT_TEAM;
}

void CLUB::set_reputation(uint16_t value)
{
    // The teams are looked up by type, not by position; a club with neither type is left
    // unchanged.
    if (TEAM* main_team = find_team_by_type(0))
        main_team->set_reputation(value);
    if (TEAM* a_team = find_team_by_type(2))
        a_team->set_reputation(value);
}

// A competition of the first team; null without one.
static COMP* first_team_competition(const CLUB& club, COMP* (TEAM::*competition)() const)
{
    const TEAM* team = club.get_first_team();
    // Taking the getter as a member pointer lets the four competition getters below share one test
    // for a missing team.
    return team ? (team->*competition)() : nullptr;
}

COMP* CLUB::get_division() const
{
    return first_team_competition(*this, &TEAM::get_division);
}

COMP* CLUB::get_other_division() const
{
    return first_team_competition(*this, &TEAM::get_other_division);
}

COMP* CLUB::get_last_division() const
{
    return first_team_competition(*this, &TEAM::get_last_division);
}

COMP* CLUB::get_competition() const
{
    return first_team_competition(*this, &TEAM::get_competition);
}

int32_t CLUB::get_team_reputation() const
{
    const TEAM* team = get_first_team();
    return team ? int32_t(team->reputation) : 0;
}

STADIUM* CLUB::get_stadium() const
{
    const TEAM* team = get_first_team();
    return team ? team->get_stadium() : nullptr;
}

void CLUB::set_stadium(STADIUM* stadium)
{
    if (TEAM* team = get_first_team())
        team->set_stadium(stadium);
}

CITY* CLUB::get_city() const
{
    const STADIUM* stadium = get_stadium();
    // Null when any link of the chain is missing: the first team, its stadium or the stadium's
    // city.
    return stadium ? stadium->get_city() : nullptr;
}

bool CLUB::owns_stadium() const
{
    const STADIUM* stadium = get_stadium();
    return stadium && stadium->get_owner() == this;
}

PERSON* CLUB::get_manager_checked() const
{
    const TEAM* team = get_first_team();
    return team ? team->get_manager(/*caretakers_allowed=*/true) : nullptr;
}

// [SECTION] Teams taken from twin clubs

TEAM* CLUB::take_twin_team(CLUB& twin)
{
    TEAM* team = twin.get_first_team();
    // All refusals come before anything is moved, so a null answer from here leaves both clubs as
    // they were.
    if (!team || &twin == this || get_team_count() >= MOST_TEAMS)
        return nullptr;
    if (!twin.remove_team(team))
        return nullptr;
    // The team has already left the twin, so when this club cannot take it, it is given back
    // rather than left without a club.
    if (!append_team(team)) {
        (void)twin.append_team(team);
        return nullptr;
    }
    team->set_container(this);
    // The count already includes the new team: 2 means it joined a lone first team and becomes the
    // B team; a later one becomes a C team.
    team->team_type = get_team_count() == 2 ? TEAM_TYPE_B : TEAM_TYPE_C;
    STRING long_name;
    // The names are asked for only after the team has its new container and type, and then go to
    // the twin club, which also loses its nation.
    team->get_name_text(long_name, nullptr);
    STRING short_name;
    team->get_name_text(short_name, "short_abb");
    twin.set_names(long_name, short_name);
    twin.set_nation(nullptr);
    return team;
}

// [SECTION] Nation

NATION* CLUB::get_nation() const
{
    return record_as<NATION>(nation.get());
}

void CLUB::set_nation(NATION* new_nation)
{
    nation.set(new_nation);
}

bool CLUB::is_of_nation(int32_t unique_id) const
{
    const NATION* own = get_nation();
    return own && own->get_unique_id() == unique_id;
}

NATION* CLUB::get_playing_nation() const
{
    const int32_t id = get_unique_id();
    int32_t fixed_nation_id = -1;
    if (id == 5627551)
        fixed_nation_id = 110;
    else if (id == 133677 || id == 5622796 || id == 7400004 || id == 7400631 || id == 7401006)
        fixed_nation_id = 765;
    // A fixed nation is final: if the database, its table or the nation is missing the answer is
    // null, without falling back on the city or the club's own nation.
    if (fixed_nation_id >= 0) {
        const DATABASE* database = get_database();
        const DATABASE_TABLE<NATION>* table = database ? database->get_nation_table() : nullptr;
        return table ? table->find(fixed_nation_id) : nullptr;
    }
    if (const CITY* city = get_city()) {
        NATION* city_nation = record_as<NATION>(city->get_nation());
        // The city's nation counts only when it has a continent; otherwise the club's own nation
        // is answered.
        if (city_nation && city_nation->continent.get())
            return city_nation;
    }
    return get_nation();
}

// [SECTION] Fixed rules by unique id

bool CLUB::is_in_fixed_id_set() const
{
    switch (get_unique_id()) {
    case 109132:
    case 109133:
    case 147055:
    case 147056:
    case 562395:
    case 562396:
    case 562397:
    case 562398:
    case 1803482:
    case 1803483:
    case 4400013:
    case 5628523:
    case 5628524:
    case 5628784:
        return true;
    }
    return false;
}

bool CLUB::has_unique_id_151988() const
{
    return get_unique_id() == 151988;
}

bool CLUB::has_flag_bit_3() const
{
    const int32_t id = get_unique_id();
    // These two clubs answer true whatever their stored flags say. For the rest bit 3 decides:
    // flags of 0x0C answer true, 0x07 false.
    if (id == 5007012 || id == 5110769)
        return true;
    return (flags & 0x08) != 0;
}

// [SECTION] People

PERSON* CLUB::get_chairman() const
{
    return person_of(chairman);
}

void CLUB::set_chairman(PERSON* person)
{
    chairman.set(person);
}

PERSON* CLUB::get_marked_player() const
{
    return person_of(marked_player);
}

void CLUB::set_marked_player(PERSON* person)
{
    marked_player.set(person);
}

PERSON* CLUB::get_director(int32_t index) const
{
    // Checked before the index is narrowed: 256 cast to int8_t would become 0 and answer the first
    // director.
    if (index < 0 || index >= directors.get_count())
        return nullptr;
    return person_of(directors.element(int8_t(index)));
}

PERSON* CLUB::get_scout(int32_t index) const
{
    if (index < 0 || index >= scouts.get_count())
        return nullptr;
    return person_of(scouts.element(int8_t(index)));
}

// [SECTION] Finance, sponsorship and coefficients

int8_t CLUB::get_finance_level()
{
    // Worked out on the first call and then kept, so a later change of finance does not alter a
    // level already known. Without a finance it stays unknown and is tried again next time.
    if (finance_level == FINANCE_LEVEL_UNKNOWN && finance)
        finance_level = finance->get_finance_level();
    return finance_level;
}

void CLUB::make_full_finance(bool mls, bool randomise)
{
    if (!finance) {
        // The mls flag matters only for a club with no finance at all, which gets the basic MLS
        // kind and is not taken further. An existing finance is upgraded whatever the flag says.
        if (mls) {
            finance = new MLS_FINANCE_BASE;
            finance->set_club(this);
            return;
        }
        finance = new CLUB_FINANCE_BASE;
        finance->set_club(this);
    }
    if (finance->is_full_finance())
        return;
    int32_t new_balance = finance->get_balance();
    if (randomise && !finance->has_benefactor_flag()) {
        const COMP* competition = get_competition();
        const int32_t amount = competition ? int32_t(competition->preserved_long) : 0;
        // Only a balance above the competition's amount is brought down. With an amount of 1000000
        // and a balance of 5000000, the new balance is 1000000 plus one draw and minus another,
        // each made with a quarter, 250000.
        if (amount != 0 && amount < new_balance) {
            const int32_t quarter = amount / 4;
            GLOBAL_RANDOM& random = get_global_random();
            // Drawn in a statement of its own to fix the order of the two draws; within one
            // expression C++ would not say which comes first.
            const int32_t up = random.random(quarter);
            new_balance = amount + up - random.random(quarter);
        }
    }
    // Read before the old finance is deleted. Its balance and this flag are all that passes to the
    // new one.
    const bool had_benefactor = finance->has_benefactor_flag();
    delete finance;
    CLUB_FINANCE* full = new CLUB_FINANCE(this, new_balance);
    finance = full;
    if (had_benefactor)
        full->set_has_benefactor();
    full->attach_to_club(this);
}

void CLUB::create_sponsor_deal()
{
    // An earlier deal is replaced, so pointers to it held elsewhere are no longer valid.
    delete sponsor_deal;
    sponsor_deal = new CLUB_SPONSOR_DEAL;
    const DATABASE* database = get_database();
    if (!database) {
        sponsor_deal->generate(this, nullptr);
        return;
    }
    const TQ_SHORT_DATE today(database->get_current_date().get_day_of_year(), database->get_current_date().get_year());
    sponsor_deal->generate(this, &today);
}

CLUB_COEFFICIENT_HISTORY* CLUB::get_coefficient_history(bool create, bool from_next_season)
{
    // from_next_season matters only when the history is made by this call; an existing one is
    // answered as it is. Null is answered when there is none and create is false.
    if (!coefficient_history && create)
        coefficient_history = CLUB_COEFFICIENT_HISTORY::create_from_nation(get_nation(), from_next_season);
    return coefficient_history;
}

void CLUB::delete_coefficient_history()
{
    delete coefficient_history;
    // Cleared so that the destructor does not delete it a second time and get_coefficient_history
    // can make a new one.
    coefficient_history = nullptr;
}

void CLUB::remove_transfer_info(TRANSFER_INFO* info)
{
    if (!transfer_infos.has_block())
        return;
    // The term is found by its address, not its contents. When found it is deleted with its entry,
    // so the caller's pointer must not be used afterwards; one that is not in this list is left
    // alone.
    const int32_t found = transfer_infos.find(EQUALITY_FINDER<TRANSFER_INFO*>(info));
    if (found < 0)
        return;
    transfer_infos.remove(int16_t(found), /*delete_removed=*/true, /*keep_order=*/true);
}

TRANSFER_INFO* CLUB::find_or_create_transfer_info(uint8_t type, bool create, int32_t key)
{
    return find_or_create_transfer_term(transfer_infos, type, create, key, this);
}

void CLUB::remove_transfer_infos_of_person(const PERSON* person, const DATABASE* database)
{
    if (!person)
        return;
    // A person may have several terms here and all of them go; walking from the end keeps the
    // remaining indices right.
    for (int32_t i = int32_t(transfer_infos.get_count()) - 1; i >= 0; --i) {
        const TRANSFER_INFO* term = transfer_infos.get(int16_t(i));
        if (term && term->get_person(database) == person)
            transfer_infos.remove(int16_t(i), /*delete_removed=*/true, /*keep_order=*/true);
    }
}

// [SECTION] CLUB_LANG

// Each nickname's gender comes before its text.
template <typename FIELDS>
bool CLUB_LANG::transfer_fields(FIELDS& fields)
{
    return fields(name, &CLUB::name) && fields(name_gender, &CLUB::name_gender) && fields(short_name, &CLUB::short_name)
        && fields(short_name_gender, &CLUB::short_name_gender) && fields(six_letter_name, &CLUB::six_letter_name)
        && fields(nickname_gender, &CLUB::nickname_gender) && fields(nickname, &CLUB::nickname)
        && fields(second_nickname_gender, &CLUB::second_nickname_gender)
        && fields(second_nickname, &CLUB::second_nickname);
}

// The language whose entries keep the clubs' nicknames.
static constexpr int32_t NICKNAME_LANGUAGE_ID = 8;

bool CLUB_LANG::apply_to_database(DATABASE* database) const
{
    if (!database)
        return true;
    const DATABASE_TABLE<CLUB>* clubs = database->get_club_table();
    // An id of -1 names no club and is never looked up.
    CLUB* club = unique_id != -1 && clubs ? clubs->find(unique_id) : nullptr;
    if (club) {
        copy_to_record(*this, club);
        const LANGUAGE* language = database->get_current_language();
        // Under any other language the nicknames are emptied, which has to happen after
        // copy_to_record. With language 8, or no current language, they are left and name_copy
        // takes the entry's name.
        if (language && language->get_unique_id() != NICKNAME_LANGUAGE_ID) {
            club->nickname = STRING();
            club->second_nickname = STRING();
        } else {
            club->name_copy = name;
        }
    } else {
        // No club has this id, so its name is handed to the removed records; the full name stands
        // in when the short one is empty.
        database->add_removed_record(unique_id, short_name.is_empty() ? name : short_name);
    }
    if (database->is_server() && unique_id != -1) {
        const DATABASE_TABLE<TEAM_BASE>* teams = database->get_team_table();
        TEAM_BASE* team = teams ? teams->find(unique_id) : nullptr;
        // On a server, a team may share the club's unique id and then takes the same names, but
        // only if it already has a name of its own.
        if (team && !team->name.is_empty()) {
            team->name = name;
            team->name_gender = name_gender;
            team->short_name = short_name;
            team->short_name_gender = short_name_gender;
        }
    }
    return true;
}

void CLUB::set_finance(CLUB_FINANCE_BASE* new_finance)
{
    if (!replace_owned_part(finance, new_finance))
        return;
    // Only the owner: attach_to_club would also draw a starting balance,
    // which a finance made with its figures must keep.
    if (finance)
        finance->set_club(this);
}

// Instantiated here because the body of CLUB_LANG::transfer_fields, itself a template, is in this
// file.
template class LISTED_LANGUAGE_ENTRY<CLUB_LANG, CLUB>;
