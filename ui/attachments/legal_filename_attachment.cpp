/*
 * Tests the length first and then searches once for a forbidden character; empty text passes both.
 */
#include "ui/attachments/legal_filename_attachment.h"

#include "tqos/properties/class_registry.h"
#include "tqos/properties/four_char_code.h"
#include "tqos/text/string.h"

LEGAL_FILENAME_ATTACHMENT::~LEGAL_FILENAME_ATTACHMENT() = default;

const PERSISTENT_CLASS_INFO& LEGAL_FILENAME_ATTACHMENT::class_info()
{
    return CLASS_INFO_TEMPLATE<LEGAL_FILENAME_ATTACHMENT>::instance(four_char_code("lgfn"), four_char_code("atch"),
        "LEGAL_FILENAME_ATTACHMENT");
}

bool LEGAL_FILENAME_ATTACHMENT::is_valid(const STRING& text) const
{
    if (text.get_length() > LONGEST_NAME)
        return false;
    // The escapes stand for one backslash and one double quote, which makes nine characters in the
    // set.
    return text.view().find_first_of(u":/\\\"*?<>|") == std::u16string_view::npos;
}
