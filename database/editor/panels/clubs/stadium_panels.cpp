#include "database/editor/panels/clubs/stadium_panels.h"

#include "database/code/record_types.h"
#include "database/code/records/clubs/sponsor.h"
#include "database/code/records/clubs/stadium.h"
#include "database/editor/record_creation.h"
#include "database/editor/record_deletion.h"
#include "tqos/properties/class_registry.h"
#include "tqos/properties/typed_value.h"

namespace {

DATABASE_RECORD* make_stadium(DATABASE_EDITOR& editor)
{
    return create_stadium(editor);
}

DATABASE_RECORD* make_sponsor(DATABASE_EDITOR& editor)
{
    return create_sponsor(editor);
}

} // namespace

STADIUM_PANEL::STADIUM_PANEL()
    : CREATABLE_RECORD_PANEL(
          RECORD_TYPE_STADIUM, four_char_code("sdil"), make_stadium, delete_stadium, EMPTY_PLACE::DISABLES_PAGES)
{
}

STADIUM_PANEL::~STADIUM_PANEL() = default;

const PERSISTENT_CLASS_INFO& STADIUM_PANEL::class_info()
{
    return CLASS_INFO_TEMPLATE<STADIUM_PANEL>::instance(four_char_code("stmp"), four_char_code("widg"), "STADIUM_PANEL");
}

void STADIUM_PANEL::get_layout_name(TYPED_VALUE& out) const
{
    out = TYPED_VALUE("stadium");
}

SPONSOR_PANEL::SPONSOR_PANEL()
    : CREATABLE_RECORD_PANEL(
          RECORD_TYPE_SPONSOR, four_char_code("rdil"), make_sponsor, delete_sponsor, EMPTY_PLACE::LEAVES_PAGES)
{
}

SPONSOR_PANEL::~SPONSOR_PANEL() = default;

const PERSISTENT_CLASS_INFO& SPONSOR_PANEL::class_info()
{
    return CLASS_INFO_TEMPLATE<SPONSOR_PANEL>::instance(four_char_code("sprp"), four_char_code("widg"), "SPONSOR_PANEL");
}

void SPONSOR_PANEL::get_layout_name(TYPED_VALUE& out) const
{
    out = TYPED_VALUE("sponsor");
}
