/*
 * Builds a scrolling text area from two child widgets and keeps them in step. The first property
 * write makes the children, and 'init' gives each of them an event code that comes back to
 * handle_message, where one child's position is copied to the other. Layout places both and then
 * derives the bar's range from the rows of the laid-out text; 'vldt' derives it again after an
 * edit. The children may not exist yet when a message arrives, so the methods test the pointers
 * first.
 */
#include "ui/controls/edit_control.h"

#include "tqos/properties/class_registry.h"
#include "tqos/properties/event.h"
#include "tqos/properties/typed_value.h"
#include "ui/controls/edit_box.h"
#include "ui/controls/scroll_bar.h"

#include <algorithm>

static constexpr PROPERTY_CODE VALUE = four_char_code("valu");
static constexpr PROPERTY_CODE TOP_LINE = four_char_code("topl");
static constexpr PROPERTY_CODE SCROLL_BAR_ID = four_char_code("EVSB");

EDIT_CONTROL::~EDIT_CONTROL() = default;

const PERSISTENT_CLASS_INFO& EDIT_CONTROL::class_info()
{
    return CLASS_INFO_TEMPLATE<EDIT_CONTROL>::instance(four_char_code("ectl"), four_char_code("widg"), "EDIT_CONTROL");
}

void EDIT_CONTROL::create_children()
{
    // Each property write comes through here. The box is made last, so its pointer alone tells
    // that both children exist.
    if (edit_box)
        return;
    scroll_bar = static_cast<SCROLL_BAR_VERTICAL*>(create_child(&SCROLL_BAR_VERTICAL::class_info(), PROPERTY_VALUE_LIST()));
    edit_box = static_cast<EDIT_BOX*>(create_child(&EDIT_BOX::class_info(), PROPERTY_VALUE_LIST()));
}

void EDIT_CONTROL::update_scroll_bar()
{
    if (!scroll_bar || !edit_box)
        return;
    const RECTANGLE area = edit_box->get_content_rectangle();
    const int32_t rows = edit_box->get_row_count(area);
    const int32_t fitting = edit_box->get_rows_fitting(area);
    // The hidden rows are the bar's maximum: 30 rows with 12 fitting give 18, the top line at
    // which the last row is in view. When the text fits, the difference is zero or negative, so
    // the bar is disabled and its maximum held at 0.
    const int32_t hidden = rows - fitting;
    scroll_bar->set_property(four_char_code("disa"), TYPED_VALUE(hidden < 1));
    scroll_bar->set_property(four_char_code("maxv"), TYPED_VALUE(std::max(hidden, 0)));
    if (fitting != 0)
        scroll_bar->set_property(four_char_code("page"), TYPED_VALUE(fitting));
}

void EDIT_CONTROL::lay_out_children()
{
    if (!scroll_bar || !edit_box)
        return;
    const RECTANGLE area = rectangle();
    const int16_t bar_width = scroll_bar->rectangle().width;
    scroll_bar->set_property(four_char_code("unit"), TYPED_VALUE(int32_t(1)));
    scroll_bar->set_rectangle(RECTANGLE(int16_t(area.left + area.width - bar_width), area.top, bar_width, area.height));
    scroll_bar->layout();
    // The box gets what the bar and a gap of 5 leave: a width of 200 with a bar of 16 gives 179. A
    // control narrower than bar and gap gives 0, not a negative width.
    edit_box->set_layout_rectangle(
        RECTANGLE(area.left, area.top, int16_t(std::max(0, area.width - bar_width - 5)), area.height));
    // The rows are counted for the box's content rectangle, so this has to follow the box's new
    // rectangle.
    update_scroll_bar();
}

void EDIT_CONTROL::save_scroll_state(TYPED_VALUE& out)
{
    PROPERTY_VALUE_LIST state;
    if (scroll_bar)
        state.set(SCROLL_BAR_ID, scroll_bar->get_property_value(VALUE));
    out = TYPED_VALUE(state);
}

void EDIT_CONTROL::restore_scroll_state(const TYPED_VALUE& value)
{
    if (!scroll_bar)
        return;
    const int32_t position = value.as_property_list().get(SCROLL_BAR_ID).as_long();
    // The saved position may lie beyond the present maximum, so the maximum is raised before the
    // value is written. The next update_scroll_bar sets the range from the rows again.
    if (position > scroll_bar->get_maximum())
        scroll_bar->set_property(four_char_code("maxv"), TYPED_VALUE(position));
    scroll_bar->set_property(VALUE, TYPED_VALUE(position));
}

bool EDIT_CONTROL::handle_message(uint32_t id, EVENT& event)
{
    switch (id) {
    case four_char_code("init"): {
        const bool answer = GROUP_BOX::handle_message(id, event);
        if (edit_box && scroll_bar) {
            edit_box->set_property(four_char_code("scev"), TYPED_VALUE(four_char_code("TXSC")));
            scroll_bar->set_property(four_char_code("chev"), TYPED_VALUE(four_char_code("SBSC")));
            scroll_bar->set_id(SCROLL_BAR_ID);
            scroll_bar->set_property(VALUE, TYPED_VALUE(int32_t(0)));
        }
        return answer;
    }
    case four_char_code("layo"):
        if (!event.get(four_char_code("szng")).as_bool())
            lay_out_children();
        return true;
    // An edit can change the number of rows. The message still goes on to the base class, whose
    // answer is returned.
    case four_char_code("vldt"): update_scroll_bar(); break;
    case four_char_code("whlm"):
        if (scroll_bar && scroll_bar->is_visible())
            return scroll_bar->handle_message(id, event);
        break;
    case four_char_code("SBSC"):
        if (edit_box && scroll_bar)
            edit_box->set_property(TOP_LINE, scroll_bar->get_property_value(VALUE));
        return true;
    case four_char_code("TXSC"):
        if (edit_box && scroll_bar)
            scroll_bar->set_property(four_char_code("vlse"), edit_box->get_property_value(TOP_LINE));
        break;
    }
    return GROUP_BOX::handle_message(id, event);
}

bool EDIT_CONTROL::get_property(PROPERTY_CODE code, TYPED_VALUE& value) const
{
    if (edit_box)
        return edit_box->get_property(code, value);
    return GROUP_BOX::get_property(code, value);
}

bool EDIT_CONTROL::set_property(PROPERTY_CODE code, const TYPED_VALUE& value)
{
    // Making the children here, before the write is passed on, lets the box receive even the first
    // property set on the control.
    create_children();
    if (edit_box)
        edit_box->set_property(code, value);
    return GROUP_BOX::set_property(code, value);
}
