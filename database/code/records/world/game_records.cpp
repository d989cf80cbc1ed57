/*
 * Supplies the names, types, properties and class information of the game and application records.
 * The game record names the application record as its geographic parent. Each answers a few
 * property codes itself and hands the others to DATABASE_RECORD, and the two share one helper for
 * the screen codes. The class information is registered by a single function at the end.
 */
#include "database/code/records/world/game_records.h"

#include "database/code/database.h"
#include "database/code/record_types.h"
#include "tqos/properties/class_registry.h"
#include "tqos/properties/four_char_code.h"
#include "tqos/properties/symbol.h"
#include "tqos/properties/typed_value.h"
#include "tqos/system/kernel.h"

static constexpr PROPERTY_CODE CODE_DETAIL_SCREEN = four_char_code("dsub");
static constexpr PROPERTY_CODE CODE_SCREEN = four_char_code("rsub");
static constexpr PROPERTY_CODE CODE_OUTLINE_COLOUR = four_char_code("ocol");
static constexpr PROPERTY_CODE CODE_FOREGROUND_COLOUR = four_char_code("fcol");
static constexpr PROPERTY_CODE CODE_BACKGROUND_COLOUR = four_char_code("bkcl");
// Not a printable code: a flag the user interface asks the chain for.
static constexpr PROPERTY_CODE CODE_APPLICATION_FLAG = 0x40A3253A;
// Both GAME_DATABASE_RECORD and GAME_GAME_DATABASE_RECORD use this code, so the code alone does
// not tell them apart; their name strings do.
static constexpr uint32_t CLASS_GAME = four_char_code("gdrc");
static constexpr uint32_t CLASS_APPLICATION = four_char_code("adrc");
static constexpr uint32_t KIND_RECORD = four_char_code("dbrc");

// The screens a record at the top of the chain opens: 'dsub' its detail
// screen, 'rsub' its screen. False for any other code, `value` untouched.
static bool get_screen_property(PROPERTY_CODE code, uint32_t detail_screen, uint32_t screen, TYPED_VALUE& value)
{
    if (code != CODE_DETAIL_SCREEN && code != CODE_SCREEN)
        return false;
    // The guard has left just two codes, so anything that is not 'dsub' is 'rsub' here.
    value = TYPED_VALUE(code == CODE_DETAIL_SCREEN ? detail_screen : screen);
    return true;
}

// [SECTION] GAME_DATABASE_RECORD

int32_t GAME_DATABASE_RECORD::get_record_type() const
{
    return RECORD_TYPE_GAME;
}

// The argument is ignored: the parent is the same for any value, and null when the record has no
// database.
DATABASE_RECORD* GAME_DATABASE_RECORD::get_geographic_parent(uint32_t) const
{
    const DATABASE* database = get_database();
    return database ? database->get_application_record() : nullptr;
}

bool GAME_DATABASE_RECORD::get_property(PROPERTY_CODE code, TYPED_VALUE& value) const
{
    // The base class is asked only when the helper refuses the code: 'rsub' is answered with
    // 'Gsec' at once, while 'ocol' goes on to DATABASE_RECORD.
    return get_screen_property(code, four_char_code("stat"), four_char_code("Gsec"), value)
        || DATABASE_RECORD::get_property(code, value);
}

// Both paths fill `out` and still return false, so false does not mean that there is no text.
bool GAME_DATABASE_RECORD::get_name_text(STRING& out, const char*) const
{
    if (name.is_empty()) {
        // The bracketed note is part of the string handed over for translation, not a remark in
        // the code, so editing it changes that string.
        out.assign_translated("Game: \"Untitled\"[comment - name of untitled game]");
        return false;
    }
    out.assign_translated("Game: \"[%string#1 - name of game]\"");
    // The 1 matches "#1" in the text above. The pattern has to be in `out` before the name can be
    // put into it.
    out.substitute_string(1, name);
    return false;
}

const char* GAME_DATABASE_RECORD::get_kind_name() const
{
    return "game";
}

// Static, so that registration can reach it without a record; get_class_info gives the same object
// through an instance.
const PERSISTENT_CLASS_INFO& GAME_DATABASE_RECORD::class_info()
{
    return CLASS_INFO_TEMPLATE<GAME_DATABASE_RECORD>::instance(CLASS_GAME, KIND_RECORD, "GAME_DATABASE_RECORD");
}

const PERSISTENT_CLASS_INFO& GAME_DATABASE_RECORD::get_class_info() const
{
    return class_info();
}

const PERSISTENT_CLASS_INFO& GAME_GAME_DATABASE_RECORD::class_info()
{
    return CLASS_INFO_TEMPLATE<GAME_GAME_DATABASE_RECORD>::instance(CLASS_GAME, KIND_RECORD,
        "GAME_GAME_DATABASE_RECORD");
}

const PERSISTENT_CLASS_INFO& GAME_GAME_DATABASE_RECORD::get_class_info() const
{
    return class_info();
}

// [SECTION] The application records

int32_t GAME_APP_DATABASE_RECORD::get_record_type() const
{
    return RECORD_TYPE_APPLICATION;
}

bool GAME_APP_DATABASE_RECORD::get_property(PROPERTY_CODE code, TYPED_VALUE& value) const
{
    // Set by the first question and never cleared.
    static bool application_flag = false;
    switch (code) {
    // The three colours are answered as named symbols, not as colour values.
    case CODE_OUTLINE_COLOUR:
        value = TYPED_VALUE(SYMBOL("default outline"));
        return true;
    case CODE_FOREGROUND_COLOUR:
        value = TYPED_VALUE(SYMBOL("default foreground"));
        return true;
    case CODE_BACKGROUND_COLOUR:
        value = TYPED_VALUE(SYMBOL("default background"));
        return true;
    case CODE_APPLICATION_FLAG:
        // Set before it is copied, so even the first question gets true. The variable is static
        // and therefore shared by every application record.
        application_flag = true;
        value = TYPED_VALUE(application_flag);
        return true;
    default:
        return get_screen_property(code, four_char_code("Acrd"), four_char_code("Asec"), value)
            || DATABASE_RECORD::get_property(code, value);
    }
}

static bool option_contains(const char* option, const char* word)
{
    // A match at the very start is position 0, hence >= 0. A null option holds no word, and the &&
    // keeps it from reaching STRING.
    return option && STRING(option).find(STRING(word)) >= 0;
}

bool GAME_APP_DATABASE_RECORD::get_name_text(STRING& out, const char* option) const
{
    const CONTROL* control = get_control();
    // `out` is emptied so that the caller does not keep an earlier text when there is no control
    // to name.
    if (!control) {
        out = STRING();
        return false;
    }
    // A null option gives the full name. "long" has no say here, unlike in the currency's name:
    // "short long" gives the short name.
    if (option_contains(option, "short") || option_contains(option, "breadcrumb"))
        out = control->get_short_name();
    else
        out = control->get_name();
    return false;
}

const char* GAME_APP_DATABASE_RECORD::get_kind_name() const
{
    return "app";
}

const PERSISTENT_CLASS_INFO& GAME_APP_DATABASE_RECORD::class_info()
{
    return CLASS_INFO_TEMPLATE<GAME_APP_DATABASE_RECORD>::instance(CLASS_APPLICATION, KIND_RECORD,
        "GAME_APP_DATABASE_RECORD");
}

const PERSISTENT_CLASS_INFO& GAME_APP_DATABASE_RECORD::get_class_info() const
{
    return class_info();
}

// The class code 'gdrc' is registered through GAME_GAME_DATABASE_RECORD; GAME_DATABASE_RECORD,
// which has the same code, is not registered here.
void register_database_record_classes()
{
    GAME_GAME_DATABASE_RECORD::class_info().register_class();
    GAME_APP_DATABASE_RECORD::class_info().register_class();
}
