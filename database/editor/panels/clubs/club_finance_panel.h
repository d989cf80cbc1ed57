#pragma once
#include "database/editor/forward.h"
#include "database/editor/panels/shared/kept_record_page.h"
#include "database/editor/panels/shared/page_question.h"
#include "database/editor/panels/shared/record_chooser.h"
#include "database/editor/panels/shared/record_page.h"
#include "database/editor/panels/shared/record_page_class.h"

#include <vector>

class CLUB;
class DATA_ITEM_LIST;
class IS_CASH_ATTACHMENT;
class NEXT_SALE_PERCENTAGE_INFO;
class STARTING_CLUB_DEBT;
class TABLE;
class TYPED_LIST;

// CLUB_FINANCE_PANEL ('cfip', layout "club finance"): the money of a club:
// its cash, the full-accounts flag 'chin', the 'suda' and 'plc ' flags, its
// status, its own debt entry 'trbu' (ticked while it has one), its loans
// (a row each: amount, months, lender) and the next-sale percentages other
// clubs are owed on its players (a row each: player, club, percentage).
//
// Showing a club changes nothing: a cash balance beyond what the club's
// reputation allows is shown as it is stored; only a typed amount is held
// to the limit. A club that keeps no accounts has no cash, full-accounts
// flag or benefactor: those three show empty and greyed, nothing of the
// club shown before, while the rest of the page is the club's own. Every
// change, the rows of both tables included, is one undoable step through
// the database editor; rows name their entry by their id, so a sorted
// table edits and removes the entry selected.
class CLUB_FINANCE_PANEL : public KEPT_RECORD_PAGE {
public:
    // The most cash a club may hold, or owe, whatever its reputation.
    static constexpr int32_t CASH_CEILING = 2000000000;
    static constexpr uint32_t LOANS_TABLE = four_char_code("loat");
    static constexpr uint32_t NEXT_SALES_TABLE = four_char_code("nspt");
    // The yes replies of the two clear questions.
    static constexpr uint32_t CLEAR_LOANS_CONFIRMED = four_char_code("cllc");
    static constexpr uint32_t CLEAR_NEXT_SALES_CONFIRMED = four_char_code("clnc");
    // The loans table's columns and the next-sale table's.
    enum LOAN_COLUMN : int32_t { AMOUNT_COLUMN, MONTHS_COLUMN, LENDER_COLUMN };
    enum NEXT_SALE_COLUMN : int32_t { PLAYER_COLUMN, CLUB_COLUMN, PERCENTAGE_COLUMN };

    TQ_PAGE_CLASS_WITH_LAYOUT(CLUB_FINANCE_PANEL)

    // The club; null answers false and keeps what the page shows.
    bool set_record(const TYPED_VALUE& record) override;
    bool set_initial_focus() override { return true; }
    bool on_widget_message(uint32_t widget_id, EVENT& event) override;

    // The limit of the club's cash either way: 2,000,000,000 for full
    // accounts with 'chin' set, else three times the square of its
    // reputation, worked out in 64 bits and held to 2,000,000,000.
    static int32_t cash_limit(const CLUB& club);

    CLUB* get_club();
    // Asked of the database editor each time: an undo may change them at
    // any moment.
    std::vector<STARTING_CLUB_DEBT*> get_loans();
    std::vector<NEXT_SALE_PERCENTAGE_INFO*> get_next_sales();
    // The clear question open, to answer it as its dialog would.
    PAGE_QUESTION& get_question() { return question; }

protected:
    // The page's ids.
    bool is_own_event(uint32_t id) const override;
    // Fills the status pop-up.
    void page_initialised() override { fill_psts(); }

private:
    DATABASE_RECORD* kept_record() override;

    enum CHILD : int32_t { CASH, CHIN, SUDA, PLC, STATUS, TRBV, TRBU, LOANS, NEXT_SALES, REMOVE_LOAN, CLEAR_LOANS,
        REMOVE_NEXT_SALE, CLEAR_NEXT_SALES, CHILD_COUNT };
    WIDGET* get_child(CHILD child);
    TABLE* get_table(CHILD child);

    bool refresh_cash();
    bool set_cash(const STRING& text);
    bool refresh_flags();
    bool set_chin(bool on);
    bool set_flag(uint32_t id, bool on);
    void fill_psts();
    bool set_status(int32_t status);
    bool refresh_trbu();
    bool set_trbv(bool on);
    bool set_trbu(const STRING& text);

    // What the loans and the next-sale table share: a row per entry, its
    // id the entry's place in the club's list, and every change of an
    // entry its items stored through the table's setter as one step.
    struct ENTRY_TABLE {
        CHILD table;
        CHILD remove_button;
        CHILD clear_button;
        int32_t (CLUB_FINANCE_PANEL::*count)();
        bool (CLUB_FINANCE_PANEL::*add_row)(int32_t entry);
        bool (CLUB_FINANCE_PANEL::*refresh_row)(int32_t entry);
        // The entry's items; outside the list a new entry's.
        TYPED_LIST (CLUB_FINANCE_PANEL::*items)(int32_t entry);
        FIELD_SETTER store;
    };
    static const ENTRY_TABLE LOAN_ROWS;
    static const ENTRY_TABLE NEXT_SALE_ROWS;
    bool fill_entries(const ENTRY_TABLE& rows);
    void update_entry_buttons(const ENTRY_TABLE& rows);
    bool store_entry(const ENTRY_TABLE& rows, const TYPED_LIST& items);
    bool add_entry(const ENTRY_TABLE& rows);
    bool set_entry_item(const ENTRY_TABLE& rows, int32_t entry, int16_t item, int32_t value);
    // A typed whole number from 0 to highest as the entry's item; any
    // other text shows the entry's row again.
    bool set_entry_number(const ENTRY_TABLE& rows, int32_t entry, int16_t item, const STRING& text, int32_t highest);
    bool remove_selected_entry(const ENTRY_TABLE& rows);
    // Last to first, each removed as a removal is, all of them one undo
    // step.
    bool clear_entries(const ENTRY_TABLE& rows);

    int32_t count_loans() { return int32_t(get_loans().size()); }
    bool add_loan_row(int32_t entry);
    bool refresh_loan_row(int32_t entry);
    TYPED_LIST loan_items(int32_t entry);
    bool set_loan_amount(int32_t entry, const STRING& text);
    void confirm_clear_loans();

    int32_t count_next_sales() { return int32_t(get_next_sales().size()); }
    bool add_next_sale_row(int32_t entry);
    bool refresh_next_sale_row(int32_t entry);
    TYPED_LIST next_sale_items(int32_t entry);
    bool set_next_sale_player(int32_t entry, int32_t person_index);
    bool set_next_sale_club(int32_t entry, int32_t club_index);
    void confirm_clear_next_sales();
    // The question whether every entry of the club's list goes, the club
    // named in it; the reply comes as `reply`.
    void confirm_clear(const char* title_text, const char* question_text, uint32_t reply);
    void toggle_club_chooser(int32_t entry, bool on);
    void close_club_chooser();
    bool release_club_toggles();

    PAGE_RECORD club;
    CACHED_CHILD children[CHILD_COUNT];
    RECORD_CHOOSER chooser;
    DATA_ITEM_LIST* club_list = nullptr;
    // Owned by the cash box, which the page outlives.
    IS_CASH_ATTACHMENT* cash_range = nullptr;
    // The next-sale entry whose club the open chooser picks; -1 none.
    int32_t chooser_entry = -1;
    PAGE_QUESTION question;
};
