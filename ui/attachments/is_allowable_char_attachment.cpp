/*
 * Checks text against one of two character lists, both set as properties. is_valid walks the text
 * and asks holds about one unit at a time, stopping at the first that decides the answer.
 */
#include "ui/attachments/is_allowable_char_attachment.h"

#include "tqos/properties/class_registry.h"
#include "tqos/properties/four_char_code.h"
#include "tqos/properties/typed_value.h"
#include "tqos/properties/widget_property_names.h"

static constexpr PROPERTY_CODE ALLOWABLE_CHARS = four_char_code("allc");
static constexpr PROPERTY_CODE DISALLOWED_CHARS = four_char_code("dalc");

IS_ALLOWABLE_CHAR_ATTACHMENT::~IS_ALLOWABLE_CHAR_ATTACHMENT() = default;

const PERSISTENT_CLASS_INFO& IS_ALLOWABLE_CHAR_ATTACHMENT::class_info()
{
    return CLASS_INFO_TEMPLATE<IS_ALLOWABLE_CHAR_ATTACHMENT>::instance(four_char_code("isac"),
        four_char_code("atch"), "IS_ALLOWABLE_CHAR_ATTACHMENT");
}

void IS_ALLOWABLE_CHAR_ATTACHMENT::register_property_names()
{
    static constexpr PROPERTY_WORD words[] = {
        { "allowable_chars", ALLOWABLE_CHARS },
        { "disallowed_chars", DISALLOWED_CHARS },
    };
    register_property_words(words);
}

// A character outside the basic plane is two units, and each half is looked up by itself, so both
// halves must be in an allowable list for it to pass.
static bool holds(const STRING& characters, char16_t unit)
{
    return characters.view().find(unit) != std::u16string_view::npos;
}

bool IS_ALLOWABLE_CHAR_ATTACHMENT::is_valid(const STRING& text) const
{
    const std::u16string_view units = text.view();
    // The allowable list wins outright: with "abc" allowable and "a" disallowed, "a" is valid,
    // because the second list is not read.
    if (!allowable_characters.is_empty()) {
        // The test comes before the decrement, so the unsigned index runs from size - 1 down to 0
        // and an empty text never enters the loop.
        for (size_t i = units.size(); i-- > 0;)
            if (!holds(allowable_characters, units[i]))
                return false;
        return true;
    }
    if (!disallowed_characters.is_empty()) {
        for (size_t i = units.size(); i-- > 0;)
            if (holds(disallowed_characters, units[i]))
                return false;
    }
    return true;
}

bool IS_ALLOWABLE_CHAR_ATTACHMENT::get_property(PROPERTY_CODE code, TYPED_VALUE& value) const
{
    switch (code) {
    case ALLOWABLE_CHARS: value = TYPED_VALUE(allowable_characters); return true;
    case DISALLOWED_CHARS: value = TYPED_VALUE(disallowed_characters); return true;
    }
    return EDIT_BOX_ATTACHMENT::get_property(code, value);
}

bool IS_ALLOWABLE_CHAR_ATTACHMENT::set_property(PROPERTY_CODE code, const TYPED_VALUE& value)
{
    switch (code) {
    case ALLOWABLE_CHARS: allowable_characters = value.as_string(); return true;
    case DISALLOWED_CHARS: disallowed_characters = value.as_string(); return true;
    }
    return EDIT_BOX_ATTACHMENT::set_property(code, value);
}
