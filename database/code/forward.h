#pragma once
#include <cstdint>
// The database library's class names, for headers that only name them.
//
// The record classes of the people, clubs, competitions and the world are
// named here before they exist: the database's tables are declared over
// them, and a table needs its record class only where a record is read
// through its own type.

struct BUDGET_GRANT;
class DATABASE;
class DATABASE_RECORD;
class DATABASE_RECORD_REFERENCE;
class DATABASE_TABLE_BASE;
template <typename T>
class DATABASE_TABLE;
class RECORD_VISITOR;
class RECORD_READER;
class RECORD_WRITER;
class RECORD_LINKER;
enum class RECORD_FILE : uint8_t;
enum class RECORD_PARTS : uint8_t;
enum class CLASS_BYTE_USE : uint8_t;
class REMOVED_RECORD;
class FIXTURE_RECORD;
class FIXTURE_TABLE;
class FIXTURE_NAME;
class SHORT_FIXTURE;
class FIXTURE_ID;
class GAME_DATABASE_RECORD;
class GAME_GAME_DATABASE_RECORD;
class APP_DATABASE_RECORD;
class GAME_APP_DATABASE_RECORD;
class BASE_PLAYING_DATA;
class POSITION_WEIGHTINGS;
class COMMON_NAME_LINK_LIST;
class PERSON_LANGUAGE_LINK_LIST;

// [SECTION] Record classes of the people and the world
class AWARD;
class CITY;
class CLUB;
class COMP;
class CONTINENT;
class CURRENCY_RECORD;
class INJURY;
class MEDIA_SOURCE;
class LANGUAGE;
class NATION;
class NON_PLAYING_DATA;
class PERSON;
class ACTUAL_PLAYER;
class ACTUAL_NON_PLAYER;
class PERSON_DATA;
class PERSON_NAME;
class PERSON_FIRST_NAME;
class PERSON_SECOND_NAME;
class PERSON_COMMON_NAME;
class PERSON_STEP_ARRAY;
class PLAYER;
class NON_PLAYER;
class ACTUAL_PERSON;
class ACTUAL_PLAYER_AND_NON_PLAYER;
class OFFICIAL;
class RETIRED_PERSON;
class VIRTUAL_NON_PLAYER;
class VIRTUAL_PLAYER;
class YOUTH_PLAYER;
class HUMAN_NON_PLAYER;
class CLIENT_PERSON;
class RELATIONSHIP;
class PERSON_RELATIONSHIPS;
class NICK_NAME_ARRAY;
class CONTRACT;
class CONTRACT_CLAUSE;
class FULL_CONTRACT;
class LEAGUE_CONTRACT;
class LOAN_CONTRACT;
class TRIAL_CONTRACT;
class TEAM_CONTAINER;
class PLAYER_TRAINING;
class PLAYER_INJURY;
class PLAYER_INJURIES_AND_BANS;
class PLAYER_EXTRA_DATA;
class PLAYER_BAN;
class PLAYER_TYPE;
class PLAYING_DATA;
class REGION;
class SPONSOR;
class STADIUM;
class STADIUM_CHANGE;
class STAGE_NAME;
class TEAM_BASE;
class WEATHER;
class COMP_HISTORY;
class PLAYING_HISTORY;
class PERSON_AWARD_HISTORY;
class STARTING_LOAN;
class STARTING_INJURY;
class STARTING_CONFIDENCE;
class STARTING_FUTURE_TRANSFER;
class STARTING_CLUB_DEBT;
class STARTING_MANAGER_HOF_RECORD;
class STARTING_CLUB_HISTORY;
class STARTING_BAN;
class STARTING_AVERAGE_POINTS;
class STARTING_INTERNATIONAL_FRIENDLY;
class STARTING_RETIREMENT;

// [SECTION] Database-wide objects that are not records
class DATABASE_LANGUAGE;
class PERSON_LANGUAGE_LINK;
class COMMON_NAME_LINK;
class CONTRACT_OFFER;
class BUDGET_LIST;
class PERSON_PLAYING_HISTORY_INDEX;
class PL_HIST_FILE;
class CLAUSE_ARRAY;
class TEAM;
class DB_RECORD_FILTER_ITEM;
struct OPTION;
class SUB_OPTIONS;
class DATA_ITEM_LIST;
class DATABASE_LIST_BASE;
template <typename RECORD>
class DATABASE_LIST;
class PLAYER_VALUATION_CLUB;
class CLUB_VALUATION;
struct PLAYER_VALUATION_CONTRACT;
template <typename T>
class LLIST;
