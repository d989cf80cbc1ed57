#pragma once
#include "tqos/text/date.h"
#include "ui/controls/forward.h"
#include "ui/dialogs/dialog.h"

#include <cstdint>

// DATE_DIALOG ('datd'): a month calendar to pick a day from: a month
// pop-up 'mnth', a year pop-up 'year', a table 'day ' of seven weekday
// columns (Sunday first) with a button per day, the buttons 'mn--' and
// 'mn++', and the select button 'slct' (layout "date"). Days before the
// reference date ('tdyd') are grey and cannot be chosen unless 'aeds'
// allows earlier dates. Selecting answers with the reply id ('evid',
// 'sldt' at first) carrying 'date'. The arrow keys move the day a day or a
// week, Page Up and Page Down a month; Return selects.
//
// The creation properties 'date', 'tdyd', 'aeds', 'fryr' (first year, the
// reference date's year at first) and 'lsyr' (last year; 0 means the first
// year and the three after it) are read on 'init'.
class DATE_DIALOG : public DIALOG {
public:
    static constexpr uint32_t DEFAULT_REPLY = four_char_code("sldt");

    DATE_DIALOG();
    ~DATE_DIALOG() override;

    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }
    static void register_property_names();

    bool handle_message(uint32_t id, EVENT& event) override;
    bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value) override;

    const TQ_DATE& get_date() const { return date; }
    uint16_t get_first_year() const { return first_year; }
    // The last year the year list and the month steps reach.
    uint16_t get_effective_last_year() const;
    bool is_day_choosable(int32_t day_of_month) const;

    // The day grid of a month: the column of day 1 (0 Sunday) and the rows
    // the month needs.
    static int32_t first_column(const TQ_SHORT_DATE& any_day_of_month);
    static int32_t days_in_month(const TQ_SHORT_DATE& any_day_of_month);

private:
    void read_creation_properties();
    void ask_for_rebuild();
    void rebuild();
    void rebuild_years();
    void rebuild_days();
    void set_shown(int32_t day_of_month, int32_t month, int32_t year);
    void step_month(int32_t months);
    void step_days(int32_t days);
    bool step_by_key(uint32_t code, uint8_t modifiers);
    bool accept_date();

    bool allow_earlier_dates = false;
    TQ_DATE reference_date;
    TQ_DATE date;
    uint16_t first_year = 0;
    uint16_t last_year = 0;
    uint32_t reply_id = DEFAULT_REPLY;
    // The calendar shows another day, month or year than it was built for.
    bool needs_rebuild = true;
};

// The dialog for `date`, refusing days before `reference`; `extra` (may be
// null) adds or replaces creation properties ('lsyr', 'evtg', 'evid',
// 'fryr', 'aeds'). Null when it could not be made or shown.
DATE_DIALOG* show_date_dialog(const TQ_DATE& date, TQ_DATE reference, const PROPERTY_VALUE_LIST* extra);
