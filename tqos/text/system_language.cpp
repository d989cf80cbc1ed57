#include "tqos/text/system_language.h"

int8_t SYSTEM_LANGUAGE::select_language(int8_t id)
{
    current = id;
    return current;
}

SYSTEM_LANGUAGE& get_system_language()
{
    static SYSTEM_LANGUAGE language;
    return language;
}
