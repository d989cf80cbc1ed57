#include "ui/controls/modal_sheet.h"

#include "tqos/properties/class_registry.h"
#include "tqos/properties/colour.h"
#include "tqos/properties/event.h"
#include "tqos/properties/typed_value.h"
#include "tqos/system/image_base.h"
#include "ui/screens/client_commands.h"
#include "ui/screens/screen.h"

static uint32_t sheets_made = 0;

MODAL_SHEET::MODAL_SHEET() : serial(++sheets_made) { set_flags(0x400 | CLICKABLE, true); }

MODAL_SHEET::~MODAL_SHEET() = default;

const PERSISTENT_CLASS_INFO& MODAL_SHEET::class_info()
{
    return CLASS_INFO_TEMPLATE<MODAL_SHEET>::instance(four_char_code("msht"), four_char_code("widg"), "MODAL_SHEET");
}

EVENT* MODAL_SHEET::get_link_event(PROPERTY_CODE code) const
{
    for (const EVENT_LINK* link : { &click_event, &double_click_event, &mouse_up_event, &close_event })
        if (link->get_code() == code)
            return link->get_event();
    return nullptr;
}

bool MODAL_SHEET::send_link(EVENT_LINK& link)
{
    EVENT* event = link.get_event();
    if (!event)
        return false;
    // A copy, so that a receiver that removes the sheet does not pull the
    // event away from under its own delivery.
    EVENT copy(*event);
    return send_event_to_target(copy);
}

bool MODAL_SHEET::handle_message(uint32_t id, EVENT& event)
{
    // Only what lands on the sheet itself: a click that the held widget
    // left unanswered bubbles up through the sheet, and is not a click
    // beside that widget.
    const bool on_sheet = event.get_sender() == static_cast<EVENT_HANDLER*>(this);
    switch (id) {
    case four_char_code("clic"): return on_sheet && send_link(click_event);
    case four_char_code("dclc"): return on_sheet && send_link(double_click_event);
    case four_char_code("msup"): return on_sheet && send_link(mouse_up_event);
    case four_char_code("sccl"): return send_link(close_event);
    case four_char_code("keyp"):
        offer_edit_command(event);
        return true;
    case four_char_code("ALL "):
    case four_char_code("COPY"):
    case four_char_code("CUT "):
    case four_char_code("PAST"):
    case four_char_code("UNDO"):
        // An editing command nothing held here took stops here: an undo
        // meant for a dialog's box must not undo the page's edit beneath.
        return true;
    case four_char_code("msmv"):
    case four_char_code("whlm"): return true;
    case four_char_code("layo"):
        // The sheet covers its parent; what it holds places itself.
        if (CONTAINER* parent = get_parent())
            set_rectangle(parent->rectangle());
        return false;
    }
    return CONTAINER::handle_message(id, event);
}

void MODAL_SHEET::offer_edit_command(const EVENT& key)
{
    // The sheet swallows keys, so the screen client never sees the editing
    // shortcuts of a box on it: the sheet hands them to the focus itself.
    const uint32_t command = edit_command_of_key(key);
    SCREEN* screen = get_current_screen();
    WIDGET* focus = screen ? screen->get_focus_widget() : nullptr;
    if (command == 0 || !focus)
        return;
    for (const WIDGET* holder = focus; holder; holder = holder->get_parent())
        if (holder == this) {
            EVENT sent(command, 0);
            focus->send_event_to_target(sent);
            return;
        }
}

void MODAL_SHEET::draw_content(IMAGE_BASE& image)
{
    if (!dark)
        return;
    image.fill_rectangle_alpha(rectangle(), COLOUR::from_named_colour(SYMBOL("black")), 127);
}

bool MODAL_SHEET::set_property(PROPERTY_CODE code, const TYPED_VALUE& value)
{
    switch (code) {
    case four_char_code("clke"):
    case four_char_code("dcle"):
    case four_char_code("msue"):
    case four_char_code("clos"):
        for (EVENT_LINK* link : { &click_event, &double_click_event, &mouse_up_event, &close_event })
            if (link->get_code() == code)
                link->set_event(value);
        return true;
    case four_char_code("evtf"):
    case four_char_code("evtg"):
        for (EVENT_LINK* link : { &click_event, &double_click_event, &mouse_up_event, &close_event })
            link->set_property(code, value);
        return CONTAINER::set_property(code, value);
    case four_char_code("dark"):
        if (value.as_bool() != dark) {
            dark = value.as_bool();
            invalidate();
        }
        return true;
    }
    return CONTAINER::set_property(code, value);
}
