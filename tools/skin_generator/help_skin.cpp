#include "tools/skin_generator/help_skin.h"

std::vector<std::pair<const char*, uint32_t>> help_skin_colours()
{
    // Links in help pages: a deep blue that keeps well above 4.5:1 against
    // the light dialog paper the pages are read on, and stands apart from
    // the near-black running text ("html").
    return { { "html_hyperlink", 0xFF1B4F8C } };
}
