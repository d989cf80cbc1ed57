/*
 * Holds what clubs and nations share: names, kit colour sets, teams, relationships and a playing
 * style. A load fills the fields, corrects the kind and then links, which turns stored indexes
 * into records and hands the container's own index to teams that lack one; the kind has to be
 * right by then, as it goes along with the index. After that the list of teams is the way to the
 * people, and the methods that gather managers, staff and players walk it, passing over entries
 * that are not a TEAM. The first entry serves as the main team, so the order of the list matters.
 */
#include "database/code/records/clubs/team_container.h"
#include "database/code/records/stored_fields.h"

#include "database/code/records/people/actual_non_player.h"
#include "database/code/records/people/actual_player.h"
#include "database/code/records/clubs/club.h"
#include "database/code/database.h"
#include "database/code/database_table.h"
#include "database/code/files/mended_values.h"
#include "database/code/rules/job_codes.h"
#include "database/code/records/clubs/nation.h"
#include "database/code/records/clubs/national_team.h"
#include "database/code/records/people/person_data.h"
#include "database/code/records/people/person.h"
#include "database/code/records/clubs/stadium.h"
#include "database/code/records/clubs/team.h"
#include "database/code/records/clubs/team_base.h"
#include "database/code/records/people/actual_player_form.h"
#include "tqos/properties/four_char_code.h"
#include "tqos/properties/symbol.h"
#include "tqos/properties/typed_list.h"
#include "tqos/properties/typed_value.h"
#include "tqos/system/field_block.h"
#include "tqos/system/stream.h"

#include <algorithm>
#include <cstring>
#include <utility>

// [SECTION] Kit colour sets

bool DB_COLOUR_PAIR::read_from_stream(INPUT_STREAM& stream)
{
    // Reads in the order write_to_stream puts the fields out. A failed read stops the chain, and
    // the fields after it keep their values.
    return foreground_colour.read(stream) && background_colour.read(stream)
        && outline_colour.read(stream) && stream.read_byte(kit_style);
}

bool DB_COLOUR_PAIR::write_to_stream(OUTPUT_STREAM& stream) const
{
    // Seven bytes: three colours of two bytes each and the style. The size is part of the type, so
    // a new field needs the sum changed along with the calls below.
    FIELD_BLOCK<3 * 2 + 1> block(stream);
    block.put_unsigned_short(foreground_colour.to_stream_word());
    block.put_unsigned_short(background_colour.to_stream_word());
    block.put_unsigned_short(outline_colour.to_stream_word());
    block.put_byte(kit_style);
    return block.write_to(stream);
}

// [SECTION] Construction

TEAM_CONTAINER::TEAM_CONTAINER(uint8_t kind) : container_kind(kind) { }

// [SECTION] Reading, linking, writing

// A list count read as an unsigned byte must fit the list's signed count.
static constexpr int32_t LARGEST_BYTE_COUNT = 127;
// The same rule for a list whose count is stored in 16 bits and held signed.
static constexpr int32_t LARGEST_SHORT_COUNT = 32767;

// Describes the body once for reading and writing, so the order of the calls is the file format.
// The lambdas only tell each list how one of its entries is transferred.
template <typename FIELDS>
bool TEAM_CONTAINER::transfer_fields(FIELDS& fields)
{
    const auto colour_pair = [](auto& entry_fields, DB_COLOUR_PAIR& pair) { return entry_fields(pair); };
    const auto team = [](auto& entry_fields, STORED_REFERENCE& reference) { return entry_fields(reference); };
    const auto relationship = [](auto& entry_fields, RELATIONSHIP& entry) { return entry_fields(entry); };
    const auto stadium = [](auto& entry_fields, ALTERNATIVE_STADIUM& entry) { return entry_fields(entry); };
    const auto kit = [](auto& entry_fields, TEAM_KIT_FOR_YEAR& entry) { return entry_fields(entry); };
    // The kind byte comes first and is taken as it stands; finish_reading compares it with what
    // the record really is.
    if (!fields.template block<3>(
            [&](auto& kinds) { return kinds(container_kind) && kinds(name_gender) && kinds(short_name_gender); })
        || !fields(name) || !fields(short_name)
        || !fields.template list<uint8_t>(colour_pairs, LARGEST_BYTE_COUNT, colour_pair))
        return false;
    // In other files the body ends with the colour sets. Stopping here is success, and the lists
    // and ratings below keep the values they had.
    if (!fields.is_server_file())
        return true;
    // The chain follows the file order. A group that the file's version does not have yet counts
    // as done, so the next group is still tried and the skipped members keep their values.
    return fields.template list<uint8_t>(teams, LARGEST_BYTE_COUNT, team)
        && fields.template list<uint8_t>(relationships, LARGEST_BYTE_COUNT, relationship)
        && (!fields.has(FIRST_VERSION_WITH_ALTERNATIVE_STADIUMS)
            || fields.template owned_list<uint16_t>(alternative_stadiums, LARGEST_SHORT_COUNT, stadium))
        && (!fields.has(FIRST_VERSION_WITH_STYLE) || fields.template block<17>([&](auto& style) {
               // The 17 is the number of bytes named here, 13 ratings and 4 formations. It has to
               // change with the list.
               return style(attacking) && style(depth) && style(directness) && style(flamboyance)
                   && style(flexibility) && style(free_roles) && style(marking) && style(offside_trap)
                   && style(pressing) && style(sitting_back) && style(tempo) && style(play) && style(width)
                   && style(preferred_formation) && style(second_preferred_formation)
                   && style(defensive_formation) && style(attacking_formation);
           }))
        && (!fields.has(FIRST_VERSION_WITH_KITS)
            || fields.template owned_list<uint8_t>(kits, LARGEST_BYTE_COUNT, kit));
}

void TEAM_CONTAINER::finish_reading(const RECORD_READER& reader)
{
    // Whether the record is a club or a nation outranks the byte it was read with. Teams without a
    // container are given this kind while linking, and a wrong one would send them to the wrong
    // table.
    const uint8_t own_kind = is_club() ? CONTAINER_KIND_CLUB : CONTAINER_KIND_NATION;
    if (container_kind == own_kind)
        return;
    container_kind = own_kind;
    // The kind is corrected even without a database; only the note of it needs one.
    if (const DATABASE* database = reader.database())
        database->note_mended_value(MENDED_VALUE::CONTAINER_KIND);
}

template class LISTED_RECORD<TEAM_CONTAINER, DATABASE_RECORD, CLASS_BYTE_RULE::ALWAYS_OMITTED>;

bool TEAM_CONTAINER::link_references(const RECORD_LINKER& linker, RECORD_PARTS)
{
    DATABASE* const database = linker.database();
    const bool server = linker.is_server_file();
    // Other files carry none of the lists handled below, so there is nothing to link.
    if (!server || !database)
        return true;

    // Teams first: a team that does not know its container yet learns it
    // here, before the team table links.
    const DATABASE_TABLE_BASE* team_table = database->get_team_table();
    for (int32_t i = 0; i < teams.get_count(); ++i) {
        // The count is a signed byte of at most 127, so narrowing the loop index loses nothing.
        // The same holds for the other loops over teams and relationships.
        STORED_REFERENCE& reference = teams.element(int8_t(i));
        // Taken before the link is made, since afterwards old and new links look alike. Only a
        // team found by this very call is offered the index.
        const bool was_linked = reference.is_linked();
        link_world_reference(reference, database, team_table);
        if (was_linked || !reference.get())
            continue;
        // table_index is this container's row and the kind names the table it is a row of. A team
        // that already has a container ignores the offer, and a record that is no TEAM_BASE fails
        // the cast and is passed over.
        if (TEAM_BASE* team = dynamic_cast<TEAM_BASE*>(reference.get()))
            team->adopt_container_index(uint32_t(table_index), container_kind);
    }

    // A relationship with a record that is not there is dropped, and the
    // load says so.
    for (int32_t i = relationships.get_count() - 1; i >= 0; --i) {
        // The loop runs last to first, because a removal moves the later entries down and those
        // have been seen already.
        RELATIONSHIP& relationship = relationships.element(int8_t(i));
        if (relationship.link_references(database, MENDED_VALUE::CONTAINER_RELATIONSHIP_TARGET))
            continue;
        // The order of the rest is kept because it carries meaning: the relationship lookups
        // answer with the first entry that fits.
        relationships.remove(int8_t(i), /*delete_removed=*/true, /*keep_order=*/true);
        database->note_mended_value(MENDED_VALUE::CONTAINER_RELATIONSHIP);
    }

    const DATABASE_TABLE_BASE* stadium_table = database->get_stadium_table();
    const DATABASE_TABLE_BASE* club_table = database->get_club_table();
    for (int32_t i = alternative_stadiums.get_count() - 1; i >= 0; --i) {
        // These entries are held by pointer, hence the null test. Unlike a relationship, an entry
        // stays in the list whatever becomes of its two links.
        ALTERNATIVE_STADIUM* entry = alternative_stadiums.get(int16_t(i));
        if (!entry)
            continue;
        link_world_reference(entry->stadium, database, stadium_table);
        link_world_reference(entry->club, database, club_table);
    }
    return true;
}

// [SECTION] Text and properties

int8_t TEAM_CONTAINER::render(STRING& out, const char* option) const
{
    return int8_t(render_text(out, option));
}

// Answers true in every case and drops the gender; render is the method that returns it.
bool TEAM_CONTAINER::get_name_text(STRING& out, const char* option) const
{
    render_text(out, option);
    return true;
}

// The option is searched for words and not compared as a whole, and the first test that hits wins:
// "short long" gives the long name. A null option counts as one without words and gives the short
// name.
uint8_t TEAM_CONTAINER::render_text(STRING& out, const char* option) const
{
    const char* words = option ? option : "";
    if (std::strstr(words, "long") || std::strstr(words, "full")) {
        out = name;
        return name_gender;
    }
    if (std::strstr(words, "short")) {
        out = short_name;
        return short_name_gender;
    }
    // Has to stand before the plain "nickname" test, because strstr finds that word inside this
    // longer one as well.
    if (std::strstr(words, "nickname_no_the_english_only")) {
        STRING nickname;
        uint8_t gender = 0;
        if (get_nickname(nickname, gender)) {
            // Exactly "The " at the start, whatever the language.
            static const STRING THE = "The ";
            // "The Hoops" becomes "Hoops". "the Hoops" and "Theatre" stay whole, since the case
            // and the space both have to match.
            if (nickname.find(THE, 0, /*case_sensitive=*/true) == 0)
                nickname = nickname.mid(THE.get_length());
            // Tested after the cut: a nickname of just "The " leaves nothing and falls through to
            // the short name.
            if (!nickname.is_empty()) {
                out = nickname;
                return gender;
            }
        }
    } else if (std::strstr(words, "nickname")) {
        STRING nickname;
        uint8_t gender = 0;
        if (get_nickname(nickname, gender) && !nickname.is_empty()) {
            out = nickname;
            return gender;
        }
    }
    // Reached when no known word was given, and also when a nickname was asked for and there is
    // none to show.
    out = short_name;
    return short_name_gender;
}

// False with both outputs untouched, which sends render_text to the short name.
bool TEAM_CONTAINER::get_nickname(STRING&, uint8_t&) const
{
    return false;
}

// Answers no code of its own; the value is left as it was.
bool TEAM_CONTAINER::get_property(PROPERTY_CODE, TYPED_VALUE&) const
{
    return false;
}

bool TEAM_CONTAINER::set_property(PROPERTY_CODE, const TYPED_VALUE&)
{
    return false;
}

// [SECTION] Kits

int8_t TEAM_CONTAINER::get_kit_count(bool at_least_two) const
{
    // With at_least_two, 0 and 1 become 2 and 5 stays 5. The raised number can go beyond the
    // stored sets; get_kit_colour_set then answers null, and the colour getters fall back on their
    // named colours.
    const int8_t count = colour_pairs.get_count();
    return at_least_two && count < 2 ? int8_t(2) : count;
}

// The four kit getters all come through here, so the rule for matches holds for colours and style
// alike. The pointer aims into the list and lasts only until the list changes.
const DB_COLOUR_PAIR* TEAM_CONTAINER::get_kit_colour_set(int32_t kit_index, bool for_match) const
{
    // A full database plays its matches in the kits of the match engine,
    // never in the edited ones.
    if (for_match) {
        const DATABASE* database = get_database();
        if (database && database->is_server())
            return nullptr;
    }
    // Null for an index outside the list is an ordinary answer, as a container may have fewer sets
    // than the kits it is asked about.
    if (kit_index < 0 || kit_index >= colour_pairs.get_count())
        return nullptr;
    return &colour_pairs.element(int8_t(kit_index));
}

// One colour of a kit's set, else the named colour a kit without a set
// shows.
static COLOUR& kit_colour(
    COLOUR& out, const DB_COLOUR_PAIR* set, COLOUR DB_COLOUR_PAIR::*colour, const char* colour_without_set)
{
    // The member pointer says which of the three colours to copy, so that one function serves the
    // three getters.
    if (set)
        out = set->*colour;
    else
        out = COLOUR::from_named_colour(SYMBOL(colour_without_set));
    return out;
}

// Without a set, kit 0 shows white on blue3 and any other index blue3 on white. The first and
// second colour getters have to keep these names opposite, or a kit would have its foreground in
// the colour of its background.
COLOUR& TEAM_CONTAINER::get_kit_first_colour(COLOUR& out, int32_t kit_index, bool for_match) const
{
    return kit_colour(out, get_kit_colour_set(kit_index, for_match), &DB_COLOUR_PAIR::foreground_colour,
        kit_index == 0 ? "white" : "blue3");
}

COLOUR& TEAM_CONTAINER::get_kit_second_colour(COLOUR& out, int32_t kit_index, bool for_match) const
{
    return kit_colour(out, get_kit_colour_set(kit_index, for_match), &DB_COLOUR_PAIR::background_colour,
        kit_index == 0 ? "blue3" : "white");
}

// The outline has one substitute for all kits: black differs from both white and blue3, whichever
// way round they are.
COLOUR& TEAM_CONTAINER::get_kit_third_colour(COLOUR& out, int32_t kit_index, bool for_match) const
{
    return kit_colour(out, get_kit_colour_set(kit_index, for_match), &DB_COLOUR_PAIR::outline_colour, "black");
}

// TEAM_BASE::get_property takes 255 as no style and leaves the code unanswered, so a real style
// cannot use that number.
uint8_t TEAM_CONTAINER::get_kit_style(int32_t kit_index, bool for_match) const
{
    const DB_COLOUR_PAIR* set = get_kit_colour_set(kit_index, for_match);
    return set ? set->kit_style : uint8_t(255);
}

// [SECTION] Teams

TEAM* TEAM_CONTAINER::get_team(int32_t index) const
{
    // Null has two meanings: an index outside the list, or an entry that holds no TEAM, such as a
    // plain TEAM_BASE. Loops over the list therefore test each answer and go on.
    if (index < 0 || index >= teams.get_count())
        return nullptr;
    return dynamic_cast<TEAM*>(teams.element(int8_t(index)).get());
}

TEAM* TEAM_CONTAINER::get_main_team() const
{
    // Goes by position and does not look at the type. Whatever reorders the list has to leave the
    // main team at 0; add_team inserts at 1 or at the end.
    return get_team(0);
}

// A null team, a team of another container and a record that is no TEAM all give way to the main
// team, which may itself be null.
TEAM* TEAM_CONTAINER::team_to_seat_in(TEAM_BASE* team) const
{
    TEAM* chosen = team && team->get_container() == this ? dynamic_cast<TEAM*>(team) : nullptr;
    return chosen ? chosen : get_main_team();
}

// The first in list order is answered if two teams share a type. add_team relies on it to refuse a
// type the container already has.
TEAM* TEAM_CONTAINER::find_team_by_type(int32_t team_type) const
{
    for (int32_t i = 0; i < teams.get_count(); ++i) {
        TEAM* team = get_team(i);
        if (team && team->team_type == team_type)
            return team;
    }
    return nullptr;
}

// Compares record pointers, so an entry has to be linked to be found. Plain TEAM_BASE entries are
// found as well, although get_team answers null for their index.
int32_t TEAM_CONTAINER::get_team_index(const TEAM_CONTAINER* container, const TEAM_BASE* team)
{
    if (!container || !team)
        return -1;
    for (int32_t i = 0; i < container->teams.get_count(); ++i)
        if (container->teams.element(int8_t(i)).get() == team)
            return i;
    return -1;
}

bool TEAM_CONTAINER::append_team(DATABASE_RECORD* team)
{
    // 127 is the most the list's signed count can hold. The team's own container reference is not
    // set here, so the caller has to see to that side.
    if (!team || teams.get_count() >= LARGEST_BYTE_COUNT)
        return false;
    return teams.insert(STORED_REFERENCE(team), teams.get_count()) >= 0;
}

bool TEAM_CONTAINER::remove_team(const DATABASE_RECORD* team)
{
    // The null test sits in the loop condition: without a team the loop does not start and the
    // answer is false.
    for (int8_t i = 0; team && i < teams.get_count(); ++i) {
        if (teams.element(i).get() == team) {
            // Takes only the reference out of the list; the team still names this container until
            // its own link is changed.
            teams.remove(i, /*delete_removed=*/false, /*keep_order=*/true);
            return true;
        }
    }
    return false;
}

TEAM* TEAM_CONTAINER::find_team_of_player(PERSON* person, bool use_person_link) const
{
    if (!person)
        return nullptr;
    if (use_person_link) {
        // The person's own link spares the search, but it is taken only when it leads to a TEAM of
        // this container. A club asks for the club team and a nation for the national team.
        TEAM_BASE* linked = is_club() ? person->get_club_team() : person->get_national_team();
        if (linked && linked->get_container() == this)
            if (TEAM* team = dynamic_cast<TEAM*>(linked))
                return team;
    }
    // Without the link, or when it leads elsewhere, the player lists decide: the first team in
    // list order that holds the person is the answer.
    for (int32_t i = 0; i < teams.get_count(); ++i) {
        TEAM* team = get_team(i);
        if (!team)
            continue;
        for (int16_t p = 0; p < team->get_player_count(); ++p)
            if (team->get_player(p) == person)
                return team;
    }
    return nullptr;
}

// Only the main team is asked, and a caretaker counts as its manager.
PERSON* TEAM_CONTAINER::get_manager() const
{
    const TEAM* main_team = get_main_team();
    return main_team ? main_team->get_manager(/*caretakers_allowed=*/true) : nullptr;
}

// With all set this is the sum of the list lengths, virtual players and empty places included, so
// it can exceed the number collect_players finds.
int16_t TEAM_CONTAINER::count_players(bool all) const
{
    int32_t total = 0;
    for (int32_t i = 0; i < teams.get_count(); ++i)
        if (const TEAM* team = get_team(i))
            total += all ? team->get_player_count() : team->count_actual_players();
    return int16_t(total);
}

// Starts from an empty array, whereas collect_players adds to what is there, so the answer counts
// this container's players alone.
int32_t TEAM_CONTAINER::for_each_player(ARRAY<PERSON*, int32_t>& players) const
{
    players.clear(/*delete_elements=*/true, /*free_memory=*/true);
    return collect_players(players);
}

// Appends to the list as it stands and does not look for doubles: a person on the staff of two
// teams appears twice.
void TEAM_CONTAINER::for_each_staff_member(ARRAY<PERSON*, int32_t>* list, bool coaches_only) const
{
    if (!list)
        return;
    for (int32_t t = 0; t < get_team_count(); ++t)
        if (const TEAM* team = get_team(t))
            for (int8_t s = 0; s < team->get_staff_count(); ++s) {
                PERSON* member = team->get_staff_member(s);
                if (member && (!coaches_only || job_is_coach(member->get_club_job())))
                    list->add(member);
            }
}

// Every refusal comes before the team is made, so a false answer has changed nothing. After that
// the order is ground, set-up, this container's list and last the team table.
bool TEAM_CONTAINER::add_team(int32_t team_type, uint8_t flag)
{
    // Two containers of the shipped database never get a reserve team.
    static constexpr int32_t NO_RESERVES_IDS[] = { 130774, 5705626 };

    if (find_team_by_type(team_type))
        return false;
    if (team_type == TEAM_TYPE_RESERVES) {
        // A container with a B team gets no reserves. The reverse is not tested, so a B team can
        // join a container that has reserves.
        if (find_team_by_type(TEAM_TYPE_B))
            return false;
        for (int32_t id : NO_RESERVES_IDS)
            if (get_unique_id() == id)
                return false;
    }
    // A club with three teams is full unless allows_extra_teams says otherwise. A nation is held
    // back only by the limit of the list below.
    if (is_club() && teams.get_count() >= 3 && !allows_extra_teams())
        return false;
    if (teams.get_count() >= LARGEST_BYTE_COUNT)
        return false;
    DATABASE* database = get_database();
    DATABASE_TABLE<TEAM_BASE>* team_table = database ? database->get_team_table() : nullptr;
    // Found before the team is made, so that no new team is left over without a table to go into.
    if (!team_table)
        return false;

    TEAM* team = is_club() ? new TEAM : new NATIONAL_TEAM;

    // The ground: the second team's own when it has one apart from the main
    // team's, else the reserve ground a relationship names (that entry has
    // then served its purpose), else none.
    STADIUM* stadium = nullptr;
    TEAM* main_team = get_team(0);
    TEAM* second_team = get_team(1);
    // Main team at ground A and second team at B gives B; both at A turns to the relationship. The
    // pointers alone are compared, so a second team without a ground also differs from a main team
    // that has one, and the new team then gets none.
    if (teams.get_count() > 1 && second_team && main_team && second_team->get_stadium() != main_team->get_stadium()) {
        stadium = second_team->get_stadium();
    } else {
        int32_t index = -1;
        if (RELATIONSHIP* entry = find_relationship_by_type(RESERVE_GROUND_RELATION, &index)) {
            // The target is read before the removal, since the entry points into the list and is
            // gone afterwards. The entry is removed even when its target is no stadium.
            stadium = dynamic_cast<STADIUM*>(entry->get_target());
            relationships.remove(int8_t(index), /*delete_removed=*/true, /*keep_order=*/true);
        }
    }

    team->initialise(this, team_type, 1, stadium, flag);

    // Reserves go in front of a youth team in second place: main, U19 becomes main, reserves, U19.
    // In all other cases the new team goes to the end, and the places of the others do not change.
    const TEAM* first_second_team = teams.get_count() >= 2 ? get_team(1) : nullptr;
    if (team_type == TEAM_TYPE_RESERVES && first_second_team && first_second_team->is_youth_team())
        teams.insert(STORED_REFERENCE(team), 1);
    else
        teams.add(STORED_REFERENCE(team));
    team_table->append_record(team);
    return true;
}

// Gives a form to the players who should have one and takes it from the rest. The manager is
// looked up once, from the main team, and his being human or not counts for the players of all the
// teams.
void TEAM_CONTAINER::update_player_forms()
{
    const TEAM* main_team = get_team(0);
    const PERSON* manager = main_team ? main_team->get_manager(/*caretakers_allowed=*/true) : nullptr;
    const bool human_manager = manager && manager->is_human_manager();
    for (int32_t t = get_team_count() - 1; t >= 0; --t) {
        const TEAM* team = get_team(t);
        if (!team)
            continue;
        for (int32_t p = team->get_player_count() - 1; p >= 0; --p) {
            PERSON* person = team->get_player(int16_t(p));
            ACTUAL_PLAYER* player = person ? person->as_actual_player() : nullptr;
            if (!player)
                continue;
            // A human manager follows the form of the players of his clubs.
            if (human_manager || player->count_clubs(1) != 0) {
                // Made only when missing, so a form that is there is kept however often this runs.
                if (!player->get_form())
                    ensure_form(*player);
            } else {
                // Reached only when the manager is not human, or there is none, and count_clubs(1)
                // gives 0 for the player.
                drop_form(*player);
            }
        }
    }
}

// [SECTION] The container's own operations

bool TEAM_CONTAINER::allows_extra_teams() const
{
    return false;
}

namespace {

// The bytes of the staff attributes a decision maker stands in with, in
// the order of the container's style ratings.
enum STYLE_ATTRIBUTE : int32_t {
    // The numbers are positions in the values array that get_decision_maker writes to, and the
    // gaps are positions it leaves alone. They are not a plain count: renumbering them would put a
    // rating on another attribute.
    STYLE_ATTACKING = 0,
    STYLE_DIRECTNESS = 3,
    STYLE_FREE_ROLES = 5,
    STYLE_MARKING = 7,
    STYLE_OFFSIDE = 8,
    STYLE_PRESSING = 10,
    STYLE_SIT_BACK = 16,
    STYLE_USE_PLAYMAKER = 17,
    STYLE_DEPTH = 19,
    STYLE_FLAMBOYANCE = 20,
    STYLE_FLEXIBILITY = 21,
    STYLE_TEMPO = 24,
    STYLE_WIDTH = 25,
};

int16_t clamped_figure(int32_t value)
{
    // Held to 20 to 180 before the narrowing, which therefore cannot overflow. A reputation of
    // 10000 / 50 = 200 becomes 180, and 500 / 50 = 10 becomes 20.
    return int16_t(std::clamp(value, 20, 180));
}

} // namespace

// A caller has to be done with the answer before it asks any container again. Null comes back
// without a database, without a template, or when the container has no nation; the argument plays
// no part.
NON_PLAYER* TEAM_CONTAINER::get_decision_maker(uint8_t) const
{
    // The database's template non-player stands in, dressed for the
    // container: of its nation, at its main team, as able as the
    // container's reputation and coaching in its nation's style. It is
    // shared: every call dresses it anew.
    const DATABASE* database = get_database();
    ACTUAL_NON_PLAYER* stand_in = database ? database->get_default_non_player() : nullptr;
    if (!stand_in)
        return nullptr;
    NATION* nation = nullptr;
    int32_t reputation = 0;
    if (const CLUB* club = dynamic_cast<const CLUB*>(this)) {
        nation = club->get_nation();
        reputation = club->get_reputation();
    } else if (const NATION* own = dynamic_cast<const NATION*>(this)) {
        nation = const_cast<NATION*>(own);
        reputation = own->reputation;
    }
    if (!nation)
        return nullptr;
    stand_in->set_nation(nation);
    stand_in->set_preferred_formation(0);
    stand_in->set_second_preferred_formation(0);
    stand_in->set_defensive_formation(0);
    stand_in->set_attacking_formation(0);
    TEAM* main_team = get_team(0);
    if (is_club())
        stand_in->set_club_team(main_team);
    else
        stand_in->set_national_team(main_team);
    // Whole division: a reputation of 6000 gives 120 for both abilities and the home reputation,
    // and 60 for the world reputation.
    const int16_t figure = clamped_figure(reputation / 50);
    stand_in->store_current_ability(figure);
    stand_in->store_potential_ability(figure);
    stand_in->store_home_reputation(figure);
    stand_in->store_world_reputation(clamped_figure(reputation / 100));
    if (NON_PLAYING_DATA* data = stand_in->get_non_playing_data()) {
        // The ratings are the nation's for a club too; the club's own ratings are not read here.
        // Each pair ties a rating to its position in the attribute array, so the order of the rows
        // does not matter.
        const std::pair<STYLE_ATTRIBUTE, uint8_t> styles[] = {
            { STYLE_ATTACKING, nation->attacking },
            { STYLE_DEPTH, nation->depth },
            { STYLE_DIRECTNESS, nation->directness },
            { STYLE_FLAMBOYANCE, nation->flamboyance },
            { STYLE_FLEXIBILITY, nation->flexibility },
            { STYLE_FREE_ROLES, nation->free_roles },
            { STYLE_MARKING, nation->marking },
            { STYLE_OFFSIDE, nation->offside_trap },
            { STYLE_PRESSING, nation->pressing },
            { STYLE_SIT_BACK, nation->sitting_back },
            { STYLE_TEMPO, nation->tempo },
            { STYLE_USE_PLAYMAKER, nation->play },
            { STYLE_WIDTH, nation->width },
        };
        // The attributes are kept within 1 to 20: a rating of 0 is written as 1 and one of 25 as
        // 20.
        for (const auto& [attribute, rating] : styles)
            data->values[attribute] = std::clamp<uint8_t>(rating, 1, 20);
    }
    return stand_in->as_non_player();
}

int32_t TEAM_CONTAINER::get_inherited_value() const
{
    return 0;
}

// Removes, last to first, the entries of the kinds whose target has left
// its table.
static void drop_relationships_to_removed(ARRAY<RELATIONSHIP, int8_t>& relationships, uint8_t kind_a, uint8_t kind_b)
{
    for (int32_t i = relationships.get_count() - 1; i >= 0; --i) {
        const RELATIONSHIP& entry = relationships.element(int8_t(i));
        if (entry.target_kind != kind_a && entry.target_kind != kind_b)
            continue;
        const DATABASE_RECORD* target = entry.get_target();
        // A negative table index marks a record that has left its table. It is read from the
        // record itself, so this has to run while removed records still exist. An entry without a
        // target stays.
        if (target && target->get_table_index() < 0)
            relationships.remove(int8_t(i), /*delete_removed=*/true, /*keep_order=*/true);
    }
}

void TEAM_CONTAINER::drop_removed_people()
{
    // The helper takes two kinds; people have only one, so it is given twice.
    drop_relationships_to_removed(relationships, RELATIONSHIP::KIND_PERSON, RELATIONSHIP::KIND_PERSON);
}

void TEAM_CONTAINER::drop_removed_records()
{
    drop_relationships_to_removed(relationships, RELATIONSHIP::KIND_CLUB, RELATIONSHIP::KIND_TEAM);
}

void TEAM_CONTAINER::add_person_reference_once(TYPED_LIST& list, const PERSON* person)
{
    if (!person)
        return;
    // Compared by value and not by pointer, so a person met in several roles, or already in the
    // list, gets one entry.
    const TYPED_VALUE value = person->get_reference_value();
    const TYPED_VALUE_FINDER finder(value);
    if (list.find(finder) < 0)
        list.add_value(value);
}

int32_t TEAM_CONTAINER::collect_person_references(TYPED_LIST& list) const
{
    // The answer is what this call added: a list with earlier entries may be passed in, and people
    // already there are neither added nor counted.
    const int32_t before = list.get_count();
    // Puts the main team's manager at the front. The loop meets the same person again, and the
    // test for doubles lets that pass.
    add_person_reference_once(list, get_manager());
    for (int32_t i = 0; i < teams.get_count(); ++i) {
        const TEAM* team = get_team(i);
        if (!team)
            continue;
        for (int8_t s = 0; s < team->get_staff_count(); ++s)
            add_person_reference_once(list, team->get_staff_member(s));
        for (int8_t p = 0; p < team->get_physiotherapist_count(); ++p)
            add_person_reference_once(list, team->get_physiotherapist(p));
        add_person_reference_once(list, team->get_manager(/*caretakers_allowed=*/true));
        add_person_reference_once(list, team->get_assistant_manager());
    }
    return list.get_count() - before;
}

// Adds to the array as collect_players does and gives its whole length in 16 bits, entries from
// before included.
int16_t TEAM_CONTAINER::count_players_into(ARRAY<PERSON*, int32_t>& players) const
{
    return int16_t(collect_players(players));
}

int32_t TEAM_CONTAINER::collect_players(ARRAY<PERSON*, int32_t>& players) const
{
    for (int32_t i = 0; i < teams.get_count(); ++i) {
        const TEAM* team = get_team(i);
        if (!team)
            continue;
        for (int16_t p = 0; p < team->get_player_count(); ++p) {
            PERSON* player = team->get_player(p);
            if (player && !player->is_virtual())
                players.add(player);
        }
    }
    // The length of the array and not the number added: with 5 entries before and 20 players
    // found, the answer is 25. A player in two teams is added twice.
    return players.get_count();
}

int32_t TEAM_CONTAINER::collect_players_again(ARRAY<PERSON*, int32_t>& players) const
{
    // The class is named in the call, so this version runs even if a derived class has its own
    // collect_players.
    return TEAM_CONTAINER::collect_players(players);
}

int32_t TEAM_CONTAINER::collect_player_references(TYPED_LIST& list) const
{
    // The teams append to the list themselves, so the number is taken from the change in its
    // length.
    const int32_t before = list.get_count();
    for (int32_t i = 0; i < teams.get_count(); ++i)
        if (const TEAM* team = get_team(i))
            team->add_player_references(list);
    return list.get_count() - before;
}

int32_t TEAM_CONTAINER::add_player_references(TYPED_LIST& list) const
{
    return collect_player_references(list);
}

// Seats nobody: the answer is false and nothing is changed. remove_person below does the same.
bool TEAM_CONTAINER::add_person(PERSON*, uint8_t, TEAM_BASE*, const TQ_SHORT_DATE*, uint8_t, bool)
{
    return false;
}

bool TEAM_CONTAINER::remove_person(PERSON*, uint8_t, TEAM_BASE*, bool, bool)
{
    return false;
}

// [SECTION] Relationships

RELATIONSHIP* TEAM_CONTAINER::get_relationship_at(int32_t index)
{
    // The pointer given for a valid index aims into the list, so it must not be kept across an
    // addition or a removal.
    if (index < 0 || index >= relationships.get_count())
        return nullptr;
    return &relationships.element(int8_t(index));
}

const RELATIONSHIP* TEAM_CONTAINER::get_relationship_at(int32_t index) const
{
    if (index < 0 || index >= relationships.get_count())
        return nullptr;
    return &relationships.element(int8_t(index));
}

void TEAM_CONTAINER::remove_relationship_at(int32_t index)
{
    // An index outside the list is ignored, so -1 does no harm here.
    if (index < 0 || index >= relationships.get_count())
        return;
    relationships.remove(int8_t(index), /*delete_removed=*/true, /*keep_order=*/true);
}

// Removal works by position, so the index can be had along with the entry. It is written only on a
// hit; a caller sets a start value first, as add_team does with -1.
RELATIONSHIP* TEAM_CONTAINER::find_relationship_by_type(uint8_t type, int32_t* index_out)
{
    for (int32_t i = 0; i < relationships.get_count(); ++i) {
        RELATIONSHIP& entry = relationships.element(int8_t(i));
        if (entry.type != type)
            continue;
        if (index_out)
            *index_out = i;
        return &entry;
    }
    return nullptr;
}

// The level of the first entry of either type whose target is the record.
static int8_t relationship_level(
    const ARRAY<RELATIONSHIP, int8_t>& relationships, uint8_t type_a, uint8_t type_b, const DATABASE_RECORD* record)
{
    for (int32_t i = 0; i < relationships.get_count(); ++i) {
        const RELATIONSHIP& entry = relationships.element(int8_t(i));
        // Both the type and the target have to fit. The 0 given when nothing fits cannot be told
        // from an entry whose level is 0.
        if ((entry.type == type_a || entry.type == type_b) && entry.targets(record))
            return entry.level;
    }
    return 0;
}

int8_t TEAM_CONTAINER::get_type1_relationship_level(const DATABASE_RECORD* record) const
{
    // The helper looks for either of two types, so a single type is passed twice.
    return relationship_level(relationships, 1, 1, record);
}

int8_t TEAM_CONTAINER::get_type2_relationship_level(const DATABASE_RECORD* record) const
{
    return relationship_level(relationships, 2, 2, record);
}

int8_t TEAM_CONTAINER::get_type5_or_6_relationship_level(const DATABASE_RECORD* record) const
{
    return relationship_level(relationships, 5, 6, record);
}

// Folds two types into one number: level 40 gives 40 for type 1 and -40 for type 2. Entries of
// other types for the same target are passed over, and if both types are present the one that
// comes first in the list decides.
int32_t TEAM_CONTAINER::get_signed_relationship_level(const DATABASE_RECORD* target) const
{
    for (int32_t i = 0; i < relationships.get_count(); ++i) {
        const RELATIONSHIP& entry = relationships.element(int8_t(i));
        if (!entry.targets(target))
            continue;
        if (entry.type == 1)
            return entry.level;
        if (entry.type == 2)
            return -int32_t(entry.level);
    }
    return 0;
}

void TEAM_CONTAINER::add_relationship(const RELATIONSHIP& relationship)
{
    // No search for an entry of the same type and target is made. The lookups above stop at the
    // first fit, so a later double does not change their answers.
    relationships.add(relationship);
}

// [SECTION] TYPED_VALUE_FINDER

bool TYPED_VALUE_FINDER::matches(TYPED_VALUE* const* element) const
{
    // The list hands over the address of a slot that itself holds a pointer. Both are tested
    // before the values are compared, so an empty slot never matches.
    return element && *element && **element == value;
}
