#include "database/editor/panels/people/person_preferences_panel.h"

#include "tqos/properties/class_registry.h"
#include "tqos/properties/typed_value.h"

#include <iterator>

namespace {

const uint32_t PAGES[] = { four_char_code("ppfc"), four_char_code("ppdc"), four_char_code("ppds"),
    four_char_code("ppfs"), four_char_code("ppon") };

} // namespace

PERSON_PREFERENCES_PANEL::PERSON_PREFERENCES_PANEL()
    : PAGE_TREE_PANEL(PAGE_CHOSEN, PAGES[0], PAGES, int32_t(std::size(PAGES)))
{
}

PERSON_PREFERENCES_PANEL::~PERSON_PREFERENCES_PANEL() = default;

const PERSISTENT_CLASS_INFO& PERSON_PREFERENCES_PANEL::class_info()
{
    return CLASS_INFO_TEMPLATE<PERSON_PREFERENCES_PANEL>::instance(
        four_char_code("pprp"), four_char_code("widg"), "PERSON_PREFERENCES_PANEL");
}

void PERSON_PREFERENCES_PANEL::get_layout_name(TYPED_VALUE& out) const
{
    out = TYPED_VALUE("person preferences");
}

bool PERSON_PREFERENCES_PANEL::set_record(const TYPED_VALUE& record)
{
    hand_to_pages(record);
    if (record.as_pointer())
        show_page(get_page());
    return true;
}
