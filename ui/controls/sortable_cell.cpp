/*
 * Turns values into sort keys and label text for table cells. Writing 'valu' ends in a stored sort
 * key that is read back as 'srto'; the number and date cells get there through the base class,
 * which calls their compute_sort_key, while the cash cell sets its key itself. Cash and date cells
 * keep the value they were given and rebuild their text from it when the value or its style
 * changes. Codes a class doesn't handle pass up to its parent.
 */
#include "ui/controls/sortable_cell.h"

#include "tqos/properties/class_registry.h"
#include "tqos/properties/colour.h"
#include "tqos/system/settings.h"
#include "tqos/text/date.h"
#include "tqos/text/money.h"
#include "ui/skin/appearance.h"

static constexpr PROPERTY_CODE VALUE = four_char_code("valu");
static constexpr PROPERTY_CODE SORT_ORDER = four_char_code("srto");
static constexpr PROPERTY_CODE TEXT = four_char_code("text");
static constexpr PROPERTY_CODE COLOUR_CODE = four_char_code("colr");

static APPEARANCE* number_picture()
{
    // Built on the first call and then shared by the cells, so no cell may delete it.
    static APPEARANCE* picture
        = new APPEARANCE(STRING("number"), /*use_over=*/true, /*fixed_width=*/false, /*fixed_height=*/false);
    return picture;
}

// [SECTION] SORTABLE_CELL

SORTABLE_CELL::SORTABLE_CELL() { appearance_link.set_default(0, number_picture()); }

SORTABLE_CELL::~SORTABLE_CELL() = default;

bool SORTABLE_CELL::get_property(PROPERTY_CODE code, TYPED_VALUE& value) const
{
    if (code == SORT_ORDER) {
        value = TYPED_VALUE(sort_key);
        return true;
    }
    return LABELLED_BUTTON::get_property(code, value);
}

bool SORTABLE_CELL::set_property(PROPERTY_CODE code, const TYPED_VALUE& value)
{
    if (code == VALUE) {
        sort_key = compute_sort_key(value);
        return true;
    }
    return LABELLED_BUTTON::set_property(code, value);
}

// [SECTION] NUMBER_CELL

const PERSISTENT_CLASS_INFO& NUMBER_CELL::class_info()
{
    return CLASS_INFO_TEMPLATE<NUMBER_CELL>::instance(four_char_code("ncel"), four_char_code("widg"), "NUMBER_CELL");
}

int32_t NUMBER_CELL::compute_sort_key(const TYPED_VALUE& value) { return value.as_long(); }

// [SECTION] CASH_CELL

CASH_CELL::CASH_CELL() : normal_colour(label.get_font().get_colour()) { }

CASH_CELL::~CASH_CELL() = default;

const PERSISTENT_CLASS_INFO& CASH_CELL::class_info()
{
    return CLASS_INFO_TEMPLATE<CASH_CELL>::instance(four_char_code("ccel"), four_char_code("widg"), "CASH_CELL");
}

// The argument is ignored because set_property stores the amount and the key together when 'valu'
// arrives, without going through the base class.
int32_t CASH_CELL::compute_sort_key(const TYPED_VALUE&) { return amount; }

// With brackets on, -250 is shown as 250 inside a bracketed format; with them off, -250 goes to
// the money markup with its sign.
void CASH_CELL::render()
{
    STRING format(short_form ? "<%cash#1-short-roundnone>" : "<%cash#1-long>");
    int32_t shown = amount;
    if (amount < 0) {
        if (brackets_for_negative) {
            format = short_form ? "(<%cash#1-short-roundnone>)" : "(<%cash#1-long>)";
            // Negating INT32_MIN would overflow, so that one amount is shown as 2147483647, one
            // less than its true size.
            shown = amount == INT32_MIN ? INT32_MAX : -amount;
        }
    }
    // A negative amount is red; any other goes back to the label's own
    // colour, so that a cell reused for a positive amount is not left red.
    if (amount < 0 && colour_negative)
        LABELLED_BUTTON::set_property(COLOUR_CODE, TYPED_VALUE(COLOUR::from_named_colour(SYMBOL("red1"))));
    else
        label.get_font().set_colour(normal_colour);
    const CASH cash(shown);
    format.substitute_client(1, &cash, NO_LINK_KIND);
    LABELLED_BUTTON::set_property(TEXT, TYPED_VALUE(format));
}

bool CASH_CELL::set_property(PROPERTY_CODE code, const TYPED_VALUE& value)
{
    switch (code) {
    case VALUE: {
        // A pointer value must point to a CASH, as only the type tag is checked before the cast. A
        // null pointer falls through to as_long.
        const CASH* given = value.type_id() == TYPED_VALUE::TYPE_POINTER ? static_cast<const CASH*>(value.as_pointer())
                                                                          : nullptr;
        amount = given ? given->get_amount() : value.as_long();
        sort_key = amount;
        render();
        return true;
    }
    // The style switches redraw the text but leave the key alone, so -250 sorts below 0 however it
    // is shown.
    case four_char_code("b-ve"): brackets_for_negative = value.as_bool(); render(); return true;
    case four_char_code("c-ve"): colour_negative = value.as_bool(); render(); return true;
    case four_char_code("cusv"): short_form = value.as_bool(); render(); return true;
    }
    return SORTABLE_CELL::set_property(code, value);
}

// [SECTION] DATE_CELL

DATE_CELL::DATE_CELL()
{
    set_flags(NAVIGABLE, false);
    TYPED_VALUE format;
    // The setting is read once per cell, so a later change to it doesn't reach cells already
    // built; 'fmat' does.
    get_setting(SYMBOL("short date"), format,
        TYPED_VALUE(STRING("<%date#1-day>\n<%date#1-short>\n<%date#1-time>")), /*write_default=*/false,
            /*use_store=*/true);
    date_format = format.as_string();
}

DATE_CELL::~DATE_CELL() = default;

const PERSISTENT_CLASS_INFO& DATE_CELL::class_info()
{
    return CLASS_INFO_TEMPLATE<DATE_CELL>::instance(four_char_code("dcel"), four_char_code("widg"), "DATE_CELL");
}

// A string shows "-", a date shows through the format, and other types leave the label empty.
void DATE_CELL::render()
{
    STRING text;
    if (date_value.type_id() == TYPED_VALUE::TYPE_STRING) {
        text = "-";
    } else if (date_value.type_id() == TYPED_VALUE::TYPE_DATE) {
        const TQ_DATE& date = date_value.as_date();
        const TQ_DATE null_date;
        // Only day and year are compared with a default-built date, so a time of day alone doesn't
        // stop a date from counting as blank.
        if (date.get_day_of_year() != null_date.get_day_of_year() || date.get_year() != null_date.get_year()) {
            // Substitution works on a copy, which keeps the markers in date_format for the next
            // render.
            text = date_format;
            text.substitute_client(1, &date, NO_LINK_KIND);
        }
    }
    LABELLED_BUTTON::set_property(TEXT, TYPED_VALUE(text));
}

// Also stores and draws the value, so calling this just to get a key changes the cell.
int32_t DATE_CELL::compute_sort_key(const TYPED_VALUE& value)
{
    date_value = value;
    render();
    // A blank date is still a date here and sorts by its packed key, not by NO_DATE_KEY.
    if (value.type_id() == TYPED_VALUE::TYPE_DATE)
        return int32_t(value.as_date().to_packed());
    return NO_DATE_KEY;
}

bool DATE_CELL::set_property(PROPERTY_CODE code, const TYPED_VALUE& value)
{
    switch (code) {
    case four_char_code("date"):
        date_value = value;
        render();
        return true;
    case four_char_code("fmat"):
        if (!(value.as_string() == date_format)) {
            date_format = value.as_string();
            render();
        }
        return true;
    }
    return SORTABLE_CELL::set_property(code, value);
}
