#pragma once
#include "database/code/forward.h"
#include "tqos/containers/loop_array.h"
#include "tqos/system/forward.h"
#include "tqos/text/date.h"

#include <cstdint>

class CLUB_FINANCE_BASE;
class MLS_FINANCE_BASE;
class CLUB_FINANCE;

// The money of a club, in three classes behind one virtual interface:
//
//   CLUB_FINANCE_BASE  a club not run in detail: a balance, a benefactor
//                      flag and a carried amount and date; every posting
//                      just moves the balance
//   MLS_FINANCE_BASE   the same, with the league's flat wage figures
//   CLUB_FINANCE       a club run in detail: transfer and wage budgets,
//                      running totals, four ledgers and two histories
//
// Money is CASH: a signed 32-bit amount in the base currency.
//
// Inside a club's body the object is framed by a kind byte (write_club_finance
// and read_club_finance below): 0 basic, 1 full, 2 none, 3 league. Each kind
// reads back as the class that wrote it; an older reader that only knew
// kinds 0 to 2 turned a league finance into a basic one and lost its wage
// figures on the next save.
//
// What the club does with its money is reckoned outside these classes, over
// a finance of any kind: club_budgets.h (balance, budgets, the season),
// season_projection.h (projection and prices) and rules/wage_offers.h.

// [SECTION] Ledgers

// One ledger of income and expenditure: 23 categories and a tag.
class FINANCE_RECORD {
public:
    // The categories in their order; the posting operation of each is named
    // after it.
    enum CATEGORY : int32_t {
        EXPENSE_1,
        EXPENSE_2,
        EXPENSE_3,
        EXPENSE_4,
        EXPENSE_5,
        EXPENSE_6,
        EXPENSE_7,
        EXPENSE_8,
        EXPENSE_9,
        TRANSFER_FEES_PAID,
        EXPENSE_11,
        EXPENSE_12,
        INCOME_1,
        INCOME_2,
        INCOME_3,
        INCOME_4,
        INCOME_5,
        INCOME_6,
        BENEFACTOR_INJECTIONS,
        INCOME_8,
        INCOME_9,
        TRANSFER_FEES_RECEIVED,
        INCOME_11,
    };
    static constexpr int32_t CATEGORY_COUNT = 23;
    // The first file version whose ledgers carry the tag and category 9.
    static constexpr uint16_t FIRST_VERSION_WITH_TAG = 278;

    // Every category 0, the tag -1.
    void reset();
    // Income (categories 13 to 23) less expenditure (1 to 12).
    int32_t get_profit() const;
    static bool is_income(int32_t category) { return category >= INCOME_1 && category < CATEGORY_COUNT; }

    // The stream form's fields, for reading and writing: categories 1-8,
    // 10-13, 15-23, 14 (i32 each); from version 278 the tag and category 9.
    // A file older than that leaves both as they were.
    template <typename FIELDS>
    bool transfer_fields(FIELDS& fields);

    int32_t categories[CATEGORY_COUNT] = {};
    int32_t tag = -1;
};

// Five amounts kept per closed season; nothing here computes with them.
class FINANCE_TOTALS {
public:
    static constexpr int32_t AMOUNT_COUNT = 5;

    template <typename FIELDS>
    bool transfer_fields(FIELDS& fields);

    int32_t amounts[AMOUNT_COUNT] = {};
};

// The two histories of a full finance: the last 60 entries, oldest first.
class FINANCE_RECORD_HISTORY : public DEL_LOOP_ARRAY<FINANCE_RECORD*, int8_t, 60> { };

class FINANCE_TOTALS_HISTORY : public DEL_LOOP_ARRAY<FINANCE_TOTALS*, int8_t, 60> { };

// [SECTION] The finance kinds

// The kind byte in front of a club's finance.
enum CLUB_FINANCE_KIND : uint8_t {
    CLUB_FINANCE_KIND_BASIC = 0,
    CLUB_FINANCE_KIND_FULL = 1,
    CLUB_FINANCE_KIND_NONE = 2,
    CLUB_FINANCE_KIND_LEAGUE = 3,
};

class CLUB_FINANCE_BASE {
public:
    // The first file version that carries the carried amount and date.
    static constexpr uint16_t FIRST_VERSION_WITH_CARRIED_AMOUNT = 295;

    CLUB_FINANCE_BASE() = default;
    CLUB_FINANCE_BASE(const CLUB_FINANCE_BASE&) = delete;
    CLUB_FINANCE_BASE& operator=(const CLUB_FINANCE_BASE&) = delete;
    virtual ~CLUB_FINANCE_BASE();

    // The byte that frames this object in a club's body.
    virtual CLUB_FINANCE_KIND get_kind() const;

    // Takes the club as its owner and settles the starting balance.
    virtual void attach_to_club(CLUB* owner);
    // `database` gives the file version of the load; null reads the newest
    // form. `owner` becomes the club unless one is set already. False at the
    // first read that fails; what was read stays.
    [[nodiscard]] virtual bool read_from_database(INPUT_STREAM& stream, const DATABASE* database, CLUB* owner);
    virtual bool link_references(DATABASE* database);
    // The newest form; false at the first write that fails.
    [[nodiscard]] virtual bool write_to_database(OUTPUT_STREAM& stream) const;

    bool is_full_finance() const { return get_kind() == CLUB_FINANCE_KIND_FULL; }
    virtual int8_t get_finance_level() const;
    virtual int32_t get_available_transfer_funds() const;
    virtual int32_t get_balance() const;
    virtual int32_t get_transfer_budget() const;
    virtual int32_t add_to_transfer_budgets(int32_t amount);
    virtual int32_t get_wage_figure_a() const;
    virtual int32_t get_wage_bill();
    virtual int32_t get_wage_figure_b() const;

    // Postings. The basic finance moves the balance by the amount as given
    // (sign included) and answers it; a full finance books the absolute
    // amount (see CLUB_FINANCE::post).
    virtual int32_t post_transfer_fee_paid(int32_t amount, bool also_budget);
    virtual int32_t post_expense_1(int32_t amount);
    virtual int32_t post_expense_8_or_9(int32_t amount, bool second);
    virtual int32_t post_transfer_fee_received(int32_t amount, bool also_budget);
    virtual int32_t post_benefactor_injection(int32_t amount);
    virtual int32_t post_income_2(int32_t amount);

    virtual bool can_spend_on_transfers() const;
    virtual void set_balance(int32_t amount);
    virtual int32_t add_to_wage_bill(int32_t amount);
    virtual int32_t get_transfer_fees_paid_total() const;
    virtual bool get_flag_c() const;
    virtual void clear_flag_c();
    virtual int32_t get_season_transfer_budget() const;
    virtual int32_t get_sale_reinvest_percent() const;
    virtual void set_has_benefactor();

    // [SECTION] Wage limits (wage_limits.cpp)
    //
    // These read only the owning club, so every finance kind answers alike.
    // -1 for no cap.
    int32_t get_youth_wage_cap(int8_t age) const;
    int32_t get_minimum_wage(int8_t age) const;
    // Both leave the wage alone without a club or a nation. `flag` is the
    // caller's test of the person against the club's first team.
    void adjust_wage_for_nation(int32_t& wage, const COMP* competition, const NATION* nation, int16_t reputation,
        uint8_t status, bool flag) const;
    void adjust_wage_for_budget(int32_t& wage, const COMP* competition, const NATION* nation, int16_t reputation,
        uint8_t status, int8_t age, bool flag) const;

    CLUB* get_club() const { return club; }
    void set_club(CLUB* owner) { club = owner; }
    bool has_benefactor_flag() const { return has_benefactor != 0; }

    int32_t balance = 0;
    CLUB* club = nullptr;
    uint8_t has_benefactor = 0;
    int32_t carried_amount = 0;
    TQ_SHORT_DATE carried_date;

protected:
    // The basic form: balance, benefactor, and from version 295 the carried
    // amount and date, for reading (which takes `owner` as the club unless
    // one is set) and writing.
    template <typename FIELDS>
    bool transfer_basic_fields(FIELDS& fields, CLUB* owner);
};

// The finance of a club in a league whose clubs pay flat wages.
class MLS_FINANCE_BASE : public CLUB_FINANCE_BASE {
public:
    static constexpr int32_t LEAGUE_WAGE_FIGURE = 4000;

    CLUB_FINANCE_KIND get_kind() const override;
    int32_t get_wage_figure_a() const override;
    int32_t get_wage_bill() override;
    int32_t get_wage_figure_b() const override;
};

class CLUB_FINANCE : public CLUB_FINANCE_BASE {
public:
    // Versions that added parts of the full form.
    static constexpr uint16_t FIRST_VERSION_WITH_RECORD_HISTORY = 278;
    static constexpr uint16_t FIRST_VERSION_WITH_GRANT_DATE = 279;
    static constexpr uint16_t FIRST_VERSION_WITH_TOTALS_HISTORY = 281;

    // For a club read from a file: the read fills the fields.
    CLUB_FINANCE() = default;
    // For a club given full finance.
    CLUB_FINANCE(CLUB* owner, int32_t starting_balance);

    CLUB_FINANCE_KIND get_kind() const override;
    void attach_to_club(CLUB* owner) override;
    [[nodiscard]] bool read_from_database(INPUT_STREAM& stream, const DATABASE* database, CLUB* owner) override;
    [[nodiscard]] bool write_to_database(OUTPUT_STREAM& stream) const override;

    int8_t get_finance_level() const override;
    int32_t get_available_transfer_funds() const override;
    int32_t get_transfer_budget() const override;
    int32_t add_to_transfer_budgets(int32_t amount) override;
    int32_t get_wage_figure_a() const override;
    int32_t get_wage_bill() override;
    int32_t get_wage_figure_b() const override;

    // With `also_budget` a fee paid comes off the transfer budget, and the
    // share of a fee received that the club reinvests goes onto it (a
    // budget overspent starting from 0), which is then the answer.
    int32_t post_transfer_fee_paid(int32_t amount, bool also_budget) override;
    int32_t post_expense_1(int32_t amount) override;
    int32_t post_expense_8_or_9(int32_t amount, bool second) override;
    int32_t post_transfer_fee_received(int32_t amount, bool also_budget) override;
    int32_t post_benefactor_injection(int32_t amount) override;
    int32_t post_income_2(int32_t amount) override;

    bool can_spend_on_transfers() const override;
    int32_t add_to_wage_bill(int32_t amount) override;
    int32_t get_transfer_fees_paid_total() const override;
    bool get_flag_c() const override;
    void clear_flag_c() override;
    int32_t get_season_transfer_budget() const override;
    int32_t get_sale_reinvest_percent() const override;

    // Books the absolute amount in a category: the balance falls
    // (expenditure) or rises (income) by it, and the running total and the
    // category in this period and this season grow by it. Answers the
    // absolute amount.
    int32_t post(FINANCE_RECORD::CATEGORY category, int32_t amount);

    int32_t transfer_budget = 0;
    int32_t season_transfer_budget = 0;
    int32_t sale_reinvest_percent = 100;
    int32_t running_totals[FINANCE_RECORD::CATEGORY_COUNT] = {};
    uint8_t stored_flag = 0;
    uint8_t transfer_restriction = 0;
    int32_t wage_budget = 0;
    int32_t wage_figure_b = 0;
    int32_t wage_bill = 0;
    int32_t wage_figure_a = 0;
    uint32_t budget_reasons = 0;
    int32_t expected_match_income = 0;
    int32_t committed_attendance = 0;
    double committed_attendance_ratio = 0.0;
    uint8_t flag_a = 0;
    uint8_t flag_b = 0;
    uint8_t flag_c = 0;
    FINANCE_RECORD this_period;
    FINANCE_RECORD last_period;
    FINANCE_RECORD this_season;
    FINANCE_RECORD last_season;
    FINANCE_RECORD_HISTORY record_history;
    FINANCE_TOTALS_HISTORY totals_history;
    uint8_t keep_given_balance = 0;
    uint8_t flag_d = 0;
    TQ_SHORT_DATE date_a;
    TQ_SHORT_DATE date_b;
    TQ_SHORT_DATE budget_grant_date;

private:
    // The full form: its own fields, then the basic form.
    template <typename FIELDS>
    bool transfer_full_fields(FIELDS& fields, CLUB* owner);
};

// The full finance behind `finance`, null for the other kinds: the budget,
// projection and wage rules (club_budgets.h, season_projection.h,
// wage_offers.h) weigh a full finance's money and answer plainly for the
// rest.
inline const CLUB_FINANCE* as_full_finance(const CLUB_FINANCE_BASE& finance)
{
    return dynamic_cast<const CLUB_FINANCE*>(&finance);
}
inline CLUB_FINANCE* as_full_finance(CLUB_FINANCE_BASE& finance)
{
    return dynamic_cast<CLUB_FINANCE*>(&finance);
}

// [SECTION] The framing inside a club's body

// Writes the kind byte of `finance` (2 for none) and its body.
[[nodiscard]] bool write_club_finance(OUTPUT_STREAM& stream, const CLUB_FINANCE_BASE* finance);
// Reads a kind byte and, for kinds 0, 1 and 3, a new finance of that class
// with `owner` passed to its read; any other kind leaves `out` null and
// reads nothing more. On failure `out` is null and nothing is leaked.
[[nodiscard]] bool read_club_finance(INPUT_STREAM& stream, const DATABASE* database, CLUB* owner,
    CLUB_FINANCE_BASE*& out);

// A club's finance in the club's field list: the kind byte and the body of
// that kind (read_club_finance and write_club_finance). Reading replaces the
// finance held once the new one has read whole.
template <typename FIELDS>
[[nodiscard]] bool transfer_club_finance(FIELDS& fields, CLUB_FINANCE_BASE*& finance, CLUB* owner)
{
    if constexpr (FIELDS::READING) {
        CLUB_FINANCE_BASE* read = nullptr;
        if (!read_club_finance(fields.stream(), fields.database(), owner, read))
            return false;
        delete finance;
        finance = read;
        return true;
    } else {
        return write_club_finance(fields.stream(), finance);
    }
}
