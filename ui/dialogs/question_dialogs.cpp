/*
 * Makes and opens the message dialogs with one, two or three answers. The classes differ mainly in
 * the kind number given to the base dialog. An opening function creates the dialog with its title,
 * binds the caller's event ids to the buttons, and lets the shared helper set the text and show
 * it. The binding comes before the showing, so the replies are in place once the dialog is on
 * screen.
 */
#include "ui/dialogs/question_dialogs.h"

#include "tqos/properties/class_registry.h"
#include "tqos/properties/typed_value.h"
#include "tqos/text/string.h"
#include "ui/descriptions/widget_creation.h"

static constexpr PROPERTY_CODE TITLE = four_char_code("titl");
static constexpr PROPERTY_CODE TEXT = four_char_code("text");
// A reply value with a special meaning, so it cannot serve as an ordinary event id for
// show_ok_dialog.
static constexpr uint32_t NO_BUTTONS = four_char_code("nbtn");

YES_NO_DIALOG::YES_NO_DIALOG() : DIALOG(3) { set_centre(false); }
YES_NO_DIALOG::~YES_NO_DIALOG() = default;

const PERSISTENT_CLASS_INFO& YES_NO_DIALOG::class_info()
{
    return CLASS_INFO_TEMPLATE<YES_NO_DIALOG>::instance(four_char_code("yndg"), four_char_code("widg"), "YES_NO_DIALOG");
}

OK_DIALOG::OK_DIALOG() : DIALOG(1) { set_centre(false); }
OK_DIALOG::~OK_DIALOG() = default;

const PERSISTENT_CLASS_INFO& OK_DIALOG::class_info()
{
    return CLASS_INFO_TEMPLATE<OK_DIALOG>::instance(four_char_code("okdl"), four_char_code("widg"), "OK_DIALOG");
}

void OK_DIALOG::cancel() { accept(); }

YES_NO_CANCEL_DIALOG::YES_NO_CANCEL_DIALOG() : DIALOG(4) { set_centre(false); }
YES_NO_CANCEL_DIALOG::~YES_NO_CANCEL_DIALOG() = default;

const PERSISTENT_CLASS_INFO& YES_NO_CANCEL_DIALOG::class_info()
{
    return CLASS_INFO_TEMPLATE<YES_NO_CANCEL_DIALOG>::instance(four_char_code("yncd"), four_char_code("widg"),
        "YES_NO_CANCEL_DIALOG");
}

// The common road: made from the class record with the title, so the
// title is set before anything else; deleted again when it cannot be shown.
template <typename DIALOG_CLASS>
static DIALOG_CLASS* create_dialog(const STRING& title)
{
    PROPERTY_VALUE_LIST properties;
    properties.set(TITLE, TYPED_VALUE(title));
    // The cast gives null when nothing was created, which the opening functions check before they
    // use the dialog.
    return dynamic_cast<DIALOG_CLASS*>(create_widget_from_class(&DIALOG_CLASS::class_info(), properties));
}

template <typename DIALOG_CLASS>
static DIALOG_CLASS* show(DIALOG_CLASS* dialog, const STRING& text)
{
    // The dialog must not be null here. This function takes it over: it is either returned open or
    // deleted.
    dialog->set_property(TEXT, TYPED_VALUE(text));
    if (dialog->show_modal())
        return dialog;
    delete dialog;
    return nullptr;
}

YES_NO_DIALOG* ask_question(const STRING& title, const STRING& text, uint32_t yes_event, uint32_t no_event)
{
    YES_NO_DIALOG* dialog = create_dialog<YES_NO_DIALOG>(title);
    if (!dialog)
        return nullptr;
    // With an id of 0 Yes is not made the default button either.
    if (yes_event != 0) {
        dialog->set_property(four_char_code("dbtn"), TYPED_VALUE(DIALOG::YES));
        dialog->set_button_reply(DIALOG::YES, yes_event);
    }
    if (no_event != 0) {
        dialog->set_button_reply(DIALOG::NO, no_event);
        // Cancelling counts as a no: with a no_event of 'nope', the No button and a cancel both
        // answer 'nope'.
        dialog->set_button_reply(DIALOG::CANCEL, no_event);
    }
    return show(dialog, text);
}

OK_DIALOG* show_ok_dialog(const STRING& title, const STRING& text, uint32_t reply)
{
    OK_DIALOG* dialog = create_dialog<OK_DIALOG>(title);
    if (!dialog)
        return nullptr;
    dialog->set_property(four_char_code("dbtn"), TYPED_VALUE(DIALOG::OK));
    // The kind from the constructor is replaced by the largest uint32_t, 4294967295, and no reply
    // is bound.
    if (reply == NO_BUTTONS)
        dialog->set_kind(uint32_t(-1));
    else
        dialog->set_button_reply(DIALOG::OK, reply);
    return show(dialog, text);
}

YES_NO_CANCEL_DIALOG* show_yes_no_cancel_dialog(
    const STRING& title, const STRING& text, uint32_t yes_event, uint32_t no_event, uint32_t cancel_event)
{
    YES_NO_CANCEL_DIALOG* dialog = create_dialog<YES_NO_CANCEL_DIALOG>(title);
    if (!dialog)
        return nullptr;
    if (yes_event != 0) {
        dialog->set_property(four_char_code("dbtn"), TYPED_VALUE(DIALOG::YES));
        dialog->set_button_reply(DIALOG::YES, yes_event);
    }
    if (no_event != 0)
        dialog->set_button_reply(DIALOG::NO, no_event);
    // Cancel has its own id here and does not fall back on the one for No: with a cancel_event of
    // 0 it stays unbound even when no_event is set.
    if (cancel_event != 0)
        dialog->set_button_reply(DIALOG::CANCEL, cancel_event);
    return show(dialog, text);
}
