#pragma once
#include "database/code/records/listed_record.h"
#include "database/code/forward.h"
#include "database/code/records/clubs/team_base.h"
#include "database/code/records/people/relationship.h"
#include "database/code/records/stored_fields.h"
#include "database/code/references/stored_reference.h"
#include "tqos/containers/array.h"
#include "tqos/containers/step_array.h"
#include "tqos/containers/finder.h"
#include "tqos/properties/colour.h"
#include "tqos/properties/typed_value.h"
#include "tqos/text/forward.h"
#include "tqos/text/string.h"

#include <cstdint>

class TEAM;
class NATIONAL_TEAM;

// DB_COLOUR_PAIR: one kit's colours and pattern, held by value (arrays move
// it as raw bytes). Kit styles: 0 none, 1-33 the patterns the colours page
// names ("Plain", "Stripes", "Hoops" ...); 255 stands for "no colour set"
// in the getters and is never stored by them.
class DB_COLOUR_PAIR {
public:
    // Three colours in COLOUR's 16-bit stream form, then the style byte:
    // 7 bytes.
    [[nodiscard]] bool read_from_stream(INPUT_STREAM& stream);
    [[nodiscard]] bool write_to_stream(OUTPUT_STREAM& stream) const;

    COLOUR foreground_colour;
    COLOUR background_colour;
    COLOUR outline_colour;
    uint8_t kit_style = 0;
    // Set when the kit's colours were given by a change file; kept in
    // memory only (not part of the 7 bytes).
    uint8_t set_flag = 0;
};

// One kit of a given year: 11 bytes (the colour set, two carried codes, an
// i16 year).
class TEAM_KIT_FOR_YEAR {
public:
    // The stored fields, in stream order, for reading and writing.
    template <typename FIELDS>
    bool transfer_fields(FIELDS& fields)
    {
        return fields(colours) && fields(first_code) && fields(second_code) && fields(year);
    }

    DB_COLOUR_PAIR colours;
    // Carried as read; nothing interprets them.
    uint8_t first_code = 0;
    uint8_t second_code = 0;
    int16_t year = 0;
};

// A ground a container may play at besides its own: 12 bytes (stadium
// index, club index, the carried value).
class ALTERNATIVE_STADIUM {
public:
    // The stored fields, in stream order, for reading and writing.
    template <typename FIELDS>
    bool transfer_fields(FIELDS& fields)
    {
        return fields(stadium) && fields(club) && fields(value);
    }

    STORED_REFERENCE stadium;
    STORED_REFERENCE club;
    // -1 for a new entry; carried as read.
    int32_t value = -1;
};

// Finds a typed value in a TYPED_LIST: an element matches when it exists
// and equals the held value.
class TYPED_VALUE_FINDER : public FINDER<TYPED_VALUE*> {
public:
    explicit TYPED_VALUE_FINDER(const TYPED_VALUE& sought) : value(sought) { }
    bool matches(TYPED_VALUE* const* element) const override;

private:
    TYPED_VALUE value;
};

// TEAM_CONTAINER: the record base of CLUB and NATION, a record that owns
// teams. It keeps what both have: the long and short name with their
// grammatical genders, the kit colour sets (0 home, 1 away, 2 third), the
// list of its teams (index 0 the main team; the records belong to the team
// table), relationships, kits by year, alternative grounds, thirteen
// playing-style ratings and four formation preferences.
//
// Body in the files, after the derived record's own part:
//
//   u8 container kind (a club's 0, a nation's 1: any other is read as the
//   class's own), u8 name gender, u8 short name gender,
//   name, short name (strings), u8 count + 7-byte colour sets
//   server file only:
//     u8 count + u32 team table indices
//     u8 count + 8-byte relationships
//     from version 297: u16 count + 12-byte alternative grounds
//     from version 212: 13 style ratings, 4 formation codes (a byte each)
//     from version 265: u8 count + 11-byte kits by year
//   u32 table index, u32 unique id
//
// Linking (server only) runs before the team table's: a team whose own
// container index is none is told this container's index and kind, so
// that its own link finds it.
class TEAM_CONTAINER : public LISTED_RECORD<TEAM_CONTAINER, DATABASE_RECORD, CLASS_BYTE_RULE::ALWAYS_OMITTED> {
public:
    // The relation type of the entry that names a club's reserve ground.
    static constexpr uint8_t RESERVE_GROUND_RELATION = 23;

    static constexpr uint16_t FIRST_VERSION_WITH_STYLE = 212;
    static constexpr uint16_t FIRST_VERSION_WITH_KITS = 265;
    static constexpr uint16_t FIRST_VERSION_WITH_ALTERNATIVE_STADIUMS = 297;

    // Kind 0 club, 1 nation; names empty, lists empty, style bytes 0.
    explicit TEAM_CONTAINER(uint8_t kind);

    // [SECTION] The record interface
    //
    // The read and write are the container's part of the body and then the
    // identity, never with a class byte (the derived record writes it).
    //
    // Server only: teams, relationships (an entry whose target is gone is
    // removed), alternative grounds (kept even when a reference is none).
    // True.
    bool link_references(const RECORD_LINKER& linker, RECORD_PARTS parts) override;
    // The stored fields of the body, in file order, for reading and writing.
    template <typename FIELDS>
    bool transfer_fields(FIELDS& fields);
    // A kind byte read that is not the class's own (a club's 0, a nation's
    // 1) becomes its own: the contracts and teams of the container take its
    // kind for theirs, which a save writes and the next load links by, so a
    // club read as kind 1 would hand its contracts to a nation. The
    // database read into notes the change.
    void finish_reading(const RECORD_READER& reader);

    // Renders through render_text and answers its gender.
    int8_t render(STRING& out, const char* option) const override;
    bool get_name_text(STRING& out, const char* option) const override;
    // The text for the option (substring tests, in order): "long" or "full"
    // the name; "short" the short name; "nickname_no_the_english_only" and
    // "nickname" a club's nickname (see get_nickname); anything else the
    // short name. Answers the text's gender byte.
    virtual uint8_t render_text(STRING& out, const char* option) const;

    // The container part answers no property and sets none.
    bool get_property(PROPERTY_CODE code, TYPED_VALUE& value) const override;
    bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value) override;

    // [SECTION] The container's own operations
    //
    // CLUB answers true, NATION false.
    virtual bool is_club() const = 0;
    // Whether a club may hold more than three teams. False here.
    virtual bool allows_extra_teams() const;
    // The substitute decision maker (the database's template non-player
    // dressed as this container's staff); null here while the template
    // does not exist (see the .cpp). CLUB uses it as its last resort.
    virtual NON_PLAYER* get_decision_maker(uint8_t flag) const;
    // 0 here; NATION answers its continent's value.
    virtual int32_t get_inherited_value() const;
    // Removes, last to first, the relationships to people (kind 3) whose
    // record left its table (negative table index).
    virtual void drop_removed_people();
    // The same for clubs (kind 1) and teams (kind 4).
    virtual void drop_removed_records();
    // Appends a reference ('dref') of every person of the container -- the
    // manager, then per team its staff, physiotherapists, manager and
    // assistant manager -- unless an equal value is already in the list.
    // Answers how much the list grew.
    virtual int32_t collect_person_references(TYPED_LIST& list) const;
    // collect_players, answered as a 16-bit count.
    virtual int16_t count_players_into(ARRAY<PERSON*, int32_t>& players) const;
    // Appends every player of every team that is not a virtual person,
    // team by team; the array is not emptied first. Answers its count.
    virtual int32_t collect_players(ARRAY<PERSON*, int32_t>& players) const;
    virtual int32_t collect_players_again(ARRAY<PERSON*, int32_t>& players) const;
    // Each team's player references appended; answers how much the list grew.
    virtual int32_t collect_player_references(TYPED_LIST& list) const;
    virtual int32_t add_player_references(TYPED_LIST& list) const;
    // Seating and unseating people: refused here; CLUB and NATION answer.
    // `date` may be null; `mode` 0xFF is the editor's direct placement.
    virtual bool add_person(PERSON* person, uint8_t job, TEAM_BASE* team, const TQ_SHORT_DATE* date, uint8_t mode,
        bool keep_link);
    virtual bool remove_person(PERSON* person, uint8_t job, TEAM_BASE* team, bool drop_contract, bool update_link);

    // [SECTION] Names
    uint8_t get_container_kind() const { return container_kind; }
    const STRING& get_name() const { return name; }
    // The long and the short name, as a new club or nation is given them.
    void set_names(const STRING& long_name, const STRING& short_text)
    {
        name = long_name;
        short_name = short_text;
    }
    const STRING& get_short_name() const { return short_name; }
    uint8_t get_name_gender() const { return name_gender; }
    uint8_t get_short_name_gender() const { return short_name_gender; }

    // [SECTION] Kits
    //
    // The number of colour sets; with the flag at least 2.
    int8_t get_kit_count(bool at_least_two) const;
    // The set at the index, or null: outside the list, and always when
    // asked for a match while a full (server) database is loaded.
    const DB_COLOUR_PAIR* get_kit_colour_set(int32_t kit_index, bool for_match) const;
    // The set's colours, or the skin's defaults: foreground "white" for kit
    // 0 and "blue3" for the others, background the other way round,
    // outline "black". Each fills and answers `out`.
    COLOUR& get_kit_first_colour(COLOUR& out, int32_t kit_index, bool for_match) const;
    COLOUR& get_kit_second_colour(COLOUR& out, int32_t kit_index, bool for_match) const;
    COLOUR& get_kit_third_colour(COLOUR& out, int32_t kit_index, bool for_match) const;
    // The set's style, or 255.
    uint8_t get_kit_style(int32_t kit_index, bool for_match) const;

    // [SECTION] Teams
    //
    // The list of teams is read as table indices and holds the records
    // once linked. A listed record that is not a TEAM (a plain team base)
    // answers null from get_team.
    int8_t get_team_count() const { return teams.get_count(); }
    TEAM* get_team(int32_t index) const;
    // Team 0, or null.
    TEAM* get_main_team() const;
    // The team a person is seated in: `team` when it is one of this
    // container's teams, else the main team; null when neither is a TEAM.
    TEAM* team_to_seat_in(TEAM_BASE* team) const;
    // The first team of that type, or null.
    TEAM* find_team_by_type(int32_t team_type) const;
    // The team that holds the person as a player: with use_person_link the
    // person's club team (club) or national team (nation) when it belongs
    // to this container, else the first team whose players hold him.
    TEAM* find_team_of_player(PERSON* person, bool use_person_link) const;
    // The main team's manager, caretakers allowed; null without teams.
    PERSON* get_manager() const;
    // Over all teams: players (all) or only stored players.
    int16_t count_players(bool all) const;
    // Empties the array (removing every entry), then collect_players.
    int32_t for_each_player(ARRAY<PERSON*, int32_t>& players) const;
    // Appends every coach of every team, in team order; with
    // `coaches_only` only those whose own job is a coach's. Nothing when
    // the list is null.
    void for_each_staff_member(ARRAY<PERSON*, int32_t>* list, bool coaches_only) const;
    // Makes a team of the type and lists it (see the .cpp for the rules);
    // false when refused, and then nothing changed.
    bool add_team(int32_t team_type, uint8_t flag);
    // Keeps or drops the match-form records of the stored players.
    void update_player_forms();
    // The team's index in the container's list; -1 when absent or without
    // a container.
    static int32_t get_team_index(const TEAM_CONTAINER* container, const TEAM_BASE* team);
    // Lists a team record (a TEAM, or a NATIONAL_TEAM for a nation) at the
    // end; it stays the team table's. False when the list is full.
    bool append_team(DATABASE_RECORD* team);
    // Takes the team out of the list, the others keeping their order; it
    // stays the team table's. False when it is not listed.
    bool remove_team(const DATABASE_RECORD* team);
    // The list itself, every entry a team of any class: for the editor's
    // walks over what records name.
    ARRAY<STORED_REFERENCE, int8_t>& get_team_list() { return teams; }

    // [SECTION] Relationships
    int8_t get_relationship_count() const { return relationships.get_count(); }
    // The entry, or null outside 0 to count - 1.
    RELATIONSHIP* get_relationship_at(int32_t index);
    const RELATIONSHIP* get_relationship_at(int32_t index) const;
    // An index outside 0 to count - 1 is ignored.
    void remove_relationship_at(int32_t index);
    // The first entry of the type (its index into `index_out` when given).
    RELATIONSHIP* find_relationship_by_type(uint8_t type, int32_t* index_out = nullptr);
    // The level of the first entry of type 1 (2; 5 or 6) whose target is
    // the record; 0 when none.
    int8_t get_type1_relationship_level(const DATABASE_RECORD* record) const;
    int8_t get_type2_relationship_level(const DATABASE_RECORD* record) const;
    int8_t get_type5_or_6_relationship_level(const DATABASE_RECORD* record) const;
    // The first entry whose target is the record and whose type is 1 (plus
    // its level) or 2 (minus its level); 0 when none.
    int32_t get_signed_relationship_level(const DATABASE_RECORD* target) const;
    // Appends a copy.
    void add_relationship(const RELATIONSHIP& relationship);

    // [SECTION] Fields
    uint8_t container_kind;
    STRING name;
    uint8_t name_gender = 0;
    STRING short_name;
    uint8_t short_name_gender = 0;
    // Not in the body: only the per-language name entries fill it.
    STRING name_copy;
    ARRAY<DB_COLOUR_PAIR, int8_t> colour_pairs;
    ARRAY<RELATIONSHIP, int8_t> relationships;
    DEL_STEP_ARRAY<TEAM_KIT_FOR_YEAR*, int8_t, 5> kits;
    DEL_STEP_ARRAY<ALTERNATIVE_STADIUM*, int16_t, 5> alternative_stadiums;
    // Playing style, 1-20, in file order.
    uint8_t attacking = 0;
    uint8_t depth = 0;
    uint8_t directness = 0;
    uint8_t flamboyance = 0;
    uint8_t flexibility = 0;
    uint8_t free_roles = 0;
    uint8_t marking = 0;
    uint8_t offside_trap = 0;
    uint8_t pressing = 0;
    uint8_t sitting_back = 0;
    uint8_t tempo = 0;
    uint8_t play = 0;
    uint8_t width = 0;
    // Formation codes, in file order.
    uint8_t preferred_formation = 0;
    uint8_t second_preferred_formation = 0;
    uint8_t defensive_formation = 0;
    uint8_t attacking_formation = 0;

protected:
    // A club's nickname and its gender for the "nickname" options; false
    // (no nickname) here. CLUB answers its own.
    virtual bool get_nickname(STRING& out, uint8_t& gender) const;
    // Appends the person's reference ('dref') unless an equal value is in
    // the list; nothing without a person.
    static void add_person_reference_once(TYPED_LIST& list, const PERSON* person);

    // The team list: the index read until linked, the record afterwards.
    ARRAY<STORED_REFERENCE, int8_t> teams;
};
extern template class LISTED_RECORD<TEAM_CONTAINER, DATABASE_RECORD, CLASS_BYTE_RULE::ALWAYS_OMITTED>;

// A club's or a nation's name and short name, each with its gender byte:
// the texts its language entries begin with.
struct CONTAINER_NAME_TEXTS {
    STRING name;
    uint8_t name_gender = 0;
    STRING short_name;
    uint8_t short_name_gender = 0;
};
