/*
 * Keeps a club's money and moves it to and from the record stream. A basic finance answers nearly
 * everything from one balance, the league kind differs from it in its flat wage figures, and the
 * full kind adds budgets and ledgers that its postings update together with the balance. Each
 * stored class has one field list that serves both reading and writing, so the two directions
 * share one order; the file version decides which later fields a read expects. A new finance has
 * to be attached to its club to get its starting figures settled, while a loaded one takes them
 * from the stream. The kind byte in front of the body selects the class to build.
 */
#include "database/code/records/clubs/club_finance.h"
#include "database/code/files/mended_values.h"
#include "database/code/records/clubs/club.h"
#include "database/code/records/clubs/club_budgets.h"
#include "database/code/database.h"
#include "database/code/records/clubs/team.h"
#include "database/code/records/stored_field_blocks.h"
#include "database/code/records/stored_field_repairs.h"
#include "tqos/system/field_block.h"
#include "tqos/system/stream.h"

#include <cstdlib>
#include <iterator>

// The newest file version; writers always write its form.
static constexpr uint16_t NEWEST_FILE_VERSION = 299;

static uint16_t version_of(const DATABASE* database)
{
    // Without a database the data is taken to be in the form the writers produce, so every
    // versioned field is expected.
    return database ? database->get_file_version() : NEWEST_FILE_VERSION;
}

// The magnitude of an amount; the most negative amount has none that fits
// and stays as it is rather than overflow.
static int32_t absolute_amount(int32_t amount)
{
    return amount == INT32_MIN ? amount : std::abs(amount);
}

// [SECTION] FINANCE_RECORD

void FINANCE_RECORD::reset()
{
    for (int32_t& category : categories)
        category = 0;
    tag = -1;
}

int32_t FINANCE_RECORD::get_profit() const
{
    // Summed in 64 bits because the running sum can leave the 32-bit range although the result
    // fits: two expenses of 1500000000 and an income of 2000000000 pass through -3000000000 and
    // end at -1000000000.
    int64_t profit = 0;
    for (int32_t category = 0; category < CATEGORY_COUNT; ++category)
        profit += is_income(category) ? int64_t(categories[category]) : -int64_t(categories[category]);
    return int32_t(profit);
}

// The categories in stream order; category 9 comes after the tag, when the
// file has it.
static constexpr FINANCE_RECORD::CATEGORY RECORD_STREAM_ORDER[] = {
    FINANCE_RECORD::EXPENSE_1,
    FINANCE_RECORD::EXPENSE_2,
    FINANCE_RECORD::EXPENSE_3,
    FINANCE_RECORD::EXPENSE_4,
    FINANCE_RECORD::EXPENSE_5,
    FINANCE_RECORD::EXPENSE_6,
    FINANCE_RECORD::EXPENSE_7,
    FINANCE_RECORD::EXPENSE_8,
    FINANCE_RECORD::TRANSFER_FEES_PAID,
    FINANCE_RECORD::EXPENSE_11,
    FINANCE_RECORD::EXPENSE_12,
    FINANCE_RECORD::INCOME_1,
    FINANCE_RECORD::INCOME_3,
    FINANCE_RECORD::INCOME_4,
    FINANCE_RECORD::INCOME_5,
    FINANCE_RECORD::INCOME_6,
    FINANCE_RECORD::BENEFACTOR_INJECTIONS,
    FINANCE_RECORD::INCOME_8,
    FINANCE_RECORD::INCOME_9,
    FINANCE_RECORD::TRANSFER_FEES_RECEIVED,
    FINANCE_RECORD::INCOME_11,
    FINANCE_RECORD::INCOME_2,
};

// Every amount is a fixed field: a writer puts the record in one block.
template <typename FIELDS>
bool FINANCE_RECORD::transfer_fields(FIELDS& fields)
{
    // The block is 96 bytes: the 22 listed categories, the tag and EXPENSE_9 at four bytes each. A
    // field added to the record has to be counted here as well.
    return fields.template block<4 * (int32_t(std::size(RECORD_STREAM_ORDER)) + 2)>([&](auto& run) {
        for (FINANCE_RECORD::CATEGORY category : RECORD_STREAM_ORDER)
            if (!run(categories[category]))
                return false;
        // Each field is its own fallback, so a file before version 278 leaves a new record with
        // the tag at -1 and EXPENSE_9 at 0.
        return run.since(FIRST_VERSION_WITH_TAG, tag, tag)
            && run.since(FIRST_VERSION_WITH_TAG, categories[EXPENSE_9], categories[EXPENSE_9]);
    });
}

// [SECTION] FINANCE_TOTALS

template <typename FIELDS>
bool FINANCE_TOTALS::transfer_fields(FIELDS& fields)
{
    // The amounts carry no version test of their own; CLUB_FINANCE decides by file version whether
    // a history of them is present at all.
    return fields.template block<4 * AMOUNT_COUNT>([&](auto& run) {
        for (int32_t& amount : amounts)
            if (!run(amount))
                return false;
        return true;
    });
}

// [SECTION] CLUB_FINANCE_BASE

CLUB_FINANCE_BASE::~CLUB_FINANCE_BASE() = default;

CLUB_FINANCE_KIND CLUB_FINANCE_BASE::get_kind() const
{
    return CLUB_FINANCE_KIND_BASIC;
}

void CLUB_FINANCE_BASE::attach_to_club(CLUB* owner)
{
    club = owner;
    // The owner is set first, so that the balance rule is given a finance that already knows its
    // club.
    balance = clamp_initial_balance(*this, balance);
}

bool CLUB_FINANCE_BASE::read_from_database(INPUT_STREAM& stream, const DATABASE* database, CLUB* owner)
{
    RECORD_READER reader(stream, version_of(database));
    return transfer_basic_fields(reader, owner);
}

// The owner is taken once the balance is read.
template <typename FIELDS>
bool CLUB_FINANCE_BASE::transfer_basic_fields(FIELDS& fields, CLUB* owner)
{
    // The chain is the stream order and stops at the first failure, so a balance that cannot be
    // read leaves the club untaken. An owner already set is kept.
    return fields(balance) && after_reading(fields, [&] {
        if (!club && owner)
            club = owner;
    }) && fields(has_benefactor)
        && fields.since(FIRST_VERSION_WITH_CARRIED_AMOUNT, carried_amount)
        && fields.since(FIRST_VERSION_WITH_CARRIED_AMOUNT, carried_date);
}

// There is nothing to resolve after a load: the club is the one record a finance points to, and it
// is handed to the read instead of being stored.
bool CLUB_FINANCE_BASE::link_references(DATABASE*)
{
    return true;
}

bool CLUB_FINANCE_BASE::write_to_database(OUTPUT_STREAM& stream) const
{
    RECORD_WRITER writer(stream);
    // write_fields hands over a non-const object so that the list used for reading can serve here
    // too. The owner is null because writing takes no club.
    return write_fields(*this, [&](CLUB_FINANCE_BASE& listed) { return listed.transfer_basic_fields(writer, nullptr); });
}

// Without a club the balance decides, from -2 to 2; with one, only status and reputation count and
// the answer is never negative. The limits themselves belong to the level nearer 0: a balance of
// 17500000 gives 1 and 17500001 gives 2, while -7500000 gives -2 and -7499999 gives -1.
int8_t CLUB_FINANCE_BASE::get_finance_level() const
{
    if (!club) {
        if (balance > 17500000)
            return 2;
        if (balance > 10500000)
            return 1;
        if (balance < -7499999)
            return -2;
        if (balance < -2499999)
            return -1;
        return 0;
    }
    // A club that is not professional stays at 0 however high its reputation.
    if (club->professional_status != CLUB::PROFESSIONAL)
        return 0;
    const int32_t reputation = club->get_reputation();
    if (reputation > 8250)
        return 2;
    if (reputation > 6250)
        return 1;
    return 0;
}

// The raw balance, so it can be negative: at -500 this answers -500, while get_transfer_budget
// answers 0.
int32_t CLUB_FINANCE_BASE::get_available_transfer_funds() const
{
    return balance;
}

int32_t CLUB_FINANCE_BASE::get_balance() const
{
    return balance;
}

int32_t CLUB_FINANCE_BASE::get_transfer_budget() const
{
    return balance < 0 ? 0 : balance;
}

// A basic finance moves the balance by the amount as given.
static int32_t spend(CLUB_FINANCE_BASE& finance, int32_t amount)
{
    // The sign counts here: an amount of -200 raises the balance by 200, where a full finance
    // would book it as an expense of 200.
    finance.balance -= amount;
    return amount;
}

static int32_t earn(CLUB_FINANCE_BASE& finance, int32_t amount)
{
    finance.balance += amount;
    return amount;
}

// With no separate budget to raise, the amount goes onto the balance itself.
int32_t CLUB_FINANCE_BASE::add_to_transfer_budgets(int32_t amount)
{
    return earn(*this, amount);
}

int32_t CLUB_FINANCE_BASE::get_wage_figure_a() const
{
    return 25000;
}

// Not const, because the full finance's override recalculates and stores its bill when asked.
int32_t CLUB_FINANCE_BASE::get_wage_bill()
{
    return 1000;
}

int32_t CLUB_FINANCE_BASE::get_wage_figure_b() const
{
    return 67500;
}

// Defines a posting that takes the amount alone; those with a second parameter are written out
// below.
#define TQ_BASIC_EXPENSE(NAME)                          \
    int32_t CLUB_FINANCE_BASE::NAME(int32_t amount)     \
    {                                                   \
        return spend(*this, amount);                    \
    }
#define TQ_BASIC_INCOME(NAME)                           \
    int32_t CLUB_FINANCE_BASE::NAME(int32_t amount)     \
    {                                                   \
        return earn(*this, amount);                     \
    }

TQ_BASIC_EXPENSE(post_expense_1)
TQ_BASIC_INCOME(post_income_2)
TQ_BASIC_INCOME(post_benefactor_injection)

#undef TQ_BASIC_EXPENSE
#undef TQ_BASIC_INCOME

int32_t CLUB_FINANCE_BASE::post_transfer_fee_paid(int32_t amount, bool)
{
    // The second argument has nothing to decide: the balance is also the transfer budget, so the
    // fee comes off it either way.
    return spend(*this, amount);
}

int32_t CLUB_FINANCE_BASE::post_expense_8_or_9(int32_t amount, bool)
{
    // Without ledgers the two expenses cannot be told apart, so the choice between them is
    // dropped.
    return spend(*this, amount);
}

int32_t CLUB_FINANCE_BASE::post_transfer_fee_received(int32_t amount, bool)
{
    return earn(*this, amount);
}

bool CLUB_FINANCE_BASE::can_spend_on_transfers() const
{
    return true;
}

// Replaces the balance without booking anything. The full finance inherits this, so its ledgers
// and running totals do not show the change.
void CLUB_FINANCE_BASE::set_balance(int32_t amount)
{
    balance = amount;
}

// Echoes the amount and keeps nothing; the bill goes on reading as the fixed figure.
int32_t CLUB_FINANCE_BASE::add_to_wage_bill(int32_t amount)
{
    return amount;
}

int32_t CLUB_FINANCE_BASE::get_transfer_fees_paid_total() const
{
    return 0;
}

// A basic finance keeps none of the full finance's flags: it reads false
// and clearing it does nothing.
bool CLUB_FINANCE_BASE::get_flag_c() const
{
    return false;
}

void CLUB_FINANCE_BASE::clear_flag_c() { }

// Unlike get_transfer_budget, this passes an overdrawn balance on as a negative figure.
int32_t CLUB_FINANCE_BASE::get_season_transfer_budget() const
{
    return balance;
}

int32_t CLUB_FINANCE_BASE::get_sale_reinvest_percent() const
{
    // All of a sale's income can be spent again, since post_transfer_fee_received puts the whole
    // fee on the balance that serves as the budget.
    return 100;
}

void CLUB_FINANCE_BASE::set_has_benefactor()
{
    has_benefactor = 1;
}

// [SECTION] MLS_FINANCE_BASE

CLUB_FINANCE_KIND MLS_FINANCE_BASE::get_kind() const
{
    // The body is stored in the basic form, so this byte alone tells a league finance from a basic
    // one on reading.
    return CLUB_FINANCE_KIND_LEAGUE;
}

int32_t MLS_FINANCE_BASE::get_wage_figure_a() const
{
    return LEAGUE_WAGE_FIGURE;
}

// A flat figure too: the players' wages are not summed.
int32_t MLS_FINANCE_BASE::get_wage_bill()
{
    return LEAGUE_WAGE_FIGURE;
}

int32_t MLS_FINANCE_BASE::get_wage_figure_b() const
{
    return LEAGUE_WAGE_FIGURE;
}

// [SECTION] CLUB_FINANCE

CLUB_FINANCE::CLUB_FINANCE(CLUB* owner, int32_t starting_balance)
{
    // The balance is taken as given, and the budgets keep their defaults until attach_to_club
    // settles them.
    club = owner;
    balance = starting_balance;
}

CLUB_FINANCE_KIND CLUB_FINANCE::get_kind() const
{
    return CLUB_FINANCE_KIND_FULL;
}

void CLUB_FINANCE::attach_to_club(CLUB*)
{
    // The club given at construction, not the argument.
    if (!club)
        return;
    settle_starting_budgets(*this);
}

// The histories' counts are signed bytes: a negative count holds nothing,
// and more entries than a ring holds keep the newest.
template <typename FIELDS>
bool CLUB_FINANCE::transfer_full_fields(FIELDS& fields, CLUB* owner)
{
    // The most a signed byte can count, well above the 60 a ring holds. A longer list is thus read
    // to its end and the fields after it stay in place: of 70 entries the last 60 remain.
    constexpr int32_t MOST_HISTORY = 127;
    if (!fields(season_transfer_budget) || !fields(transfer_budget))
        return false;
    // The running totals in the ledgers' stream order, but for the two
    // transfer fees, which come after the budget reasons.
    for (FINANCE_RECORD::CATEGORY category : RECORD_STREAM_ORDER)
        if (category != FINANCE_RECORD::TRANSFER_FEES_PAID && category != FINANCE_RECORD::TRANSFER_FEES_RECEIVED
            && !fields(running_totals[category]))
            return false;
    // The order is the stream's, not that of the versions: the grant date (279) follows the totals
    // history (281). A file of version 280 therefore has the record history with the grant date
    // directly after it. The basic form closes the body.
    return fields(stored_flag) && fields(transfer_restriction) && fields(wage_figure_b) && fields(wage_bill)
        && fields(wage_figure_a) && fields(budget_reasons)
        && fields(running_totals[FINANCE_RECORD::TRANSFER_FEES_RECEIVED])
        && fields(running_totals[FINANCE_RECORD::TRANSFER_FEES_PAID]) && fields(expected_match_income)
        && fields(wage_budget) && fields(this_period) && fields(last_period) && fields(last_season)
        && fields(this_season) && fields(committed_attendance) && fields(committed_attendance_ratio)
        && fields(flag_a) && fields(sale_reinvest_percent) && fields(keep_given_balance) && fields(flag_d)
        && fields(flag_b) && fields(date_a) && fields(date_b)
        && (!fields.has(FIRST_VERSION_WITH_RECORD_HISTORY)
            || (fields(running_totals[FINANCE_RECORD::EXPENSE_9])
                && fields.template owned_list<int8_t>(record_history, MOST_HISTORY,
                    [](auto& entry_fields, FINANCE_RECORD& record) { return entry_fields(record); })))
        && (!fields.has(FIRST_VERSION_WITH_TOTALS_HISTORY)
            || fields.template owned_list<int8_t>(totals_history, MOST_HISTORY,
                [](auto& entry_fields, FINANCE_TOTALS& totals) { return entry_fields(totals); }))
        && fields.since(FIRST_VERSION_WITH_GRANT_DATE, budget_grant_date) && transfer_basic_fields(fields, owner);
}

bool CLUB_FINANCE::read_from_database(INPUT_STREAM& stream, const DATABASE* database, CLUB* owner)
{
    RECORD_READER reader(stream, version_of(database));
    return transfer_full_fields(reader, owner);
}

bool CLUB_FINANCE::write_to_database(OUTPUT_STREAM& stream) const
{
    RECORD_WRITER writer(stream);
    return write_fields(*this, [&](CLUB_FINANCE& listed) { return listed.transfer_full_fields(writer, nullptr); });
}

// A full finance takes no level from its balance or its club's reputation.
int8_t CLUB_FINANCE::get_finance_level() const
{
    return 0;
}

// The budget limits spending here, not the balance: a rich club whose budget is used up has 0
// available.
int32_t CLUB_FINANCE::get_available_transfer_funds() const
{
    return get_transfer_budget();
}

int32_t CLUB_FINANCE::get_transfer_budget() const
{
    // An overspent budget stays negative in the field and only reads as 0.
    return transfer_budget < 0 ? 0 : transfer_budget;
}

int32_t CLUB_FINANCE::add_to_transfer_budgets(int32_t amount)
{
    // Works on the raw field, so an overspent budget is made good first: -300 with 500 added
    // leaves 200. The balance and the ledgers are not touched.
    transfer_budget += amount;
    season_transfer_budget += amount;
    return amount;
}

int32_t CLUB_FINANCE::get_wage_figure_a() const
{
    return wage_figure_a;
}

int32_t CLUB_FINANCE::get_wage_bill()
{
    // A club whose first team is run by an eligible manager keeps its bill
    // current; otherwise the stored bill answers.
    if (club) {
        const TEAM* first_team = club->get_first_team();
        // Asking for the bill can change it: for such a club the fresh sum replaces the stored
        // figure, including anything add_to_wage_bill had put on it.
        if (first_team && first_team->check_manager_eligibility(/*skip_availability=*/false))
            wage_bill = recalculate_wage_bill(*this);
    }
    return wage_bill;
}

int32_t CLUB_FINANCE::get_wage_figure_b() const
{
    return wage_figure_b;
}

int32_t CLUB_FINANCE::post(FINANCE_RECORD::CATEGORY category, int32_t amount)
{
    // The category alone sets the direction: 200 and -200 posted as EXPENSE_1 both take 200 off
    // the balance.
    const int32_t magnitude = absolute_amount(amount);
    if (FINANCE_RECORD::is_income(category))
        balance += magnitude;
    else
        balance -= magnitude;
    // Expenses are booked as magnitudes too, which get_profit relies on when it subtracts them.
    // The last period and last season are left alone.
    running_totals[category] += magnitude;
    this_period.categories[category] += magnitude;
    this_season.categories[category] += magnitude;
    return magnitude;
}

#define TQ_FULL_POSTING(NAME, CATEGORY)                     \
    int32_t CLUB_FINANCE::NAME(int32_t amount)              \
    {                                                       \
        return post(FINANCE_RECORD::CATEGORY, amount);      \
    }

TQ_FULL_POSTING(post_expense_1, EXPENSE_1)
TQ_FULL_POSTING(post_income_2, INCOME_2)
TQ_FULL_POSTING(post_benefactor_injection, BENEFACTOR_INJECTIONS)

#undef TQ_FULL_POSTING

int32_t CLUB_FINANCE::post_expense_8_or_9(int32_t amount, bool second)
{
    // Both are expenses, so the balance falls alike and only the ledger category differs.
    return post(second ? FINANCE_RECORD::EXPENSE_9 : FINANCE_RECORD::EXPENSE_8, amount);
}

int32_t CLUB_FINANCE::post_transfer_fee_paid(int32_t amount, bool also_budget)
{
    const int32_t magnitude = post(FINANCE_RECORD::TRANSFER_FEES_PAID, amount);
    // The fee is not held against the budget first, so this can push it below 0. The season's
    // transfer budget stays as it was.
    if (also_budget)
        transfer_budget -= magnitude;
    return magnitude;
}

// The whole fee goes onto the balance; the percentage limits only what reaches the budget. The
// answer depends on the flag: the fee's magnitude without it, the new transfer budget with it.
int32_t CLUB_FINANCE::post_transfer_fee_received(int32_t amount, bool also_budget)
{
    const int32_t magnitude = post(FINANCE_RECORD::TRANSFER_FEES_RECEIVED, amount);
    if (!also_budget)
        return magnitude;
    int32_t share = 0;
    // A percentage of 100 or more passes the whole fee and one below 1 passes nothing. Between
    // them the product is formed in double, as 60000000 x 40 would not fit 32 bits, and the
    // fraction is dropped: 1001 at 33 percent gives 330.
    if (sale_reinvest_percent >= 100)
        share = magnitude;
    else if (sale_reinvest_percent >= 1)
        share = int32_t(double(magnitude) * double(sale_reinvest_percent) * 0.01);
    // An overspent budget is forgiven rather than repaid: -5000 with a share of 330 becomes 330.
    transfer_budget = (transfer_budget > 0 ? transfer_budget : 0) + share;
    return transfer_budget;
}

bool CLUB_FINANCE::can_spend_on_transfers() const
{
    // Only the value 1 forbids spending; any other stored byte allows it.
    return transfer_restriction != 1;
}

int32_t CLUB_FINANCE::add_to_wage_bill(int32_t amount)
{
    // The sign is kept, unlike in post, so a negative amount lowers the bill.
    wage_bill += amount;
    return amount;
}

int32_t CLUB_FINANCE::get_transfer_fees_paid_total() const
{
    return running_totals[FINANCE_RECORD::TRANSFER_FEES_PAID];
}

// The flag is a stored byte that reads true when not 0.
bool CLUB_FINANCE::get_flag_c() const
{
    return flag_c != 0;
}

void CLUB_FINANCE::clear_flag_c()
{
    flag_c = 0;
}

int32_t CLUB_FINANCE::get_season_transfer_budget() const
{
    return season_transfer_budget < 0 ? 0 : season_transfer_budget;
}

int32_t CLUB_FINANCE::get_sale_reinvest_percent() const
{
    return sale_reinvest_percent;
}

// [SECTION] The framing inside a club's body

bool write_club_finance(OUTPUT_STREAM& stream, const CLUB_FINANCE_BASE* finance)
{
    if (!finance)
        return stream.write_byte(CLUB_FINANCE_KIND_NONE);
    return stream.write_byte(finance->get_kind()) && finance->write_to_database(stream);
}

// True with a null `out` means the club has no finance, so a caller has to test the pointer as
// well as the answer. A finance handed out belongs to the caller.
bool read_club_finance(INPUT_STREAM& stream, const DATABASE* database, CLUB* owner, CLUB_FINANCE_BASE*& out)
{
    out = nullptr;
    uint8_t kind = 0;
    if (!stream.read_byte(kind))
        return false;
    CLUB_FINANCE_BASE* finance = nullptr;
    switch (kind) {
    case CLUB_FINANCE_KIND_BASIC:
        finance = new CLUB_FINANCE_BASE;
        break;
    case CLUB_FINANCE_KIND_FULL:
        finance = new CLUB_FINANCE;
        break;
    case CLUB_FINANCE_KIND_LEAGUE:
        finance = new MLS_FINANCE_BASE;
        break;
    default:
        // Read as no finance, which a save writes as its own kind.
        if (kind != CLUB_FINANCE_KIND_NONE)
            note_mended_value(database, MENDED_VALUE::CLUB_FINANCE_KIND);
        // No body is read for these kinds, so the stream stands just after the kind byte.
        return true;
    }
    if (!finance->read_from_database(stream, database, owner)) {
        // Deleting through the base pointer is sound because its destructor is virtual. `out` has
        // not been set yet, so the caller never sees a half-read finance.
        delete finance;
        return false;
    }
    out = finance;
    return true;
}
