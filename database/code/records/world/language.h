#pragma once
#include "database/code/records/listed_record.h"
#include "database/code/records/stored_fields.h"
#include "database/code/references/stored_reference.h"
#include "tqos/text/string.h"

#include <cstdint>

// LANGUAGE: a spoken language of the world: its name, two ratings and the
// nation it belongs to. Cities name their local language. Record type 8
// (not sent in messages). For the languages the system knows by unique id
// every text form is the built-in English name in the current language.
//
// Body (after the class byte; both files): name (text), name gender (u8),
// a kept u32, influence, difficulty (u8 each), three kept u16, nation
// (index, from file version 259), then the base fields.
class LANGUAGE : public LISTED_RECORD<LANGUAGE> {
public:
    static constexpr const char* KIND_NAME = "language";
    static constexpr uint16_t NATION_VERSION = 259;

    // Once read, takes the English name of its unique id.
    void finish_reading(const RECORD_READER&) { set_english_name(); }
    bool link_references(const RECORD_LINKER& linker, RECORD_PARTS parts) override;
    // The stored fields of the body, in file order, for reading and writing.
    template <typename FIELDS>
    bool transfer_fields(FIELDS& fields);

    // Whatever the option: the translated built-in name for the ids that
    // show one, else the stored name. Rendered with gender 0.
    bool get_name_text(STRING& out, const char* option) const override;

    // Sets the English name from the unique id.
    void set_english_name();
    const STRING& get_english_name() const { return english_name; }

    const STRING& get_name() const { return name; }
    void set_name(const STRING& new_name) { name = new_name; }
    uint8_t get_name_gender() const { return name_gender; }
    void set_name_gender(uint8_t gender) { name_gender = gender; }
    uint8_t get_influence() const { return influence; }
    void set_influence(uint8_t value) { influence = value; }
    uint8_t get_difficulty() const { return difficulty; }
    void set_difficulty(uint8_t value) { difficulty = value; }
    uint32_t get_preserved_long() const { return preserved_long; }
    uint16_t get_preserved_short(int32_t index) const;
    DATABASE_RECORD* get_nation() const { return nation.get(); }
    void set_nation(DATABASE_RECORD* new_nation) { nation.set(new_nation); }
    const STORED_REFERENCE& get_nation_reference() const { return nation; }

    // Where the language's block of names starts in the language file
    // (after the header); NO_BLOCK when it has none. Kept in memory only:
    // the directory reader and the writer of the language file set it.
    static constexpr uint32_t NO_BLOCK = 0xFFFFFFFF;
    uint32_t get_block_offset() const { return block_offset; }
    void set_block_offset(uint32_t offset) { block_offset = offset; }

private:
    STRING name;
    uint8_t name_gender = 0;
    uint32_t preserved_long = 0xFFFFFFFF;
    uint8_t influence = 0;
    uint8_t difficulty = 0;
    uint16_t preserved_shorts[3] = { 0, 0, 0 };
    STRING english_name;
    STORED_REFERENCE nation;
    uint32_t block_offset = NO_BLOCK;
};
extern template class LISTED_RECORD<LANGUAGE>;

// The built-in English name of a language's unique id: ids 1-68 (34 has
// none) and the variants 1000000-1000004; null for every other id.
const char* language_english_name(int32_t unique_id);
// Whether the language's text forms are its built-in name (ids 1-68 but
// 34) rather than its stored name.
bool language_shows_built_in_name(int32_t unique_id);
// The unique id of the database's current language; -1 without a database
// or a current language.
int32_t current_language_id(const DATABASE* database);
