/*
 * Turns the reports written to one property into changes of three child widgets and of the panel's
 * own visibility. The property setter passes the report's list to apply_progress and leaves other
 * codes to CONTAINER. The children are looked up through cached holders, which 'init' empties so
 * that later reports find the widgets of the new layout. A report with a type has to come first,
 * because the narrower ones change a child without showing the panel.
 */
#include "database/editor/screens/progress_panel.h"

#include "database/editor/editor_progress.h"
#include "database/editor/widget_property_codes.h"
#include "tqos/properties/class_registry.h"
#include "tqos/properties/event.h"
#include "tqos/properties/property_value_list.h"
#include "tqos/properties/typed_value.h"
#include "tqos/text/string.h"
#include "ui/controls/progress_bar.h"

using namespace widget_property;

namespace {

// A type that is neither of the two named operations still gets a title, the general one.
STRING operation_title(int32_t type)
{
    STRING title;
    switch (type) {
    case PROGRESS_SAVING: title.assign_translated("Saving Database"); break;
    case PROGRESS_LOADING: title.assign_translated("Loading Database"); break;
    default: title.assign_translated("Progress"); break;
    }
    return title;
}

} // namespace

PROGRESS_PANEL::PROGRESS_PANEL()
{
    CONTAINER::set_property(LAYOUT_FILE, TYPED_VALUE("progress panel"));
}

TQ_DEFINE_WIDGET_CLASS(PROGRESS_PANEL, PROGRESS)

bool PROGRESS_PANEL::handle_message(uint32_t id, EVENT& event)
{
    if (id == four_char_code("init")) {
        // A layout read again gives new children.
        for (LAYOUT_CHILD<>* cached : { &box, &step_text, &bar })
            cached->forget();
        hide();
    }
    return CONTAINER::handle_message(id, event);
}

bool PROGRESS_PANEL::set_property(PROPERTY_CODE code, const TYPED_VALUE& value)
{
    if (code != PROGRESS)
        return CONTAINER::set_property(code, value);
    // A value of another type becomes an empty list, which matches no key in apply_progress and so
    // hides the panel.
    if (value.type_id() == TYPED_VALUE::TYPE_PROPERTY_LIST)
        apply_progress(value.as_property_list());
    else
        apply_progress(PROPERTY_VALUE_LIST());
    return true;
}

void PROGRESS_PANEL::apply_progress(const PROPERTY_VALUE_LIST& progress)
{
    if (const TYPED_VALUE* type = progress.find(TYPE)) {
        show();
        WIDGET* title_box = box.find(*this);
        // The panel is already shown here; without its title box the rest of the report is
        // dropped, while a missing text or bar is merely skipped.
        if (!title_box)
            return;
        title_box->set_property(TITLE, TYPED_VALUE(operation_title(type->as_long())));
        if (WIDGET* line = step_text.find(*this))
            line->set_property(TEXT, progress.get(TEXT));
        if (WIDGET* progress_bar = bar.find(*this)) {
            progress_bar->set_property(MAXIMUM, progress.get(MAXIMUM));
            progress_bar->set_property(VALUE, progress.get(VALUE));
        }
        return;
    }
    if (const TYPED_VALUE* value = progress.find(VALUE)) {
        WIDGET* progress_bar = bar.find(*this);
        if (!progress_bar)
            return;
        // A value of 7 is written to the bar as 7, but -1 is never written: it calls advance(1),
        // which needs the concrete PROGRESS_BAR type.
        if (value->as_long() != -1) {
            progress_bar->set_property(VALUE, *value);
            return;
        }
        if (auto* stepping = dynamic_cast<PROGRESS_BAR*>(progress_bar))
            stepping->advance(1);
        return;
    }
    if (const TYPED_VALUE* maximum = progress.find(MAXIMUM)) {
        if (WIDGET* progress_bar = bar.find(*this))
            progress_bar->set_property(MAXIMUM, *maximum);
        return;
    }
    if (const TYPED_VALUE* text = progress.find(TEXT)) {
        if (WIDGET* line = step_text.find(*this))
            line->set_property(TEXT, *text);
        return;
    }
    // Reached only when none of the four keys was found. The branches above return even if their
    // child is missing, so a failed lookup does not hide the panel.
    hide();
}
