/*
 * Lets the user edit a copy of a filter, save it under a name and manage the saved filters. The
 * dialogs it opens answer by event: each is given this dialog as its target and a reply id, and
 * handle_message routes that id to the second half of the job. Saving thus runs from
 * ask_for_save_name to save_filter, and managing from open_filter_manager to take_managed_filters.
 * Both second halves end by offering the saved filters again, so the import list follows what
 * SAVED_FILTERS now holds.
 */
#include "database/editor/dialogs/editor_filter_dialog.h"

#include "database/editor/filters/saved_filters.h"
#include "database/editor/widget_property_codes.h"
#include "tqos/filters/filter.h"
#include "tqos/filters/filter_list.h"
#include "tqos/properties/event.h"
#include "ui/dialogs/question_dialogs.h"
#include "ui/dialogs/text_dialogs.h"
#include "ui/filters/filter_list_dialog.h"
#include "tqos/properties/class_registry.h"
#include "tqos/properties/property_value_list.h"
#include "tqos/properties/typed_value.h"
#include "ui/descriptions/widget_creation.h"

using namespace widget_property;

EDITOR_FILTER_DIALOG::EDITOR_FILTER_DIALOG() = default;

TQ_DEFINE_WIDGET_CLASS(EDITOR_FILTER_DIALOG, four_char_code("efdg"))

void EDITOR_FILTER_DIALOG::set_filter(FILTER* new_filter)
{
    // The base call comes first because offer_saved_filters asks get_filter for the filter just
    // set.
    FILTER_DIALOG::set_filter(new_filter);
    offer_saved_filters();
}

void EDITOR_FILTER_DIALOG::offer_saved_filters()
{
    FILTER* edited = get_filter();
    // Only filters of the edited filter's own class are asked for; with no filter the import list
    // is set to null.
    set_import_list(edited ? SAVED_FILTERS::get().copy_filters_of(edited->get_class_info()) : nullptr);
}

bool EDITOR_FILTER_DIALOG::handle_message(uint32_t id, EVENT& event)
{
    switch (id) {
    case SAVE_FILTER: return ask_for_save_name();
    case SAVE_NAME_GIVEN: return save_filter(event);
    case MANAGE_FILTERS: return open_filter_manager();
    case MANAGER_CLOSED: return take_managed_filters(event);
    }
    return FILTER_DIALOG::handle_message(id, event);
}

namespace {

STRING saved_filter_text(const char* literal)
{
    STRING text;
    text.assign_translated(literal);
    return text;
}

// A reply of a dialog this one opens: the opened dialog hands it to its
// event target, this dialog, and then closes.
EVENT dialog_reply(uint32_t id)
{
    EVENT reply(id, 0);
    reply.set(DIALOG_REPLY, TYPED_VALUE(true));
    return reply;
}

void reply_to(WIDGET* opened, WIDGET* target)
{
    // The target travels as an untyped pointer. Taking it as WIDGET* first means the address
    // stored is that of the WIDGET part, whatever class the caller passes.
    opened->set_property(EVENT::CODE_TARGET, TYPED_VALUE(static_cast<const void*>(target)));
}

// The title is an untranslated literal, translated here; the error is appended as it comes, on a
// line of its own.
void show_failure(const char* title, const STRING& error)
{
    STRING text = saved_filter_text("This file could not be created");
    text.append_char(u'\n');
    text += error;
    show_ok_dialog(saved_filter_text(title), text, DIALOG::OK);
}

} // namespace

bool EDITOR_FILTER_DIALOG::ask_for_save_name()
{
    FILTER* edited = get_filter();
    if (!edited)
        return false;
    // Fills the reply slots this dialog has no use for; only SAVE_NAME_GIVEN is routed in
    // handle_message.
    const EVENT none(four_char_code("NONE"), 0);
    WIDGET* asking = show_edit_box_dialog(saved_filter_text("Save Filter"),
        saved_filter_text("Enter a name for this filter"), dialog_reply(SAVE_NAME_GIVEN), none,
        /*hide_text=*/false, none, none, /*maximum_length=*/-1);
    if (!asking)
        return false;
    reply_to(asking, this);
    // The box starts with the filter's present name, so confirming at once saves under that name.
    // Without an edit box the question is still asked, just not filled in.
    if (WIDGET* entry = asking->find_descendant(four_char_code("edit"), /*containers_only=*/false))
        entry->set_property(TEXT, TYPED_VALUE(edited->get_name()));
    return true;
}

bool EDITOR_FILTER_DIALOG::save_filter(const EVENT& event)
{
    // Looked up again because the name arrives in a later event, not within ask_for_save_name.
    FILTER* edited = get_filter();
    if (!edited)
        return false;
    STRING kept_name;
    STRING error;
    // The name to use afterwards is the one returned in kept_name, not the text typed; error is
    // shown only when the result is false.
    const bool written = SAVED_FILTERS::get().keep(*edited, event.get(four_char_code("edit")).as_string(), kept_name, error);
    // The working copy carries the name it is kept under.
    edited->set_name(kept_name);
    offer_saved_filters();
    if (!written)
        show_failure("Save Filter", error);
    // True even after a failed write: the failure has been shown and the event is dealt with.
    return true;
}

bool EDITOR_FILTER_DIALOG::open_filter_manager()
{
    auto* manager = dynamic_cast<FILTER_LIST_DIALOG*>(
        create_widget_from_class(&FILTER_LIST_DIALOG::class_info(), PROPERTY_VALUE_LIST()));
    if (!manager)
        return false;
    // The manager works on the list copy_all returns; its changes reach SAVED_FILTERS when
    // take_managed_filters passes that list to replace_with.
    manager->set_property(FILTER_LIST_DIALOG::LIST_CODE, TYPED_VALUE(static_cast<const void*>(SAVED_FILTERS::get().copy_all())));
    manager->set_property(FILTER_LIST_DIALOG::FOLDER_CODE, TYPED_VALUE(SAVED_FILTERS::folder()));
    manager->set_property(FILTER_LIST_DIALOG::TYPE_CODE, TYPED_VALUE(SAVED_FILTERS::file_type()));
    // Both ways out hand the managed list back while the dialog still
    // holds it.
    const EVENT closed = dialog_reply(MANAGER_CLOSED);
    // OK and Cancel send the same reply, so changes made in the manager are taken over whichever
    // button closes it.
    for (const uint32_t button : { DIALOG::OK, DIALOG::CANCEL })
        manager->set_child_property(
            button, CLICK_EVENT, TYPED_VALUE(static_cast<const PROPERTY_VALUE_LIST&>(closed)));
    reply_to(manager, this);
    // The replies and the target are in place before the manager is shown; if showing fails it is
    // still owned here and must be deleted.
    if (!manager->show_modal()) {
        delete manager;
        return false;
    }
    return true;
}

bool EDITOR_FILTER_DIALOG::take_managed_filters(const EVENT& event)
{
    const TYPED_VALUE* from = event.find(DIALOG_VALUE);
    // The untyped pointer is read back as WIDGET*, and dynamic_cast then checks that the sender
    // really is a filter manager. A reply without DIALOG_VALUE gives null and ends in false below.
    auto* manager = from ? dynamic_cast<FILTER_LIST_DIALOG*>(static_cast<WIDGET*>(from->as_pointer())) : nullptr;
    if (!manager || !manager->get_filter_list())
        return false;
    STRING error;
    if (!SAVED_FILTERS::get().replace_with(*manager->get_filter_list(), error))
        show_failure("Saved Filters", error);
    // Runs after a failed replace too, so the import list shows what SAVED_FILTERS holds either
    // way.
    offer_saved_filters();
    return true;
}

EDITOR_FILTER_DIALOG* open_editor_filter_dialog(const FILTER* filter, const PROPERTY_VALUE_LIST& reply)
{
    if (!filter)
        return nullptr;
    // Created from the filter's runtime class information, so the copy has the same derived class
    // as the original, which is const and stays untouched.
    auto* copy = dynamic_cast<FILTER*>(create_from_class_info(&filter->get_class_info()));
    if (!copy)
        return nullptr;
    copy->copy_from(*filter);
    // Adds EDITABLE to the copy's flags and leaves its other flags as copied.
    copy->set_flags(copy->get_flags() | FILTER::EDITABLE);
    auto* dialog = dynamic_cast<EDITOR_FILTER_DIALOG*>(
        create_widget_from_class(&EDITOR_FILTER_DIALOG::class_info(), PROPERTY_VALUE_LIST()));
    if (!dialog) {
        // No dialog has taken the copy yet, so it must be freed here.
        delete copy;
        return nullptr;
    }
    // From here on the dialog owns the copy.
    dialog->set_property(FILTER_DIALOG::FILTER_CODE, TYPED_VALUE(static_cast<const void*>(copy)));
    // The caller's reply is copied and the working copy's pointer added under FILTER_CODE, so
    // whoever handles OK can reach the filter. The pointer passes no ownership: the dialog still
    // holds the copy.
    PROPERTY_VALUE_LIST confirmed(reply);
    confirmed.set(FILTER_DIALOG::FILTER_CODE, TYPED_VALUE(static_cast<const void*>(copy)));
    dialog->set_child_property(DIALOG::OK, CLICK_EVENT, TYPED_VALUE(confirmed));
    dialog->set_button_reply(DIALOG::CANCEL, DIALOG::CANCEL);
    if (!dialog->show_modal()) {
        // Only the dialog is deleted, since the copy is already its own; deleting the copy here as
        // well would free it twice.
        delete dialog;
        return nullptr;
    }
    return dialog;
}
