#pragma once
#include "database/code/records/listed_record.h"
#include "database/code/records/stored_fields.h"
#include "database/code/records/listed_language_entry.h"
#include "tqos/text/string.h"

#include <cstdint>

// STAGE_NAME: the name of a stage of a competition ("Quarter-Final",
// "Semi-Final" ...) in three forms, each with the grammatical gender byte
// the inflection of the markup needs. Record type 23; it refers to nothing.
//
// Body (after the class byte; the same in both files and every version):
//   long name (text), u8 gender
//   short name (text), u8 gender
//   plural name (text), u8 gender
//   table index, unique id
// A stage name's three forms, each with its gender byte, in file order: the
// record holds them and its language entry carries them.
struct STAGE_NAME_FORMS {
    STRING long_name;
    uint8_t long_name_gender = 0;
    STRING short_name;
    uint8_t short_name_gender = 0;
    STRING plural_name;
    uint8_t plural_name_gender = 0;

    // Each form's text, then its gender byte.
    template <typename FIELDS>
    bool transfer_fields(FIELDS& fields)
    {
        return fields(long_name) && fields(long_name_gender) && fields(short_name) && fields(short_name_gender)
            && fields(plural_name) && fields(plural_name_gender);
    }
};

class STAGE_NAME : public LISTED_RECORD<STAGE_NAME> {
public:
    static constexpr int32_t RECORD_TYPE = RECORD_TYPE_STAGE_NAME;
    static constexpr const char* KIND_NAME = "stage_name";
    static constexpr bool NAME_TEXT_RENDERED = true;

    // The stored fields of the body, in file order, for reading and writing.
    template <typename FIELDS>
    bool transfer_fields(FIELDS& fields);

    // The form for the option, tested in this order: no option, an empty
    // one or one containing "long" the long form; containing "short" the
    // short form; containing "plural" the plural form; anything else the
    // long form. Answers that form's gender byte.
    int8_t render(STRING& out, const char* option) const override;

    const STAGE_NAME_FORMS& get_forms() const { return forms; }
    void set_forms(const STAGE_NAME_FORMS& new_forms) { forms = new_forms; }
    const STRING& get_long_name() const { return forms.long_name; }
    uint8_t get_long_name_gender() const { return forms.long_name_gender; }
    void set_long_name(const STRING& name, uint8_t gender)
    {
        forms.long_name = name;
        forms.long_name_gender = gender;
    }
    const STRING& get_short_name() const { return forms.short_name; }
    uint8_t get_short_name_gender() const { return forms.short_name_gender; }
    void set_short_name(const STRING& name, uint8_t gender)
    {
        forms.short_name = name;
        forms.short_name_gender = gender;
    }
    const STRING& get_plural_name() const { return forms.plural_name; }
    uint8_t get_plural_name_gender() const { return forms.plural_name_gender; }
    void set_plural_name(const STRING& name, uint8_t gender)
    {
        forms.plural_name = name;
        forms.plural_name_gender = gender;
    }

private:
    STAGE_NAME_FORMS forms;
};
extern template class LISTED_RECORD<STAGE_NAME>;

// A stage name's three forms in one language: u32 unique id, then each
// form's text and gender byte.
//
// Reading and writing report the first failed step like every other
// entry: a language file cut short inside a stage name must not pass for a
// whole one.
class STAGE_NAME_LANG : public LISTED_LANGUAGE_ENTRY<STAGE_NAME_LANG, STAGE_NAME> {
public:
    static constexpr int32_t RECORD_TABLE = RECORD_TYPE_STAGE_NAME;

    // The forms, with the stage name's they copy.
    template <typename FIELDS>
    bool transfer_fields(FIELDS& fields);

    STAGE_NAME_FORMS forms;
};
extern template class LISTED_LANGUAGE_ENTRY<STAGE_NAME_LANG, STAGE_NAME>;
