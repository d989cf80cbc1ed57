/*
 * Holds the behaviour shared by the people records: the answers of a person or player kind that
 * stores no data, and the logic built on those answers. A kind supplies its own getters, and the
 * shared methods here call them to find the record a person is shown under, list team colleagues,
 * build picture paths, put a name together or judge employment. Results are often null, so the
 * shared methods test them before use. Free functions order the people file, count whole years and
 * turn a stored class byte into a new object of the matching kind.
 */
#include "database/code/records/people/person.h"
#include "database/code/records/stored_fields.h"

#include "database/code/records/people/actual_non_player.h"
#include "database/code/records/people/actual_player.h"
#include "database/code/records/people/actual_plr_and_non_plr.h"
#include "database/code/records/clubs/club.h"
#include "database/code/database.h"
#include "database/code/database_table.h"
#include "database/code/records/people/human_non_player.h"
#include "database/code/rules/job_codes.h"
#include "database/code/records/world/language.h"
#include "database/code/rules/league_contract.h"
#include "database/code/records/people/light_person_kinds.h"
#include "database/code/records/clubs/nation.h"
#include "database/code/records/people/official.h"
#include "database/code/records/people/person_names.h"
#include "database/code/record_types.h"
#include "database/code/records/stored_field_blocks.h"
#include "database/code/records/stored_fields.h"
#include "database/code/records/clubs/team.h"
#include "database/code/records/clubs/team_container.h"
#include "database/code/records/people/virtual_player.h"
#include "database/code/records/people/youth_player.h"
#include "tqos/properties/four_char_code.h"
#include "tqos/properties/property_value_list.h"
#include "tqos/properties/typed_list.h"
#include "tqos/properties/typed_value.h"
#include "tqos/system/field_block.h"
#include "tqos/text/date.h"
#include "tqos/text/string.h"

#include <cstring>
#include <functional>

namespace {

// What a person without the date answers.
const TQ_DATE& empty_date()
{
    // Made on the first call and not deleted, so the reference stays valid even while other
    // statics are torn down at exit. The date getters below that have nothing stored share this
    // one object, which is why it is handed out as const.
    static const TQ_DATE* date = new TQ_DATE;
    return *date;
}

// The two trailing spaces are part of the code: they fill it up to four characters.
constexpr PROPERTY_CODE CODE_ID = four_char_code("id  ");
// Serves twice: to look the team up in the caller's context, and as the key under which a list
// entry passes that same team on.
constexpr PROPERTY_CODE CODE_CONTEXT_TEAM = four_char_code("Ttea");

// The full team the caller's context names, or null.
TEAM* get_context_team()
{
    // The cast gives null both when the context names no record and when the record it names is
    // not a full TEAM, so callers need a single null test.
    return dynamic_cast<TEAM*>(get_context_record(CODE_CONTEXT_TEAM));
}

// Any container that is not a club counts as a nation here. A team without a container answers
// false, so get_geographic_parent goes on to ask for a contract with it.
bool belongs_to_nation(const TEAM_BASE& team)
{
    const TEAM_CONTAINER* container = team.get_container();
    return container && !container->is_club();
}

// A related entry of a team member: the member, and the context team the
// list was asked for when there is one.
void add_member_entry(TYPED_LIST& list, const PERSON& member, const TEAM* context_team)
{
    // The entry starts with the member's reference alone. Without a context team the second key is
    // left out altogether instead of being stored as null.
    PROPERTY_VALUE_LIST entry(CODE_ID, member.get_reference_value());
    if (context_team)
        entry.set(CODE_CONTEXT_TEAM, context_team->get_reference_value());
    list.add_value(TYPED_VALUE(entry));
}

} // namespace

// [SECTION] The record interface

uint32_t PERSON::get_filter_tag() const
{
    return four_char_code("srch");
}

DATABASE_RECORD* PERSON::get_database_record()
{
    return nullptr;
}

int32_t PERSON::get_record_type() const
{
    return RECORD_TYPE_PERSON;
}

int32_t PERSON::get_unique_id() const
{
    return unique_id;
}

// Picks the record a person is shown under, from the most specific to the most general. The
// context team comes first, then the person's own club team, national team and nation. The tag is
// not read, and the result is null when none of them is set.
DATABASE_RECORD* PERSON::get_geographic_parent(uint32_t) const
{
    if (TEAM* team = get_context_team()) {
        // A nation's team wins at once, without asking whether this person has any tie to it. The
        // contract test below therefore applies just to the other teams.
        if (belongs_to_nation(*team))
            return team;
        // Without a contract with the context team that team is ignored, and the person's own
        // teams decide. PERSON itself answers null here, so this branch needs a kind that keeps
        // contracts.
        if (get_contract_with(team)) {
            if (!is_player())
                return team;
            // A player is shown in the side of the club he plays for.
            if (const CLUB* club = team->get_club()) {
                // The search takes a non-const person, hence the cast. When the team has no club,
                // or the club finds no side for the player, control drops to the club team below
                // instead of returning the context team.
                if (TEAM* playing = club->find_team_of_player(const_cast<PERSON*>(this), /*use_person_link=*/true))
                    return playing;
            }
        }
    }
    // Club before country: someone with both a club team and a national team is shown under the
    // club.
    if (TEAM_BASE* club_team = get_club_team())
        return club_team;
    if (TEAM_BASE* national_team = get_national_team())
        return national_team;
    return get_nation();
}

// Lists the people who share this person's team, staff for a staff member and players for a
// player. The early returns leave the list exactly as it was passed in. The person is not filtered
// out, so he appears too if the team holds him.
void PERSON::add_related_references(TYPED_LIST& list) const
{
    // The parent may be null, or a nation when the person has no team, so its record type is
    // checked before it is treated as a team.
    const DATABASE_RECORD* parent = get_geographic_parent(four_char_code("NULL"));
    if (!parent || parent->get_record_type() != RECORD_TYPE_TEAM)
        return;
    // Only a full team keeps people; a bare team record has none to list.
    const TEAM* team = dynamic_cast<const TEAM*>(parent);
    if (!team)
        return;
    // Can differ from the team being listed: a player is shown in the side he plays for even when
    // the context names another side of the club. The entries carry the context team, not the
    // listed one.
    const TEAM* context_team = get_context_team();
    if (!is_player()) {
        for (int8_t i = 0; i < team->get_staff_count(); ++i) {
            const PERSON* member = team->get_staff_member(i);
            // Empty staff slots are skipped, and so are board members, judged by the job each
            // member holds and not by the job of the person asked.
            if (member && !job_is_board_member(member->get_club_job()))
                add_member_entry(list, *member, context_team);
        }
        return;
    }
    for (int16_t i = 0; i < team->get_player_count(); ++i) {
        const PERSON* member = team->get_player(i);
        // Empty squad slots and virtual players are left out; the staff loop above has no test for
        // virtual people.
        if (member && !member->is_virtual())
            add_member_entry(list, *member, context_team);
    }
}

bool PERSON::omits_related_items() const
{
    return false;
}

// An old record with the byte 0x80 must load as 0x0080. Widened with its sign it would become
// 0xFF80 and switch on eight flags that the old record never held.
template <typename FIELDS>
bool PERSON::transfer_fields(FIELDS& fields)
{
    // The old one-byte field widens without its sign: a set top bit must
    // not turn on the eight flags above it.
    return widened_since<uint8_t>(fields, FIRST_VERSION_WITH_WIDE_FLAGS, flags);
}

// The parts argument is not read, so asking for some parts has the same effect as asking for all
// of them.
bool PERSON::read_from_database(RECORD_READER& reader, RECORD_PARTS)
{
    return read_listed_record<DATABASE_RECORD>(*this, reader);
}

// The one field transferred above is the flags, which name no other record, so there is nothing to
// resolve and the step reports success.
bool PERSON::link_references(const RECORD_LINKER&, RECORD_PARTS)
{
    return true;
}

// The block has room for two bytes of flags beside the identity, so a field added to the transfer
// needs the size raised with it. A failure while the fields are gathered returns before write_to
// is called.
bool PERSON::write_to_database(RECORD_WRITER& writer, CLASS_BYTE_USE) const
{
    OUTPUT_STREAM* const stream = &writer.stream();
    FIELD_BLOCK<2 + IDENTITY_SIZE> block(*stream);
    BLOCK_FIELD_WRITER fields(block);
    if (!write_fields(*this, fields))
        return false;
    put_identity(block);
    return block.write_to(*stream);
}

bool PERSON::has_click_link() const
{
    return false;
}

// Adds one or two candidate paths, and their order in the list is the order of preference. The
// first is made of the base path, the kind name, the name with the birthday, and the picture
// folder.
void PERSON::build_resource_path(TYPED_LIST& list, uint32_t tag) const
{
    // The name-and-birthday folder first: pictures are usually filed by
    // name, and the id folder is the fallback.
    STRING name_form = "<%person#1> <%number#1>-<%number#2>";
    name_form.substitute_client(1, this, NO_LINK_KIND, get_kind_name());
    const TQ_DATE& birth = get_date_of_birth();
    name_form.substitute_number(1, birth.day_of_month());
    // The added one makes the first month 1 and not 0. A birth on day 5 with month() at 2 ends the
    // folder name in 5-3; the year takes no part.
    name_form.substitute_number(2, birth.month() + 1);
    // Lower-casing has to follow the substitutions, or the inserted name would keep its capitals.
    // The base path, the kind name and the picture folder are joined later and keep their own
    // case.
    name_form.to_lower();

    STRING path = get_picture_base_path(tag);
    path += get_kind_name();
    path += '/';
    path += name_form;
    path += '/';
    path += get_picture_folder(tag);
    list.add_value(TYPED_VALUE(path));

    // A person with this flag gets the name path alone. Otherwise the base class is called after
    // the first path has been added, which keeps the id path in second place.
    if ((flags & FLAG_NO_ID_PICTURE) == 0)
        DATABASE_RECORD::build_resource_path(list, tag);
}

// Gathers the name parts and leaves the joining to person_name_text. A part the person lacks is
// passed as null, so a plain PERSON, which has no names at all, still goes through without a
// special case.
bool PERSON::get_name_text(STRING& out, const char* option) const
{
    // Turns a null option into empty text, because strstr below must not be given a null pointer.
    // The test there matches anywhere in the text, so no_nick_name also works inside a longer
    // option such as full-no_nick_name.
    const char* format = option ? option : "";
    const PERSON_FIRST_NAME* first = get_first_name();
    const PERSON_SECOND_NAME* second = get_second_name();
    const PERSON_COMMON_NAME* common = get_common_name();
    STRING nick;
    bool has_nick = false;
    // A nick name is kept under the unique id of its language.
    if (!std::strstr(format, "no_nick_name"))
        has_nick = get_nick_name(current_language_id(get_database()), nick);
    return person_name_text(out, first ? &first->get_name() : nullptr, second ? &second->get_name() : nullptr,
        common ? &common->get_name() : nullptr, has_nick ? &nick : nullptr, format, uses_family_name_first());
}

const char* PERSON::get_kind_name() const
{
    return "person";
}

// The family name leads when both the first and the second name are marked for it; one marked name
// beside an unmarked one keeps the usual order, and so does a missing name.
bool PERSON::uses_family_name_first() const
{
    const DATABASE* database = get_database();
    // The database setting can only forbid the family-first order, not force it. With no database
    // at hand the names alone decide.
    if (database && !database->allows_family_name_first())
        return false;
    const PERSON_FIRST_NAME* first = get_first_name();
    const PERSON_SECOND_NAME* second = get_second_name();
    return first && second && first->has_family_name_first_nation() && second->has_family_name_first_nation();
}

// [SECTION] Contracts

CONTRACT* PERSON::get_current_or_league_contract() const
{
    // The current contract wins when both exist. The result is null when there is neither, so
    // callers must test it.
    if (CONTRACT* contract = get_current_contract())
        return contract;
    return get_league_contract();
}

TEAM_BASE* PERSON::get_league_playing_team() const
{
    // Only a club team counts: a national team has no club to play at.
    const LEAGUE_CONTRACT* contract = dynamic_cast<const LEAGUE_CONTRACT*>(get_league_contract());
    // The cast gives null for a missing contract and for a contract of another class, so both
    // cases end here together with a league contract that has no playing club.
    if (!contract || !contract->get_playing_club())
        return nullptr;
    return contract->get_playing_team();
}

// [SECTION] The person interface: what a person without the data answers

PERSON_RELATIONSHIPS* PERSON::get_relationship_list(bool)
{
    return nullptr;
}

bool PERSON::check_club_team_role() const
{
    return false;
}

bool PERSON::has_top_relationship_with(const TEAM_BASE*) const
{
    return false;
}

void PERSON::update_club_language_level() { }

// The same 5 comes back for any language, null included, since neither argument is read.
int32_t PERSON::get_language_level(const LANGUAGE*, bool) const
{
    return 5;
}

uint8_t PERSON::get_youth_intake_group() const
{
    return 0;
}

// A fixed answer that is not worked out from get_date_of_birth(). A kind that keeps a birth date
// has to give its own age as well.
int32_t PERSON::get_age(const TQ_DATE*) const
{
    return 0;
}

// Leaves the string untouched, so a caller that reuses one sees its old text. get_display_name
// below does overwrite it.
void PERSON::get_full_name(STRING&) const { }

PERSON_FIRST_NAME* PERSON::get_first_name(int32_t) const
{
    return nullptr;
}

PERSON_SECOND_NAME* PERSON::get_second_name() const
{
    return nullptr;
}

PERSON_COMMON_NAME* PERSON::get_common_name() const
{
    return nullptr;
}

// Writes a placeholder first and then has it filled with this person, so the name parts are not
// read here. The word person in the tag is the text get_kind_name() returns, and the option in the
// tag asks for the full name without the nick name.
void PERSON::get_display_name(STRING& out) const
{
    out = "<%person#1-full-no_nick_name>";
    out.substitute_client(1, this, NO_LINK_KIND, get_kind_name());
}

namespace {

// The list get_nick_names answers, for the queries: it only hands out the
// list, so asking a const person is sound.
const NICK_NAME_ARRAY* nick_names_of(const PERSON& person)
{
    return const_cast<PERSON&>(person).get_nick_names();
}

} // namespace

// When there is no list the answer is false and the output string is not touched. The signed key
// is taken as unsigned, so -1 is looked up as 4294967295; has_nick_name converts in the same way,
// which keeps the two in agreement.
bool PERSON::get_nick_name(int32_t key, STRING& out) const
{
    const NICK_NAME_ARRAY* list = nick_names_of(*this);
    return list && list->get(uint32_t(key), out);
}

bool PERSON::has_nick_name(int32_t key) const
{
    const NICK_NAME_ARRAY* list = nick_names_of(*this);
    return list && list->contains(uint32_t(key));
}

// The one source for the three nick name queries: null here makes them all answer false, and a
// kind that returns its list here gets them working without overriding them.
NICK_NAME_ARRAY* PERSON::get_nick_names()
{
    return nullptr;
}

// An empty list counts the same as no list.
bool PERSON::has_nick_names() const
{
    const NICK_NAME_ARRAY* list = nick_names_of(*this);
    return list && list->get_count() > 0;
}

CLIENT_PERSON* PERSON::as_client_person()
{
    return nullptr;
}

void PERSON::remove_deleted_staff_relationships() { }

void PERSON::remove_deleted_references() { }

const TQ_DATE& PERSON::get_date_of_birth() const
{
    return empty_date();
}

NATION* PERSON::get_nation() const
{
    return nullptr;
}

NATION* PERSON::get_declared_nation() const
{
    return nullptr;
}

CITY* PERSON::get_city_of_birth() const
{
    return nullptr;
}

uint8_t PERSON::get_international_apps() const
{
    return 0;
}

uint8_t PERSON::get_international_goals() const
{
    return 0;
}

uint8_t PERSON::get_international_flag() const
{
    return 0;
}

uint8_t PERSON::get_u21_international_apps() const
{
    return 0;
}

uint8_t PERSON::get_u21_international_goals() const
{
    return 0;
}

bool PERSON::is_young_with_youth_status() const
{
    return false;
}

bool PERSON::has_youth_status() const
{
    return false;
}

bool PERSON::get_youth_status_flag() const
{
    return false;
}

TEAM_BASE* PERSON::get_national_team() const
{
    return nullptr;
}

uint8_t PERSON::get_national_job() const
{
    return 0;
}

const TQ_DATE& PERSON::get_date_joined_national_team() const
{
    return empty_date();
}

TEAM_BASE* PERSON::get_club_team() const
{
    return nullptr;
}

CLUB* PERSON::get_linked_club() const
{
    return nullptr;
}

CLUB* PERSON::get_club() const
{
    return nullptr;
}

uint8_t PERSON::get_club_job() const
{
    return 0;
}

const TQ_DATE& PERSON::get_date_joined_club() const
{
    return empty_date();
}

const TQ_DATE& PERSON::get_contract_end_date() const
{
    return empty_date();
}

RELATIONSHIP* PERSON::get_relationship(int32_t) const
{
    return nullptr;
}

int32_t PERSON::get_relationship_count() const
{
    return 0;
}

PERSON_DATA* PERSON::get_person_data() const
{
    return nullptr;
}

// Does not consult get_nation() or get_nationality(), so the single nationality reported by
// get_nationality_count() has no bearing on this answer or on the next one.
bool PERSON::holds_nationality(int32_t) const
{
    return false;
}

bool PERSON::holds_nationality_of(const DATABASE_RECORD*) const
{
    return false;
}

// The array is neither read nor cleared, so entries already in it stay. The returned 0 is the
// number to go by.
int32_t PERSON::collect_nationalities(STEP_ARRAY<RELATIONSHIP*, int32_t, 5>*) const
{
    return 0;
}

// The output index is not written, so a caller has to go by the null result and not read the index
// afterwards.
TEAM_BASE* PERSON::get_team_entry(int32_t, int32_t*) const
{
    return nullptr;
}

int32_t PERSON::count_team_entries() const
{
    return 0;
}

int32_t PERSON::find_team_entry_index(const TEAM_BASE*) const
{
    // None: -1, never 0, which is the index of a first entry.
    return -1;
}

int32_t PERSON::find_secondary_club_entry(const TEAM_BASE*) const
{
    return -1;
}

int32_t PERSON::find_secondary_person_entry(const DATABASE_RECORD*) const
{
    return -1;
}

CONTRACT_OFFER* PERSON::find_contract_offer(const TEAM_BASE*, bool) const
{
    return nullptr;
}

bool PERSON::has_player_status_flags() const
{
    return false;
}

bool PERSON::has_player_status_bit() const
{
    return false;
}

// One and not zero, to pair with get_nationality: a loop over the count visits the nation once.
// That entry can still be null when the person has no nation.
int32_t PERSON::get_nationality_count() const
{
    return 1;
}

// The index is not checked: 0 and 3 both give the same nation, so callers must keep to the count
// themselves.
NATION* PERSON::get_nationality(int32_t) const
{
    return get_nation();
}

CONTRACT* PERSON::get_league_contract() const
{
    return nullptr;
}

CONTRACT* PERSON::get_current_contract() const
{
    return nullptr;
}

CONTRACT* PERSON::get_loan_or_trial_contract() const
{
    return nullptr;
}

CONTRACT* PERSON::get_contract_with(const TEAM_BASE*) const
{
    return nullptr;
}

CLUB* PERSON::get_contract_club() const
{
    return nullptr;
}

TEAM_BASE* PERSON::get_contract_team() const
{
    return nullptr;
}

void PERSON::remove_contract(CONTRACT*) { }

// False tells the caller that nothing was removed. The offer is neither looked at nor freed.
bool PERSON::remove_contract_offer(CONTRACT_OFFER*)
{
    return false;
}

void PERSON::remove_contract_offer_for(const TEAM_BASE*) { }

int32_t PERSON::get_value_count() const
{
    return 0;
}

LLIST<uint32_t>* PERSON::get_value_list()
{
    return nullptr;
}

bool PERSON::has_unplaced_future_contract() const
{
    return false;
}

// The setters from here on drop their argument without a sign to the caller, so reading the value
// back still gives the default. Pointers passed in are neither kept nor freed.
void PERSON::add_value(uint32_t) { }
void PERSON::remove_value(uint32_t) { }
void PERSON::set_international_apps(uint8_t) { }
void PERSON::set_international_goals(uint8_t) { }
void PERSON::set_first_name(PERSON_FIRST_NAME*) { }
void PERSON::set_second_name(PERSON_SECOND_NAME*) { }
void PERSON::set_common_name(PERSON_COMMON_NAME*) { }
void PERSON::set_date_of_birth(const TQ_DATE&) { }
void PERSON::set_nation(NATION*) { }
void PERSON::set_declared_nation(NATION*) { }
void PERSON::set_date_joined_club(const TQ_DATE&) { }
void PERSON::set_date_joined_national_team(const TQ_DATE&) { }
void PERSON::set_person_data(PERSON_DATA*) { }
void PERSON::set_contract_end_date(const TQ_DATE&) { }

// Steers the shared logic above: a person who answers false is placed by his contract team
// directly and listed among staff, not players.
bool PERSON::is_player() const
{
    return false;
}

// False here and false from is_player() can both hold for one person, so neither may be used as
// the opposite of the other.
bool PERSON::is_non_player() const
{
    return false;
}

bool PERSON::is_human_manager() const
{
    return false;
}

BUDGET_GRANT* PERSON::find_budget_grant(const CLUB*)
{
    return nullptr;
}

void PERSON::remove_budget_grant(const CLUB*) { }

bool PERSON::is_virtual() const
{
    return false;
}

bool PERSON::is_retired() const
{
    return false;
}

bool PERSON::is_youth_player() const
{
    return false;
}

bool PERSON::is_official() const
{
    return false;
}

int32_t PERSON::get_squad_status_with(const TEAM_BASE*) const
{
    return 0;
}

int32_t PERSON::get_employment_status() const
{
    // Answers 2 for youth, 1 for a full-time contract and 0 for the rest. The youth tests come
    // first, so a person under 17 on a full-time contract gets 2 and not 1.
    constexpr int32_t YOUTH_AGE_LIMIT = 20;
    // May be null. A person without a contract can still reach 2 through the youth side test,
    // which looks at the team alone.
    const CONTRACT* contract = get_current_or_league_contract();
    if (contract && contract->is_person_under_17(this))
        return 2;
    // A youth side that is its owner's last team.
    if (const TEAM_BASE* team = get_club_team(); team && team_type_age_limit(team->team_type) <= YOUTH_AGE_LIMIT) {
        // The age limit is not enough by itself: the side must also be the last in its container.
        // With three teams that is index 2, so a side with a limit of 18 at index 1 falls through
        // to the contract test. A team without a container falls through as well.
        const TEAM_CONTAINER* owner = team->get_container();
        if (owner && TEAM_CONTAINER::get_team_index(owner, team) == owner->get_team_count() - 1)
            return 2;
    }
    // The null test guards the call: no contract gives 0, the same as a contract that is not
    // full-time.
    return contract && contract->is_full_time() ? 1 : 0;
}

bool PERSON::is_female() const
{
    return false;
}

int8_t PERSON::get_ambition() const
{
    return 0;
}

int8_t PERSON::get_determination() const
{
    return 0;
}

int8_t PERSON::get_loyalty() const
{
    return 0;
}

int8_t PERSON::get_pressure() const
{
    return 0;
}

int8_t PERSON::get_professionalism() const
{
    return 0;
}

int8_t PERSON::get_temperament() const
{
    return 0;
}

int32_t PERSON::calculate_asking_price() const
{
    return 0;
}

int32_t PERSON::get_disliked_staff_level(const PERSON*) const
{
    return 0;
}

int32_t PERSON::get_favourite_staff_level(const PERSON*) const
{
    return 0;
}

int32_t PERSON::get_disliked_club_level(const CLUB*) const
{
    return 0;
}

int32_t PERSON::get_favourite_club_level(const CLUB*) const
{
    return 0;
}

int32_t PERSON::get_club_relationship_level(const CLUB*) const
{
    return 0;
}

// True although nothing is stored. This and the four calls after it report success for a person
// who keeps no such lists, so the result is no proof that an entry exists, and the level getters
// above still answer 0.
bool PERSON::add_favourite_club(CLUB*, int32_t)
{
    return true;
}

bool PERSON::add_disliked_club(CLUB*, int32_t)
{
    return true;
}

bool PERSON::add_favourite_staff(PERSON*, int32_t)
{
    return true;
}

bool PERSON::add_disliked_staff(PERSON*, int32_t)
{
    return true;
}

bool PERSON::remove_disliked_staff(const PERSON*)
{
    return true;
}

int32_t PERSON::get_player_rating(int8_t, bool) const
{
    return 0;
}

int32_t PERSON::get_staff_rating(int8_t) const
{
    return 0;
}

// Not 0 like its neighbours: 400 days is more than a year, so a check for less than a year at the
// club does not catch a person without a joining date.
int32_t PERSON::get_days_at_club(bool, bool) const
{
    return 400;
}

// The calls of this family work as checked casts, where null means the person is not of that kind.
// prominence below takes its branch from the first one that is not null, so a kind has to answer
// for each role it fills.
PLAYER* PERSON::as_player()
{
    return nullptr;
}

ACTUAL_NON_PLAYER* PERSON::as_actual_non_player()
{
    return nullptr;
}

ACTUAL_PERSON* PERSON::as_actual_person()
{
    return nullptr;
}

ACTUAL_PLAYER* PERSON::as_actual_player()
{
    return nullptr;
}

ACTUAL_PLAYER_AND_NON_PLAYER* PERSON::as_actual_player_and_non_player()
{
    return nullptr;
}

HUMAN_NON_PLAYER* PERSON::as_human_non_player()
{
    return nullptr;
}

NON_PLAYER* PERSON::as_non_player()
{
    return nullptr;
}

OFFICIAL* PERSON::as_official()
{
    return nullptr;
}

RETIRED_PERSON* PERSON::as_retired_person()
{
    return nullptr;
}

VIRTUAL_NON_PLAYER* PERSON::as_virtual_non_player()
{
    return nullptr;
}

VIRTUAL_PLAYER* PERSON::as_virtual_player()
{
    return nullptr;
}

YOUTH_PLAYER* PERSON::as_youth_player()
{
    return nullptr;
}

PLAYER_TRAINING* PERSON::get_player_training()
{
    return nullptr;
}

void PERSON::set_national_team(TEAM_BASE*) { }
void PERSON::set_national_job(uint8_t) { }
void PERSON::set_club_team(TEAM_BASE*) { }
void PERSON::set_club_job(uint8_t) { }

// [SECTION] The order of the people file and whole years

namespace {

// Ranks a person by the largest of three figures: world reputation, half the current reputation,
// and ability. World 3000, current 8000 and ability 120 give 4000. The player role is asked first,
// so someone who is both player and staff is ranked on his player figures.
int32_t prominence(const PERSON& person)
{
    int32_t world = 0;
    int32_t current = 0;
    int32_t ability = 0;
    if (const PLAYER* player = person.as_player()) {
        world = player->get_world_reputation();
        current = player->get_current_reputation();
        ability = player->get_current_ability();
    } else if (const NON_PLAYER* staff = person.as_non_player()) {
        world = staff->get_world_reputation();
        current = staff->get_current_reputation();
        ability = staff->get_current_ability();
    } else {
        // People who are neither player nor staff, officials without those roles for instance,
        // rank at 0.
        return 0;
    }
    int32_t value = world;
    // The comparison keeps the half but the result drops it: with world 10 and current 25, 12.5
    // beats 10 and 12 is kept.
    if (double(current) / 2.0 > double(value))
        value = int32_t(double(current) / 2.0);
    // Ability acts as a floor: world 150, current 200 and ability 180 give 180.
    return value < ability ? ability : value;
}

} // namespace

// Groups people by nation and puts the most prominent first within each group. A null person
// counts as having no nation and a prominence of 0, so it sorts among the people without a nation.
int32_t compare_persons_for_people_file(const PERSON* a, const PERSON* b)
{
    const NATION* nation_a = a ? a->get_nation() : nullptr;
    const NATION* nation_b = b ? b->get_nation() : nullptr;
    // Nations are ordered by address, so the groups hold together but their sequence has no
    // meaning and can change from run to run. std::less is used because a plain comparison of
    // unrelated pointers has no guaranteed order.
    if (nation_a != nation_b)
        return std::less<const NATION*>()(nation_a, nation_b) ? -1 : 1;
    // Reversed on purpose to sort downwards: with a at 3000 and b at 5000 the result is 2000,
    // which puts b first. The figures come from 16-bit values, so the difference cannot overflow.
    // Zero means equal rank, not the same person.
    return (b ? prominence(*b) : 0) - (a ? prominence(*a) : 0);
}

// Takes the difference of the years and drops one if the day in the last year has not been
// reached. From day 200 of 1980 to day 100 of 2001 is 21 less 1, so 20; on day 200 itself it is
// 21. The years are made signed first, so a reversed pair gives a negative count.
int32_t whole_years_between(const TQ_SHORT_DATE& from, const TQ_SHORT_DATE& to)
{
    int32_t years = int32_t(to.get_year()) - int32_t(from.get_year());
    if (from.get_day_of_year() > to.get_day_of_year())
        --years;
    return years;
}

// [SECTION] The factory

PERSON* create_person(int32_t class_byte)
{
    // The byte picks the class that is built, so a new kind needs its case here before its records
    // can be created. The object comes from new and passes to the caller.
    switch (class_byte) {
    case PERSON::CLASS_ACTUAL_NON_PLAYER:
        return new ACTUAL_NON_PLAYER;
    case PERSON::CLASS_ACTUAL_PLAYER:
        return new ACTUAL_PLAYER;
    case PERSON::CLASS_ACTUAL_PLAYER_AND_NON_PLAYER:
        return new ACTUAL_PLAYER_AND_NON_PLAYER;
    case PERSON::CLASS_RETIRED_PERSON:
        return new RETIRED_PERSON;
    case PERSON::CLASS_VIRTUAL_NON_PLAYER:
        return new VIRTUAL_NON_PLAYER;
    case PERSON::CLASS_VIRTUAL_PLAYER:
        return new VIRTUAL_PLAYER;
    case PERSON::CLASS_YOUTH_PLAYER:
        return new YOUTH_PLAYER;
    case PERSON::CLASS_OFFICIAL:
        return new OFFICIAL;
    case PERSON::CLASS_HUMAN_NON_PLAYER:
        return new HUMAN_NON_PLAYER;
    // An unknown byte gives null and not a plain PERSON, so the caller must test the result before
    // reading into it.
    default:
        return nullptr;
    }
}

// [SECTION] PLAYER: what a player kind without the data answers

// No stored player data: no ratings, no playing-data record, no team
// type; the setters change nothing.
int16_t PLAYER::get_current_ability() const { return 0; }
int16_t PLAYER::get_potential_ability() const { return 0; }
int16_t PLAYER::get_world_reputation() const { return 0; }
int16_t PLAYER::get_current_reputation() const { return 0; }
int16_t PLAYER::get_home_reputation() const { return 0; }
float PLAYER::get_value_multiplier(int32_t) const { return 0.0f; }
int8_t PLAYER::get_attribute(int8_t, bool, bool) const { return 0; }
int32_t PLAYER::get_value() const { return 0; }
int32_t PLAYER::get_stored_value() const { return 0; }
int32_t PLAYER::get_team_type_with(TEAM_CONTAINER*) const { return -1; }
int8_t PLAYER::get_attribute_by_code(int8_t, bool, bool) const { return 0; }
int32_t PLAYER::get_weight() const { return 0; }
int32_t PLAYER::get_height() const { return 0; }
PLAYING_DATA* PLAYER::get_playing_data() const { return nullptr; }
// Expands the shared list of position ratings into one getter each, so a rating added to that list
// gets its zero answer without a change here. The second macro argument is not needed for that.
// The name is undefined afterwards so that it does not leak into later code.
#define NO_RATING(NAME, ATTRIBUTE) \
    int8_t PLAYER::NAME() const { return 0; }
TQ_PLAYER_POSITION_RATINGS(NO_RATING)
#undef NO_RATING
uint8_t PLAYER::get_playing_data_flag_byte() const { return 0; }
int8_t PLAYER::get_injury_susceptibility(bool) const { return 0; }
void PLAYER::set_current_ability(int16_t) { }
void PLAYER::set_potential_ability(int16_t) { }
void PLAYER::set_current_reputation(int16_t) { }
void PLAYER::set_world_reputation(int16_t) { }
void PLAYER::set_home_reputation(int16_t) { }
void PLAYER::set_level_twenty(int32_t) { }
void PLAYER::set_playing_data(PLAYING_DATA*) { }
void PLAYER::set_playing_data_by_index(int32_t) { }

int32_t PLAYER::calculate_value(const CLUB*, bool, int16_t, int32_t) const
{
    return 0;
}

bool PLAYER::is_injured() const
{
    return false;
}

int16_t PLAYER::get_injury_days_left() const
{
    return 0;
}

int16_t PLAYER::get_injury_days_total() const
{
    return 0;
}

PLAYER_INJURY* PLAYER::get_injury_record() const
{
    return nullptr;
}

// Either output may be null. Those given are set to -1 before the false return, so a caller that
// ignores the result reads -1 and not a leftover value.
bool PLAYER::get_worst_injury_recovery_range(int16_t* out_low, int16_t* out_high) const
{
    if (out_low)
        *out_low = -1;
    if (out_high)
        *out_high = -1;
    return false;
}

// Keeps the same contract as the method above; the injury itself is not read, so any pointer will
// do.
bool PLAYER::get_injury_recovery_range(PLAYER_INJURY*, int16_t* out_low, int16_t* out_high) const
{
    if (out_low)
        *out_low = -1;
    if (out_high)
        *out_high = -1;
    return false;
}

int8_t PLAYER::get_club_squad_number(int32_t) const
{
    return -1;
}

TEAM_BASE* PLAYER::get_team_playing_today() const
{
    return nullptr;
}

int32_t PLAYER::get_squad_number_default() const
{
    return -1;
}

bool PLAYER::accepts_pair(int32_t, int32_t) const
{
    return false;
}

void PLAYER::set_runtime_link(int32_t) { }

bool PLAYER::has_listed_contract() const
{
    return false;
}

bool PLAYER::is_current_contract_marked() const
{
    return false;
}

bool PLAYER::has_flagged_contract_with(const TEAM_CONTAINER*) const
{
    return false;
}

// Clears both outputs where they are given, so a club left over from an earlier call cannot be
// mistaken for an answer.
bool PLAYER::get_flagged_contract_clubs(CLUB** out_own, TEAM_CONTAINER** out_other) const
{
    if (out_own)
        *out_own = nullptr;
    if (out_other)
        *out_other = nullptr;
    return false;
}

// 100 and not 0: a caller that takes this share of an amount keeps the whole, so 250 stays 250
// when no flagged contract exists.
uint8_t PLAYER::get_flagged_contract_percentage(const TEAM_CONTAINER*) const
{
    return 100;
}

bool PLAYER::find_team_key_entry(const TEAM_BASE*, int8_t, RELATIONSHIP** out) const
{
    if (out)
        *out = nullptr;
    return false;
}

// The opposite of accepts_pair above, which refuses the same arguments, so the two cannot stand in
// for each other.
bool PLAYER::accepts_pair_default(int32_t, int32_t) const
{
    return true;
}

void PLAYER::set_team_key_entry(TEAM_BASE*, int8_t, uint8_t, uint8_t) { }
void PLAYER::release_team_key_entries(TEAM_BASE*, int8_t, int8_t) { }

bool PLAYER::has_default_relationship() const
{
    return false;
}

bool PLAYER::has_loan_contract() const
{
    return false;
}

bool PLAYER::has_loan_contract_not_4096() const
{
    return false;
}

bool PLAYER::has_trial_contract() const
{
    return false;
}

bool PLAYER::is_position_training_active() const
{
    return false;
}

bool PLAYER::is_second_training_active() const
{
    return false;
}

// The offer is not looked at, so even null is accepted.
bool PLAYER::accepts_offer(const CONTRACT_OFFER*) const
{
    return true;
}

// True for any record, null included, unlike the false that the other relationship queries here
// give. Code that needs a real relationship has to look the entry up.
bool PLAYER::has_relationship_type_70_with(const DATABASE_RECORD*) const
{
    return true;
}

bool PLAYER::is_player_byte_flag() const
{
    return true;
}

int8_t PLAYER::get_squad_number_with(const TEAM_BASE*, int32_t) const
{
    return -1;
}

void PLAYER::set_squad_number_with(const TEAM_BASE*, uint8_t) { }

int8_t PLAYER::get_relationship_legacy_byte() const
{
    return -1;
}

PLAYER_INJURIES_AND_BANS* PLAYER::get_injuries_and_bans() const
{
    return nullptr;
}

// Creates nothing in spite of its name, so the result must be tested for null before it is used.
PLAYER_EXTRA_DATA* PLAYER::get_or_create_extra_data()
{
    return nullptr;
}

// Not the same default as PERSON::get_squad_status_with, which answers 0, so the two results
// should not be compared with each other.
uint16_t PLAYER::get_squad_status() const
{
    return 7;
}

int32_t PLAYER::get_carried_id() const
{
    return -1;
}

// Kinds that keep no condition levels are always fully fit.
int32_t PLAYER::get_primary_condition(bool as_percentage, bool) const
{
    // The flag picks the scale: full condition is 100 as a percentage and 10000 otherwise, so
    // mixing the two puts a value out by a factor of 100.
    return as_percentage ? 100 : 10000;
}

int32_t PLAYER::get_secondary_condition(bool as_percentage, bool) const
{
    return as_percentage ? 100 : 10000;
}

int32_t PLAYER::get_overall_condition(bool as_percentage) const
{
    return as_percentage ? 100 : 10000;
}

uint8_t PLAYER::get_injury_status() const
{
    return 0;
}

// Zero on either scale, unlike the three condition getters above, which report the maximum.
int32_t PLAYER::get_tertiary_condition(bool) const
{
    return 0;
}

// A fixed answer that set_level_twenty does not change: after a call with 15 this still gives 10.
int32_t PLAYER::get_level_twenty() const
{
    return 10;
}

int8_t PLAYER::get_current_contract_score() const
{
    return 50;
}

// The signed return type matters: kept in an unsigned byte, -50 would read as 206.
int8_t PLAYER::get_carried_byte_2() const
{
    return -50;
}

uint16_t PLAYER::get_position_mask(int32_t) const
{
    return 0;
}

uint16_t PLAYER::get_new_position_mask(int32_t) const
{
    return 0;
}

uint8_t PLAYER::get_player_flags() const
{
    return 0;
}

// None of these three keeps anything, so get_player_flags() stays 0 even straight after flags are
// set.
void PLAYER::set_player_flags(uint8_t) { }
void PLAYER::clear_player_flags(uint8_t) { }
void PLAYER::clear_player_flag_bit() { }

uint64_t PLAYER::get_preferred_moves() const
{
    return 0;
}

// [SECTION] NON_PLAYER

// What a non-player kind without staff data answers: nothing stored, so
// every rating and attribute is 0, there is no staff record, and the
// setters change nothing.
int16_t NON_PLAYER::get_current_ability() const { return 0; }
int16_t NON_PLAYER::get_potential_ability() const { return 0; }
// prominence reads this together with the current reputation and ability. With all three at 0 such
// a staff member ranks level with people who have no role at all.
int16_t NON_PLAYER::get_world_reputation() const { return 0; }
int16_t NON_PLAYER::get_current_reputation() const { return 0; }
int16_t NON_PLAYER::get_home_reputation() const { return 0; }
int8_t NON_PLAYER::get_attribute(int8_t) const { return 0; }
int8_t NON_PLAYER::get_staff_attribute(int8_t) const { return 0; }
// Null is the normal answer for these kinds, so it has to be tested before staff data is read
// through it.
NON_PLAYING_DATA* NON_PLAYER::get_non_playing_data() const { return nullptr; }
int8_t NON_PLAYER::get_attacking() const { return 0; }
int8_t NON_PLAYER::get_business() const { return 0; }
int8_t NON_PLAYER::get_technique() const { return 0; }
int8_t NON_PLAYER::get_directness() const { return 0; }
int8_t NON_PLAYER::get_discipline() const { return 0; }
int8_t NON_PLAYER::get_free_roles() const { return 0; }
int8_t NON_PLAYER::get_attribute_intr() const { return 0; }
int8_t NON_PLAYER::get_marking() const { return 0; }
int8_t NON_PLAYER::get_attribute_offs() const { return 0; }
int8_t NON_PLAYER::get_patience() const { return 0; }
int8_t NON_PLAYER::get_pressing() const { return 0; }
int8_t NON_PLAYER::get_resources() const { return 0; }
int8_t NON_PLAYER::get_young_players() const { return 0; }
int8_t NON_PLAYER::get_derived_attribute_a() const { return 0; }
int8_t NON_PLAYER::get_derived_attribute_b() const { return 0; }
int8_t NON_PLAYER::get_derived_attribute_c() const { return 0; }
int8_t NON_PLAYER::get_derived_attribute_d() const { return 0; }
int8_t NON_PLAYER::get_derived_attribute_e() const { return 0; }
int8_t NON_PLAYER::get_derived_attribute_f() const { return 0; }
int8_t NON_PLAYER::get_derived_attribute_g() const { return 0; }
int8_t NON_PLAYER::get_derived_attribute_h() const { return 0; }
int8_t NON_PLAYER::get_derived_attribute_i() const { return 0; }
int8_t NON_PLAYER::get_derived_attribute_j() const { return 0; }
int8_t NON_PLAYER::get_derived_attribute_k() const { return 0; }
int8_t NON_PLAYER::get_derived_attribute_l() const { return 0; }
int8_t NON_PLAYER::get_derived_attribute_m() const { return 0; }
int8_t NON_PLAYER::get_derived_attribute_n() const { return 0; }
int8_t NON_PLAYER::get_attribute_cchg() const { return 0; }
int8_t NON_PLAYER::get_attribute_chgk() const { return 0; }
int8_t NON_PLAYER::get_judging_ability() const { return 0; }
int8_t NON_PLAYER::get_judging_potential() const { return 0; }
int8_t NON_PLAYER::get_attribute_manh() const { return 0; }
int8_t NON_PLAYER::get_motivating() const { return 0; }
int8_t NON_PLAYER::get_physiotherapy() const { return 0; }
int8_t NON_PLAYER::get_tactics() const { return 0; }
int8_t NON_PLAYER::get_coaching_attacking() const { return 0; }
int8_t NON_PLAYER::get_coaching_defending() const { return 0; }
int8_t NON_PLAYER::get_coaching_fitness() const { return 0; }
int8_t NON_PLAYER::get_coaching_mental() const { return 0; }
int8_t NON_PLAYER::get_attribute_after_coaching_mental() const { return 0; }
int8_t NON_PLAYER::get_coaching_tactical() const { return 0; }
// Has no effect, so get_resources() gives 0 before and after the call.
void NON_PLAYER::use_resource() { }
int8_t NON_PLAYER::get_preferred_formation() const { return 0; }
int8_t NON_PLAYER::get_depth() const { return 0; }
int8_t NON_PLAYER::get_flamboyance() const { return 0; }
int8_t NON_PLAYER::get_flexibility() const { return 0; }
int8_t NON_PLAYER::get_tempo() const { return 0; }
int8_t NON_PLAYER::get_width() const { return 0; }
int8_t NON_PLAYER::get_attribute_hatr() const { return 0; }
int8_t NON_PLAYER::get_squad_rotation() const { return 0; }
int8_t NON_PLAYER::get_second_preferred_formation() const { return 0; }
int8_t NON_PLAYER::get_defensive_formation() const { return 0; }
int8_t NON_PLAYER::get_attacking_formation() const { return 0; }
void NON_PLAYER::set_current_ability(int16_t) { }
void NON_PLAYER::set_potential_ability(int16_t) { }
void NON_PLAYER::set_world_reputation(int16_t) { }
void NON_PLAYER::set_home_reputation(int16_t) { }
void NON_PLAYER::set_preferred_formation(int8_t) { }
// Neither this nor the pointer form below changes what get_non_playing_data() answers, and a
// record passed in is neither kept nor freed.
void NON_PLAYER::set_non_playing_data_index(int32_t) { }
void NON_PLAYER::set_non_playing_data(NON_PLAYING_DATA*) { }
void NON_PLAYER::set_current_reputation(int16_t) { }

