/*
 * Supports the record pages with a cached widget lookup, a record reference that is checked on
 * each use, strict readers for typed numbers and small helpers for showing fields. The record
 * reference compares its saved place and unique id with the table before handing the record out.
 * The readers go through a text once, character by character, and refuse it at the first one out
 * of place. The widget helpers accept null, so a page can pass on a lookup that found nothing.
 */
#include "database/editor/panels/shared/record_page.h"

#include "database/code/database_record.h"
#include "database/editor/database_editor.h"
#include "database/editor/panel_framework/panel_helpers.h"
#include "database/editor/widget_property_codes.h"
#include "tqos/properties/typed_value.h"
#include "tqos/text/string.h"
#include "ui/controls/check_box.h"
#include "ui/screens/screen.h"
#include "ui/widgets/container.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <cstdlib>
#include <string>

using namespace widget_property;

// [SECTION] CACHED_CHILD

WIDGET* CACHED_CHILD::find(CONTAINER& page, uint32_t id)
{
    // A flag of its own, since a null widget is also a valid answer that must not be searched for
    // again. Later calls ignore the page and the id.
    if (!looked_up) {
        widget = page.find_child(id);
        looked_up = true;
    }
    return widget;
}

// [SECTION] PAGE_RECORD

void PAGE_RECORD::set(DATABASE_RECORD* new_record)
{
    record = new_record;
    // Copied now, while the record is known to exist, because get may not read them through the
    // kept pointer later.
    table_index = new_record ? new_record->get_table_index() : -1;
    unique_id = new_record ? new_record->get_unique_id() : -1;
}

DATABASE_RECORD* PAGE_RECORD::get()
{
    if (!record)
        return nullptr;
    const DATABASE_EDITOR* editor = get_database_editor();
    // The pointer kept is only compared, never followed: the table's own
    // record is the one read.
    DATABASE_RECORD* in_table = editor ? editor->find_record(record_type, table_index) : nullptr;
    // The pointers are compared first, and `record` is not null here, so equality proves in_table
    // can be read. The unique id then catches a new record made at the same address and place.
    // Without an editor in_table is null, and the record is dropped.
    if (in_table != record || in_table->get_unique_id() != unique_id)
        set(nullptr);
    return record;
}

// [SECTION] Number texts

bool read_typed_number(const STRING& text, int32_t low, int32_t high, int32_t& value)
{
    int64_t number = 0;
    bool negative = false;
    bool digits_seen = false;
    bool digits_ended = false;
    for (const char16_t unit : text.view()) {
        if (unit == u' ' || unit == u'\t') {
            // A blank after a digit or a minus sign ends the number, while leading blanks change
            // nothing. So " -12 " reads as -12, but "1 2" and "- 5" are refused at the character
            // after the blank.
            digits_ended = digits_ended || digits_seen || negative;
            continue;
        }
        if (digits_ended)
            return false;
        // A second minus, or one after a digit, falls through to the digit test and is refused
        // there.
        if (unit == u'-' && !negative && !digits_seen) {
            negative = true;
            continue;
        }
        if (unit < u'0' || unit > u'9')
            return false;
        digits_seen = true;
        // Past any field's range already: stop before the number overflows.
        if (number > 100000000)
            return false;
        number = number * 10 + (unit - u'0');
    }
    if (!digits_seen)
        return false;
    // The sign is applied before the range test, so low and high are compared with the signed
    // value.
    if (negative)
        number = -number;
    if (number < low || number > high)
        return false;
    // Written only on success, so a refused text leaves the caller's value as it was. The range
    // test has made the narrowing exact.
    value = int32_t(number);
    return true;
}

bool read_typed_real(const STRING& text, double& value)
{
    std::string digits;
    bool point_seen = false;
    bool digits_seen = false;
    for (const char16_t unit : text.view()) {
        if (unit == u' ' || unit == u'\t') {
            // Leading blanks are dropped; a later one is kept as a mark that the number has ended,
            // so "1.5 2" is refused at the 2.
            if (!digits.empty())
                digits.push_back(' ');
            continue;
        }
        if (!digits.empty() && digits.back() == ' ')
            return false;
        // A sign counts only as the first character gathered; anywhere else it fails the digit
        // test below.
        if ((unit == u'-' || unit == u'+') && digits.empty()) {
            digits.push_back(char(unit));
            continue;
        }
        if (unit == u'.' && !point_seen) {
            point_seen = true;
            digits.push_back('.');
            continue;
        }
        // A second point ends up here and is refused. The length limit counts the sign and the
        // point along with the digits.
        if (unit < u'0' || unit > u'9' || digits.size() > 40)
            return false;
        digits_seen = true;
        digits.push_back(char(unit));
    }
    // Refuses an empty text, a lone sign and a lone point, while ".5" and "5." pass.
    if (!digits_seen)
        return false;
    value = std::strtod(digits.c_str(), nullptr);
    return std::isfinite(value);
}

bool read_typed_single_real(const STRING& text, double& value)
{
    // Read into a local, so that the caller's value stays as it was when the text is refused.
    double typed = 0.0;
    // Compared before narrowing: a value past the range has no 32-bit form.
    if (!read_typed_real(text, typed) || !(std::fabs(typed) <= double(std::numeric_limits<float>::max())))
        return false;
    value = typed;
    return true;
}

STRING clamped_number_string(int32_t value, int32_t low, int32_t high)
{
    // Needs low to be no greater than high. For example, 300 held to -128 to 127 gives "127".
    return STRING(std::clamp(value, low, high));
}

STRING fraction_text(double value)
{
    STRING text("<%fraction#1>");
    text.substitute_fraction(1, value);
    return text;
}

void show_widget(WIDGET* widget, bool shown)
{
    if (widget)
        widget->set_shown(shown);
}

void enable_widget(WIDGET* widget, bool enabled)
{
    if (widget)
        widget->set_property(DISABLED, TYPED_VALUE(!enabled));
}

void show_part_lacking(WIDGET* field)
{
    if (!field)
        return;
    // A check box has a tick to clear instead of a text, so it is told apart by its class.
    if (dynamic_cast<CHECK_BOX*>(field))
        field->set_property(VALUE, TYPED_VALUE(false));
    else
        set_widget_text(field, STRING());
    enable_widget(field, false);
}

bool focus_widget(WIDGET* widget)
{
    // The focus belongs to the screen the widget is on, which may be none.
    SCREEN* screen = widget ? widget->get_screen() : nullptr;
    if (screen)
        screen->set_focus(widget);
    return true;
}
