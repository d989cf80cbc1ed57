// The club finance page: the cash limit and what showing a club leaves
// alone, the full-accounts flag, the club's own debt entry, loans and
// next-sale percentages, each change one undoable step.
#include "database/code/data_item_list.h"
#include "database/code/records/clubs/club.h"
#include "database/code/records/clubs/club_finance.h"
#include "database/code/files/starting_data.h"
#include "database/code/rules/transfer_info.h"
#include "database/editor/panel_framework/data_item_panel.h"
#include "database/editor/database_editor.h"
#include "database/editor/panels/clubs/club_finance_panel.h"
#include "database/editor/panels/tests/page_end_to_end_support.h"
#include "database/editor/panels/tests/widget_rig.h"
#include "ui/screens/screen.h"
#include "database/editor/panels/shared/list_table.h"
#include "database/editor/panels/tests/page_test_support.h"
#include "database/editor/tests/record_operation_test_support.h"
#include "ui/controls/check_box.h"
#include "ui/controls/edit_box.h"
#include "ui/controls/popup_button.h"
#include "ui/controls/table.h"
#include "ui/widgets/group_box.h"

#include <algorithm>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace record_operation_tests;

namespace {

// The digits of a text, a leading minus kept: money texts compared without
// the currency's marks.
std::string digits_of(const std::string& text)
{
    std::string digits;
    // A minus is taken only while nothing has been collected, so "-3,000,000" gives "-3000000",
    // but "5 - 7" gives "57". A text holding two amounts therefore has to be split before it comes
    // here.
    for (const char c : text)
        if ((c >= '0' && c <= '9') || (c == '-' && digits.empty()))
            digits += c;
    return digits;
}

// Holds one finance page with the child controls it looks up by id, and the home club as the
// record to show. The constructor stops short of showing the club, so a test can still set
// reputation, balance, debts and next sales first and then call show().
struct FINANCE_RIG : CLUB_WORLD_PAGE_RIG<CLUB_FINANCE_PANEL> {
    FINANCE_RIG()
    {
        add_each<EDIT_BOX>({ "cash", "trbu" });
        add_each<CHECK_BOX>({ "chin", "suda", "plc ", "trbv" });
        add(new POPUP_BUTTON, "psts");
        add_each<GROUP_BOX>({ "reml", "clrl", "remn", "clrn" });
        add(new DATA_ITEM_PANEL, "dtip");
        loans = add(new TABLE, "loat");
        loans->set_property(four_char_code("layo"), TYPED_VALUE("-1,90,140"));
        next_sales = add(new TABLE, "nspt");
        next_sales->set_property(four_char_code("layo"), TYPED_VALUE("220,-1,90"));
        club = clubs.home;
        auto* finance = new CLUB_FINANCE_BASE;
        // Set to 1 so that the full-accounts test can tell whether the flag was carried over; a
        // flag left at zero would look the same whether it was kept or lost.
        finance->has_benefactor = 1;
        club->set_finance(finance);
        // Sent last, once the children, the club and its finance are all in place. The init_event
        // member is ready by now because member initialisers run before the constructor body.
        page->handle_message(four_char_code("init"), init_event);
    }
    // The page receives an untyped pointer, so the club is first converted to DATABASE_RECORD;
    // that fixes which base class the address belongs to.
    void show() { page->set_record(TYPED_VALUE(static_cast<const void*>(static_cast<DATABASE_RECORD*>(club)))); }
    // Sends the page the message a control in a table row would send. The entry is a position in
    // the page's own list of loans or next sales, not a row on screen, and the code says which
    // property carries the value: "text" for typing, "slct" for a choice, "valu" for a button.
    void tell_row(const char* id, int32_t entry, const TYPED_VALUE& value, PROPERTY_CODE code)
    {
        EVENT event(code_of(id), 0);
        event.set(four_char_code("indx"), TYPED_VALUE(entry));
        event.set(code, value);
        page->handle_message(event.get_id(), event);
    }
    WIDGET* cell(TABLE* table, int32_t column, int32_t entry)
    {
        // Row ids are list entries, so looking the row up by id finds the right cell even when the
        // table is sorted differently from the list.
        return table->get_cell_widget(column, table->find_row_by_id(uint32_t(entry)));
    }
    std::string cell_text(TABLE* table, int32_t column, int32_t entry)
    {
        return plain_text(cell(table, column, entry)->get_property_value(four_char_code("text")).as_string());
    }
    int32_t cell_choice(TABLE* table, int32_t column, int32_t entry)
    {
        return cell(table, column, entry)->get_property_value(four_char_code("slct")).as_long();
    }
    int32_t cash() { return club->get_finance()->get_balance(); }
    int32_t steps() { return clubs.history().get_step_count(); }
    // The lender decides what the entry is: 0 makes it the club's own debt, which the "trbu" box
    // shows, and any other value makes it a loan for the table. Ids run 900, 901 and so on through
    // the debts counter, so no two entries of a rig share one.
    STARTING_CLUB_DEBT* add_debt(CLUB* owner, int32_t amount, uint8_t lender)
    {
        auto* debt = clubs.world.add_record<STARTING_CLUB_DEBT>(RECORD_TYPE_STARTING_CLUB_DEBT, 900 + debts++);
        debt->team.set(owner->get_team(0));
        debt->amount = amount;
        debt->lender = lender;
        return debt;
    }
    NEXT_SALE_PERCENTAGE_INFO* add_next_sale(uint8_t percentage)
    {
        auto* entry = new NEXT_SALE_PERCENTAGE_INFO(nullptr, clubs.away, percentage);
        club->transfer_infos.add(entry);
        return entry;
    }
    // Read through the page's own list, so the result shows both which entries are left and the
    // order the page keeps them in.
    std::vector<int32_t> next_sale_percentages()
    {
        std::vector<int32_t> percentages;
        for (const NEXT_SALE_PERCENTAGE_INFO* entry : page->get_next_sales())
            percentages.push_back(entry->percentage);
        return percentages;
    }

    EVENT init_event { four_char_code("init"), 0 };
    TABLE* loans = nullptr;
    TABLE* next_sales = nullptr;
    CLUB* club = nullptr;
    int32_t debts = 0;
};

} // namespace

TEST(CLUB_FINANCE_PANEL, the_cash_limit_grows_with_reputation_in_64_bits_and_stops_at_two_billion)
{
    struct CASE {
        int32_t reputation;
        bool has_team;
        int32_t limit;
    };
    // The limit is 3 x R x R. With 25819 that is 1,999,862,283, the last value under the cap, as
    // 25820 would give 2,000,017,200. With 30000 it is 2,700,000,000, which would wrap to a
    // negative number in a signed 32-bit product.
    const CASE cases[] = {
        { 1000, true, 3000000 },
        { 0, false, 6750000 }, // no team counts as 1500
        { 25819, true, 1999862283 },
        { 26754, true, 2000000000 }, // 3 x R x R above 2,000,000,000
        { 30000, true, 2000000000 }, // would overflow 32 bits
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.reputation);
        CLUB_WORLD clubs;
        // The teamless club never has a reputation set; the 0 in its case only labels the trace.
        // Its limit of 6,750,000 is 3 x 1500 x 1500.
        CLUB* club = c.has_team ? clubs.home : clubs.world.add_club(77);
        // Plain accounts are needed here, because full accounts raise the limit to 2,000,000,000
        // whatever the reputation.
        club->set_finance(new CLUB_FINANCE_BASE);
        if (c.has_team)
            club->set_reputation(uint16_t(c.reputation));
        EXPECT_EQ(CLUB_FINANCE_PANEL::cash_limit(*club), c.limit);
    }
}

TEST(CLUB_FINANCE_PANEL, showing_a_club_leaves_its_cash_and_only_a_typed_amount_is_held_to_the_limit)
{
    FINANCE_RIG rig;
    rig.club->set_reputation(1000);
    // Reputation 1000 gives a limit of 3,000,000, so this balance is deliberately above it. If
    // showing the club ran the amount through the limit, the cash would drop to 3,000,000 and a
    // step would appear.
    rig.club->get_finance()->set_balance(5000000);
    const int32_t steps = rig.steps();
    rig.show();
    EXPECT_EQ(digits_of(rig.text_of("cash")), "5000000");
    EXPECT_EQ(rig.cash(), 5000000);
    EXPECT_EQ(rig.steps(), steps);
    EXPECT_FALSE(rig.clubs.world.editor.is_modified());
    // The hint reads as lowest amount, " - ", highest amount. The search includes both spaces, so
    // it passes over the minus sign of the lowest amount, and the 3 added below skips the
    // separator itself.
    std::string hint = plain_text(rig.child("cash")->get_property_value(four_char_code("hint")).as_string());
    EXPECT_EQ(digits_of(hint.substr(0, hint.find(" - "))), "-3000000");
    EXPECT_EQ(digits_of(hint.substr(hint.find(" - ") + 3)), "3000000");

    rig.type("cash", "9000000");
    EXPECT_EQ(rig.cash(), 3000000);
    rig.type("cash", "-9000000");
    EXPECT_EQ(rig.cash(), -3000000);
    // Each amount beyond the limit is cut to it and still stored as a single step, hence two steps
    // for the two typed texts.
    EXPECT_EQ(rig.steps(), steps + 2);
    rig.type("cash", "lots");
    EXPECT_EQ(rig.cash(), -3000000) << "a text without digits is refused";
    // The refused text does not stay in the box either; the stored amount replaces it.
    EXPECT_EQ(digits_of(rig.text_of("cash")), "-3000000");
}

TEST(CLUB_FINANCE_PANEL, ticking_full_accounts_keeps_the_typed_cash_and_benefactor_in_one_step)
{
    FINANCE_RIG rig;
    rig.club->set_reputation(1000);
    rig.show();
    EXPECT_FALSE(rig.child("chin")->get_property_value(four_char_code("valu")).as_bool());
    // The text is put into the box without the message that would store it, so it is still pending
    // when the tick arrives. The tick has to pick it up, or the 2,500,000 would be lost.
    rig.child("cash")->set_property(four_char_code("text"), TYPED_VALUE("2500000"));
    const int32_t steps = rig.steps();
    rig.tell("chin", TYPED_VALUE(true));
    // The finance is fetched from the club after the tick, not held from before it, so the checks
    // read whatever object the club now has.
    const CLUB_FINANCE_BASE* finance = rig.club->get_finance();
    ASSERT_TRUE(finance->is_full_finance());
    EXPECT_EQ(finance->get_balance(), 2500000);
    EXPECT_EQ(finance->has_benefactor, 1);
    EXPECT_TRUE(rig.child("chin")->get_property_value(four_char_code("valu")).as_bool());
    EXPECT_EQ(CLUB_FINANCE_PANEL::cash_limit(*rig.club), 2000000000);
    EXPECT_GT(rig.steps(), steps);
    // One undo takes both back; the club keeps its full accounts.
    rig.clubs.editor().undo();
    EXPECT_EQ(rig.cash(), 0);
    EXPECT_EQ(CLUB_FINANCE_PANEL::cash_limit(*rig.club), 3000000);
}

TEST(CLUB_FINANCE_PANEL, the_debt_box_ticks_an_entry_into_being_and_unticking_deletes_it)
{
    FINANCE_RIG rig;
    rig.add_debt(rig.club, 150000, 0);
    rig.show();
    EXPECT_EQ(digits_of(rig.text_of("trbu")), "150000");
    EXPECT_FALSE(rig.disabled("trbu"));

    rig.tell("trbv", TYPED_VALUE(false));
    EXPECT_EQ(rig.clubs.editor().find_starting_club_debt_index(rig.club), -1);
    // An empty box means there is no entry, while "0" means an entry with nothing owed. The two
    // states have to look different, since ticking the box creates an entry of amount 0.
    EXPECT_EQ(rig.text_of("trbu"), "") << "no debt shows no amount";
    EXPECT_TRUE(rig.disabled("trbu"));
    EXPECT_FALSE(rig.child("trbv")->get_property_value(four_char_code("valu")).as_bool());

    rig.tell("trbv", TYPED_VALUE(true));
    EXPECT_EQ(digits_of(rig.text_of("trbu")), "0");
    EXPECT_GE(rig.clubs.editor().find_starting_club_debt_index(rig.club), 0);
    // Unlike the cash, which may go below zero, a debt takes no negative amount, and the box falls
    // back to the stored 0.
    rig.type("trbu", "-5");
    EXPECT_EQ(digits_of(rig.text_of("trbu")), "0") << "a negative amount is refused";
}

TEST(CLUB_FINANCE_PANEL, loans_of_the_club_show_and_every_change_is_one_undoable_step)
{
    FINANCE_RIG rig;
    rig.add_debt(rig.club, 150000, 0);           // the club's own debt entry
    rig.add_debt(rig.clubs.away, 700000, 1);     // another club's loan
    rig.add_debt(rig.club, 2500000, 2);
    rig.show();
    // Of the three entries only the last counts as a loan of this club: the first has lender 0 and
    // the second belongs to the other club.
    ASSERT_EQ(rig.page->get_loans().size(), 1u);
    EXPECT_EQ(count_data_rows(*rig.loans), 1);

    const int32_t steps = rig.steps();
    rig.press("addl");
    ASSERT_EQ(rig.page->get_loans().size(), 2u);
    EXPECT_EQ(rig.steps(), steps + 1);
    EXPECT_EQ(digits_of(rig.cell_text(rig.loans, 0, 1)), "0");
    EXPECT_EQ(rig.cell_text(rig.loans, 1, 1), "0");
    EXPECT_EQ(rig.cell_choice(rig.loans, 2, 1), STARTING_CLUB_DEBT::LENDER_BANK);
    EXPECT_EQ(rig.page->get_loans()[1]->team.get(), rig.club->get_team(0));

    // 70000 lies beyond 16 bits as well as beyond the range: cut to 16 bits it would turn into
    // 4464, so the text has to be checked before it is narrowed.
    for (const char* refused : { "2001", "70000", "-1", "x" }) {
        rig.tell_row("lpml", 1, TYPED_VALUE(refused), four_char_code("text"));
        EXPECT_EQ(rig.page->get_loans()[1]->months, 0) << refused;
    }
    rig.tell_row("lpml", 1, TYPED_VALUE("24"), four_char_code("text"));
    rig.tell_row("lamo", 1, TYPED_VALUE("800000"), four_char_code("text"));
    rig.tell_row("lsou", 1, TYPED_VALUE(int32_t(STARTING_CLUB_DEBT::LENDER_CHAIRMAN)), four_char_code("slct"));
    const STARTING_CLUB_DEBT* loan = rig.page->get_loans()[1];
    EXPECT_EQ(loan->months, 24);
    EXPECT_EQ(loan->amount, 800000);
    EXPECT_EQ(loan->lender, STARTING_CLUB_DEBT::LENDER_CHAIRMAN);
    // The four steps are the add, the months, the amount and the lender. The refused months
    // therefore left no step behind.
    EXPECT_EQ(rig.steps(), steps + 4);

    rig.clubs.editor().undo();
    EXPECT_EQ(rig.page->get_loans()[1]->lender, STARTING_CLUB_DEBT::LENDER_BANK);
    // Undo runs backwards: the lender went first, and these three take back the amount, the months
    // and the add. The loan pointer fetched above must not be used after the last one, as its
    // entry has left the list.
    rig.clubs.editor().undo();
    rig.clubs.editor().undo();
    rig.clubs.editor().undo();
    EXPECT_EQ(rig.page->get_loans().size(), 1u) << "the add undone";
    rig.clubs.editor().redo();
    EXPECT_EQ(rig.page->get_loans().size(), 2u);
}

TEST(CLUB_FINANCE_PANEL, removing_a_loan_takes_the_selected_row_and_a_clear_asks_first)
{
    FINANCE_RIG rig;
    for (const int32_t amount : { 500, 100, 300 })
        rig.add_debt(rig.club, amount, 1);
    rig.show();
    EXPECT_TRUE(rig.disabled("reml"));
    EXPECT_FALSE(rig.disabled("clrl"));
    rig.loans->get_current_layout()->click_column(1, true);
    rig.loans->sort_rows();
    rig.loans->select_row(0, true);
    // No order is assumed after the sort. The selected row's id leads back to its loan, and the
    // amount is noted before the removal because the record cannot be asked afterwards.
    const uint32_t selected = rig.loans->get_first_selected_row_id();
    const int32_t removed = rig.page->get_loans()[selected]->amount;
    rig.press("reml");
    std::vector<int32_t> left;
    for (const STARTING_CLUB_DEBT* loan : rig.page->get_loans())
        left.push_back(loan->amount);
    EXPECT_EQ(left.size(), 2u);
    // This proves the right loan went only because the three amounts differ; with two equal
    // amounts the count could stay above zero.
    EXPECT_EQ(std::count(left.begin(), left.end(), removed), 0);

    rig.press("cllc");
    EXPECT_EQ(rig.page->get_loans().size(), 2u) << "no question was asked";
    // Puts the page in the state of having asked this question about this club, without opening a
    // dialog. The same message that did nothing before now clears the loans.
    rig.page->get_question().remember(CLUB_FINANCE_PANEL::CLEAR_LOANS_CONFIRMED, *rig.club, 0);
    rig.press("cllc");
    EXPECT_TRUE(rig.page->get_loans().empty());
    EXPECT_TRUE(rig.disabled("clrl"));
    // Cleared with one answer, the loans come back with one undo.
    ASSERT_TRUE(rig.clubs.editor().undo());
    EXPECT_EQ(rig.page->get_loans().size(), 2u) << "one undo gives back every loan cleared";
}

TEST(CLUB_FINANCE_PANEL, next_sale_rows_keep_their_order_and_each_change_is_one_step)
{
    FINANCE_RIG rig;
    for (const uint8_t percentage : { 10, 20, 30 })
        rig.add_next_sale(percentage);
    rig.show();
    // An entry without a player selects none of the club's people.
    const uint32_t chosen = rig.cell(rig.next_sales, 0, 0)->get_property_value(four_char_code("slct")).as_unsigned_long();
    EXPECT_GE(chosen, uint32_t(rig.clubs.world.database.get_table(RECORD_TYPE_PERSON)->get_count()));

    const int32_t steps = rig.steps();
    rig.next_sales->select_row(rig.next_sales->find_row_by_id(1), true);
    rig.press("remn");
    EXPECT_EQ(rig.next_sale_percentages(), (std::vector<int32_t> { 10, 30 }));
    EXPECT_EQ(count_data_rows(*rig.next_sales), 2);
    // Entries are numbered afresh after a removal: the 30 was entry 2 and is now entry 1, so an
    // index kept from before would point at the wrong row.
    EXPECT_EQ(rig.cell_text(rig.next_sales, 2, 1), "30");
    EXPECT_EQ(rig.steps(), steps + 1);
    rig.clubs.editor().undo();
    EXPECT_EQ(rig.next_sale_percentages(), (std::vector<int32_t> { 10, 20, 30 })) << "back in its place";

    rig.show();
    rig.tell_row("snse", 0, TYPED_VALUE("101"), four_char_code("text"));
    // 101 is refused and the 10 stays, since a percentage cannot pass 100; the 45 sent next is
    // stored.
    EXPECT_EQ(rig.next_sale_percentages()[0], 10);
    rig.tell_row("snse", 0, TYPED_VALUE("45"), four_char_code("text"));
    EXPECT_EQ(rig.next_sale_percentages()[0], 45);

    // The chooser of a row picks that row's club.
    rig.tell_row("scob", 2, TYPED_VALUE(true), four_char_code("valu"));
    EXPECT_TRUE(rig.child("dtip")->is_visible());
    // The entry was made with the away club, so finding the home club afterwards shows that the
    // choice reached entry 2.
    rig.tell_row("snsc", 2, TYPED_VALUE(rig.club->get_table_index()), four_char_code("slct"));
    EXPECT_EQ(rig.page->get_next_sales()[2]->get_club(), rig.club);

    rig.press("addn");
    ASSERT_EQ(rig.page->get_next_sales().size(), 4u);
    const NEXT_SALE_PERCENTAGE_INFO* added = rig.page->get_next_sales()[3];
    EXPECT_EQ(added->person_id, -1);
    EXPECT_EQ(added->get_club(), nullptr);
    EXPECT_EQ(added->marker, NEXT_SALE_PERCENTAGE_INFO::MADE_MARKER);
    EXPECT_TRUE(rig.clubs.world.editor.is_modified());
}

TEST(CLUB_FINANCE_PANEL, a_money_box_shows_the_amount_stored_at_once_after_return)
{
    SCRATCH_FOLDER scratch;
    copy_sample_into(scratch, "sample");
    EDITOR_SCREEN_RIG rig([] { return new EDITOR_SCREEN; }, 1024, 768);
    EDITOR_SCREEN* screen = load_sample_on_screen(rig, scratch);
    ASSERT_NE(screen, nullptr);
    DATABASE& database = rig.world.database;
    DATABASE_EDITOR& editor = rig.world.editor;
    // A club that owes money, with its own debt entry ticked on.
    int32_t club_index = -1;
    const DATABASE_TABLE_BASE* clubs = database.get_table(RECORD_TYPE_CLUB);
    for (int32_t i = 0; i < clubs->get_count() && club_index < 0; ++i) {
        auto* club = dynamic_cast<CLUB*>(clubs->get_record(i));
        // The club must already have a loan, because stored_loan reads the first debt record
        // without checking that there is one.
        if (club && club->get_finance() && !editor.find_club_debt_records(club).empty())
            club_index = i;
    }
    ASSERT_GE(club_index, 0);
    auto* club = dynamic_cast<CLUB*>(clubs->get_record(club_index));
    CONTAINER* page = open_record_page(*screen, code_of("clbp"), club_index, code_of("cfin"));
    ASSERT_NE(page, nullptr);
    tell_page(page, "trbv", four_char_code("valu"), TYPED_VALUE(true));
    auto* loans = dynamic_cast<TABLE*>(page->find_descendant(code_of("loat"), false));
    ASSERT_NE(loans, nullptr);
    WIDGET* loan_amount = loans->get_cell_widget(0, loans->find_row_by_id(0));
    ASSERT_NE(loan_amount, nullptr);
    // Looks the entry up again on every call, so it follows the record through each edit. It gives
    // -1 when there is none, which matches none of the typed debts.
    const auto stored_debt = [&] {
        const auto* debt = dynamic_cast<const STARTING_CLUB_DEBT*>(
            editor.find_record(RECORD_TYPE_STARTING_CLUB_DEBT, editor.find_starting_club_debt_index(club)));
        return debt ? debt->amount : -1;
    };
    const auto stored_loan = [&] {
        return dynamic_cast<const STARTING_CLUB_DEBT*>(editor.find_club_debt_records(club)[0])->amount;
    };
    struct CASE {
        const char* name;
        WIDGET* box;
        const char* typed;
        std::function<int32_t()> stored;
    };
    // The boxes are looked up once, before any typing, and each case reads its stored value
    // through a function called only after the key press. The cash comes twice, so its last case
    // also replaces an amount the same box has already shown.
    const CASE cases[] = {
        { "the cash", page->find_child(code_of("cash")), "12345", [&] { return club->get_finance()->get_balance(); } },
        { "the club's own debt", page->find_child(code_of("trbu")), "67890", stored_debt },
        { "a loan's amount", loan_amount, "24680", stored_loan },
        { "a negative amount", page->find_child(code_of("cash")), "-5", [&] { return club->get_finance()->get_balance(); } },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.box, nullptr);
        screen->set_focus(c.box);
        type_keys_over(*c.box, c.typed);
        EVENT enter(four_char_code("keyp"), 0);
        enter.set(four_char_code("code"), TYPED_VALUE(int32_t(4)));
        // The key goes to the box itself, so the test covers the whole way from the typed text
        // through the page to the record and back into the box.
        c.box->handle_event(enter);
        // The box shows what is stored, in money form, though it may keep
        // the focus.
        const std::string shown = plain_text(c.box->get_property_value(four_char_code("text")).as_string());
        EXPECT_FALSE(shown.empty());
        EXPECT_EQ(digits_of(shown), std::to_string(c.stored()));
    }
    // Checked again after all cases: the cash holds the later of its two amounts, and neither debt
    // was disturbed by the edits that followed it.
    EXPECT_EQ(club->get_finance()->get_balance(), -5);
    EXPECT_EQ(stored_debt(), 67890);
    EXPECT_EQ(stored_loan(), 24680);
}
