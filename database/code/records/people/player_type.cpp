/*
 * Turns a player type into display text and names the fields that its record and its language
 * entry carry. A lookup by unique id goes through player_type_phrase to the database's table and
 * on to player_type_text, which render also uses, so both give the same text for the same form
 * index. The language entry names set_forms and set_phrase_gender as the way its values reach the
 * record.
 */
#include "database/code/records/people/player_type.h"
#include "database/code/records/stored_fields.h"

#include "database/code/database.h"
#include "database/code/database_table.h"
#include "database/code/records/people/player_type_phrases.h"
#include "tqos/system/stream.h"

PLAYER_TYPE::PLAYER_TYPE() = default;

PLAYER_TYPE::~PLAYER_TYPE() = default;

template <typename FIELDS>
bool PLAYER_TYPE::transfer_fields(FIELDS& fields)
{
    return fields(phrase_gender);
}

template class LISTED_RECORD<PLAYER_TYPE>;

int8_t PLAYER_TYPE::render(STRING& out, const char* option) const
{
    // The number is narrowed to 8 bits below: 200 becomes -56, which names no form and falls
    // through to the built-in phrase.
    const int32_t number = option ? STRING(option).parse_first_number() : 0;
    return player_type_text(*this, out, int8_t(number));
}

void PLAYER_TYPE::set_forms(const TEXT_FORMS& new_forms)
{
    assign_text_forms(forms, new_forms);
}

int8_t player_type_text(const PLAYER_TYPE& player_type, STRING& out, int32_t form_index)
{
    const int8_t gender = int8_t(player_type.get_phrase_gender());
    const TEXT_FORMS& forms = player_type.get_forms();
    if (form_index >= 0 && size_t(form_index) < forms.size()) {
        out = forms[size_t(form_index)];
        out.strip_comments();
        if (!out.is_empty())
            return gender;
    }
    // Reached with an index outside the list or with a form that is empty once its comments are
    // gone. In the second case `out` is already overwritten, so the caller's text can survive only
    // in the first.
    if (const char* phrase = player_type_built_in_phrase(player_type.get_unique_id()))
        out.assign_translated(phrase);
    else
        out.strip_comments();
    return gender;
}

int8_t player_type_phrase(int32_t unique_id, STRING& out, int32_t form_index)
{
    const DATABASE* database = get_database();
    const PLAYER_TYPE* player_type = nullptr;
    if (unique_id != -1 && database && database->get_player_type_table())
        player_type = database->get_player_type_table()->find(unique_id);
    if (player_type)
        return player_type_text(*player_type, out, form_index);
    out.assign_translated("player");
    return 0;
}

// [SECTION] PLAYER_TYPE_LANG

PLAYER_TYPE_LANG::PLAYER_TYPE_LANG() = default;

PLAYER_TYPE_LANG::~PLAYER_TYPE_LANG() = default;

template <typename FIELDS>
bool PLAYER_TYPE_LANG::transfer_fields(FIELDS& fields)
{
    return fields(phrase_gender, &PLAYER_TYPE::get_phrase_gender, &PLAYER_TYPE::set_phrase_gender)
        && fields(forms, &PLAYER_TYPE::get_forms, &PLAYER_TYPE::set_forms);
}

template class LISTED_LANGUAGE_ENTRY<PLAYER_TYPE_LANG, PLAYER_TYPE>;
