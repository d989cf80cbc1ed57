#include "database/editor/panels/world/media_detail_panel.h"

#include "database/code/data_item_list.h"
#include "database/code/database_table.h"
#include "database/code/records/world/media_source.h"
#include "database/code/record_types.h"
#include "database/editor/database_edit_history.h"
#include "database/editor/database_editor.h"
#include "database/editor/editor_record_helpers.h"
#include "database/editor/language_names.h"
#include "database/editor/panel_framework/panel_helpers.h"
#include "database/editor/panels/shared/field_forms.h"
#include "database/editor/setters/media_source_setter_list.h"
#include "database/editor/widget_property_codes.h"
#include "database/editor/widgets/record_link_labels.h"
#include "tqos/properties/class_registry.h"
#include "tqos/properties/event.h"
#include "tqos/properties/typed_value.h"
#include "ui/controls/menu_item.h"
#include "ui/controls/popup_button.h"

#include <iterator>

using namespace widget_property;

namespace {

constexpr uint32_t PICK_EVENT = four_char_code("sara");

const NAME_FIELD_ROW MEDIA_NAME_ROWS[] = {
    { four_char_code("name"), four_char_code("nmbt"), &set_media_source_name, nullptr },
    { four_char_code("shrt"), four_char_code("snbt"), &set_media_source_short_name, nullptr },
};

const LINKED_RECORD_PAGE::NAMES MEDIA_NAMES = { MEDIA_NAME_ROWS, int32_t(std::size(MEDIA_NAME_ROWS)),
    MEDIA_SOURCE_LANGUAGE_NAMES, &set_media_source_language_names, NAME_FIELDS::never_locked };

// What a scope covers and how it is picked, by scope (1 to 7; row 0 and
// the regional and worldwide rows have no chooser).
struct SCOPE_ROW {
    int32_t record_type;
    uint32_t list_tag;
    bool (*show_link)(WIDGET* label, const DATABASE_RECORD* record, const char* option);
    // The page a double click in the chooser opens.
    uint32_t target_page;
    // Translators: the caption of the covered record's row of the media
    // source page.
    const char* caption;
};

const SCOPE_ROW SCOPE_ROWS[] = {
    { RECORD_TYPE_NONE, 0, nullptr, 0, "" },
    { RECORD_TYPE_CLUB, four_char_code("mcdl"), RECORD_LINK_LABEL::set_link<RECORD_TYPE_CLUB>, four_char_code("clbp"),
        "Local Club" },
    { RECORD_TYPE_CITY, four_char_code("mydl"), RECORD_LINK_LABEL::set_link<RECORD_TYPE_CITY>, four_char_code("ctyp"),
        "Local City" },
    { RECORD_TYPE_REGION, 0, nullptr, 0, "" },
    { RECORD_TYPE_NATION, four_char_code("mndl"), RECORD_LINK_LABEL::set_link<RECORD_TYPE_NATION>,
        four_char_code("ntnp"), "Nation" },
    { RECORD_TYPE_CONTINENT, four_char_code("mtdl"), RECORD_LINK_LABEL::set_link<RECORD_TYPE_CONTINENT>,
        four_char_code("ctnp"), "Continent" },
    { RECORD_TYPE_NONE, 0, nullptr, 0, "" },
    { RECORD_TYPE_COMP, four_char_code("modl"), RECORD_LINK_LABEL::set_link<RECORD_TYPE_COMP>, four_char_code("cmpp"),
        "Competition" },
};
constexpr int32_t SCOPE_ROW_COUNT = int32_t(std::size(SCOPE_ROWS));

// The row of a scope; row 0 (nothing covered) for a value outside 1 to 7.
const SCOPE_ROW& scope_row(int32_t scope)
{
    return SCOPE_ROWS[scope > 0 && scope < SCOPE_ROW_COUNT ? scope : 0];
}

bool has_chooser(int32_t scope)
{
    return scope_row(scope).list_tag != 0;
}

LINKED_RECORD_IDS covered_ids(int32_t scope)
{
    return { four_char_code("aerv"), four_char_code("area"), four_char_code("laob"), PICK_EVENT,
        scope_row(scope).target_page };
}

// Translators: how often a media source appears, in the pop-up of the
// media source page; the position (from 1) is the value stored.
const char* const PERIOD_TEXTS[] = {
    "Anytime<COMMENT - a media source that appears at any time>",
    "Weekday Morning",
    "Sunday",
    "Weekly",
    "Monthly",
    "Bi-Monthly",
    "Quarterly",
    "Yearly",
    "Weekday Evening",
    "Monday",
    "Tuesday",
    "Wednesday",
    "Thursday",
    "Friday",
    "Saturday",
};
constexpr int32_t MEDIA_TYPE_COUNT = 9;

const DATABASE_RECORD* find_covered(int32_t scope, int32_t unique_id)
{
    const DATABASE_TABLE_BASE* table = unique_id > 0 ? find_table(scope_row(scope).record_type) : nullptr;
    return table ? table->find_record_by_id(unique_id) : nullptr;
}

} // namespace

const uint32_t MEDIA_DETAIL_PANEL::CHILD_IDS[CHILD_COUNT] = { four_char_code("url "), four_char_code("type"),
    four_char_code("perd"), four_char_code("scop"), four_char_code("rgna"), four_char_code("aerv"),
    four_char_code("area"), four_char_code("laob"), four_char_code("albl"), four_char_code("notr"),
    four_char_code("rgno") };

MEDIA_DETAIL_PANEL::MEDIA_DETAIL_PANEL()
    : LINKED_RECORD_PAGE(RECORD_TYPE_MEDIA_SOURCE, nullptr, 0, &MEDIA_NAMES, nullptr)
{
}

TQ_DEFINE_PAGE_CLASS_WITH_LAYOUT(MEDIA_DETAIL_PANEL, "mddp", "media detail")

MEDIA_SOURCE* MEDIA_DETAIL_PANEL::get_source()
{
    return dynamic_cast<MEDIA_SOURCE*>(get_record());
}

WIDGET* MEDIA_DETAIL_PANEL::get_child(CHILD child)
{
    switch (child) {
    case TYPE:
    case PERIOD:
    case SCOPE:
    case REGION: return children[child].find_as<POPUP_BUTTON>(*this, CHILD_IDS[child]);
    case COVERED_LABEL: return children[child].find_as<CLICKABLE_LABEL>(*this, CHILD_IDS[child]);
    default: return children[child].find(*this, CHILD_IDS[child]);
    }
}

DATA_ITEM_LIST* MEDIA_DETAIL_PANEL::get_scope_list(int32_t scope)
{
    if (!has_chooser(scope))
        return nullptr;
    if (!lists[scope])
        lists[scope] = DATABASE_EDITOR::get_item_list(scope_row(scope).record_type, scope_row(scope).list_tag);
    return lists[scope];
}

// [SECTION] Messages

void MEDIA_DETAIL_PANEL::page_initialised()
{
    fill_choices();
    show_record_again();
}

bool MEDIA_DETAIL_PANEL::is_own_event(uint32_t id) const
{
    return id == PICK_EVENT || index_of_id(CHILD_IDS, id) >= 0;
}

bool MEDIA_DETAIL_PANEL::on_widget_message(uint32_t widget_id, EVENT& event)
{
    MEDIA_SOURCE* shown = get_source();
    if (!is_database_loaded() || !shown)
        return true;
    if (widget_id == RECORD_CHOOSER::CLOSE_CHOOSER) {
        close_record_chooser();
        return true;
    }
    if (on_shared_message(widget_id, event))
        return true;
    if (widget_id == PICK_EVENT)
        return set_area(event.get(SELECTION).as_long());
    const int32_t found = index_of_id(CHILD_IDS, widget_id);
    if (found < 0)
        return false;
    const CHILD child = CHILD(found);
    switch (child) {
    case URL: {
        TYPED_VALUE value(event.get(TEXT).as_string());
        set_media_source_url(*get_database_editor(), shown, &value, /*record_undo=*/true);
        return set_widget_text(get_child(URL), shown->get_url());
    }
    case TYPE:
    case PERIOD: return store_choice(child, event.get(SELECTION).as_long());
    case SCOPE: return set_scope(event.get(SELECTION).as_long());
    case REGION: return set_area(event.get(SELECTION).as_long());
    case COVERED:
        covering = event.get(VALUE).as_bool();
        if (!covering) {
            TYPED_VALUE none(int32_t(-1));
            set_media_source_area(*get_database_editor(), shown, &none, /*record_undo=*/true);
        }
        return refresh_area();
    case CHOOSER_BUTTON: toggle_record_chooser(event.get(VALUE).as_bool()); return true;
    default: return false;
    }
}

void MEDIA_DETAIL_PANEL::name_stored(int32_t, const STRING&)
{
    // The source renders as its short name in the title and the lists;
    // either name may be the one shown.
    MEDIA_SOURCE* shown = get_source();
    STRING rendered;
    shown->render(rendered, "");
    set_title(rendered);
    notify_record_changed(shown);
}

// [SECTION] Fields

void MEDIA_DETAIL_PANEL::fill_choices()
{
    // Filled again on every 'init', so the texts follow the language and
    // the regions the database holds.
    // The type, the scope and the period: a value from 1 each, in the
    // order of their texts.
    const struct {
        CHILD child;
        int32_t count;
        void (*text)(int32_t value, STRING& out);
    } value_choices[] = {
        { TYPE, MEDIA_TYPE_COUNT, [](int32_t type, STRING& out) { media_source_type_text(type, out); } },
        { SCOPE, SCOPE_COUNT, [](int32_t scope, STRING& out) { media_source_scope_text(scope, out); } },
        { PERIOD, int32_t(std::size(PERIOD_TEXTS)),
            [](int32_t period, STRING& out) { out.assign_translated(PERIOD_TEXTS[period - 1]); } },
    };
    for (const auto& choices : value_choices) {
        auto* popup = dynamic_cast<POPUP_BUTTON*>(get_child(choices.child));
        if (!popup)
            continue;
        popup->clear_items();
        for (int32_t value = 1; value <= choices.count; ++value) {
            STRING text;
            choices.text(value, text);
            popup->add_item(text, uint32_t(value));
        }
        sort_by_text(*popup);
    }
    if (auto* popup = dynamic_cast<POPUP_BUTTON*>(get_child(REGION))) {
        popup->clear_items();
        // Every region, however many the table holds.
        const DATABASE_TABLE_BASE* regions = find_table(RECORD_TYPE_REGION);
        for (int32_t index = 0; regions && index < regions->get_count(); ++index) {
            const DATABASE_RECORD* region = regions->get_record(index);
            if (!region)
                continue;
            STRING text;
            region->render(text, "");
            popup->add_item(text, uint32_t(index));
        }
    }
}

bool MEDIA_DETAIL_PANEL::store_choice(CHILD child, int32_t value)
{
    MEDIA_SOURCE* shown = get_source();
    TYPED_VALUE stored(value);
    if (child == TYPE)
        set_media_source_media_type(*get_database_editor(), shown, &stored, /*record_undo=*/true);
    else
        set_media_source_period(*get_database_editor(), shown, &stored, /*record_undo=*/true);
    return refresh_choice(child);
}

bool MEDIA_DETAIL_PANEL::refresh_choice(CHILD child)
{
    const MEDIA_SOURCE* shown = get_source();
    WIDGET* popup = get_child(child);
    if (!shown || !popup)
        return false;
    const uint8_t values[] = { 0, shown->get_media_type(), shown->get_period(), shown->get_scope() };
    return popup->set_property(SELECTION, TYPED_VALUE(int32_t(values[child])));
}

bool MEDIA_DETAIL_PANEL::set_scope(int32_t scope)
{
    MEDIA_SOURCE* shown = get_source();
    DATABASE_EDITOR* editor = get_database_editor();
    if (scope == shown->get_scope())
        return true;
    {
        // The covered record belongs to the old scope: it goes in the same
        // step, so no undo or redo leaves one without the other.
        EDIT_GROUP_MARKER together(editor->get_history(), /*record=*/true);
        TYPED_VALUE value(scope);
        if (!set_media_source_scope(*editor, shown, &value, /*record_undo=*/true))
            return refresh_choice(SCOPE);
        TYPED_VALUE none(int32_t(-1));
        set_media_source_area(*editor, shown, &none, /*record_undo=*/true);
    }
    refresh_choice(SCOPE);
    refresh_area();
    refresh_caption();
    // An open chooser lists the records of the new scope, or closes.
    WIDGET* button = get_child(CHOOSER_BUTTON);
    if (button && button->get_property_value(PRESSED_IN).as_bool())
        toggle_record_chooser(has_chooser(scope));
    return true;
}

bool MEDIA_DETAIL_PANEL::set_area(int32_t table_index)
{
    MEDIA_SOURCE* shown = get_source();
    const int32_t scope = shown->get_scope();
    const DATABASE_TABLE_BASE* table = find_table(scope_row(scope).record_type);
    // A worldwide source covers nothing; an index outside the scope's
    // table stores nothing.
    const DATABASE_RECORD* picked
        = table && table_index >= 0 && table_index < table->get_count() ? table->get_record(table_index) : nullptr;
    if (picked) {
        TYPED_VALUE value(picked->get_unique_id());
        set_media_source_area(*get_database_editor(), shown, &value, /*record_undo=*/true);
        covering = shown->get_area() > 0;
    }
    return refresh_area();
}

bool MEDIA_DETAIL_PANEL::refresh_area()
{
    const MEDIA_SOURCE* shown = get_source();
    WIDGET* record_row = get_child(RECORD_ROW);
    WIDGET* region_row = get_child(REGION_ROW);
    WIDGET* region = get_child(REGION);
    WIDGET* label = get_child(COVERED_LABEL);
    if (!shown || !record_row || !region_row || !region || !label)
        return false;
    const int32_t scope = shown->get_scope();
    record_row->set_property(HIDDEN, TYPED_VALUE(!has_chooser(scope)));
    region_row->set_property(HIDDEN, TYPED_VALUE(scope != REGIONAL_SCOPE));
    if (scope == REGIONAL_SCOPE) {
        const DATABASE_RECORD* covered = find_covered(scope, shown->get_area());
        region->set_property(SELECTION, TYPED_VALUE(covered ? covered->get_table_index() : int32_t(-1)));
    }
    const SCOPE_ROW& row = scope_row(scope);
    // Without a chooser the row is hidden: the label is only emptied.
    const auto show_link = row.show_link ? row.show_link : RECORD_LINK_LABEL::set_link<RECORD_TYPE_CLUB>;
    const DATABASE_RECORD* covered = row.show_link ? find_covered(scope, shown->get_area()) : nullptr;
    return refresh_linked_record(*this, chooser, &children[COVERED], covered_ids(scope), covering,
        /*is_held=*/shown->get_area() > 0, covered, show_link);
}

bool MEDIA_DETAIL_PANEL::refresh_caption()
{
    const MEDIA_SOURCE* shown = get_source();
    WIDGET* caption = get_child(CAPTION);
    if (!shown || !caption)
        return false;
    STRING text;
    const char* literal = scope_row(shown->get_scope()).caption;
    if (*literal)
        text.assign_translated(literal);
    return set_widget_text(caption, text);
}

void MEDIA_DETAIL_PANEL::record_shown(DATABASE_RECORD& record)
{
    LINKED_RECORD_PAGE::record_shown(record);
    // A source that covers a record ticks the box. While the same source
    // is shown again (after each of its edits) a tick the user gave stays:
    // a new scope drops the covered record but not the chooser.
    const auto* shown = dynamic_cast<const MEDIA_SOURCE*>(&record);
    const bool same_source = record.get_unique_id() == shown_id;
    shown_id = record.get_unique_id();
    covering = (shown && shown->get_area() > 0) || (same_source && covering);
}

void MEDIA_DETAIL_PANEL::refresh_fields()
{
    const MEDIA_SOURCE* shown = get_source();
    if (!shown)
        return;
    set_widget_text(get_child(URL), shown->get_url());
    for (const CHILD child : { TYPE, SCOPE, PERIOD })
        refresh_choice(child);
    refresh_area();
    refresh_caption();
    restore_record_chooser();
}

// [SECTION] The record chooser

void MEDIA_DETAIL_PANEL::toggle_record_chooser(bool pressed)
{
    const MEDIA_SOURCE* shown = get_source();
    const int32_t scope = shown ? shown->get_scope() : 0;
    if (!pressed || !has_chooser(scope)) {
        chooser.close(*this, pressed ? get_child(CHOOSER_BUTTON) : nullptr);
        return;
    }
    chooser.open(*this, get_scope_list(scope), covered_ids(scope), find_covered(scope, shown->get_area()));
}

void MEDIA_DETAIL_PANEL::close_record_chooser()
{
    chooser.close(*this, get_child(CHOOSER_BUTTON));
}

void MEDIA_DETAIL_PANEL::restore_record_chooser()
{
    // An open chooser follows the record shown: the lists of its scope,
    // or closed for a scope without one or a source that covers nothing.
    chooser.forget_pick(*this);
    WIDGET* button = get_child(CHOOSER_BUTTON);
    if (!button || !button->get_property_value(PRESSED_IN).as_bool()) {
        chooser.hide(*this);
        return;
    }
    const MEDIA_SOURCE* shown = get_source();
    if (covering && has_chooser(shown->get_scope()))
        toggle_record_chooser(/*pressed=*/true);
    else
        close_record_chooser();
}
