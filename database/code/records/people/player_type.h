#pragma once
#include "database/code/records/listed_language_entry.h"
#include "database/code/records/listed_record.h"
#include "database/code/records/stored_fields.h"
#include "tqos/text/string.h"

#include <cstdint>

// PLAYER_TYPE: one descriptive phrase of the world's vocabulary ("pacey
// hitman", "crisis club", "crisp winter's afternoon"), known by its unique
// id. Each language gives it forms in its PLAYER_TYPE_LANG entry; without
// a usable form the built-in English phrase of the id is shown
// (player_type_phrases.h). Record type 35 (not sent in messages).
//
// Body (after the class byte; both files, every version): the phrase's
// gender (u8), then the base fields.
class PLAYER_TYPE : public LISTED_RECORD<PLAYER_TYPE> {
public:
    static constexpr bool NAME_TEXT_RENDERED = true;

    PLAYER_TYPE();
    ~PLAYER_TYPE() override;

    // Refuses a reader without a database.
    bool start_reading(const RECORD_READER& reader) const { return reader.database() != nullptr; }
    // The stored fields of the body, in file order, for reading and writing.
    template <typename FIELDS>
    bool transfer_fields(FIELDS& fields);

    // The form the option's first number names (0 without one); answers
    // the phrase's gender.
    int8_t render(STRING& out, const char* option) const override;

    const TEXT_FORMS& get_forms() const { return forms; }
    void set_forms(const TEXT_FORMS& new_forms);
    uint8_t get_phrase_gender() const { return phrase_gender; }
    void set_phrase_gender(uint8_t gender) { phrase_gender = gender; }

private:
    TEXT_FORMS forms;
    uint8_t phrase_gender = 0;
};
extern template class LISTED_RECORD<PLAYER_TYPE>;

// The player type's text for a form index: the form, comments removed,
// when the record has it and it is not empty; else the translated built-in
// phrase of its id; for an id without one `out` keeps what it held, its
// comments removed. Answers the phrase's gender.
int8_t player_type_text(const PLAYER_TYPE& player_type, STRING& out, int32_t form_index);
// The text of the player type with the unique id (see player_type_text);
// the translated "player" and gender 0 for -1 or an id the table does not
// hold.
int8_t player_type_phrase(int32_t unique_id, STRING& out, int32_t form_index);

// A player type's forms in one language: u32 unique id, the phrase's
// gender (u8), a count byte and that many forms.
class PLAYER_TYPE_LANG : public LISTED_LANGUAGE_ENTRY<PLAYER_TYPE_LANG, PLAYER_TYPE> {
public:
    static constexpr int32_t RECORD_TABLE = RECORD_TYPE_PLAYER_TYPE;

    PLAYER_TYPE_LANG();
    ~PLAYER_TYPE_LANG() override;

    // The texts in file order, with the player type fields they copy.
    template <typename FIELDS>
    bool transfer_fields(FIELDS& fields);

    uint8_t get_phrase_gender() const { return phrase_gender; }
    const TEXT_FORMS& get_forms() const { return forms; }

private:
    uint8_t phrase_gender = 0;
    TEXT_FORMS forms;
};
extern template class LISTED_LANGUAGE_ENTRY<PLAYER_TYPE_LANG, PLAYER_TYPE>;
