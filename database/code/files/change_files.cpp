/*
 * Applies text change files to a database: a line that starts with a double quote is one command,
 * a keyword followed by its fields. The parser matches the keyword against one of two command
 * tables, picked by its mode, and the table row gives the codes of the fields to gather. Once none
 * is pending, a short-lived COMMAND_RUN looks up the records the fields name and changes them. A
 * target that is not found usually changes nothing and says nothing; a few handlers answer a
 * problem text, which goes into the report. Reading a folder tree lists all of it before the first
 * file is opened.
 */
#include "database/code/files/change_files.h"
#include "database/code/records/people/actual_person.h"
#include "database/code/records/clubs/club_finance.h"
#include "database/code/rules/transfer_info.h"
#include "tqos/system/random.h"
#include "database/code/records/clubs/club.h"
#include "database/code/records/competitions/comp.h"
#include "database/code/records/world/continent.h"
#include "database/code/database.h"
#include "database/code/records/competitions/award.h"
#include "database/code/records/world/city.h"
#include "database/code/records/world/injury.h"
#include "database/code/records/world/language.h"
#include "database/code/records/clubs/nation.h"
#include "database/code/records/people/person.h"
#include "database/code/records/people/person_names.h"
#include "database/code/record_types.h"
#include "database/code/records/clubs/stadium.h"
#include "database/code/records/clubs/stadium_change.h"
#include "database/code/files/starting_data.h"
#include "database/code/files/starting_data_operations.h"
#include "database/code/records/clubs/team.h"
#include "database/code/records/clubs/team_base.h"
#include "database/code/records/clubs/team_container.h"
#include "tqos/platform/utf8.h"
#include "tqos/properties/four_char_code.h"
#include "tqos/system/file_stream.h"
#include "tqos/system/folder.h"
#include "tqos/text/date.h"
#include "tqos/text/money.h"

#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

// Index:
//   [SECTION] The report
//   [SECTION] The command table
//   [SECTION] Lookups by text
//   [SECTION] The handlers
//   [SECTION] The line parser
//   [SECTION] Reading files and folders
//
// Call flow of one file:
//   read_change_file -> per line parse_change_file_line
//     -> CHANGE_FILE_LINE_PARSER: match_keyword (first chunk),
//        CONFIG_PARSER::take_field (each later chunk), run_command (the last)
//        -> one handler -> lookups -> DATABASE operations

// [SECTION] The report

void CHANGE_FILE_REPORT::add_problem(const STRING& file_name, int32_t line_number, const char* what)
{
    STRING text = file_name;
    text += ", line ";
    text += STRING(line_number);
    text += ": ";
    text += what;
    problems.push_back(text);
}

// [SECTION] The command table

namespace {

// The values start at 1 because a command of 0 is how parse_change_file_line tells that no keyword
// was matched. The command tables below pair them with keywords, and COMMAND_RUN::run switches on
// them.
enum COMMAND : int32_t {
    INJURY_COMMAND = 1,
    LOAN = 2,
    FUTURE_TRANSFER = 3,
    INT_RETIREMENT = 4,
    GROUND_SHARE = 5,
    SELL_ON_PERCENTAGE = 6,
    CLUB_DEBT = 7,
    BAN = 8,
    STADIUM_MOVE = 9,
    SWAP_TEAMS = 10,
    BOOST_TEAM = 11,
    RETAIN_PLAYERS = 12,
    INTERNATIONAL_FRIENDLY = 13,
    CANNOT_FLY = 14,
    RETIRED_SQUAD_NUMBER = 15,
    RETAIN_NATION_PLAYERS = 16,
    // The three manager records must stay consecutive and in this order: run subtracts this value
    // to get the level, so 17, 18 and 19 become 0, 1 and 2.
    DOMESTIC_MANAGER_RECORD = 17,
    CONTINENTAL_MANAGER_RECORD = 18,
    INTERNATIONAL_MANAGER_RECORD = 19,
    STADIUM_CHANGE_FOR_COMP = 20,
    FUTURE_REGEN = 21,
    STADIUM_CAPACITY_CHANGE = 22,
    NAME_CHANGE = 23,
    GENDER_CHANGE = 24,
    FAKE_NATIONAL_TEAM = 25,
    CHANGE_PLAYER_NAME = 26,
    LONG_NAME_CHANGE = 27,
    SHORT_NAME_CHANGE = 28,
    COLOUR_CHANGE = 29,
    AVERAGE_POINTS = 30,
    WEIGHTING = 31,
    FAKE_TEAM = 32,
    MATCH_BAN = 33,
    RANDOMISE_TEAM = 34,
    SET_INTERNATIONAL_PLAYER = 35,
    PLAY_COMPETITION = 36,
    STADIUM_CHANGE_FOR_MATCH = 37,
};

// Stands apart from the field lists because no command asks for it at the start: injury asks for
// it only after it has read a permanent injury's text.
constexpr uint32_t SEVE = four_char_code("seve");

// Shorthand for the lists below only; it is undefined again after the last of them, so that so
// short a macro name cannot change other code.
#define C(text) four_char_code(text)
// Each list holds the codes of a command's fields in the order the line gives them, and the 0
// marks its end, as the lists carry no length. Changing the order changes which text lands under
// which code.
constexpr uint32_t TEAM_FIELDS[] = { C("team"), 0 };
constexpr uint32_t NATION_FIELDS[] = { C("natn"), 0 };
constexpr uint32_t INTERNATIONAL_PLAYER_FIELDS[] = { C("unid"), C("name"), 0 };
// The severity is not listed, since an ordinary injury line ends after the injury's name.
constexpr uint32_t INJURY_FIELDS[] = { C("frnm"), C("cmnm"), C("scnm"), C("team"), C("injy"), 0 };
constexpr uint32_t LOAN_FIELDS[] = { C("frnm"), C("cmnm"), C("scnm"), C("team"), C("lntm"), C("stdy"), C("stmn"),
    C("styr"), C("endy"), C("enmn"), C("enyr"), 0 };
constexpr uint32_t PERSON_TEAM_FIELDS[] = { C("frnm"), C("cmnm"), C("scnm"), C("team"), 0 };
constexpr uint32_t GROUND_SHARE_FIELDS[] = { C("team"), C("stad"), C("date"), 0 };
// The blank in "dob " is part of the code: a code is four characters long, and the handlers ask
// for it with the same blank.
constexpr uint32_t SELL_ON_FIELDS[] = { C("frnm"), C("cmnm"), C("scnm"), C("dob "), C("sllt"), C("perc"), 0 };
// The two kinds of ban differ in their last field: this one ends with a number, the next with a
// date.
constexpr uint32_t MATCH_BAN_FIELDS[] = { C("bant"), C("frnm"), C("cmnm"), C("scnm"), C("team"), C("numb"), 0 };
constexpr uint32_t BAN_FIELDS[] = { C("bant"), C("frnm"), C("cmnm"), C("scnm"), C("team"), C("date"), 0 };
constexpr uint32_t CLUB_DEBT_FIELDS[] = { C("cash"), C("team"), C("nmmt"), C("lnsr"), 0 };
constexpr uint32_t ID_FIELDS[] = { C("unid"), 0 };
constexpr uint32_t FUTURE_TRANSFER_FIELDS[] = { C("frnm"), C("cmnm"), C("scnm"), C("team"), C("buyt"), C("stdy"),
    C("stmn"), C("styr"), C("cash"), C("wage"), C("cnln"), 0 };
constexpr uint32_t STADIUM_MOVE_FIELDS[] = { C("team"), C("stad"), C("nwst"), C("date"), 0 };
constexpr uint32_t SWAP_FIELDS[] = { C("team"), C("ottm"), 0 };
constexpr uint32_t BOOST_FIELDS[] = { C("team"), C("cash"), C("repu"), C("atte"), 0 };
constexpr uint32_t FRIENDLY_FIELDS[] = { C("date"), C("hmtm"), C("awtm"), C("stad"), 0 };
constexpr uint32_t SQUAD_NUMBER_FIELDS[] = { C("team"), C("sqnm"), 0 };
constexpr uint32_t MANAGER_RECORD_FIELDS[] = { C("frnm"), C("cmnm"), C("scnm"), C("naty"), C("dob "), C("hoft"),
    C("natn"), C("tplw"), C("cuwo"), 0 };
constexpr uint32_t STADIUM_FOR_COMP_FIELDS[] = { C("team"), C("comp"), C("stad"), 0 };
constexpr uint32_t STADIUM_FOR_MATCH_FIELDS[] = { C("team"), C("tea2"), C("stad"), 0 };
constexpr uint32_t FUTURE_REGEN_FIELDS[] = { C("frnm"), C("cmnm"), C("scnm"), C("dob "), C("naty"), C("fave"), 0 };
constexpr uint32_t CAPACITY_FIELDS[] = { C("stad"), C("date"), C("capc"), 0 };
// Shared by the three name commands, whose handler tells them apart by the command number and not
// by the fields.
constexpr uint32_t NAME_FIELDS[] = { C("unid"), C("name"), C("lang"), 0 };
constexpr uint32_t COLOUR_FIELDS[] = { C("unid"), C("indx"), C("red1"), C("gre1"), C("blu1"), C("red2"), C("gre2"),
    C("blu2"), 0 };
constexpr uint32_t GENDER_FIELDS[] = { C("unid"), C("gend"), C("lang"), 0 };
constexpr uint32_t FAKE_NATIONAL_FIELDS[] = { C("unid"), C("enab"), 0 };
constexpr uint32_t PLAYER_NAME_FIELDS[] = { C("unid"), C("frnm"), C("cmnm"), C("scnm"), 0 };
// The two average-points keywords share one command number and one handler, which learns from the
// fields present how many seasons the line has.
constexpr uint32_t AVERAGE_POINTS_2_FIELDS[] = { C("team"), C("unid"), C("comp"), C("y1pt"), C("y1gm"), C("y2pt"),
    C("y2gm"), 0 };
constexpr uint32_t AVERAGE_POINTS_3_FIELDS[] = { C("team"), C("unid"), C("comp"), C("y1pt"), C("y1gm"), C("y2pt"),
    C("y2gm"), C("y3pt"), C("y3gm"), 0 };
constexpr uint32_t WEIGHTING_FIELDS[] = { C("posi"), C("attr"), C("weig"), 0 };
#undef C

// One keyword and what the parser takes over once it is found: the number for run, and the list of
// fields to gather, which must end in 0.
struct COMMAND_ROW {
    const char* keyword;
    int32_t number;
    const uint32_t* fields;
    // The keyword chunk also names the kind of record whose name changes.
    bool names_record_kind;
};

// Searched in this order; a keyword that holds another comes first.
constexpr COMMAND_ROW RESTRICTED_COMMANDS[] = {
    { "RETAIN_PLAYERS", RETAIN_PLAYERS, TEAM_FIELDS, false },
    { "RETAIN_NATION_PLAYERS", RETAIN_NATION_PLAYERS, NATION_FIELDS, false },
    { "SET_INTERNATIONAL_PLAYER", SET_INTERNATIONAL_PLAYER, INTERNATIONAL_PLAYER_FIELDS, false },
};

// The search looks for the keyword inside the chunk, so MATCH_BAN must stand before BAN, and
// LONG_NAME_CHANGE and SHORT_NAME_CHANGE before NAME_CHANGE. With BAN first, a MATCH_BAN line
// would be read with the fields of BAN and run as that command.
constexpr COMMAND_ROW FULL_COMMANDS[] = {
    { "INJURY", INJURY_COMMAND, INJURY_FIELDS, false },
    { "LOAN", LOAN, LOAN_FIELDS, false },
    { "INT_RETIREMENT", INT_RETIREMENT, PERSON_TEAM_FIELDS, false },
    { "GROUND_SHARE", GROUND_SHARE, GROUND_SHARE_FIELDS, false },
    { "FAKE_TEAM", FAKE_TEAM, TEAM_FIELDS, false },
    { "RANDOMISE_TEAM", RANDOMISE_TEAM, TEAM_FIELDS, false },
    { "SELL_ON_PERCENTAGE", SELL_ON_PERCENTAGE, SELL_ON_FIELDS, false },
    { "MATCH_BAN", MATCH_BAN, MATCH_BAN_FIELDS, false },
    { "BAN", BAN, BAN_FIELDS, false },
    { "CLUB_DEBT", CLUB_DEBT, CLUB_DEBT_FIELDS, false },
    { "PLAY_COMPETITION", PLAY_COMPETITION, ID_FIELDS, false },
    { "FUTURE_TRANSFER", FUTURE_TRANSFER, FUTURE_TRANSFER_FIELDS, false },
    { "STADIUM_MOVE", STADIUM_MOVE, STADIUM_MOVE_FIELDS, false },
    { "SWAP_TEAMS", SWAP_TEAMS, SWAP_FIELDS, false },
    { "BOOST_TEAM", BOOST_TEAM, BOOST_FIELDS, false },
    { "INTERNATIONAL_FRIENDLY", INTERNATIONAL_FRIENDLY, FRIENDLY_FIELDS, false },
    { "CANNOT_FLY", CANNOT_FLY, PERSON_TEAM_FIELDS, false },
    { "RETIRED_SQUAD_NUMBER", RETIRED_SQUAD_NUMBER, SQUAD_NUMBER_FIELDS, false },
    { "DOMESTIC_MANAGER_RECORD", DOMESTIC_MANAGER_RECORD, MANAGER_RECORD_FIELDS, false },
    { "CONTINENTAL_MANAGER_RECORD", CONTINENTAL_MANAGER_RECORD, MANAGER_RECORD_FIELDS, false },
    { "INTERNATIONAL_MANAGER_RECORD", INTERNATIONAL_MANAGER_RECORD, MANAGER_RECORD_FIELDS, false },
    { "STADIUM_CHANGE_FOR_COMP", STADIUM_CHANGE_FOR_COMP, STADIUM_FOR_COMP_FIELDS, false },
    { "STADIUM_CHANGE_FOR_MATCH", STADIUM_CHANGE_FOR_MATCH, STADIUM_FOR_MATCH_FIELDS, false },
    { "FUTURE_REGEN", FUTURE_REGEN, FUTURE_REGEN_FIELDS, false },
    { "STADIUM_CAPACITY_CHANGE", STADIUM_CAPACITY_CHANGE, CAPACITY_FIELDS, false },
    { "LONG_NAME_CHANGE", LONG_NAME_CHANGE, NAME_FIELDS, true },
    { "SHORT_NAME_CHANGE", SHORT_NAME_CHANGE, NAME_FIELDS, true },
    { "COLOUR_CHANGE", COLOUR_CHANGE, COLOUR_FIELDS, false },
    { "NAME_CHANGE", NAME_CHANGE, NAME_FIELDS, true },
    { "GENDER_CHANGE", GENDER_CHANGE, GENDER_FIELDS, true },
    { "FAKE_NATIONAL_TEAM", FAKE_NATIONAL_TEAM, FAKE_NATIONAL_FIELDS, false },
    { "CHANGE_PLAYER_NAME", CHANGE_PLAYER_NAME, PLAYER_NAME_FIELDS, false },
    { "AVERAGE_POINTS_2", AVERAGE_POINTS, AVERAGE_POINTS_2_FIELDS, false },
    { "AVERAGE_POINTS_3", AVERAGE_POINTS, AVERAGE_POINTS_3_FIELDS, false },
    { "WEIGHTING", WEIGHTING, WEIGHTING_FIELDS, false },
};

struct KIND_WORD {
    const char* word;
    int32_t record_type;
};

// Looked for only when the command's row has names_record_kind set. The first word found in the
// keyword chunk wins, and a chunk with none of them leaves the kind open, -1. No word stands for
// nations, so a nation is renamed only by a line that names no kind.
constexpr KIND_WORD KIND_WORDS[] = {
    { "CLUB", RECORD_TYPE_CLUB },
    { "CITY", RECORD_TYPE_CITY },
    { "COMP", RECORD_TYPE_COMP },
    { "AWARD", RECORD_TYPE_AWARD },
    { "STADIUM", RECORD_TYPE_STADIUM },
};

// The injuries by their change-file names; the ids follow the list but
// for a gap at 52 and the last three.
struct INJURY_NAME {
    const char* name;
    int32_t id;
};

// The injury record is looked up by this id, so the ids must agree with the database's injury
// table. A number at the end of a name separates two injuries: GASHED_LEG_1 is 20 and GASHED_LEG_2
// is 34.
constexpr INJURY_NAME INJURY_NAMES[] = {
    { "COLD", 1 }, { "FLU", 2 }, { "VIRUS", 3 }, { "FOOD_POISONING", 4 }, { "SERIOUS_VIRAL_INFECTION", 5 },
    { "TWISTED_ANKLE", 6 }, { "SPRAINED_ANKLE", 7 }, { "DAMAGED_FOOT", 8 }, { "STUBBED_TOE", 9 },
    { "DAMAGED_HEEL", 10 }, { "BROKEN_TOE", 11 }, { "STRAINED_ANKLE_LIG", 12 }, { "DAMAGED_ACHILLES_TEN", 13 },
    { "TORN_ANKLE_LIG", 14 }, { "BROKEN_ANKLE", 15 }, { "BROKEN_FOOT", 16 }, { "BRUISED_SHIN", 17 },
    { "CALF_STRAIN", 18 }, { "TORN_CALF_MUSCLE", 19 }, { "GASHED_LEG_1", 20 }, { "SHIN_SPLINTS", 21 },
    { "BROKEN_LEG_1", 22 }, { "TWISTED_KNEE", 23 }, { "STRAINED_KNEE_LIG", 24 }, { "DAMAGED_KNEE_CAP", 25 },
    { "DAMAGED_KNEE_CART", 26 }, { "TORN_KNEE_LIG", 27 }, { "DAMAGED_CRUCIATE_LIG", 28 },
    { "PULLED_HAMSTRING", 29 }, { "BRUISED_THIGH", 30 }, { "THIGH_STRAIN", 31 }, { "TORN_HAMSTRING", 32 },
    { "DEAD_LEG", 33 }, { "GASHED_LEG_2", 34 }, { "BROKEN_LEG_2", 35 }, { "GROIN_STRAIN", 36 },
    { "TORN_GROIN_MUSCLE", 37 }, { "HIP_INJURY", 38 }, { "BROKEN_PELVIS", 39 }, { "BRUISED_RIB", 40 },
    { "CHEST_INJURY", 41 }, { "BACK_STRAIN", 42 }, { "FRACTURED_RIBS", 43 }, { "BROKEN_RIBS", 44 },
    { "SLIPPED_DISC", 45 }, { "DAMAGED_SPINE", 46 }, { "STUBBED_FINGER", 47 }, { "CUT_HAND", 48 },
    { "BROKEN_FINGER", 49 }, { "BROKEN_HAND", 50 }, { "SPRAINED_WRIST", 51 }, { "DAMAGED_ELBOW", 53 },
    { "FRACTURED_WRIST", 54 }, { "GASHED_ARM", 55 }, { "FRACTURED_ARM", 56 }, { "BROKEN_WRIST", 57 },
    { "BROKEN_ARM", 58 }, { "DAMAGED_SHOULDER", 59 }, { "DISLOCATED_SHOULDER", 60 }, { "BROKEN_SHOULDER", 61 },
    { "STRAINED_NECK", 62 }, { "DAMAGED_NECK", 63 }, { "BROKEN_COLLARBONE", 64 }, { "BRUISED_HEAD", 65 },
    { "FACIAL_INJURY", 66 }, { "GASHED_HEAD", 67 }, { "BRUISED_JAW", 68 }, { "CONCUSSION", 69 },
    { "BROKEN_NOSE", 70 }, { "FRACTURED_JAW", 71 }, { "DISLOCATED_JAW", 72 }, { "FRACTURED_CHEEKBONE", 73 },
    { "BROKEN_CHEEKBONE", 74 }, { "BROKEN_JAW", 75 }, { "ARTHRITIS", 77 }, { "FRACTURED_SKULL", 76 },
};

// The number goes to set_weighting as it stands. The numbers are all positive, which lets
// weighting use -1 for a text that matched nothing.
struct ATTRIBUTE_NAME {
    const char* name;
    int8_t number;
};

// In the order they are tested.
constexpr ATTRIBUTE_NAME ATTRIBUTE_NAMES[] = {
    { "Acceleration", 59 }, { "Agility", 71 }, { "Balance", 67 }, { "Injury Proneness", 73 }, { "Jumping", 64 },
    { "Natural Fitness", 75 }, { "Pace", 63 }, { "Stamina", 62 }, { "Strength", 61 }, { "Corners", 52 },
    { "Crossing", 25 }, { "Dribbling", 26 }, { "Finishing", 27 }, { "First Touch", 47 }, { "Free Kicks", 60 },
    { "Heading", 28 }, { "Long Shots", 29 }, { "Long Throws", 55 }, { "Marking", 30 }, { "Passing", 32 },
    { "Penalties", 33 }, { "Tackling", 34 }, { "Technique", 48 }, { "Versatility", 74 }, { "Aggression", 70 },
    { "Anticipation", 42 }, { "Bravery", 68 }, { "Composure", 77 }, { "Concentration", 78 },
    { "Consistency", 69 }, { "Decisions", 43 }, { "Dirtiness", 66 }, { "Flair", 51 },
    { "Important Matches", 72 }, { "Leadership", 65 }, { "Movement", 31 }, { "Positioning", 45 },
    { "Teamwork", 53 }, { "Vision", 35 }, { "Workrate", 54 }, { "Aerial Ability", 37 },
    { "Command of Area", 38 }, { "Communication", 39 }, { "Eccentricity", 56 }, { "Handling", 36 },
    { "Kicking", 40 }, { "One on ones", 44 }, { "Reflexes", 46 }, { "Rushing Out", 57 },
    { "Tendency to punch ball", 58 }, { "Throwing", 41 },
};

// One text can stand for a pair of positions that get the same weight: "D RL" stands for 2 and 4,
// while "DC" stands for 3 alone.
struct POSITION_NAME {
    const char* name;
    int8_t first;
    // -1 when the text names one position.
    int8_t second;
};

constexpr POSITION_NAME POSITION_NAMES[] = {
    { "GK", 0, -1 }, { "SW", 1, -1 }, { "D RL", 2, 4 }, { "DC", 3, -1 }, { "DM C", 5, -1 }, { "M RL", 6, 8 },
    { "M C", 7, -1 }, { "AM RL", 9, 11 }, { "AM C", 10, -1 }, { "ST", 12, -1 }, { "WB RL", 13, 14 },
};

} // namespace

// [SECTION] Lookups by text

// The first record of the table, in table order, that `wanted` accepts;
// null without a table or such a record.
template <typename RECORD, typename TEST>
static RECORD* first_record_where(const DATABASE_TABLE<RECORD>* table, TEST wanted)
{
    // The table is tested in the loop's condition, so a null table gives no rounds and the null at
    // the end.
    for (int32_t index = 0; table && index < table->get_count(); ++index) {
        RECORD* record = table->get(index);
        // An empty slot answers null and is passed over here, so the test is only called with a
        // real record.
        if (record && wanted(*record))
            return record;
    }
    return nullptr;
}

static bool is_decimal_id(const STRING& text, int32_t unique_id)
{
    // Compares texts, not numbers: for the id 12 the text "12" matches and "012" does not. A name
    // that merely begins with digits is therefore not taken for an id.
    return text == STRING(unique_id);
}

static bool names_match(const PERSON_NAME* name, const STRING& text)
{
    // A person without a name record matches only an empty field, so a common name left blank on
    // the line does not pick somebody who has one.
    return name ? name->get_name() == text : text.is_empty();
}

static bool container_named(const TEAM_CONTAINER* container, const STRING& text)
{
    // Either the full or the short name will do. A null container matches nothing, not even an
    // empty text.
    return container && (container->get_name() == text || container->get_short_name() == text);
}

// Scans the people in table order. All three names must match and, when a team text is passed, the
// contract team as well. Without a date of birth the first such person is the answer at once. With
// one, the scan goes on for somebody born on that day and falls back on the first match if there
// is none, so a date that fits nobody does not lose the person; it only stops telling namesakes
// apart.
PERSON* find_person_by_names(const DATABASE& database, const STRING& first, const STRING& common,
    const STRING& second, const STRING* team_text, const STRING* date_of_birth_text)
{
    DATABASE_TABLE<PERSON>* people = database.get_person_table();
    if (!people)
        return nullptr;
    TQ_SHORT_DATE wanted_birth;
    if (date_of_birth_text)
        wanted_birth.parse(*date_of_birth_text);
    PERSON* first_match = nullptr;
    for (int32_t index = 0; index < people->get_count(); ++index) {
        PERSON* person = people->get(index);
        if (!person || !names_match(person->get_first_name(), first) || !names_match(person->get_common_name(), common)
            || !names_match(person->get_second_name(), second))
            continue;
        // A person without a contract team passes only when the team field is empty. Otherwise the
        // field is held against the names of the team's container, not those of the team.
        if (team_text) {
            const TEAM_BASE* team = person->get_contract_team();
            if (team ? !container_named(team->get_container(), *team_text) : !team_text->is_empty())
                continue;
        }
        if (!date_of_birth_text)
            return person;
        const TQ_SHORT_DATE& birth = person->get_date_of_birth();
        // Only the day of the year and the year are compared, so nothing else a date holds can
        // make two equal birthdays differ.
        if (birth.get_day_of_year() == wanted_birth.get_day_of_year() && birth.get_year() == wanted_birth.get_year())
            return person;
        // Set once, so that later namesakes do not displace the earliest in the table.
        if (!first_match)
            first_match = person;
    }
    return first_match;
}

// Accepts a name, an id, or an id and a name joined by a hyphen: "1234-Rovers" gives the id part
// "1234". A text without a hyphen serves as its own id part. Names are compared with the whole
// text, so a club with a hyphen in its name is found too. Only teams of type 0 can be the answer,
// and the first in table order wins, whichever of the tests accepted it.
TEAM_BASE* find_team_by_text(const DATABASE& database, const STRING& text)
{
    const int32_t hyphen = text.find_char(0, u'-');
    const STRING id_part = hyphen >= 0 ? text.left(hyphen) : text;
    return first_record_where(database.get_team_table(), [&](const TEAM_BASE& team) {
        const int32_t id = team.get_unique_id();
        return team.team_type == 0
            && (container_named(team.get_container(), text) || is_decimal_id(text, id) || is_decimal_id(id_part, id));
    });
}

NATION* find_nation_by_text(const DATABASE& database, const STRING& text)
{
    // A nation is itself a team container, so it is tested directly by its own two names.
    return first_record_where(database.get_nation_table(), [&](const NATION& nation) {
        return container_named(&nation, text) || is_decimal_id(text, nation.get_unique_id());
    });
}

COMP* find_comp_by_text(const DATABASE& database, const STRING& text)
{
    DATABASE_TABLE<COMP>* comps = database.get_comp_table();
    if (!comps)
        return nullptr;
    // Names the competitions once had, kept by the files written then.
    struct OLD_NAME {
        const char* name;
        int32_t unique_id;
    };
    static constexpr OLD_NAME OLD_NAMES[] = {
        { "European Champions Cup", 1301394 },
        { "UEFA Cup", 1301396 },
        { "Inter-Toto Cup", 1301398 },
    };
    // An old name settles the search by itself: its competition is found by id, or null is
    // answered, and the names in the table are not tried. "UEFA Cup", for example, gives the
    // competition 1301396 under whatever name it has now.
    for (const OLD_NAME& old : OLD_NAMES) {
        if (text == old.name)
            return comps->find(old.unique_id);
    }
    return first_record_where(comps, [&](const COMP& comp) {
        return comp.get_name() == text || is_decimal_id(text, comp.get_unique_id());
    });
}

CONTINENT* find_continent_by_text(const DATABASE& database, const STRING& text)
{
    return first_record_where(database.get_continent_table(), [&](const CONTINENT& continent) {
        return continent.get_name() == text || is_decimal_id(text, continent.get_unique_id());
    });
}

STADIUM* find_stadium_by_text(const DATABASE& database, const STRING& text)
{
    // Worked out once before the scan and compared as a number, where is_decimal_id would write
    // out each stadium's id as text.
    const int32_t number = text.to_long();
    return first_record_where(database.get_stadium_table(),
        [&](const STADIUM& stadium) { return stadium.get_name() == text || number == stadium.get_unique_id(); });
}

LANGUAGE* find_language_by_text(const DATABASE& database, const STRING& text)
{
    DATABASE_TABLE<LANGUAGE>* languages = database.get_language_table();
    // An empty text has to answer null here: is_for_current_language takes null to mean that no
    // other language is named, and lets the line run.
    if (!languages || text.is_empty())
        return nullptr;
    STRING wanted = text;
    // Upper case is made on copies, for the comparison alone, so "english" finds "English". The id
    // is compared with the text as it was given.
    wanted.to_upper();
    for (int32_t index = 0; index < languages->get_count(); ++index) {
        LANGUAGE* language = languages->get(index);
        if (!language)
            continue;
        STRING english = language->get_english_name();
        english.to_upper();
        if (english == wanted || is_decimal_id(text, language->get_unique_id()))
            return language;
    }
    return nullptr;
}

int32_t injury_id_of_name(const STRING& name)
{
    for (const INJURY_NAME& injury : INJURY_NAMES) {
        if (name == injury.name)
            return injury.id;
    }
    // No id in the list is negative, so injury can test for this answer before it looks in the
    // injury table.
    return -1;
}

uint8_t lender_of_text(const STRING& text)
{
    // The words are looked for anywhere in the text and in either case, the bank first: "Bank and
    // chairman" gives the bank, and so does a text with neither word.
    if (text.find(STRING("bank"), 0, /*case_sensitive=*/false) >= 0)
        return STARTING_CLUB_DEBT::LENDER_BANK;
    if (text.find(STRING("chairman"), 0, /*case_sensitive=*/false) >= 0)
        return STARTING_CLUB_DEBT::LENDER_CHAIRMAN;
    return STARTING_CLUB_DEBT::LENDER_BANK;
}

int compare_ids(const void* first, const void* second)
{
    // The difference taken in 32 bits, as a signed number, as the id lists
    // have always been sorted.
    const uint32_t difference = uint32_t(*static_cast<const int32_t*>(first))
        - uint32_t(*static_cast<const int32_t*>(second));
    // For the ids 5 and 7 the subtraction wraps to 0xFFFFFFFE, which is -2 as a signed number and
    // puts 5 first. Subtracting as unsigned keeps the wrap defined; a signed overflow would not
    // be.
    return int(int32_t(difference));
}

// [SECTION] The handlers

namespace {

// One complete line's command: its fields, and the database it changes.
class COMMAND_RUN {
public:
    // Borrows both references: the object is made for one call of run and dropped after it, and
    // the fields it reads stay with the parser.
    COMMAND_RUN(CHANGE_FILE_LINE_PARSER& parser, DATABASE& database) : parser(parser), database(database) { }

    // Null, or what was wrong.
    const char* run(int32_t command);

private:
    // The array type accepts only a literal of four characters, so a code typed one letter short
    // does not compile. A field the line lacks gives an empty text.
    STRING text(const char (&code)[5]) const { return parser.get_text(four_char_code(code)); }
    int32_t number(const char (&code)[5]) const { return text(code).to_long(); }
    TQ_SHORT_DATE date(const char (&code)[5]) const
    {
        TQ_SHORT_DATE result;
        result.parse(text(code));
        return result;
    }
    // Day, month 1-12 and year in three fields. A field that is no
    // number (which would read as a four-character code, a year far in
    // the future) gives the empty date.
    TQ_SHORT_DATE date(const char (&day)[5], const char (&month)[5], const char (&year)[5]) const
    {
        // set_date is given the month counted from 0, so January, 1 on the line, is passed as 0.
        // The empty date left by a bad field is what the loan and transfer cases test for before
        // they report a problem.
        TQ_SHORT_DATE result;
        if (is_number_text(text(day)) && is_number_text(text(month)) && is_number_text(text(year)))
            result.set_date(number(day), number(month) - 1, number(year), 0);
        return result;
    }
    static bool is_number_text(const STRING& value)
    {
        // At least one digit is required, and a minus may stand only in front: "-5" passes, while
        // an empty text, "-" alone and "1-2" do not.
        int32_t digits = 0;
        for (int32_t at = 0; at < value.get_length(); ++at) {
            const char16_t unit = value.char_at(at);
            if (unit >= u'0' && unit <= u'9')
                ++digits;
            else if (!(unit == u'-' && at == 0))
                return false;
        }
        return digits > 0;
    }
    TEAM_BASE* team(const char (&code)[5]) const { return find_team_by_text(database, text(code)); }
    CLUB* club_of_team(const char (&code)[5]) const
    {
        // Null covers both a team that was not found and a team without a club, so callers need
        // one test only.
        TEAM_BASE* found = team(code);
        return found ? found->get_club() : nullptr;
    }
    // The person of the first three fields, with the team and date-of-birth
    // tests of the fields the line has.
    PERSON* person(bool with_team, bool with_birth) const
    {
        // The texts are locals so that their addresses hold for the whole call. A null pointer
        // turns a test off; an empty text does not, as it asks for a person without a team.
        const STRING team_text = text("team");
        const STRING birth_text = text("dob ");
        return find_person_by_names(database, text("frnm"), text("cmnm"), text("scnm"),
            with_team ? &team_text : nullptr, with_birth ? &birth_text : nullptr);
    }
    // False when the line names another language than the current one; a
    // language text that names none counts as the current language.
    bool is_for_current_language() const
    {
        const LANGUAGE* language = find_language_by_text(database, text("lang"));
        return !language || language == database.get_current_language();
    }
    bool kind_allows(int32_t record_type) const
    {
        // A kind of -1 means that the keyword named none: each kind may then match, and the order
        // in which the handler tries them decides.
        return parser.get_name_type() == -1 || parser.get_name_type() == record_type;
    }

    const char* injury();
    void name_change(int32_t command);
    void gender_change();
    void average_points();
    const char* weighting();
    void stadium_rule(bool for_competition);
    void manager_record(uint8_t level);
    void sell_on_percentage();
    const char* swap_teams();
    void boost_team();
    void change_player_name();
    void colour_change();

    CHANGE_FILE_LINE_PARSER& parser;
    DATABASE& database;
};

// Runs once for an ordinary injury and twice for a permanent one. The first time, with PERMANENT_
// in the text but no severity, it asks the parser for that field and changes nothing; run_command
// then sees a field pending and does not count the command as run. When the field has arrived, run
// comes here again and the injury is added.
const char* COMMAND_RUN::injury()
{
    const STRING injury_text = text("injy");
    const int32_t permanent_at = injury_text.find(STRING("PERMANENT_"));
    const bool is_permanent = permanent_at >= 0;
    // A permanent injury carries its severity in one more field.
    if (is_permanent && !parser.has_field(SEVE)) {
        // Static, so that the list outlives this call, whatever the parser keeps of it.
        static constexpr uint32_t SEVERITY_FIELD[] = { SEVE, 0 };
        parser.set_expected_fields(SEVERITY_FIELD);
        return nullptr;
    }
    const bool is_future = is_permanent && injury_text.find(STRING("FUTURE")) >= 0;
    // The 10 is the length of "PERMANENT_". In "FUTURE_PERMANENT_COLD" that word is found at 7, so
    // the name starts at 17 and is "COLD", id 1. FUTURE counts only together with PERMANENT_; for
    // any other text the whole of it is the name.
    const STRING name = is_permanent ? injury_text.mid(permanent_at + 10) : injury_text;
    PERSON* found = person(/*with_team=*/true, /*with_birth=*/false);
    if (!found)
        return nullptr;
    DATABASE_TABLE<INJURY>* injuries = database.get_injury_table();
    const int32_t injury_id = injury_id_of_name(name);
    DATABASE_RECORD* injury_record = injuries && injury_id >= 0 ? injuries->find_record_by_id(injury_id) : nullptr;
    const int8_t severity = is_permanent ? int8_t(number("seve")) : 0;
    add_starting_injury(database, found, injury_record, TQ_SHORT_DATE(), TQ_SHORT_DATE(), is_future, is_permanent,
        severity);
    return nullptr;
}

// Tries the kinds of record in a fixed order with the id from the line. The club and nation steps
// do not end the search for each other, so an id held by both renames both. Only if neither took
// it are competitions, awards, stadiums and cities tried, and the first that takes the name ends
// the search. A kind word in the keyword narrows all this to its own step. Each renamed record of
// these kinds is also noted in the database.
void COMMAND_RUN::name_change(int32_t command)
{
    const int32_t id = number("unid");
    if (!is_for_current_language() || id == -1)
        return;
    const STRING name = text("name");
    // The plain NAME_CHANGE is neither of the two commands tested, so it sets both flags; the long
    // and the short command clear one each.
    const bool long_name = command != SHORT_NAME_CHANGE;
    const bool short_name = command != LONG_NAME_CHANGE;
    const auto rename_container = [&](TEAM_CONTAINER* container) {
        if (long_name)
            container->name = name;
        if (short_name)
            container->short_name = name;
    };
    // A team of the same id takes the names it already has.
    const auto rename_team = [&]() -> bool {
        TEAM_BASE* team = database.get_team_table() ? database.get_team_table()->find(id) : nullptr;
        if (!team)
            return false;
        // An empty name stays empty: only a name the team already carries is replaced. The answer
        // is true even when neither was, since it tells that the team exists.
        if (long_name && !team->name.is_empty())
            team->name = name;
        if (short_name && !team->short_name.is_empty())
            team->short_name = name;
        return true;
    };
    bool done = false;
    if (kind_allows(RECORD_TYPE_CLUB)) {
        CLUB* club = database.get_club_table() ? database.get_club_table()->find(id) : nullptr;
        if (club) {
            rename_container(club);
            // The six-letter name follows the short name: "Rovers United" becomes "Rovers", and a
            // name of six characters or fewer is taken whole.
            if (short_name)
                club->six_letter_name = name.get_length() > 6 ? name.left(6) : name;
            database.add_club_name_change_id(club);
        }
        const bool team_found = rename_team();
        // A team without a club of the same id counts as well, so its id is not looked for among
        // competitions, awards, stadiums or cities.
        done = club || team_found;
    }
    if (kind_allows(RECORD_TYPE_NATION)) {
        NATION* nation = database.get_nation_table() ? database.get_nation_table()->find(id) : nullptr;
        if (nation) {
            rename_container(nation);
            database.add_nation_name_change_id(nation);
            rename_team();
            done = true;
        }
    }
    if (done)
        return;
    if (kind_allows(RECORD_TYPE_COMP)) {
        if (COMP* comp = database.get_comp_table() ? database.get_comp_table()->find(id) : nullptr) {
            if (long_name)
                comp->set_name(name, comp->get_name_gender());
            if (short_name)
                comp->set_short_name(name, comp->get_short_name_gender());
            database.add_comp_name_change_id(comp);
            return;
        }
    }
    if (kind_allows(RECORD_TYPE_AWARD)) {
        if (AWARD* award = database.get_award_table() ? database.get_award_table()->find(id) : nullptr) {
            if (long_name)
                award->set_name(name);
            if (short_name)
                award->set_short_name(name);
            database.add_award_name_change_id(award);
            return;
        }
    }
    if (kind_allows(RECORD_TYPE_STADIUM)) {
        if (STADIUM* stadium = database.get_stadium_table() ? database.get_stadium_table()->find(id) : nullptr) {
            // The grounds of one nation keep the names their own files give.
            const CITY* city = stadium->get_city();
            const DATABASE_RECORD* nation = city ? city->get_nation() : nullptr;
            // A stadium whose nation cannot be reached through its city is not renamed either. In
            // both cases the search goes on to the cities.
            if (nation && nation->get_unique_id() != 776) {
                // A stadium has one name here, so the long, the short and the plain command all
                // set it; the same goes for a city.
                stadium->set_name(name);
                database.add_stadium_name_change_id(stadium);
                return;
            }
        }
    }
    if (kind_allows(RECORD_TYPE_CITY)) {
        if (CITY* city = database.get_city_table() ? database.get_city_table()->find(id) : nullptr) {
            city->set_name(name);
            database.add_city_name_change_id(city);
        }
    }
}

// Sets the gender of the long and the short name together. A club and a team of the same id are
// both set, and either one ends the search. Nation, stadium and city records are not looked at, so
// a keyword with STADIUM or CITY in it changes nothing.
void COMMAND_RUN::gender_change()
{
    const int32_t id = number("unid");
    if (!is_for_current_language() || id == -1)
        return;
    // The number passes through a signed byte on its way, so -1 on the line is stored as 255.
    const uint8_t gender = uint8_t(int8_t(number("gend")));
    if (kind_allows(RECORD_TYPE_CLUB)) {
        CLUB* club = database.get_club_table() ? database.get_club_table()->find(id) : nullptr;
        if (club) {
            club->name_gender = gender;
            club->short_name_gender = gender;
        }
        TEAM_BASE* team = database.get_team_table() ? database.get_team_table()->find(id) : nullptr;
        if (team) {
            team->name_gender = gender;
            team->short_name_gender = gender;
        }
        if (club || team)
            return;
    }
    if (kind_allows(RECORD_TYPE_COMP)) {
        if (COMP* comp = database.get_comp_table() ? database.get_comp_table()->find(id) : nullptr) {
            // A competition's gender is set along with its name, so the present name is handed
            // back with the new gender.
            comp->set_name(comp->get_name(), gender);
            comp->set_short_name(comp->get_short_name(), gender);
            return;
        }
    }
    if (kind_allows(RECORD_TYPE_AWARD)) {
        if (AWARD* award = database.get_award_table() ? database.get_award_table()->find(id) : nullptr) {
            award->set_name_gender(gender);
            award->set_short_name_gender(gender);
        }
    }
}

void COMMAND_RUN::average_points()
{
    // The team is found by the id in "unid"; the text in the line's team field plays no part here.
    TEAM_BASE* found_team = database.get_team_table() ? database.get_team_table()->find(number("unid")) : nullptr;
    COMP* comp = database.get_comp_table() ? database.get_comp_table()->find(number("comp")) : nullptr;
    if (!found_team || !comp)
        return;
    STARTING_AVERAGE_POINTS* record = add_starting_average_points(database, found_team, comp);
    if (!record)
        return;
    static constexpr uint32_t SEASON_FIELDS[3][2] = {
        { four_char_code("y1pt"), four_char_code("y1gm") },
        { four_char_code("y2pt"), four_char_code("y2gm") },
        { four_char_code("y3pt"), four_char_code("y3gm") },
    };
    // Seasons are read in order until one lacks either of its fields. An AVERAGE_POINTS_2 line has
    // neither y3pt nor y3gm, so it stops after two. has_field has to be asked, because get_text
    // answers a missing field with the same empty text as an empty one.
    for (const auto& season : SEASON_FIELDS) {
        if (!parser.has_field(season[0]) || !parser.has_field(season[1]))
            break;
        record->add_games(uint8_t(int8_t(parser.get_text(season[1]).to_long())));
        record->add_points(int16_t(parser.get_text(season[0]).to_long()));
    }
}

// Both names are looked up before a weight is written, so a line with a known attribute and an
// unknown position changes nothing and answers its problem.
const char* COMMAND_RUN::weighting()
{
    const STRING attribute_text = text("attr");
    const STRING position_text = text("posi");
    int8_t attribute = -1;
    for (const ATTRIBUTE_NAME& candidate : ATTRIBUTE_NAMES) {
        if (attribute_text == candidate.name) {
            attribute = candidate.number;
            break;
        }
    }
    if (attribute < 0)
        return "the attribute is not recognised";
    const POSITION_NAME* position = nullptr;
    for (const POSITION_NAME& candidate : POSITION_NAMES) {
        if (position_text == candidate.name) {
            position = &candidate;
            break;
        }
    }
    if (!position)
        return "the position is not recognised";
    const uint8_t weight = uint8_t(int8_t(number("weig")));
    database.set_weighting(position->first, attribute, weight);
    // A paired name writes the weight a second time: "D RL" with "Pace" sets attribute 63 for
    // position 2 and then for position 4.
    if (position->second >= 0)
        database.set_weighting(position->second, attribute, weight);
    return nullptr;
}

// Adds alternative-stadium rules. For a competition the club gets one rule with the competition's
// id as its value. For a match between two clubs each gets a rule that names the other, so the
// rule is there whichever club is asked. A rule is allocated only after all the lookups it needs
// have succeeded, so no early return leaves one behind.
void COMMAND_RUN::stadium_rule(bool for_competition)
{
    STADIUM* stadium = find_stadium_by_text(database, text("stad"));
    CLUB* club = club_of_team("team");
    if (!stadium || !club)
        return;
    if (for_competition) {
        COMP* comp = find_comp_by_text(database, text("comp"));
        if (!comp)
            return;
        auto* rule = new ALTERNATIVE_STADIUM;
        rule->stadium.set(stadium);
        rule->value = comp->get_unique_id();
        club->alternative_stadiums.add(rule);
        return;
    }
    CLUB* other_club = club_of_team("tea2");
    if (!other_club)
        return;
    auto* rule = new ALTERNATIVE_STADIUM;
    rule->stadium.set(stadium);
    rule->club.set(other_club);
    club->alternative_stadiums.add(rule);
    auto* other_rule = new ALTERNATIVE_STADIUM;
    other_rule->stadium.set(stadium);
    other_rule->club.set(club);
    other_club->alternative_stadiums.add(other_rule);
}

// The first team (type 0) of a nation, or null.
static TEAM_BASE* first_team_of(const DATABASE& database, const NATION* nation)
{
    // The container is compared by address. The nation passed must not be null, because a null
    // would match a team without a container.
    return first_record_where(database.get_team_table(),
        [nation](const TEAM_BASE& team) { return team.team_type == 0 && team.get_container() == nation; });
}

void COMMAND_RUN::manager_record(uint8_t level)
{
    // The manager may be null and the record is still added: the names, the birth date and the
    // nationality are handed on beside the pointer.
    PERSON* manager = person(/*with_team=*/false, /*with_birth=*/true);
    NATION* nationality = find_nation_by_text(database, text("naty"));
    const TQ_SHORT_DATE birth = date("dob ");

    // The team text may carry the team's id in front: "1234-Rovers".
    STRING team_text = text("hoft");
    STRING id_part;
    // The hyphen is looked for from the second character on, so something stands in front of it,
    // and the test below also wants something behind it.
    const int32_t hyphen = team_text.find_char(1, u'-');
    if (hyphen > 0 && hyphen + 1 < team_text.get_length()) {
        id_part = team_text.left(hyphen);
        const STRING name_part = team_text.mid(hyphen + 1);
        // The front counts as an id only if reading it as a number and writing it out again gives
        // the same text. "1234" passes, so "1234-Rovers" leaves "Rovers" as the team's name;
        // otherwise the whole text stays the name.
        if (id_part == STRING(id_part.to_long()))
            team_text = name_part;
    }
    TEAM_BASE* hall_team = find_team_by_text(database, team_text);
    // The name comes first, and the front part is tried only when no team answers to the name, so
    // a team renamed since the file was written is still found by its id.
    if (!hall_team && !id_part.is_empty())
        hall_team = find_team_by_text(database, id_part);

    NATION* nation = find_nation_by_text(database, text("natn"));
    // One field names a nation or, failing that, a continent. A nation brings its own continent
    // with it.
    DATABASE_RECORD* continent = nation ? nation->get_continent() : find_continent_by_text(database, text("natn"));
    if (!nation && !continent)
        return;
    // Only an international record with a nation may leave the team out: the nation's name and its
    // first team then take its place. A domestic or continental record without a team is dropped.
    if (team_text.is_empty()) {
        if (level != STARTING_MANAGER_HOF_RECORD::LEVEL_INTERNATIONAL || !nation)
            return;
        team_text = nation->get_name();
        hall_team = first_team_of(database, nation);
    }
    add_starting_manager_hof_record(database, level, manager, text("frnm"), text("scnm"), text("cmnm"), birth,
        nationality, team_text, hall_team, nation, continent, uint8_t(number("tplw")), uint8_t(number("cuwo")));
}

// [SECTION] Sales, swaps, boosts, renames and colours

void COMMAND_RUN::sell_on_percentage()
{
    PERSON* found = person(/*with_team=*/false, /*with_birth=*/true);
    TEAM_BASE* selling_team = team("sllt");
    const int8_t percentage = int8_t(number("perc"));
    // Percentages from 1 to 79 are taken; 0 and 80 are refused, like a person that
    // as_actual_person answers null for.
    if (!found || !selling_team || percentage < 1 || percentage >= 80 || !found->as_actual_person())
        return;
    CLUB* selling_club = selling_team->get_club();
    // The seller named on the line must also be the club the person is linked to, or nothing is
    // added.
    if (!selling_club || found->get_linked_club() != selling_club)
        return;
    // The share belongs to the terms of the club that holds the person.
    TEAM_BASE* contract_team = found->get_contract_team();
    CLUB* holding_club = contract_team ? contract_team->get_club() : nullptr;
    if (!holding_club)
        return;
    holding_club->transfer_infos.add(new NEXT_SALE_PERCENTAGE_INFO(found, selling_club, uint8_t(percentage)));
}

// Exchanges the nations, divisions, last positions and professional status of two clubs and their
// teams. Every condition is tested before the first change, so a refused line does not leave the
// clubs half swapped.
const char* COMMAND_RUN::swap_teams()
{
    TEAM* first = dynamic_cast<TEAM*>(team("team"));
    TEAM* second = dynamic_cast<TEAM*>(team("ottm"));
    CLUB* first_club = first ? first->get_club() : nullptr;
    CLUB* second_club = second ? second->get_club() : nullptr;
    if (!first_club || !second_club || !first_club->get_nation() || !second_club->get_nation())
        return "the teams could not be swapped: one of the clubs may be extinct or invalid";
    // Kept aside because the next call overwrites it.
    NATION* first_nation = first_club->get_nation();
    first_club->set_nation(second_club->get_nation());
    second_club->set_nation(first_nation);
    std::swap(first->get_division_reference(), second->get_division_reference());
    std::swap(first->get_last_division_reference(), second->get_last_division_reference());
    // The nations have already changed places here, but the test gives the same answer as before:
    // two that differed still differ. The other division changes hands only between clubs of
    // different nations.
    if (first_club->get_nation() != second_club->get_nation())
        std::swap(first->get_other_division_reference(), second->get_other_division_reference());
    std::swap(first->last_position, second->last_position);
    std::swap(first_club->professional_status, second_club->professional_status);
    return nullptr;
}

// Each part of the boost can be left out by itself: an attendance or a reputation of 0 or less
// changes nothing, and neither does cash of -1. The club and its stadium must both exist even when
// the line gives cash alone.
void COMMAND_RUN::boost_team()
{
    TEAM* boosted = dynamic_cast<TEAM*>(team("team"));
    CLUB* club = boosted ? boosted->get_club() : nullptr;
    STADIUM* stadium = boosted ? boosted->get_stadium() : nullptr;
    if (!club || !stadium)
        return;
    const int32_t cash = number("cash");
    const int16_t reputation = int16_t(number("repu"));
    const int32_t attendance = number("atte");
    if (attendance > 0) {
        // An attendance of 40000 sets a range from 30000 to 50000, and the same 40000 becomes the
        // stadium's capacity, all of it seated.
        club->average_attendance = attendance;
        club->minimum_attendance = attendance - 10000;
        club->maximum_attendance = attendance + 10000;
        stadium->set_capacity(attendance);
        stadium->set_seating_capacity(attendance);
    }
    if (reputation > 0)
        boosted->set_reputation(uint16_t(reputation));
    // Leaves before a finance is made, so a club without one stays without one when the line gives
    // no cash.
    if (cash == -1)
        return;
    if (!club->get_finance()) {
        // The base class is enough to hold a balance. A finance made here is no CLUB_FINANCE, so
        // the cast at the end answers null for it and there is no flag to set.
        auto* finance = new CLUB_FINANCE_BASE;
        finance->set_club(club);
        club->set_finance(finance);
    }
    // Cash above 0 also clears this team's starting debts: both amounts become 0, but the records
    // stay in their table. A balance of 0 or below leaves the debts as they are.
    if (cash > 0) {
        if (DATABASE_TABLE<STARTING_CLUB_DEBT>* debts = database.get_starting_club_debt_table()) {
            for (int32_t i = 0; i < debts->get_count(); ++i) {
                STARTING_CLUB_DEBT* debt = debts->get(i);
                if (debt && debt->team.get() == boosted) {
                    debt->amount = 0;
                    debt->second_amount = 0;
                }
            }
        }
    }
    CLUB_FINANCE_BASE* finance = club->get_finance();
    finance->set_balance(cash);
    // A full finance keeps the balance given here when it settles its
    // starting balance.
    if (auto* full = dynamic_cast<CLUB_FINANCE*>(finance))
        full->keep_given_balance = 1;
}

void COMMAND_RUN::change_player_name()
{
    // Without the full data flag the command does nothing, not even a lookup.
    if (!database.get_full_data_flag())
        return;
    DATABASE_TABLE<PERSON>* people = database.get_person_table();
    if (!people)
        return;
    const int32_t id = number("unid");
    PERSON* found = people->find(id);
    // The table's own search comes first. This scan runs only when it found nobody, and catches a
    // person whose get_unique_id answers the id all the same.
    for (int32_t i = 0; !found && i < people->get_count(); ++i) {
        PERSON* candidate = people->get(i);
        if (candidate && candidate->get_unique_id() == id)
            found = candidate;
    }
    ACTUAL_PERSON* actual = found ? found->as_actual_person() : nullptr;
    if (!actual)
        return;
    actual->set_names(text("frnm"), text("cmnm"), text("scnm"));
    // A renamed player is also given another birthday in the same year.
    const TQ_DATE old_birth = found->get_date_of_birth();
    RANDOM& random = get_global_random();
    int32_t day = old_birth.get_day_of_year();
    // Starts with the old day, so at least one number is drawn, and draws again for as long as the
    // result is that same day. The year and the time are carried over unchanged.
    while (day == old_birth.get_day_of_year())
        day = random.random(365);
    found->set_date_of_birth(TQ_DATE(int16_t(day), old_birth.get_year(), old_birth.get_time()));
}

// The kit's colours from a change file: the first colour and then the
// second colour twice.
static void set_kit_colours(DB_COLOUR_PAIR& kit, COLOUR first, COLOUR second)
{
    kit.foreground_colour = first;
    kit.background_colour = second;
    kit.outline_colour = second;
}

static DB_COLOUR_PAIR* kit_of(TEAM_CONTAINER* container, int8_t index)
{
    // An index outside the kits and an empty kit slot both give null, which colour_change takes as
    // a sign to try the next kind of record. The pointer leads into the container's own kit, so
    // writing through it changes the kit itself.
    if (!container || index < 0 || index >= container->kits.get_count())
        return nullptr;
    TEAM_KIT_FOR_YEAR* kit = container->kits.get(index);
    return kit ? &kit->colours : nullptr;
}

void COMMAND_RUN::colour_change()
{
    const int32_t id = number("unid");
    if (id == -1)
        return;
    const int8_t index = int8_t(number("indx"));
    const auto colour_of = [this](const char (&red)[5], const char (&green)[5], const char (&blue)[5]) {
        // Packs the colour with 0xFF in the top byte, then red, green and blue: 255, 128 and 0
        // give 0xFFFF8000. Each number is cut to a byte first, so one above 255 cannot carry into
        // its neighbour.
        return COLOUR(0xFF000000u + uint32_t(uint8_t(number(red))) * 65536u + uint32_t(uint8_t(number(green))) * 256u
            + uint32_t(uint8_t(number(blue))));
    };
    const COLOUR first = colour_of("red1", "gre1", "blu1");
    const COLOUR second = colour_of("red2", "gre2", "blu2");
    TEAM_CONTAINER* container = database.get_club_table() ? database.get_club_table()->find(id) : nullptr;
    DB_COLOUR_PAIR* kit = kit_of(container, index);
    // A club that has the id but not this kit is passed over too, so a nation with the same id can
    // still be changed.
    if (!kit) {
        container = database.get_nation_table() ? database.get_nation_table()->find(id) : nullptr;
        kit = kit_of(container, index);
    }
    if (kit) {
        set_kit_colours(*kit, first, second);
        kit->set_flag = 1;
        return;
    }
    // Competitions and awards have one set of colours, so the kit index on the line is not used
    // from here on.
    if (COMP* comp = database.get_comp_table() ? database.get_comp_table()->find(id) : nullptr) {
        set_kit_colours(comp->colours, first, second);
        return;
    }
    if (AWARD* award = database.get_award_table() ? database.get_award_table()->find(id) : nullptr) {
        // The changes are made on a copy, so they reach the award only through the setter below.
        DB_COLOUR_PAIR colours = award->get_colours();
        set_kit_colours(colours, first, second);
        award->set_colours(colours);
    }
}

// A lookup that finds nothing mostly answers null, just as success does, so null does not prove
// that something changed. Problem texts are kept for unusable loan and transfer dates, unknown
// weighting names and teams that cannot be swapped.
const char* COMMAND_RUN::run(int32_t command)
{
    switch (command) {
    case INJURY_COMMAND:
        return injury();
    case LOAN: {
        PERSON* found = person(/*with_team=*/true, /*with_birth=*/false);
        TEAM_BASE* loan_team = team("lntm");
        const TQ_SHORT_DATE start = date("stdy", "stmn", "styr");
        const TQ_SHORT_DATE end = date("endy", "enmn", "enyr");
        // An empty date means that a field was no number. The test stands ahead of the one for the
        // person and the team, so a bad date is reported even when neither of them was found.
        if (start == TQ_SHORT_DATE() || end == TQ_SHORT_DATE())
            return "a date is not valid";
        if (found && loan_team)
            add_starting_loan(database, found, loan_team, start, end, 0, 0, -1);
        return nullptr;
    }
    case FUTURE_TRANSFER: {
        PERSON* found = person(/*with_team=*/true, /*with_birth=*/false);
        TEAM_BASE* buying_team = team("buyt");
        const TQ_SHORT_DATE transfer_date = date("stdy", "stmn", "styr");
        if (transfer_date == TQ_SHORT_DATE())
            return "a date is not valid";
        if (found && buying_team && !(transfer_date == TQ_SHORT_DATE()))
            add_starting_future_transfer(database, found, buying_team, transfer_date, number("cash"), number("wage"),
                int8_t(number("cnln")), nullptr);
        return nullptr;
    }
    case INT_RETIREMENT: {
        PERSON* found = person(/*with_team=*/true, /*with_birth=*/false);
        if (ACTUAL_PERSON* actual = found ? found->as_actual_person() : nullptr)
            actual->add_default_relationship();
        return nullptr;
    }
    case GROUND_SHARE: {
        TEAM* sharing_team = dynamic_cast<TEAM*>(team("team"));
        STADIUM* stadium = find_stadium_by_text(database, text("stad"));
        const TQ_SHORT_DATE from = date("date");
        if (sharing_team && stadium && !(from == TQ_SHORT_DATE()))
            add_ground_share(database, sharing_team, stadium, from);
        return nullptr;
    }
    case CLUB_DEBT: {
        // Read into 64 bits so that an amount above 2147483647 can still be told from a smaller
        // one and be refused below.
        const int64_t amount = cash_parse_text(text("cash"));
        TEAM_BASE* debtor = team("team");
        const int16_t months = int16_t(number("nmmt"));
        // An amount the record cannot hold is refused, never cut short.
        if (amount >= 1 && amount <= std::numeric_limits<int32_t>::max() && debtor && months >= 1)
            add_starting_club_debt(database, debtor, int32_t(amount), uint16_t(months), lender_of_text(text("lnsr")),
                0);
        return nullptr;
    }
    case BAN: {
        // A BAN line works for this one word; with another in the field it changes nothing and
        // reports nothing.
        if (!(text("bant") == "GLOBAL"))
            return nullptr;
        if (PERSON* found = person(/*with_team=*/true, /*with_birth=*/false))
            add_starting_ban(database, found, STARTING_BAN::GLOBAL, date("date"), STARTING_BAN::RUNS_TO_DATE);
        return nullptr;
    }
    case MATCH_BAN: {
        static constexpr const char* KINDS[] = { "LEAGUE", "CUP", "DOMESTIC", "CONTINENTAL", "INTERNATIONAL" };
        // The kinds count from 1 in the order of the list, so CUP is 2 and INTERNATIONAL is 5; a
        // word that is not in it leaves 255. The order must not change, as the number goes into
        // the ban.
        uint8_t kind = 255;
        const STRING kind_text = text("bant");
        for (uint8_t at = 0; at < 5; ++at) {
            if (kind_text == KINDS[at])
                kind = uint8_t(at + 1);
        }
        if (PERSON* found = person(/*with_team=*/true, /*with_birth=*/false))
            add_starting_ban(database, found, kind, TQ_SHORT_DATE(), uint8_t(int8_t(number("numb"))));
        return nullptr;
    }
    case STADIUM_MOVE: {
        TEAM_BASE* moving_team = team("team");
        STADIUM* stadium = find_stadium_by_text(database, text("stad"));
        STADIUM* new_stadium = find_stadium_by_text(database, text("nwst"));
        const TQ_SHORT_DATE on = date("date");
        // The change is described by ids, so all three records must be found first. The one date
        // is passed twice, and -1 stands where an expansion gives its capacity.
        if (moving_team && stadium && new_stadium)
            add_stadium_change(database, moving_team->get_unique_id(), stadium->get_unique_id(),
                new_stadium->get_unique_id(), on, on, -1, STADIUM_CHANGE::CHANGE_MOVE, -1);
        return nullptr;
    }
    case RETAIN_PLAYERS:
        // The bit is or-ed in, so the club's other flags stay as they were.
        if (CLUB* club = club_of_team("team"))
            club->flags = uint8_t(club->flags | 0x08);
        return nullptr;
    case INTERNATIONAL_FRIENDLY: {
        NATION* home = find_nation_by_text(database, text("hmtm"));
        NATION* away = find_nation_by_text(database, text("awtm"));
        if (home && away)
            add_starting_international_friendly(database, home, away, date("date"),
                find_stadium_by_text(database, text("stad")));
        return nullptr;
    }
    case CANNOT_FLY:
    case RETIRED_SQUAD_NUMBER:
        return nullptr;
    case RETAIN_NATION_PLAYERS:
        if (NATION* nation = find_nation_by_text(database, text("natn")))
            nation->flags = uint8_t(nation->flags | 0x01);
        return nullptr;
    case STADIUM_CHANGE_FOR_COMP:
        stadium_rule(/*for_competition=*/true);
        return nullptr;
    case STADIUM_CHANGE_FOR_MATCH:
        stadium_rule(/*for_competition=*/false);
        return nullptr;
    case FUTURE_REGEN: {
        NATION* nation = find_nation_by_text(database, text("naty"));
        // A regen needs its nation and at least one of the three names. The favourite team may be
        // missing; null is then passed for its club.
        if (!nation || (text("frnm").is_empty() && text("cmnm").is_empty() && text("scnm").is_empty()))
            return nullptr;
        TEAM_BASE* favourite = team("fave");
        nation->add_change_file_regen(text("frnm"), text("cmnm"), text("scnm"), date("dob "),
            favourite ? favourite->get_club() : nullptr);
        return nullptr;
    }
    case STADIUM_CAPACITY_CHANGE: {
        STADIUM* stadium = find_stadium_by_text(database, text("stad"));
        const int32_t capacity = number("capc");
        const TQ_SHORT_DATE on = date("date");
        // Capacities from 1001 to 99999 are taken. An expansion concerns the stadium alone, so -1
        // is passed for the team and for the new stadium.
        if (stadium && capacity > 1000 && capacity < 100000 && !(on == TQ_SHORT_DATE()))
            add_stadium_change(database, -1, stadium->get_unique_id(), -1, on, on, capacity,
                STADIUM_CHANGE::CHANGE_EXPANSION, -1);
        return nullptr;
    }
    case NAME_CHANGE:
    case LONG_NAME_CHANGE:
    case SHORT_NAME_CHANGE:
        name_change(command);
        return nullptr;
    case GENDER_CHANGE:
        gender_change();
        return nullptr;
    case FAKE_NATIONAL_TEAM:
        if (NATION* nation = database.get_nation_table() ? database.get_nation_table()->find(number("unid")) : nullptr)
            nation->set_fake_national_team(text("enab").to_bool());
        return nullptr;
    case AVERAGE_POINTS:
        average_points();
        return nullptr;
    case WEIGHTING:
        return weighting();
    case RANDOMISE_TEAM:
        mark_club_randomised(club_of_team("team"));
        return nullptr;
    case SET_INTERNATIONAL_PLAYER:
        // The id is added without a look in the person table, so it is kept whether or not
        // somebody has it.
        database.get_always_keep_ids().add(number("unid"));
        return nullptr;
    case PLAY_COMPETITION:
        database.set_play_competition_id(number("unid"));
        return nullptr;
    case DOMESTIC_MANAGER_RECORD:
    case CONTINENTAL_MANAGER_RECORD:
    case INTERNATIONAL_MANAGER_RECORD:
        manager_record(uint8_t(command - DOMESTIC_MANAGER_RECORD));
        return nullptr;
    case SELL_ON_PERCENTAGE:
        sell_on_percentage();
        return nullptr;
    case SWAP_TEAMS:
        return swap_teams();
    case BOOST_TEAM:
        boost_team();
        return nullptr;
    case CHANGE_PLAYER_NAME:
        change_player_name();
        return nullptr;
    case COLOUR_CHANGE:
        colour_change();
        return nullptr;
    case FAKE_TEAM:
        make_fake_club(database, club_of_team("team"));
        return nullptr;
    default:
        return nullptr;
    }
}

} // namespace

// [SECTION] The line parser

CHANGE_FILE_LINE_PARSER::CHANGE_FILE_LINE_PARSER(DATABASE& database, int32_t line_number, bool restricted)
    : database(database)
{
    // The mode must be set before a line is parsed, because match_keyword picks its command table
    // by it.
    set_line_number(line_number);
    set_change_file_mode(restricted);
}

CHANGE_FILE_LINE_PARSER::~CHANGE_FILE_LINE_PARSER() = default;

STRING CHANGE_FILE_LINE_PARSER::get_text(uint32_t code) const
{
    // A missing field and an empty one both come out as an empty text; has_field tells them apart.
    const TYPED_VALUE* value = get_fields().find(code);
    return value ? value->as_string() : STRING();
}

bool CHANGE_FILE_LINE_PARSER::has_field(uint32_t code) const
{
    return get_fields().has(code);
}

void CHANGE_FILE_LINE_PARSER::match_keyword(const STRING& keyword_chunk)
{
    const COMMAND_ROW* first = is_change_file_mode() ? std::begin(RESTRICTED_COMMANDS) : std::begin(FULL_COMMANDS);
    const COMMAND_ROW* last = is_change_file_mode() ? std::end(RESTRICTED_COMMANDS) : std::end(FULL_COMMANDS);
    for (const COMMAND_ROW* row = first; row != last; ++row) {
        // The keyword may stand anywhere in the chunk: "CLUB_NAME_CHANGE" holds NAME_CHANGE, and
        // the same chunk is then searched for the kind word, CLUB. A chunk that holds no keyword
        // sets nothing, which parse_change_file_line sees as a command of 0.
        if (keyword_chunk.find(STRING(row->keyword)) < 0)
            continue;
        set_command(row->number);
        set_expected_fields(row->fields);
        set_name_type(-1);
        if (!row->names_record_kind)
            return;
        for (const KIND_WORD& kind : KIND_WORDS) {
            if (keyword_chunk.find(STRING(kind.word)) >= 0) {
                set_name_type(kind.record_type);
                return;
            }
        }
        return;
    }
}

void CHANGE_FILE_LINE_PARSER::run_command()
{
    // Can be called twice for one line, and the answer of the later call replaces the earlier one.
    problem = COMMAND_RUN(*this, database).run(get_command());
    // A permanent injury asks for its severity first.
    run = !has_pending_codes();
}

const char* parse_change_file_line(DATABASE& database, const STRING& line, int32_t line_number, bool restricted,
    bool* command_ran)
{
    // Cleared first, so that the early returns below all answer false.
    if (command_ran)
        *command_ran = false;
    // A line that does not open with a double quote, a blank one included, is passed over without
    // a problem, which leaves room for remarks in a file.
    if (line.get_length() == 0 || line.char_at(0) != u'"')
        return nullptr;
    CHANGE_FILE_LINE_PARSER parser(database, line_number, restricted);
    // Goes round while parse_with answers true and fields are pending. A line whose start holds no
    // keyword ends it at once, since without a command there are no fields to wait for.
    while (parse_with(line, parser)) {
        if (parser.get_command() == 0 || !parser.has_pending_codes())
            break;
    }
    if (parser.get_command() == 0)
        return "no command word";
    if (!parser.has_run()) {
        // Finds the likelier reason for an unfinished command. An odd number of quotes, such as
        // three where the last field was left open, means one is not closed; an even number means
        // that the line ended before its fields were complete.
        int32_t quotes = 0;
        for (int32_t at = 0; at < line.get_length(); ++at)
            quotes += line.char_at(at) == u'"' ? 1 : 0;
        return quotes % 2 != 0 ? "a double quote is not closed" : "fields are missing";
    }
    // True even when the handler answered a problem: the command had all its fields and was tried,
    // so commands_run counts such a line as well.
    if (command_ran)
        *command_ran = true;
    return parser.get_problem();
}

// [SECTION] Reading files and folders

static STRING file_name_with_type(const STRING& name, const SYMBOL& type)
{
    STRING shown = name;
    shown += type.name();
    return shown;
}

static bool read_change_file(DATABASE& database, const STRING& name, const SYMBOL& type, FOLDER& folder,
    bool restricted, CHANGE_FILE_REPORT* report)
{
    FILE_STREAM stream;
    // Only a file that cannot be opened answers false; problems on its lines do not.
    if (!stream.open(folder, name, type, FILE_MODE::TEXT_READ, 0))
        return false;
    const STRING shown_name = file_name_with_type(name, type);
    STRING line;
    // Lines that are passed over count too, so a reported place agrees with what a text editor
    // shows.
    for (int32_t line_number = 1;; ++line_number) {
        if (stream.read_line(line) != RESULT_CODE::SUCCESS)
            break;
        // What follows the last line break is not a line of its own. An empty line further up does
        // not stop the reading, because the end is not reached there.
        if (line.is_empty() && stream.at_end())
            break;
        bool ran = false;
        const char* problem = parse_change_file_line(database, line, line_number, restricted, &ran);
        // Without a report the commands are still carried out; only their problems and the count
        // are dropped.
        if (!report)
            continue;
        if (ran)
            ++report->commands_run;
        if (problem)
            report->add_problem(shown_name, line_number, problem);
    }
    stream.close();
    return true;
}

// The listing of the folder's entries of the kind; false, the folder named
// in the report, when the system could not list it.
static bool list_change_folder(
    FOLDER& folder, const SYMBOL& kind, FILE_DESC_LIST& entries, CHANGE_FILE_REPORT* report)
{
    std::string reason;
    if (succeeded(folder.get_every_entry(kind, entries, reason, /*include_hidden=*/false)))
        return true;
    // The path comes in the platform's own form and is converted before it becomes part of the
    // report.
    if (report)
        report->add_problem(STRING(path_from_native(reason).c_str()));
    return false;
}

bool import_ddt_files(DATABASE& database, FOLDER& folder, CHANGE_FILE_REPORT* report)
{
    const SYMBOL type(".ddt");
    FILE_DESC_LIST files;
    if (!list_change_folder(folder, type, files, report))
        return false;
    // Only this folder is read, not its subfolders. A file that cannot be opened is passed over,
    // so false means just that the folder could not be listed.
    for (int32_t index = 0; index < files.get_count(); ++index)
        read_ddt_file(database, files.get(index)->name, folder, report);
    return true;
}

bool read_ddt_file(DATABASE& database, const STRING& name, FOLDER& folder, CHANGE_FILE_REPORT* report)
{
    // Restricted mode knows only RETAIN_PLAYERS, RETAIN_NATION_PLAYERS and
    // SET_INTERNATIONAL_PLAYER; another command in such a file is reported as "no command word".
    return read_change_file(database, name, SYMBOL(".ddt"), folder, /*restricted=*/true, report);
}

bool read_edit_file(DATABASE& database, const STRING& name, const SYMBOL& type, FOLDER& folder,
    CHANGE_FILE_REPORT* report)
{
    // Full mode uses the long table, in which the three restricted keywords do not stand.
    return read_change_file(database, name, type, folder, /*restricted=*/false, report);
}

namespace {

// A change file found by the walk: its folder and name.
struct FOUND_CHANGE_FILE {
    // Each entry has a folder of its own, since the files of one walk lie in different folders and
    // are opened only after it has ended.
    FOLDER folder;
    STRING name;
};

} // namespace

// The files of the type in the folder, then each subfolder's, in reading
// order; false at the first folder that could not be listed.
static bool find_edit_files(
    FOLDER& folder, const SYMBOL& type, std::vector<FOUND_CHANGE_FILE>& found, CHANGE_FILE_REPORT* report)
{
    FILE_DESC_LIST files;
    FILE_DESC_LIST folders;
    // Both listings must succeed before an entry is used, so a folder that fails adds none of its
    // files.
    if (!list_change_folder(folder, type, files, report)
        || !list_change_folder(folder, SYMBOL("fold"), folders, report))
        return false;
    for (int32_t index = 0; index < files.get_count(); ++index)
        found.push_back({ folder, files.get(index)->name });
    for (int32_t index = 0; index < folders.get_count(); ++index) {
        const FILE_DESC* entry = folders.get(index);
        // A linked folder may lead back up the tree: the walk would never
        // end. The files of the tree itself are all reached without links.
        if (entry->is_link)
            continue;
        // A copy goes down into the subfolder, so `folder` keeps its place for the next entry.
        FOLDER subfolder(folder);
        // A subfolder that cannot be entered is skipped, while one that is entered but cannot be
        // listed ends the whole walk.
        if (subfolder.enter_folder(entry->name) != RESULT_CODE::SUCCESS)
            continue;
        if (!find_edit_files(subfolder, type, found, report))
            return false;
    }
    return true;
}

bool read_edit_files(DATABASE& database, FOLDER& folder, const SYMBOL& type, CHANGE_FILE_REPORT* report)
{
    // The whole tree is listed before any file is read: a folder that could
    // not be listed leaves the database as it was, never with some of the
    // changes.
    std::vector<FOUND_CHANGE_FILE> found;
    if (!find_edit_files(folder, type, found, report))
        return false;
    for (FOUND_CHANGE_FILE& file : found)
        read_edit_file(database, file.name, type, file.folder, report);
    return true;
}

bool apply_language_change_files(DATABASE& database, FOLDER& folder, CHANGE_FILE_REPORT* report)
{
    const LANGUAGE* language = database.get_current_language();
    // The second test also makes the database note this language, so it comes last and is not
    // reached without a current language.
    if (!language || !database.note_language_change_files_applied(language->get_unique_id()))
        return false;
    database.clear_id_lists();
    CHANGE_FILE_REPORT own;
    // A caller's report gets the failure itself; only without one does it become a load warning. A
    // failed listing stops before a file is read and adds its problem last, so get_count() - 1 is
    // that entry and not below 0. Problems on single lines that went into `own` are dropped with
    // it.
    if (!read_edit_files(database, folder, SYMBOL(".lnc"), report ? report : &own) && !report) {
        STRING warning("The language's change files were not read: ");
        warning += own.get_problem(own.get_count() - 1);
        warning += ".";
        database.note_load_warning(warning);
    }
    // True means that the language's files were tried, even when their folder could not be listed.
    return true;
}
