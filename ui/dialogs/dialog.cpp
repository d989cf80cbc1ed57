#include "ui/dialogs/dialog.h"

#include "tqos/properties/class_registry.h"
#include "tqos/properties/event.h"
#include "tqos/properties/typed_value.h"
#include "tqos/properties/widget_property_names.h"
#include "ui/attachments/centre_in_parent_attachment.h"
#include "ui/controls/modal_menu.h"
#include "ui/controls/modal_sheet.h"
#include "ui/controls/text.h"
#include "ui/screens/screen.h"
#include "ui/skin/skin.h"
#include "ui/widgets/widget_transition.h"

#include <algorithm>

static constexpr PROPERTY_CODE DIALOG_EVENT = four_char_code("dlev");
static constexpr PROPERTY_CODE DIALOG_CODE = four_char_code("dlog");
static constexpr PROPERTY_CODE DONT_CLOSE = four_char_code("dcld");
static constexpr PROPERTY_CODE DONT_OPEN = four_char_code("dopd");
static constexpr PROPERTY_CODE DEFAULT_BUTTON = four_char_code("dbtn");
static constexpr PROPERTY_CODE FROM_MENU = four_char_code("sfmd");
static constexpr PROPERTY_CODE CLICK_EVENT = four_char_code("clke");
static constexpr PROPERTY_CODE ACTION_EVENT = four_char_code("acte");
static constexpr PROPERTY_CODE REPLY = four_char_code("rply");
static constexpr PROPERTY_CODE TEXT_CODE = four_char_code("text");
static constexpr uint32_t TEXT_CHILD = four_char_code("text");
static constexpr PROPERTY_CODE HIDDEN = four_char_code("hidn");
static constexpr PROPERTY_CODE CODE = four_char_code("code");
static constexpr PROPERTY_CODE MODIFIERS = four_char_code("mods");
static constexpr uint32_t SHIFT = 0x01;
static constexpr PROPERTY_CODE LAYOUT_FILE = four_char_code("file");

// Dialogs slide in from, and out to, one dialog height above their place.
static constexpr float SLIDE_OFFSET_Y = -1.0f;

static int32_t live_dialogs = 0;

DIALOG::DIALOG(uint32_t kind) : kind(kind)
{
    ++live_dialogs;
    set_rectangle(RECTANGLE(0, 0, 350, 250));
    set_flags(SELECTABLE, true);
    TITLED_BOX::set_property(LAYOUT_FILE, TYPED_VALUE("dialog"));
    get_title().set_alignment(CENTRE_X);
}

DIALOG::DIALOG(uint32_t kind, const DIALOG_LAYOUT& layout) : DIALOG(kind)
{
    DIALOG::set_property(LAYOUT_FILE, TYPED_VALUE(layout.file));
    set_width(layout.width);
    set_height(layout.height);
}

DIALOG::~DIALOG()
{
    --live_dialogs;
    delete action_event;
}

int32_t DIALOG::get_live_count() { return live_dialogs; }

APPEARANCE* DIALOG::get_appearance()
{
    if (!own_paper)
        if (APPEARANCE* paper = get_skin().get_dialog_appearance())
            return paper;
    return TITLED_BOX::get_appearance();
}

const PERSISTENT_CLASS_INFO& DIALOG::class_info()
{
    return CLASS_INFO_TEMPLATE<DIALOG>::instance(four_char_code("dlog"), four_char_code("widg"), "DIALOG");
}

void DIALOG::register_property_names()
{
    static constexpr PROPERTY_WORD words[] = {
        { "dont_open_dialog", DONT_OPEN },
        { "dont_close_dialog", DONT_CLOSE },
        { "dialog", DIALOG_CODE },
        { "default_button", DEFAULT_BUTTON },
        { "dialog_event", DIALOG_EVENT },
    };
    register_property_words(words);
}

// [SECTION] Showing and closing

bool DIALOG::show_modal()
{
    SCREEN* screen = get_current_screen();
    if (!screen || !get_modal_layer())
        return false;
    // The widget with the keys is told it loses them: a box hands over what
    // was typed into it, as when the user clicks elsewhere, and gets the
    // keys back when the dialog closes.
    focus_before = screen->get_focus_widget();
    screen->set_focus(nullptr);
    CONTAINER* created = create_container_on_modal_layer(&MODAL_SHEET::class_info(), PROPERTY_VALUE_LIST());
    sheet = dynamic_cast<MODAL_SHEET*>(created);
    if (!sheet)
        return false;
    sheet->add_child(this, /*initialise=*/false, -1);
    // Leaving the screen, and a click on the sheet beside the dialog, come
    // straight to the dialog as 'mcan'.
    PROPERTY_VALUE_LIST cancel;
    cancel.set(EVENT::CODE_ID, TYPED_VALUE(four_char_code("mcan")));
    cancel.set(EVENT::CODE_TARGET, TYPED_VALUE(EVENT::TARGET_DIRECT));
    cancel.set(EVENT::CODE_DIRECT, TYPED_VALUE(static_cast<const void*>(static_cast<EVENT_HANDLER*>(this))));
    sheet->set_property(four_char_code("clos"), TYPED_VALUE(cancel));
    sheet->set_property(CLICK_EVENT, TYPED_VALUE(cancel));
    if (centre) {
        CENTRE_IN_PARENT_ATTACHMENT* centring = new CENTRE_IN_PARENT_ATTACHMENT;
        centring->set_property(four_char_code("algn"), TYPED_VALUE(int32_t(15)));
        add_attachment(centring, /*before=*/true);
    }
    EVENT init(four_char_code("init"), EVENT::BROADCAST);
    sheet->handle_event(init);
    screen->relayout_all();
    fit_to_text();
    screen->invalidate_window();
    return true;
}

void DIALOG::fit_to_text()
{
    // Kept clear of the window's edges, so that the sheet around the
    // dialog still shows.
    static constexpr int32_t WINDOW_MARGIN = 16;
    // Room above and below the text, as the layouts leave at their edges.
    static constexpr int32_t TEXT_PADDING = 12;
    // Above this the text is taken to wrap: no line is measured wider.
    static constexpr int16_t UNWRAPPED_WIDTH = 30000;
    auto* text = dynamic_cast<TEXT*>(find_child(TEXT_CHILD));
    const CONTAINER* window = sheet ? sheet->get_parent() : nullptr;
    if (!text || !window)
        return;
    if (layout_width < 0) {
        layout_width = rectangle().width;
        layout_height = rectangle().height;
    }
    const RECTANGLE& area = window->rectangle();
    const int32_t frame_width = rectangle().width - text->rectangle().width;
    const int32_t frame_height = rectangle().height - text->rectangle().height;

    CLICKABLE_TEXT& lines = text->get_text();
    lines.layout(RECTANGLE(0, 0, UNWRAPPED_WIDTH, text->rectangle().height));
    int32_t widest = get_title().measure_text_width();
    for (int32_t i = 0; i < lines.line_count(); ++i)
        widest = std::max(widest, lines.line_width(i));
    const int32_t width = std::clamp<int32_t>(widest + frame_width, layout_width,
        std::max<int32_t>(area.width - 2 * WINDOW_MARGIN, layout_width));
    set_width(int16_t(width));
    text->set_width(int16_t(width - frame_width));
    // The text stands in the middle of its widget, whose top the layout
    // may put under the title line: the widget is made as tall as the text
    // and enough more for it to clear the title, so that a short text
    // leaves no empty band above the buttons.
    const RECTANGLE title = get_title_rectangle();
    const int32_t under_title = std::max(0, title.top + title.height - text->rectangle().top);
    const int32_t height
        = std::min<int32_t>(text->get_preferred_height() + 2 * (under_title + TEXT_PADDING) + frame_height,
            std::max<int32_t>(area.height - 2 * WINDOW_MARGIN, layout_height));
    set_height(int16_t(height));
    relayout();
    invalidate();
}

void DIALOG::remove_modal_sheet()
{
    MODAL_SHEET* held = sheet;
    sheet = nullptr;
    if (held) {
        held->invalidate();
        held->remove_from_parent();
    }
}

// Whether the widget and every container it stands in below `scope` are
// shown.
static bool shown_in(const WIDGET& widget, const CONTAINER& scope)
{
    for (const WIDGET* step = &widget; step && step != &scope; step = step->get_parent())
        if (!step->is_visible())
            return false;
    return true;
}

static bool stands_in(const WIDGET* widget, const WIDGET* scope)
{
    for (const WIDGET* step = widget; step; step = step->get_parent())
        if (step == scope)
            return true;
    return false;
}

// Whether the sheet holds a menu that is closing: one whose choice opened
// a dialog stays beneath it while it fades out, its keys given back
// already.
static bool holds_closing_menu(const CONTAINER& sheet)
{
    for (int32_t i = 0; i < sheet.child_count(); ++i)
        if (const auto* menu = dynamic_cast<const MODAL_MENU*>(sheet.child_at(i)); menu && menu->is_closing())
            return true;
    return false;
}

void DIALOG::close(bool remove)
{
    // Closing, the dialog takes no more keys: while it slides out they go
    // where it gives them back.
    if (sheet)
        sheet->let_go_of_keys();
    // The sheet of the dialog this one was opened over, which takes the
    // keys back, unless the answer opened another dialog on top; a menu
    // fading out is passed over.
    CONTAINER* beneath = nullptr;
    const CONTAINER* above = nullptr;
    bool on_top = true;
    if (sheet)
        if (const CONTAINER* layer = sheet->get_parent()) {
            const int32_t index = layer->index_of_child(sheet);
            on_top = index == layer->child_count() - 1;
            for (int32_t below = index - 1; below >= 0 && !beneath; --below) {
                beneath = dynamic_cast<CONTAINER*>(layer->child_at(below));
                if (beneath && holds_closing_menu(*beneath))
                    beneath = nullptr;
            }
            if (!on_top)
                above = dynamic_cast<const CONTAINER*>(layer->child_at(index + 1));
        }
    // A dialog the answer opened (the print's file dialog after its form)
    // gives the keys, when it closes in turn, to the widget this one had
    // them from, since what they went to in this one is gone.
    for (int32_t i = 0; above && i < above->child_count(); ++i)
        if (auto* opened = dynamic_cast<DIALOG*>(above->child_at(i));
            opened && (!opened->focus_before || holds(opened->focus_before)))
            opened->focus_before = focus_before;
    if (transition_out == NONE || !can_run_transitions()) {
        remove_modal_sheet();
    } else {
        // The sheet stays until the slide ends ('TRAE').
        set_transition(new WIDGET_TRANSITION_SLIDE(this, /*sliding_in=*/false, 0.0f, SLIDE_OFFSET_Y));
        remove_after_transition = remove;
    }
    SCREEN* screen = get_current_screen();
    if (!screen)
        return;
    // A dialog that the answer opened keeps the focus it took; only the
    // focus this one held moves on.
    if (WIDGET* focus = screen->get_focus_widget(); focus && !stands_in(focus, this))
        return;
    screen->set_focus_widget(nullptr);
    if (!on_top)
        return;
    // Back to the box the user was typing in, still being edited, unless it
    // has gone or is hidden; else to the first widget that takes the keys,
    // in the dialog beneath if there is one, never onto the screen behind
    // its sheet.
    CONTAINER& scope = beneath ? *beneath : static_cast<CONTAINER&>(*screen);
    if (focus_before && scope.holds(focus_before) && shown_in(*focus_before, scope) && focus_before->is_enabled())
        screen->set_focus(focus_before);
    if (!screen->get_focus_widget())
        screen->move_focus(/*backward=*/false, beneath, nullptr, 0x01);
}

// [SECTION] Buttons

void DIALOG::show_buttons_of_kind()
{
    static const uint32_t kinds[6][3] = {
        { OK, 0, 0 },
        { OK, CANCEL, 0 },
        { YES, NO, 0 },
        { YES, NO, CANCEL },
        { OK, CANCEL, EDIT },
        { SELECT, CANCEL, 0 },
    };
    if (kind < 1 || kind > 6)
        return;
    for (const uint32_t button : kinds[kind - 1])
        if (button != 0)
            set_child_property(button, HIDDEN, TYPED_VALUE(false));
}

void DIALOG::set_button_reply(uint32_t button_id, uint32_t reply_id)
{
    PROPERTY_VALUE_LIST reply;
    reply.set(EVENT::CODE_ID, TYPED_VALUE(reply_id));
    reply.set(DIALOG_EVENT, TYPED_VALUE(true));
    set_child_property(button_id, CLICK_EVENT, TYPED_VALUE(reply));
    if (button_id == CANCEL || (button_id == NO && kind == 3))
        cancel_reply = reply_id;
}

void DIALOG::cancel()
{
    WIDGET* button = find_child(CANCEL);
    TYPED_VALUE click;
    if (button && button->get_property(CLICK_EVENT, click) && click.type_id() == TYPED_VALUE::TYPE_PROPERTY_LIST) {
        EVENT event(click.as_property_list(), 0);
        handle_event(event);
        return;
    }
    EVENT event(cancel_reply, DIALOG_EVENT, TYPED_VALUE(true), 0);
    handle_event(event);
}

bool DIALOG::accept()
{
    WIDGET* button = find_child(default_button);
    if (!button || !button->is_enabled())
        return false;
    EVENT click(four_char_code("clic"), 0);
    return button->handle_event(click);
}

bool DIALOG::move_focus_among_controls(bool backward)
{
    SCREEN* screen = get_current_screen();
    if (!screen || !screen->move_focus(backward, this, nullptr, 0))
        return false;
    screen->mark_focus_for_keyboard();
    return true;
}

// [SECTION] Messages

bool DIALOG::handle_message(uint32_t id, EVENT& event)
{
    switch (id) {
    case four_char_code("init"):
        if (SCREEN* screen = get_current_screen())
            screen->select_widget(this);
        show_buttons_of_kind();
        return TITLED_BOX::handle_message(id, event);
    case four_char_code("keyp"): {
        const int32_t code = event.get(CODE).as_long();
        if (code == 1) {
            if (kind == 1)
                accept();
            else
                cancel();
            return true;
        }
        if (code == 4 || code == 5)
            return accept();
        // The keys are the dialog's while it is open: a Tab that no
        // control took goes round its own controls, where the screen's
        // would never see it.
        if (code == 2) {
            move_focus_among_controls((event.get(MODIFIERS).as_unsigned_long() & SHIFT) != 0);
            return true;
        }
        break;
    }
    case four_char_code("mcan"):
        if (!event.get_bool(FROM_MENU)) {
            cancel();
            return true;
        }
        break;
    case four_char_code("new "):
        if (transition_in != NONE && can_run_transitions())
            set_transition(new WIDGET_TRANSITION_SLIDE(this, /*sliding_in=*/true, 0.0f, SLIDE_OFFSET_Y));
        break;
    case four_char_code("TRAE"):
        if (remove_after_transition) {
            remove_after_transition = false;
            remove_modal_sheet();
            return true;
        }
        break;
    }
    if (TITLED_BOX::handle_message(id, event))
        return true;
    if (!event.get_bool(DIALOG_EVENT))
        return false;
    const TYPED_VALUE* owner = event.find(DIALOG_CODE);
    if (owner && owner->as_pointer() != static_cast<const void*>(static_cast<WIDGET*>(this)))
        return false;
    return deliver_reply(event);
}

bool DIALOG::deliver_reply(EVENT& reply)
{
    const TYPED_VALUE self(static_cast<const void*>(static_cast<WIDGET*>(this)));
    bool answered = false;
    if (action_event) {
        action_event->set(DIALOG_CODE, self);
        action_event->set(REPLY, TYPED_VALUE(static_cast<const PROPERTY_VALUE_LIST&>(reply)));
        answered = send_event_to_target(*action_event);
    } else {
        reply.set(DIALOG_CODE, self);
        if (event_target)
            answered = event_target->handle_event(reply);
        else if (SCREEN* screen = get_current_screen())
            answered = screen->handle_event(reply);
    }
    const TYPED_VALUE* keep_open = reply.find(DONT_CLOSE);
    if (keep_open && keep_open->as_long() != 0)
        return answered;
    close(true);
    return true;
}

// [SECTION] Properties

bool DIALOG::set_property(PROPERTY_CODE code, const TYPED_VALUE& value)
{
    switch (code) {
    case four_char_code("trin"): transition_in = value.as_unsigned_long(); return true;
    case four_char_code("trot"): transition_out = value.as_unsigned_long(); return true;
    case four_char_code("type"): kind = value.as_unsigned_long(); return true;
    case TEXT_CODE:
        set_child_property(TEXT_CHILD, TEXT_CODE, value);
        fit_to_text();
        return true;
    case DEFAULT_BUTTON: default_button = value.as_unsigned_long(); return true;
    case DONT_OPEN: return true;
    case four_char_code("aprn"):
        own_paper = true;
        return TITLED_BOX::set_property(code, value);
    case ACTION_EVENT: {
        EVENT* replacement = nullptr;
        if (value.type_id() == TYPED_VALUE::TYPE_POINTER) {
            if (const EVENT* given = static_cast<const EVENT*>(value.as_pointer()))
                replacement = new EVENT(*given);
        } else if (value.type_id() == TYPED_VALUE::TYPE_PROPERTY_LIST) {
            replacement = new EVENT(value.as_property_list(), 0);
        } else {
            replacement = new EVENT(value.as_unsigned_long(), 0);
            replacement->set(EVENT::CODE_TARGET, TYPED_VALUE(EVENT::TARGET_THIS));
        }
        delete action_event;
        action_event = replacement;
        return true;
    }
    case EVENT::CODE_TARGET:
        if (value.type_id() == TYPED_VALUE::TYPE_POINTER)
            event_target = static_cast<EVENT_HANDLER*>(value.as_pointer());
        if (action_event && !action_event->has(EVENT::CODE_TARGET))
            action_event->set(EVENT::CODE_TARGET, value);
        return TITLED_BOX::set_property(code, value);
    case EVENT::CODE_FORCE_TARGET:
        if (action_event)
            action_event->set(EVENT::CODE_TARGET, value);
        return TITLED_BOX::set_property(code, value);
    }
    return TITLED_BOX::set_property(code, value);
}
