/*
 * Three modal dialogs that hand back a typed text or the id of a chosen row. The show functions
 * create a dialog through the class registry, bind the caller's answers to its buttons and entry
 * box, and only then run it with show_modal, so all binding has to come first. While the dialog
 * runs, its handle_message adds the entry's text to passing events, or rewrites the OK button's
 * click event when a row is chosen. The show functions return null both when creation fails and
 * when show_modal returns false; in the second case they delete the dialog themselves.
 */
#include "ui/dialogs/text_dialogs.h"

#include "tqos/properties/class_registry.h"
#include "tqos/properties/event.h"
#include "tqos/properties/typed_list.h"
#include "tqos/properties/typed_value.h"
#include "tqos/properties/widget_property_names.h"
#include "tqos/text/string.h"
#include "ui/attachments/max_length_attachment.h"
#include "ui/controls/label.h"
#include "ui/controls/table.h"
#include "ui/descriptions/widget_creation.h"

static constexpr PROPERTY_CODE TITLE = four_char_code("titl");
static constexpr PROPERTY_CODE TEXT = four_char_code("text");
static constexpr PROPERTY_CODE ENTRY = four_char_code("edit");
static constexpr PROPERTY_CODE DIALOG_EVENT = four_char_code("dlev");
static constexpr PROPERTY_CODE CLICK_EVENT = four_char_code("clke");
static constexpr PROPERTY_CODE RETURN_EVENT = four_char_code("rtev");
static constexpr PROPERTY_CODE CHANGED_EVENT = four_char_code("chev");
static constexpr PROPERTY_CODE HIDE_TEXT = four_char_code("hdtx");
static constexpr PROPERTY_CODE ALLOW_EMPTY = four_char_code("ales");
static constexpr PROPERTY_CODE MESSAGE = four_char_code("mesg");
static constexpr PROPERTY_CODE ITEMS = four_char_code("itms");
static constexpr PROPERTY_CODE DISABLED = four_char_code("disa");
static constexpr uint32_t TEXT_CHANGED = four_char_code("txch");
static constexpr uint32_t ROW_CHOSEN = four_char_code("seit");
static constexpr uint32_t NONE_EVENT = four_char_code("NONE");

// The entry box's text, or the empty text without one.
static STRING entry_text(const DIALOG& dialog)
{
    // The box is looked up afresh on each call, so the text is the current one and no widget
    // pointer has to be kept valid.
    WIDGET* entry = const_cast<DIALOG&>(dialog).find_descendant(ENTRY, /*containers_only=*/false);
    return entry ? entry->get_property_value(TEXT).as_string() : STRING();
}

// A maximum of -1 adds no attachment at all, and a dialog without an entry box is accepted
// silently.
static void limit_entry(WIDGET* entry, int16_t maximum_length)
{
    if (!entry || maximum_length == -1)
        return;
    auto* limit = new MAX_LENGTH_ATTACHMENT;
    limit->set_property(four_char_code("lgth"), TYPED_VALUE(int32_t(maximum_length)));
    entry->add_attachment(limit, /*before=*/true);
}

// The title goes in with the creation properties instead of being set afterwards. The cast yields
// null when the registry gives no widget or one of another class, so callers must check the
// result.
template <typename DIALOG_CLASS>
static DIALOG_CLASS* create_dialog(const STRING& title)
{
    PROPERTY_VALUE_LIST properties;
    properties.set(TITLE, TYPED_VALUE(title));
    return dynamic_cast<DIALOG_CLASS*>(create_widget_from_class(&DIALOG_CLASS::class_info(), properties));
}

// [SECTION] TEXT_DIALOG

TEXT_DIALOG::TEXT_DIALOG() : DIALOG(5, { .file = "text dialog", .width = 350, .height = 250 })
{
    set_centre(false);
}

TEXT_DIALOG::~TEXT_DIALOG() = default;

const PERSISTENT_CLASS_INFO& TEXT_DIALOG::class_info()
{
    return CLASS_INFO_TEMPLATE<TEXT_DIALOG>::instance(four_char_code("txdl"), four_char_code("widg"), "TEXT_DIALOG");
}

// The text is added before the base class sees the event, because the base handler may act on the
// event and the answer must already hold the text by then. Without an entry box 'edit' is set to
// the empty text.
bool TEXT_DIALOG::handle_message(uint32_t id, EVENT& event)
{
    event.set(ENTRY, TYPED_VALUE(entry_text(*this)));
    return DIALOG::handle_message(id, event);
}

TEXT_DIALOG* show_text_dialog(const STRING& title, const STRING& prompt, const STRING& initial_text,
    uint32_t ok_event, uint32_t cancel_event, int16_t maximum_length)
{
    TEXT_DIALOG* dialog = create_dialog<TEXT_DIALOG>(title);
    if (!dialog)
        return nullptr;
    dialog->set_button_reply(DIALOG::OK, ok_event);
    dialog->set_button_reply(DIALOG::CANCEL, cancel_event);
    dialog->set_property(TEXT, TYPED_VALUE(prompt));
    if (WIDGET* entry = dialog->find_descendant(ENTRY, /*containers_only=*/false)) {
        // The limit is attached before the initial text is set, so it is already in place when
        // that text arrives.
        limit_entry(entry, maximum_length);
        entry->set_property(TEXT, TYPED_VALUE(initial_text));
        // Return in the entry is given the same event id as the OK button. With 'NONE' the entry's
        // return event is left as it was.
        if (ok_event != NONE_EVENT) {
            EVENT answer(ok_event, 0);
            answer.set(DIALOG_EVENT, TYPED_VALUE(true));
            // The event is stored as its property list, the form in which the dialogs here keep
            // events inside widget properties.
            entry->set_property(RETURN_EVENT, TYPED_VALUE(static_cast<const PROPERTY_VALUE_LIST&>(answer)));
        }
    }
    if (dialog->show_modal())
        return dialog;
    // The caller gets null here and so has nothing to release.
    delete dialog;
    return nullptr;
}

// [SECTION] EDIT_BOX_DIALOG

EDIT_BOX_DIALOG::EDIT_BOX_DIALOG() : DIALOG(2, { .file = "editbox", .width = 350, .height = 250 })
{
    set_centre(true);
}

EDIT_BOX_DIALOG::~EDIT_BOX_DIALOG() = default;

const PERSISTENT_CLASS_INFO& EDIT_BOX_DIALOG::class_info()
{
    return CLASS_INFO_TEMPLATE<EDIT_BOX_DIALOG>::instance(four_char_code("ebdl"), four_char_code("widg"),
        "EDIT_BOX_DIALOG");
}

void EDIT_BOX_DIALOG::register_property_names()
{
    static constexpr PROPERTY_WORD words[] = { { "allow_empty", ALLOW_EMPTY } };
    register_property_words(words);
}

// Handles both kinds of dialog at once: whichever of OK and Yes is missing is skipped. With
// allow_empty false, an empty entry disables them and a single typed character enables them again.
// No and Cancel are not touched, so the user can still leave with an empty entry.
void EDIT_BOX_DIALOG::update_buttons()
{
    const bool refuse = !allow_empty && entry_text(*this).is_empty();
    for (const uint32_t button : { DIALOG::OK, DIALOG::YES })
        if (WIDGET* found = find_descendant(button, /*containers_only=*/false))
            refuse ? found->disable() : found->enable();
}

// Only the event whose id equals answer_id gains the text, so the other answers go out without it.
// The id must therefore be set before the dialog runs; until then it is 'NULL'.
bool EDIT_BOX_DIALOG::handle_message(uint32_t id, EVENT& event)
{
    if (id == answer_id)
        event.set(ENTRY, TYPED_VALUE(entry_text(*this)));
    switch (id) {
    case four_char_code("init"):
        if (WIDGET* entry = find_descendant(ENTRY, /*containers_only=*/false)) {
            // The entry is told to send 'txch' when its text changes. That message comes back to
            // this handler, which is how the buttons follow the typing.
            EVENT changed(TEXT_CHANGED, 0);
            changed.set(DIALOG_EVENT, TYPED_VALUE(true));
            entry->set_property(CHANGED_EVENT, TYPED_VALUE(static_cast<const PROPERTY_VALUE_LIST&>(changed)));
        }
        // The entry may be empty from the start, so the buttons are set once here without waiting
        // for a first change.
        update_buttons();
        return DIALOG::handle_message(id, event);
    // The message exists only for this dialog, so it stops here and does not reach the base class.
    case TEXT_CHANGED: update_buttons(); return true;
    }
    return DIALOG::handle_message(id, event);
}

// 'edit' is both the id of the entry widget and a property of the dialog: setting the property
// writes the widget's text. The three codes handled here return true even when there is no entry
// box to receive the value.
bool EDIT_BOX_DIALOG::set_property(PROPERTY_CODE code, const TYPED_VALUE& value)
{
    switch (code) {
    case ALLOW_EMPTY:
        allow_empty = value.as_bool();
        // The same text can become acceptable or unacceptable when this flag changes, so the
        // buttons are worked out again.
        update_buttons();
        return true;
    case ENTRY:
        if (WIDGET* entry = find_descendant(ENTRY, /*containers_only=*/false))
            entry->set_property(TEXT, value);
        update_buttons();
        return true;
    // Hiding the text does not change it, so the buttons need no update.
    case HIDE_TEXT:
        if (WIDGET* entry = find_descendant(ENTRY, /*containers_only=*/false))
            entry->set_property(HIDE_TEXT, value);
        return true;
    }
    return DIALOG::set_property(code, value);
}

EDIT_BOX_DIALOG* show_edit_box_dialog(const STRING& title, const STRING& prompt, const EVENT& ok_event,
    const EVENT& cancel_event, bool hide_text, const EVENT& yes_event, const EVENT& no_event,
    int16_t maximum_length)
{
    EDIT_BOX_DIALOG* dialog = create_dialog<EDIT_BOX_DIALOG>(title);
    if (!dialog)
        return nullptr;
    const bool with_yes = yes_event.get_id() != NONE_EVENT;
    // The text travels with a single answer: Yes when the caller gives a yes event, otherwise OK.
    dialog->set_answer_id(with_yes ? yes_event.get_id() : ok_event.get_id());
    dialog->set_property(TEXT, TYPED_VALUE(prompt));
    dialog->set_property(HIDE_TEXT, TYPED_VALUE(hide_text));
    // Kind 4 has Yes, No and Cancel, kind 2 has OK and Cancel. The kind is set before the buttons
    // are looked up and bound below.
    dialog->set_property(four_char_code("type"), TYPED_VALUE(uint32_t(with_yes ? 4 : 2)));
    const std::pair<const EVENT*, uint32_t> answers[] = {
        { &ok_event, DIALOG::OK },
        { &yes_event, DIALOG::YES },
        { &no_event, DIALOG::NO },
        { &cancel_event, DIALOG::CANCEL },
    };
    // A marked copy of the OK answer, kept for the Return key in the entry box.
    EVENT marked_ok(ok_event);
    marked_ok.set(DIALOG_EVENT, TYPED_VALUE(true));
    for (const auto& [answer, button] : answers) {
        if (answer->get_id() == NONE_EVENT)
            continue;
        // The caller's events are const, so the 'dlev' mark is put on a copy.
        EVENT marked(*answer);
        marked.set(DIALOG_EVENT, TYPED_VALUE(true));
        if (WIDGET* found = dialog->find_descendant(button, /*containers_only=*/false))
            found->set_property(CLICK_EVENT, TYPED_VALUE(static_cast<const PROPERTY_VALUE_LIST&>(marked)));
    }
    // The buttons of the dialog's kind are shown whatever the caller
    // answers: one it gives no answer takes a click all the same, and
    // closes the dialog as Escape does, with Cancel's answer, else the
    // dialog's own cancel reply, which the caller leaves alone.
    if (cancel_event.get_id() == NONE_EVENT)
        dialog->set_button_reply(DIALOG::CANCEL, dialog->get_cancel_reply());
    // Read only after Cancel has its final click event, from the loop or from set_button_reply
    // above; read earlier, it would give the other buttons an outdated answer.
    WIDGET* cancel = dialog->find_descendant(DIALOG::CANCEL, /*containers_only=*/false);
    const TYPED_VALUE as_escape = cancel ? cancel->get_property_value(CLICK_EVENT) : TYPED_VALUE();
    for (const auto& [answer, button] : answers) {
        // Works out which buttons the kind shows: all but OK for kind 4, OK and Cancel for kind 2.
        // For example, with a yes event and no_event 'NONE', the No button is shown without an
        // answer and receives Cancel's click event, while a missing OK answer is ignored because
        // that button is not shown.
        const bool shown = with_yes ? button != DIALOG::OK : button == DIALOG::OK || button == DIALOG::CANCEL;
        if (shown && button != DIALOG::CANCEL && answer->get_id() == NONE_EVENT)
            if (WIDGET* found = dialog->find_descendant(button, /*containers_only=*/false))
                found->set_property(CLICK_EVENT, as_escape);
    }
    if (WIDGET* entry = dialog->find_descendant(ENTRY, /*containers_only=*/false)) {
        limit_entry(entry, maximum_length);
        if (ok_event.get_id() != NONE_EVENT)
            entry->set_property(RETURN_EVENT, TYPED_VALUE(static_cast<const PROPERTY_VALUE_LIST&>(marked_ok)));
    }
    if (dialog->show_modal())
        return dialog;
    delete dialog;
    return nullptr;
}

// [SECTION] LIST_DIALOG

LIST_DIALOG::LIST_DIALOG() : DIALOG(1, { .file = "list dialog", .width = 500, .height = 300 })
{
    set_centre(true);
}

LIST_DIALOG::~LIST_DIALOG() = default;

const PERSISTENT_CLASS_INFO& LIST_DIALOG::class_info()
{
    return CLASS_INFO_TEMPLATE<LIST_DIALOG>::instance(four_char_code("lidl"), four_char_code("widg"), "LIST_DIALOG");
}

void LIST_DIALOG::register_property_names()
{
    static constexpr PROPERTY_WORD words[] = {
        { "message", MESSAGE },
        { "items", ITEMS },
    };
    register_property_words(words);
}

// Runs on 'init', so 'mesg' and 'itms' must be set before then to appear. The widgets are searched
// for once only, and a failed search is remembered too.
void LIST_DIALOG::fill()
{
    if (!looked_up) {
        looked_up = true;
        message = find_descendant(MESSAGE, /*containers_only=*/false);
        table = dynamic_cast<TABLE*>(find_descendant(four_char_code("tabl"), /*containers_only=*/false));
    }
    const TYPED_VALUE text = get_property_value(MESSAGE);
    // Without a 'mesg' property the message widget keeps the text it already has.
    if (message && text.type_id() != TYPED_VALUE::TYPE_NULL)
        message->set_property(TEXT, text);
    const TYPED_VALUE items = get_property_value(ITEMS);
    if (table) {
        // A click chooses a whole row and answers 'seit' with it.
        table->set_property(four_char_code("mode"),
            TYPED_VALUE(table->get_property_value(four_char_code("mode")).as_unsigned_long()
                | TABLE_FLAGS::SELECT_ROWS));
        table->set_property(EVENT_LINK::SELECT, TYPED_VALUE(ROW_CHOSEN));
    }
    if (table && items.type_id() == TYPED_VALUE::TYPE_TYPED_LIST) {
        // Old rows go first, so filling again does not mix two lists. When 'itms' is not a list,
        // the table is left as it is.
        table->clear(true);
        const TYPED_LIST& list = items.as_typed_list();
        for (int16_t i = 0; i < list.get_count(); ++i) {
            const TYPED_VALUE* entry = list.element(i);
            // A skipped element still uses up its row number, so rows keep the positions of the
            // list: if element 1 of three is not a property list, rows 0 and 2 are filled.
            if (!entry || entry->type_id() != TYPED_VALUE::TYPE_PROPERTY_LIST)
                continue;
            const PROPERTY_VALUE_LIST& fields = entry->as_property_list();
            WIDGET* label = table->create_cell_widget(0, i, &LABEL::class_info(), PROPERTY_VALUE_LIST());
            if (label) {
                label->set_property(four_char_code("id  "), fields.get(four_char_code("id  ")));
                label->set_property(TEXT, fields.get(TEXT));
            }
            table->set_row_property(i, four_char_code("id  "), fields.get(four_char_code("id  ")));
        }
    }
    // Nothing is chosen yet, so OK stays disabled until a 'seit' message brings a row id.
    if (WIDGET* ok = find_descendant(DIALOG::OK, /*containers_only=*/false))
        ok->disable();
}

bool LIST_DIALOG::handle_message(uint32_t id, EVENT& event)
{
    switch (id) {
    case four_char_code("init"):
        fill();
        return DIALOG::handle_message(id, event);
    case four_char_code("keyp"):
        // Escape leaves without a choice, with the cancel answer ('canc'
        // unless bound otherwise), so that the caller is never left
        // waiting; Return still takes the chosen row.
        if (event.get(four_char_code("code")).as_long() == 1) {
            cancel();
            return true;
        }
        break;
    case ROW_CHOSEN: {
        WIDGET* ok = find_descendant(DIALOG::OK, /*containers_only=*/false);
        if (!ok)
            return true;
        // The id is taken from the property list under 'slct'; 'NULL' stands for no usable row and
        // disables OK below.
        const uint32_t chosen
            = event.get(four_char_code("slct")).as_property_list().get(four_char_code("id  ")).as_unsigned_long();
        TYPED_VALUE click;
        if (ok->get_property(CLICK_EVENT, click) && click.type_id() == TYPED_VALUE::TYPE_PROPERTY_LIST) {
            // Only 'id  ' is replaced, in a copy of the button's present click event, so the reply
            // id and other fields of the answer survive. Choosing another row simply overwrites
            // the id again.
            PROPERTY_VALUE_LIST changed(click.as_property_list());
            changed.set(four_char_code("id  "), TYPED_VALUE(chosen));
            ok->set_property(CLICK_EVENT, TYPED_VALUE(changed));
        }
        chosen == four_char_code("NULL") ? ok->disable() : ok->enable();
        return true;
    }
    }
    return DIALOG::handle_message(id, event);
}
