/*
 * Accepts or rejects an edit box's text by comparing its length with one stored limit. The limit
 * comes in through set_property under 'lgth', and is_valid reads it afresh on each call, so a new
 * limit counts from the next check. Other property codes go on to the base class.
 */
#include "ui/attachments/max_length_attachment.h"

#include "tqos/properties/class_registry.h"
#include "tqos/properties/four_char_code.h"
#include "tqos/properties/typed_value.h"
#include "tqos/properties/widget_property_names.h"
#include "tqos/text/string.h"

static constexpr PROPERTY_CODE LENGTH = four_char_code("lgth");

MAX_LENGTH_ATTACHMENT::~MAX_LENGTH_ATTACHMENT() = default;

const PERSISTENT_CLASS_INFO& MAX_LENGTH_ATTACHMENT::class_info()
{
    return CLASS_INFO_TEMPLATE<MAX_LENGTH_ATTACHMENT>::instance(four_char_code("mxln"), four_char_code("atch"),
        "MAX_LENGTH_ATTACHMENT");
}

void MAX_LENGTH_ATTACHMENT::register_property_names()
{
    static constexpr PROPERTY_WORD words[] = { { "length", LENGTH } };
    register_property_words(words);
}

bool MAX_LENGTH_ATTACHMENT::is_valid(const STRING& text) const
{
    // The limit itself is allowed: with 'lgth' 5, "abcde" passes and "abcdef" fails.
    return text.get_length() <= maximum_length;
}

bool MAX_LENGTH_ATTACHMENT::get_property(PROPERTY_CODE code, TYPED_VALUE& value) const
{
    if (code == LENGTH) {
        value = TYPED_VALUE(maximum_length);
        return true;
    }
    return EDIT_BOX_ATTACHMENT::get_property(code, value);
}

bool MAX_LENGTH_ATTACHMENT::set_property(PROPERTY_CODE code, const TYPED_VALUE& value)
{
    if (code == LENGTH) {
        maximum_length = value.as_long();
        return true;
    }
    return EDIT_BOX_ATTACHMENT::set_property(code, value);
}
