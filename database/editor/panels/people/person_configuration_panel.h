#pragma once
#include "database/editor/forward.h"
#include "database/editor/panels/people/person_page.h"
#include "database/editor/panels/shared/date_field.h"
#include "database/editor/panels/shared/page_question.h"
#include "database/editor/panels/shared/record_chooser.h"
#include "database/editor/panels/shared/record_page.h"
#include "database/editor/panels/shared/record_page_class.h"

class DATA_ITEM_LIST;
class PERSON;
class TQ_DATE;

// PERSON_CONFIGURATION_PANEL ('pcgp', layout "person configuration"): the
// six starting records a new game begins with for the person, each kind
// in a section of its own whose id names the kind in the add ('add ') and
// remove ('delt', answering 'remv') menus:
//
//   'injy' starting injury      'cnfd' board and fans confidence
//   'trnf' future transfer      'loan' starting loan
//   'ban ' starting ban         'reti' retirement date
//
// A section shows while the person has a record of its kind; a kind can
// be added only while he has none and removed only while he has one.
// Adding, removing and clearing are undoable edits like every field
// change: an undo of a removal brings the record back whole.
//
// The injury, the transfer's club and the loan's club are linked records
// chosen in the page's one record list 'dtip'; eight dates have a box and
// the date dialog; the money boxes take the display currency. Every reply
// of the date dialog or the clear question reaches only the person it was
// opened for.
class PERSON_CONFIGURATION_PANEL : public PERSON_PAGE, private GROUP_RECORD_CHOOSER::ANSWERS {
public:
    enum KIND : int32_t { INJURY, CONFIDENCE, TRANSFER, LOAN, BAN, RETIREMENT, KIND_COUNT };
    static const uint32_t KIND_IDS[KIND_COUNT];

    enum DATE : int32_t {
        INJURY_START, INJURY_END, TRANSFER_DATE, TRANSFER_END, LOAN_START, LOAN_END, BAN_END, RETIREMENT_DATE,
        DATE_COUNT
    };

    // The number, flag and money fields and the ban's pop-up.
    enum FIELD : int32_t {
        SEVERITY, FUTURE, PERMANENT, BOARD, FANS, TRANSFER_FEE, TRANSFER_WAGE, LOAN_RECALL, LOAN_SQUAD,
        LOAN_FEE_SET, LOAN_FEE, BAN_TYPE, BAN_MATCHES, FIELD_COUNT
    };

    static const LINKED_RECORD_IDS INJURY_LINK;
    static const LINKED_RECORD_IDS TRANSFER_CLUB;
    static const LINKED_RECORD_IDS LOAN_CLUB;

    static constexpr uint32_t ADD = four_char_code("add ");
    static constexpr uint32_t REMOVE = four_char_code("remv");
    static constexpr uint32_t CLEAR = four_char_code("cler");
    static constexpr uint32_t CLEAR_CONFIRMED = four_char_code("clec");

    TQ_PAGE_CLASS_WITH_LAYOUT(PERSON_CONFIGURATION_PANEL)

    bool on_widget_message(uint32_t widget_id, EVENT& event) override;

    // The person's record of the kind, null when he has none.
    DATABASE_RECORD* get_record(KIND kind);
    WIDGET* get_field(FIELD field);
    WIDGET* get_section(KIND kind);
    DATE_CHOOSER& get_date_chooser() { return date_chooser; }
    PAGE_QUESTION& get_question() { return question; }

    bool add_item(uint32_t kind_id);
    bool remove_selected(uint32_t kind_id);
    bool confirm_clear();
    bool clear_all();

protected:
    // The page's ids.
    bool is_own_event(uint32_t id) const override;
    // Fills the ban types.
    void page_initialised() override { fill_ban_types(); }
    void show_person(PERSON& shown) override;

private:
    void find_records();
    bool refresh(KIND kind);
    void show_section(KIND kind);
    bool refresh_link(KIND kind);
    bool refresh_date(DATE date);
    bool refresh_number(FIELD field);
    void fill_ban_types();

    bool set_date_ticked(DATE date, bool ticked);
    bool set_date(DATE date, const TQ_DATE& value);
    bool open_date_chooser(DATE date);
    bool set_link(KIND kind, bool ticked, int32_t index);
    bool set_number(FIELD field, const STRING& text);
    bool set_flag(FIELD field, bool ticked);
    bool set_money(FIELD field, const STRING& text);
    bool set_ban_type(int32_t type);
    // Stores through the setter with undo; false when it refuses.
    bool store(KIND kind, FIELD_SETTER setter, const TYPED_VALUE& value);

    DATA_ITEM_LIST* group_list(int32_t group) override;
    const DATABASE_RECORD* group_record(int32_t group) override;
    void close_chooser_of(KIND kind);
    DATA_ITEM_LIST* get_list(KIND kind);
    const DATABASE_RECORD* linked_record(KIND kind);
    // Whether the person's record of the kind holds its link: a transfer
    // or loan whose team has no club holds one all the same.
    bool holds_link(KIND kind);

    CACHED_CHILD sections[KIND_COUNT];
    CACHED_CHILD add_menu;
    CACHED_CHILD remove_menu;
    CACHED_CHILD fields[FIELD_COUNT];
    CACHED_CHILD date_buttons[DATE_COUNT];
    CACHED_CHILD date_boxes[DATE_COUNT];
    CACHED_CHILD link_widgets[3][3];
    PAGE_RECORD records[KIND_COUNT];
    GROUP_RECORD_CHOOSER chooser;
    DATE_CHOOSER date_chooser;
    PAGE_QUESTION question;
    DATA_ITEM_LIST* lists[3] = {};
    bool link_set[3] = {};
    bool ban_types_filled = false;
};
