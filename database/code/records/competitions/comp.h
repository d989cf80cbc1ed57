#pragma once
#include "database/code/records/listed_record.h"
#include "database/code/forward.h"
#include "database/code/records/listed_language_entry.h"
#include "database/code/references/stored_reference.h"
#include "database/code/records/clubs/team_container.h"
#include "database/code/records/stored_fields.h"
#include "tqos/containers/array.h"
#include "tqos/text/string.h"

#include <cstdint>
#include <vector>

// A competition's names as its language entry carries them, each gendered
// one beside its gender byte: the record holds them and its language entry
// carries them. The three-letter name's gender is the record's alone.
struct COMP_TEXTS {
    STRING name;
    uint8_t name_gender = 0;
    STRING short_name;
    uint8_t short_name_gender = 0;
    STRING three_letter_name;

    // The names in the order above, for reading and writing.
    template <typename FIELDS>
    bool transfer_fields(FIELDS& fields);
};

// COMP: a competition of the game world -- a league, a cup, a youth or
// reserve competition -- with its names, colours, reputation, type, group
// number and the continent, nation and club it belongs to. Record type 25.
//
// Competition types run from 0 to 14. Types 2 to 14 other than 4 are the
// reserve, youth and friendly competitions: their texts are built from the
// type, not taken from their names. Only type 4 carries its long and short
// names in the main file; every other competition has its names from the
// language file alone (COMP_LANG).
//
// Body (after the class byte):
//   u8 name gender, u8 short name gender, u8 three-letter name gender
//   colours: three 16-bit colours and the style byte (7 bytes)
//   u16 reputation, two bytes written as 0 and skipped when read
//   u8 type, i8 group number
//   type 4 only      short name, name (texts)
//   continent, nation, club (u32 indices)
//   server only      history (u32 index), u32 random seed, u8 squad numbers
//   from 293         u32 and u16 kept values (0 from older files)
//   table index, unique id
class COMP : public LISTED_RECORD<COMP, DATABASE_RECORD, CLASS_BYTE_RULE::ALWAYS_WRITTEN> {
public:
    static constexpr int32_t RECORD_TYPE = RECORD_TYPE_COMP;
    static constexpr const char* KIND_NAME = "comp";
    static constexpr bool NAME_TEXT_RENDERED = true;
    static constexpr uint16_t FIRST_VERSION_WITH_PRESERVED_VALUES = 293;
    // The one type whose names are in the main file.
    static constexpr uint8_t TYPE_WITH_STORED_NAMES = 4;

    // [SECTION] The record interface
    // The nation, else the continent, else the world continent.
    DATABASE_RECORD* get_geographic_parent(uint32_t code) const override;
    // Continent, nation and club; with `server` the history too. True.
    bool link_references(const RECORD_LINKER& linker, RECORD_PARTS parts) override;
    // The stored fields of the body, in file order, for reading and writing.
    template <typename FIELDS>
    bool transfer_fields(FIELDS& fields);

    // [SECTION] Texts
    //
    // In this order:
    //   1. a competition of unique id 149300 or 100000022 without a name
    //      takes its known names, for good;
    //   2. a group of a generated type (2, 3, 5 to 13, group above 0):
    //      "short" the group text, "3letter" the type's three letters, any
    //      other option "<nationality> <competition> Group <n>";
    //   3. a generated type: the generated text for the option;
    //   4. the names: none, empty or "long" the name; containing "short"
    //      or exactly "breadcrumb" the short name; exactly "3letter" the
    //      three-letter name (gender 0); anything else the name. An empty
    //      name or short name gives way to the other.
    // Answers the text's gender byte.
    int8_t render(STRING& out, const char* option) const override;
    // What render answers were the group number `group`: the group text
    // names the competition through this with 0, as if it were no group.
    int8_t render_for_group(STRING& out, const char* option, int8_t group) const;
    // A competition exposes no fields as properties: false, `value`
    // untouched.
    bool get_property(PROPERTY_CODE code, TYPED_VALUE& value) const override;

    // The text of a generated type (2 to 14, not 4) for the option:
    // "sentence" the lower-case form, "3letter" the abbreviation (both
    // compared exactly), anything else the title. The gender is always the
    // name's. False, with `out` untouched, for every other type.
    bool get_generated_name(STRING& out, const char* option, uint8_t& gender) const;
    // The nation's first (second) colour of its home kit when the
    // competition has a nation; else the own foreground (background)
    // colour when either own colour is set; else the skin's "black"
    // ("white").
    COLOUR& get_colour_first(COLOUR& out) const;
    COLOUR& get_colour_second(COLOUR& out) const;

    // [SECTION] The game's competition rules
    //
    // This program runs no competitions; where a record asks, it gets these
    // fixed answers.
    virtual bool passes_display_test(int32_t flag) const;
    // The club's professional status.
    virtual uint8_t get_club_professional_status(const CLUB* club) const;
    virtual bool is_b_team_competition() const;
    virtual int8_t get_group_number() const;
    // One of the competitions the game lists apart (by unique id).
    virtual bool is_listed_competition() const;
    // Empties the list and adds the nation (continent) when there is one;
    // answers the list's count.
    virtual int32_t list_nations(ARRAY<DATABASE_RECORD*, int32_t>& list) const;
    virtual int32_t list_continents(ARRAY<DATABASE_RECORD*, int32_t>& list) const;

    // [SECTION] Fields
    const COMP_TEXTS& get_texts() const { return texts; }
    void set_texts(const COMP_TEXTS& new_texts) { texts = new_texts; }
    const STRING& get_name() const { return texts.name; }
    uint8_t get_name_gender() const { return texts.name_gender; }
    void set_name(const STRING& text, uint8_t gender)
    {
        texts.name = text;
        texts.name_gender = gender;
    }
    const STRING& get_short_name() const { return texts.short_name; }
    uint8_t get_short_name_gender() const { return texts.short_name_gender; }
    void set_short_name(const STRING& text, uint8_t gender)
    {
        texts.short_name = text;
        texts.short_name_gender = gender;
    }
    const STRING& get_three_letter_name() const { return texts.three_letter_name; }
    uint8_t get_three_letter_name_gender() const { return three_letter_name_gender; }
    void set_three_letter_name(const STRING& text) { texts.three_letter_name = text; }
    void set_three_letter_name_gender(uint8_t gender) { three_letter_name_gender = gender; }

    DATABASE_RECORD* get_continent() const { return continent.get(); }
    void set_continent(DATABASE_RECORD* record) { continent.set(record); }
    DATABASE_RECORD* get_nation() const { return nation.get(); }
    void set_nation(DATABASE_RECORD* record) { nation.set(record); }
    DATABASE_RECORD* get_club() const { return club.get(); }
    void set_club(DATABASE_RECORD* record) { club.set(record); }
    DATABASE_RECORD* get_history() const { return history.get(); }
    void set_history(DATABASE_RECORD* record) { history.set(record); }
    const STORED_REFERENCE& get_continent_reference() const { return continent; }
    const STORED_REFERENCE& get_nation_reference() const { return nation; }
    const STORED_REFERENCE& get_club_reference() const { return club; }
    const STORED_REFERENCE& get_history_reference() const { return history; }

    DB_COLOUR_PAIR colours;
    uint16_t reputation = 1;
    uint8_t type = 0;
    // 0 or less: not a group.
    int8_t group_number = -1;
    bool uses_squad_numbers = false;
    uint32_t random_seed = 0xFFFFFFFF;
    // Carried as read.
    uint32_t preserved_long = 0;
    uint16_t preserved_short = 0;

private:
    // Step 4 of render: the record's own names.
    uint8_t render_names(STRING& out, const char* option) const;
    // Step 2 of render.
    void render_group_text(STRING& out, const char* option, int8_t group) const;

    STORED_REFERENCE history;
    // Render gives two competitions of the shipped database their names
    // when they have none, and the names stay.
    mutable COMP_TEXTS texts;
    uint8_t three_letter_name_gender = 0;
    STORED_REFERENCE continent;
    STORED_REFERENCE nation;
    STORED_REFERENCE club;
};
extern template class LISTED_RECORD<COMP, DATABASE_RECORD, CLASS_BYTE_RULE::ALWAYS_WRITTEN>;

// A competition's or an award's own colour of a pair when either of the two
// is set: the foreground (first) or background (second); else the skin's
// "black" (first) or "white" (second).
COLOUR& own_first_colour(const DB_COLOUR_PAIR& colours, COLOUR& out);
COLOUR& own_second_colour(const DB_COLOUR_PAIR& colours, COLOUR& out);

// Where a competition (or an award of none) stands on the map: its nation,
// else its continent, else the world continent, when the database has it.
DATABASE_RECORD* nation_or_continent_parent(const STORED_REFERENCE& nation, const STORED_REFERENCE& continent,
    const DATABASE* database);

// A competition's names in one language.
//
// Stream form: u32 competition unique id, name, u8 name gender, short name,
// u8 short name gender, three-letter name (no gender byte).
class COMP_LANG : public LISTED_LANGUAGE_ENTRY<COMP_LANG, COMP> {
public:
    // The competition of the entry's id, found in the index the database
    // offers while a language is applied, takes the three names and two
    // genders (its three-letter gender stays). Outside an application, or
    // for an id no competition has, nothing changes. True.
    bool apply_to_database(DATABASE* database) const override;
    // The names, with the competition's they copy.
    template <typename FIELDS>
    bool transfer_fields(FIELDS& fields);

    COMP_TEXTS texts;
};
extern template class LISTED_LANGUAGE_ENTRY<COMP_LANG, COMP>;

// The competitions in strictly increasing unique id, which COMP_LANG
// entries search while a language is applied. Built from the competition
// table in table order, keeping each record whose id is above the last one
// kept; it offers itself to the database for its lifetime and withdraws
// when it goes, so outside an application competition entries change
// nothing.
class COMP_LANGUAGE_INDEX {
public:
    explicit COMP_LANGUAGE_INDEX(DATABASE& database);
    ~COMP_LANGUAGE_INDEX();
    COMP_LANGUAGE_INDEX(const COMP_LANGUAGE_INDEX&) = delete;
    COMP_LANGUAGE_INDEX& operator=(const COMP_LANGUAGE_INDEX&) = delete;

    // Binary search; null when no listed competition has the id.
    COMP* find(int32_t unique_id) const;
    int32_t get_count() const { return int32_t(comps.size()); }

private:
    DATABASE& database;
    const COMP_LANGUAGE_INDEX* previous = nullptr;
    std::vector<COMP*> comps;
};
