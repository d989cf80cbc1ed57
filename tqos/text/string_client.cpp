/*
 * Defaults for self-rendering values; to_string replaces out only after render returns, so a
 * client reading out sees its old text.
 */
#include "tqos/text/string_client.h"

#include "tqos/text/string.h"

STRING_CLIENT::~STRING_CLIENT() = default;

bool STRING_CLIENT::get_link_properties(PROPERTY_VALUE_LIST&, uint8_t) const
{
    return false;
}

STRING& STRING_CLIENT::to_string(const STRING_CLIENT& client, STRING& out, const char* option)
{
    STRING rendered;
    client.render(rendered, option ? option : "");
    out = rendered;
    return out;
}
