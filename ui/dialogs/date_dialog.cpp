/*
 * Runs a month calendar around one date field. The creation properties are read into fields on
 * 'init'; after that the day buttons, pop-ups, step buttons and keys change the date and ask for a
 * layout, and the next 'layo' message fills the lists and the day grid again from the fields.
 * 'slct' sends the date to the event target and closes the dialog, unless the date lies before the
 * reference date and earlier dates are not allowed.
 */
#include "ui/dialogs/date_dialog.h"

#include "tqos/properties/class_registry.h"
#include "tqos/properties/colour.h"
#include "tqos/properties/event.h"
#include "tqos/properties/symbol.h"
#include "tqos/properties/typed_list.h"
#include "tqos/properties/typed_value.h"
#include "tqos/properties/widget_property_names.h"
#include "tqos/system/window.h"
#include "tqos/text/string.h"
#include "ui/controls/popup_button.h"
#include "ui/controls/table.h"
#include "ui/controls/text_button.h"
#include "ui/descriptions/widget_creation.h"

#include <algorithm>

static constexpr PROPERTY_CODE DATE = four_char_code("date");
static constexpr PROPERTY_CODE REFERENCE_DATE = four_char_code("tdyd");
static constexpr PROPERTY_CODE ALLOW_EARLIER = four_char_code("aeds");
static constexpr PROPERTY_CODE FIRST_YEAR = four_char_code("fryr");
static constexpr PROPERTY_CODE LAST_YEAR = four_char_code("lsyr");
static constexpr PROPERTY_CODE REPLY_ID = four_char_code("evid");
static constexpr PROPERTY_CODE SELECTION = four_char_code("slct");
static constexpr PROPERTY_CODE SELECT_EVENT = four_char_code("sele");
static constexpr PROPERTY_CODE TEXT = four_char_code("text");
static constexpr PROPERTY_CODE HINT = four_char_code("hint");
static constexpr PROPERTY_CODE DISABLED = four_char_code("disa");
static constexpr PROPERTY_CODE COLOUR_CODE = four_char_code("colr");
static constexpr PROPERTY_CODE CLICK_EVENT = four_char_code("clke");
static constexpr PROPERTY_CODE DAY = four_char_code("day ");
// Ids of child widgets in the layout. 'day ' and 'slct' also stand for properties above, and
// 'slct' is the message that accepts the date too.
static constexpr uint32_t MONTH_POPUP = four_char_code("mnth");
static constexpr uint32_t YEAR_POPUP = four_char_code("year");
static constexpr uint32_t DAY_TABLE = four_char_code("day ");
static constexpr uint32_t SELECT_BUTTON = four_char_code("slct");

DATE_DIALOG::DATE_DIALOG() : DIALOG(2)
{
    // Takes the place of the file "dialog" set by the DIALOG constructor. It must be set before
    // 'new ', on which the layout file is loaded.
    DIALOG::set_property(four_char_code("file"), TYPED_VALUE("date"));
    DIALOG::set_property(four_char_code("dbtn"), TYPED_VALUE(SELECT_BUTTON));
    STRING title;
    title.assign_translated("Select date");
    DIALOG::set_property(four_char_code("titl"), TYPED_VALUE(title));
    set_width(300);
    set_height(300);
}

DATE_DIALOG::~DATE_DIALOG() = default;

const PERSISTENT_CLASS_INFO& DATE_DIALOG::class_info()
{
    return CLASS_INFO_TEMPLATE<DATE_DIALOG>::instance(four_char_code("datd"), four_char_code("widg"), "DATE_DIALOG");
}

void DATE_DIALOG::register_property_names()
{
    static constexpr PROPERTY_WORD words[] = {
        { "reference_date", REFERENCE_DATE },
        { "allow_earlier_dates", ALLOW_EARLIER },
        { "first_year", FIRST_YEAR },
        { "last_year", LAST_YEAR },
    };
    register_property_words(words);
}

// [SECTION] Calendar arithmetic

int32_t DATE_DIALOG::first_column(const TQ_SHORT_DATE& any_day_of_month)
{
    const TQ_SHORT_DATE first(1, any_day_of_month.month(), any_day_of_month.get_year(), 0);
    // weekday() counts from 1 for Sunday, the table's columns from 0: a month that begins on a
    // Wednesday gives 4 - 1 = 3.
    return first.weekday() - 1;
}

// For a date in April the 31st becomes the 30th, so the answer is 30. The year is needed for
// February.
int32_t DATE_DIALOG::days_in_month(const TQ_SHORT_DATE& any_day_of_month)
{
    // Day 31 is clamped to the month's last day.
    return TQ_SHORT_DATE(31, any_day_of_month.month(), any_day_of_month.get_year(), 0).day_of_month();
}

uint16_t DATE_DIALOG::get_effective_last_year() const
{
    return last_year != 0 ? last_year : uint16_t(first_year + 3);
}

// Days of the year can be compared only once the years are equal. On the same day the earlier time
// is before the later one.
static bool is_before(const TQ_DATE& a, const TQ_DATE& b)
{
    if (a.get_year() != b.get_year())
        return a.get_year() < b.get_year();
    if (a.get_day_of_year() != b.get_day_of_year())
        return a.get_day_of_year() < b.get_day_of_year();
    return a.get_time() < b.get_time();
}

// Judges a day of the month on show, by whole days. With 10 March as the reference date, 9 March
// is refused and 10 March accepted; February of that year is refused throughout, April accepted.
bool DATE_DIALOG::is_day_choosable(int32_t day_of_month) const
{
    if (allow_earlier_dates)
        return true;
    const int32_t year = date.get_year();
    const int32_t month = date.month();
    const int32_t reference_year = reference_date.get_year();
    const int32_t reference_month = reference_date.month();
    if (year < reference_year || (year == reference_year && month < reference_month))
        return false;
    if (year == reference_year && month == reference_month)
        return day_of_month >= reference_date.day_of_month();
    return true;
}

void DATE_DIALOG::set_shown(int32_t day_of_month, int32_t month, int32_t year)
{
    // The new date is built from day, month and year alone, so the time is carried over by hand.
    const uint8_t time = date.get_time();
    // Months count from 0. A day the month lacks is clamped: choosing April while 31 January is
    // shown gives 30 April.
    TQ_DATE shown(TQ_SHORT_DATE(day_of_month, month, year, 0));
    shown.set_time(time);
    if (shown == date)
        return;
    date = shown;
    ask_for_rebuild();
}

// The keys of a calendar: a day back or on, a week back or on, within the
// years on offer and past no day that cannot be chosen.
void DATE_DIALOG::step_days(int32_t days)
{
    // subtract_days takes the count without its sign: -7 becomes 7. A refused step is dropped
    // whole: with 10 March as the earliest day, a week back from 12 March leaves 12 March.
    const TQ_DATE stepped = days < 0 ? date.subtract_days(-days) : date.add_days(days);
    if (stepped.get_year() < first_year || stepped.get_year() > get_effective_last_year())
        return;
    if (!allow_earlier_dates && is_before(stepped, reference_date))
        return;
    set_shown(stepped.day_of_month(), stepped.month(), stepped.get_year());
}

// A step that would leave the years on offer is taken back. With no last
// year the steps end where the year list ends.
void DATE_DIALOG::step_month(int32_t months)
{
    // The reference date is not checked here, so an earlier month can be shown, with its days grey
    // and Select disabled. With 2027 as the last year, a step on from December 2027 lands in 2028
    // and this copy is put back.
    const TQ_DATE kept = date;
    date.add_months(months);
    if (date.get_year() < first_year || date.get_year() > get_effective_last_year())
        date = kept;
    ask_for_rebuild();
}

// [SECTION] Building

void DATE_DIALOG::ask_for_rebuild()
{
    // Set before the request, so that a layout started by it finds the mark. Several changes
    // before the next 'layo' cost one build.
    needs_rebuild = true;
    request_layout();
}

void DATE_DIALOG::read_creation_properties()
{
    const TYPED_VALUE given_date = get_property_value(DATE);
    if (given_date.type_id() == TYPED_VALUE::TYPE_DATE)
        date = given_date.as_date();
    const TYPED_VALUE given_reference = get_property_value(REFERENCE_DATE);
    if (given_reference.type_id() == TYPED_VALUE::TYPE_DATE)
        reference_date = given_reference.as_date();
    allow_earlier_dates = get_property_value(ALLOW_EARLIER).as_bool();
    const TYPED_VALUE given_first = get_property_value(FIRST_YEAR);
    // Falls back on the reference date's year, so the reference date must have been read by now.
    first_year = given_first.type_id() == TYPED_VALUE::TYPE_NULL ? reference_date.get_year()
                                                                : uint16_t(given_first.as_unsigned_long());
    const TYPED_VALUE given_last = get_property_value(LAST_YEAR);
    if (given_last.type_id() != TYPED_VALUE::TYPE_NULL)
        last_year = uint16_t(given_last.as_unsigned_long());
    // The years on offer hold the date's own, so that the lists show the
    // date that Select answers: clamped into the years, the dialog showed
    // one year and answered another.
    const uint16_t year = uint16_t(date.get_year());
    // Must come before first_year is lowered. With a first year of 2024, no last year and a date
    // in 2020, the years run from 2020 to 2027; in the other order they would end at 2023.
    const uint16_t last = std::max(get_effective_last_year(), year);
    first_year = std::min(first_year, year);
    last_year = last;
}

void DATE_DIALOG::rebuild_years()
{
    auto* years = dynamic_cast<POPUP_BUTTON*>(find_descendant(YEAR_POPUP, /*containers_only=*/false));
    if (!years)
        return;
    years->clear_items();
    const int32_t last = get_effective_last_year();
    // The counter is signed, so it can pass below a first year of 0 and end the loop; a uint16_t
    // would wrap round and never end it.
    for (int32_t year = last; year >= first_year; --year) {
        STRING text("<%number#1>");
        text.substitute_number(1, year);
        // The item's id is the year itself, so 'slyr' can hand the selection to set_shown
        // unchanged.
        years->add_item(text, uint32_t(year));
    }
    int32_t shown = date.get_year();
    if (shown > last)
        shown = last;
    if (shown < first_year)
        shown = first_year;
    years->set_property(SELECT_EVENT, TYPED_VALUE(four_char_code("slyr")));
    years->set_property(SELECTION, TYPED_VALUE(uint32_t(shown)));
}

// Sunday comes first, to match first_column. The COMMENT part keeps the two S and the two T
// entries apart, so that each can have its own translation.
static const char* const WEEKDAY_INITIALS[] = {
    "S<COMMENT Sunday>", "M<COMMENT Monday>", "T<COMMENT Tuesday>", "W<COMMENT Wednesday>",
    "T<COMMENT Thursday>", "F<COMMENT Friday>", "S<COMMENT Saturday>",
};
static const char* const WEEKDAY_NAMES[] = {
    "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday",
};

// A colour of the skin; "grey1" falls back on the skin's "disabled".
static TYPED_VALUE skin_colour(const char* name)
{
    // A word of 0 is taken to mean that the skin lacks the colour. Names other than "grey1" have
    // no substitute and are passed on as they come.
    COLOUR colour = COLOUR::from_named_colour(SYMBOL(name));
    if (colour.get_word() == 0 && std::string_view(name) == "grey1")
        colour = COLOUR::from_named_colour(SYMBOL("disabled"));
    return TYPED_VALUE(colour);
}

void DATE_DIALOG::rebuild_days()
{
    auto* table = dynamic_cast<TABLE*>(find_descendant(DAY_TABLE, /*containers_only=*/false));
    if (!table)
        return;
    table->clear(true);
    // Seven equal columns under headings, unless the layout gave them.
    if (table->get_column_count() < 7) {
        table->set_property(four_char_code("layo"), TYPED_VALUE("-1,-1,-1,-1,-1,-1,-1"));
        TYPED_LIST headings;
        for (const char* initial : WEEKDAY_INITIALS) {
            STRING text;
            text.assign_translated(initial);
            headings.add_value(TYPED_VALUE(text));
        }
        table->set_property(four_char_code("hdgs"), TYPED_VALUE(headings));
    }
    for (int32_t column = 0; column < 7; ++column) {
        STRING initial;
        initial.assign_translated(WEEKDAY_INITIALS[column]);
        STRING name;
        name.assign_translated(WEEKDAY_NAMES[column]);
        // Row -1 is the heading row. The texts are set here for columns that came from the layout
        // too.
        if (WIDGET* heading = table->get_cell_widget(column, -1)) {
            heading->set_property(TEXT, TYPED_VALUE(initial));
            heading->set_property(HINT, TYPED_VALUE(name));
            heading->set_property(DISABLED, TYPED_VALUE(true));
        }
        table->set_column_property(column, four_char_code("srtd"), TYPED_VALUE(true));
    }
    // Cells before day 1 stay empty. A month of 31 days that begins on a Wednesday starts in
    // column 3, has day 5 in column 0 of row 1 and ends in column 5 of row 4.
    int32_t column = first_column(date);
    int32_t row = 0;
    bool shown_day_choosable = false;
    const int32_t days = days_in_month(date);
    for (int32_t day = 1; day <= days; ++day) {
        PROPERTY_VALUE_LIST properties;
        STRING text("<%number#1>");
        text.substitute_number(1, day);
        properties.set(TEXT, TYPED_VALUE(text));
        const TQ_SHORT_DATE this_day(day, date.month(), date.get_year(), 0);
        STRING hint("<%date#1-long>");
        hint.substitute_client(1, &this_day, NO_LINK_KIND);
        properties.set(HINT, TYPED_VALUE(hint));
        const bool shown_day = day == date.day_of_month();
        // A day that cannot be chosen gets no click event, so a click on it does not move the
        // date. The shown day has the selection colour even then.
        if (!is_day_choosable(day)) {
            properties.set(COLOUR_CODE, skin_colour(shown_day ? "selection" : "grey1"));
        } else {
            EVENT click(four_char_code("sldy"), 0);
            click.set(DAY, TYPED_VALUE(int32_t(day)));
            properties.set(CLICK_EVENT, TYPED_VALUE(static_cast<const PROPERTY_VALUE_LIST&>(click)));
            properties.set(COLOUR_CODE, skin_colour(shown_day ? "selection" : "white"));
            shown_day_choosable = shown_day_choosable || shown_day;
        }
        table->create_cell_widget(column, row, &TEXT_BUTTON::class_info(), properties);
        if (++column > 6) {
            column = 0;
            ++row;
        }
    }
    table->layout_rows();
    // Disabling Select stops Return as well, since DIALOG::accept clicks only an enabled default
    // button. It happens when a month step or a pop-up reaches a day before the reference date.
    if (WIDGET* select = find_descendant(SELECT_BUTTON, /*containers_only=*/false))
        shown_day_choosable ? select->enable() : select->disable();
}

void DATE_DIALOG::rebuild()
{
    rebuild_years();
    if (auto* months = dynamic_cast<POPUP_BUTTON*>(find_descendant(MONTH_POPUP, /*containers_only=*/false))) {
        // Filled only while empty: unlike the years, the months stay the same from build to build.
        if (!months->get_items() || months->get_items()->item_count() == 0) {
            static const char* const names[] = { "January", "February", "March", "April", "May", "June", "July",
                "August", "September", "October", "November", "December" };
            for (uint32_t month = 0; month < 12; ++month) {
                STRING name;
                name.assign_translated(names[month]);
                // Ids run from 0 for January to 11 for December, the numbering of date.month(), so
                // the selection needs no conversion either way.
                months->add_item(name, month);
            }
        }
        months->set_property(SELECT_EVENT, TYPED_VALUE(four_char_code("slmt")));
        months->set_property(SELECTION, TYPED_VALUE(uint32_t(date.month())));
    }
    rebuild_days();
}

// [SECTION] Answering

bool DATE_DIALOG::accept_date()
{
    // Checked here as well as by disabling the button, since the message need not come from the
    // button.
    if (!allow_earlier_dates && is_before(date, reference_date))
        return false;
    EVENT answer(reply_id, 0);
    answer.set(DATE, TYPED_VALUE(date));
    const TYPED_VALUE target = get_property_value(EVENT::CODE_TARGET);
    if (target.type_id() == TYPED_VALUE::TYPE_POINTER && target.as_pointer()) {
        // The pointer must have been stored as an EVENT_HANDLER*, because a cast from a void
        // pointer cannot adjust the address, and the handler must still exist when the date is
        // accepted.
        auto* handler = static_cast<EVENT_HANDLER*>(target.as_pointer());
        answer.set(EVENT::CODE_TARGET, TYPED_VALUE(handler->get_id()));
        handler->handle_event(answer);
    } else {
        // A missing target, a null pointer and a target that is not a pointer all lead here.
        answer.set(EVENT::CODE_TARGET, TYPED_VALUE(EVENT::TARGET_SCREEN));
        send_event_to_target(answer);
    }
    // True means sent, whether or not the receiver handled the answer; the caller then closes the
    // dialog.
    return true;
}

bool DATE_DIALOG::step_by_key(uint32_t code, uint8_t modifiers)
{
    if (modifiers != 0)
        return false;
    switch (code) {
    // A step that is refused still counts as handled, so the key does not go on to DIALOG.
    case INPUT_EVENT::KEY_LEFT: step_days(-1); return true;
    case INPUT_EVENT::KEY_RIGHT: step_days(1); return true;
    case INPUT_EVENT::KEY_UP: step_days(-7); return true;
    case INPUT_EVENT::KEY_DOWN: step_days(7); return true;
    case INPUT_EVENT::KEY_PAGE_UP: step_month(-1); return true;
    case INPUT_EVENT::KEY_PAGE_DOWN: step_month(1); return true;
    }
    return false;
}

bool DATE_DIALOG::handle_message(uint32_t id, EVENT& event)
{
    switch (id) {
    // Goes on to DIALOG afterwards, whose own 'init' selects the dialog and shows its buttons.
    case four_char_code("init"): read_creation_properties(); break;
    case four_char_code("layo"):
        // Only a new day, month or year builds the calendar again: building
        // it asks for a layout itself, and a calendar built at every layout
        // would put new day buttons under the pointer between a press and
        // its release, so that no click ever landed on one.
        if (needs_rebuild) {
            // Cleared before building: a change made during the build sets it again, and clearing
            // it afterwards would lose that change.
            needs_rebuild = false;
            rebuild();
        }
        break;
    case four_char_code("sldy"):
        set_shown(event.get(DAY).as_long(), date.month(), date.get_year());
        return true;
    case four_char_code("slmt"):
        set_shown(date.day_of_month(), event.get(SELECTION).as_long(), date.get_year());
        return true;
    case four_char_code("slyr"):
        set_shown(date.day_of_month(), date.month(), event.get(SELECTION).as_long());
        return true;
    case four_char_code("keyp"):
        if (step_by_key(event.get(four_char_code("code")).as_unsigned_long(),
                uint8_t(event.get(four_char_code("mods")).as_unsigned_long())))
            return true;
        break;
    case four_char_code("mn--"): step_month(-1); return true;
    case four_char_code("mn++"): step_month(1); return true;
    // The answer goes out while the dialog is still open, so that DIALOG::close can find a dialog
    // the answer opened above this one and leave the keys to it.
    case four_char_code("slct"):
        // A refused day keeps the dialog open; an accepted one answers and
        // closes it.
        if (accept_date())
            close(true);
        return true;
    }
    return DIALOG::handle_message(id, event);
}

bool DATE_DIALOG::set_property(PROPERTY_CODE code, const TYPED_VALUE& value)
{
    switch (code) {
    case REPLY_ID: reply_id = value.as_unsigned_long(); return true;
    case LAST_YEAR:
        // Kept twice: the field serves the month steps at once, and the property is what 'init'
        // reads.
        last_year = uint16_t(value.as_unsigned_long());
        return DIALOG::set_property(code, value);
    }
    return DIALOG::set_property(code, value);
}

DATE_DIALOG* show_date_dialog(const TQ_DATE& date, TQ_DATE reference, const PROPERTY_VALUE_LIST* extra)
{
    PROPERTY_VALUE_LIST properties;
    properties.set(DATE, TYPED_VALUE(date));
    properties.set(REFERENCE_DATE, TYPED_VALUE(reference));
    if (extra)
        properties.merge(*extra);
    auto* dialog = dynamic_cast<DATE_DIALOG*>(create_widget_from_class(&DATE_DIALOG::class_info(), properties));
    if (!dialog)
        return nullptr;
    // Cancel, shown by the dialog's kind, closes it answering nothing.
    dialog->set_button_reply(DIALOG::CANCEL, DIALOG::CANCEL);
    // Does not wait for the user: it returns once the dialog is up, and the chosen date comes
    // later as the reply event.
    if (dialog->show_modal())
        return dialog;
    // show_modal fails only before it hands the dialog to a sheet, so the dialog still belongs to
    // this function.
    delete dialog;
    return nullptr;
}
