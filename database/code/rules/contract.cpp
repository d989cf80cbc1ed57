/*
 * Implements the part that contracts have in common: property answers, stream reading and writing,
 * employer and person references, and the rules for the protected period. A typed contract is read
 * by taking a type code, having create_contract make the matching object and letting that object
 * read its body; writing puts out the same code and then the body. References come to life in
 * link_references, which needs the employer kind to be set beforehand because the kind selects the
 * table. Many of the methods here are plain default answers for a contract that has no such data.
 */
#include "database/code/rules/contract.h"

#include "database/code/records/clubs/club.h"
#include "database/code/database.h"
#include "database/code/database_table.h"
#include "database/code/files/mended_values.h"
#include "database/code/rules/full_contract.h"
#include "database/code/rules/league_contract.h"
#include "database/code/rules/loan_contract.h"
#include "database/code/records/clubs/nation.h"
#include "database/code/records/people/person.h"
#include "database/code/record_pool.h"
#include "database/code/records/clubs/team.h"
#include "database/code/records/clubs/team_container.h"
#include "database/code/rules/trial_contract.h"
#include "tqos/properties/four_char_code.h"
#include "tqos/properties/typed_value.h"
#include "tqos/system/field_block.h"
#include "tqos/system/stream.h"
#include "tqos/text/string.h"

#include <cassert>
#include <cstdio>

// [SECTION] CONTRACT_CLAUSE

CONTRACT_CLAUSE::~CONTRACT_CLAUSE() = default;

// An unknown code returns false and leaves `value` as the caller passed it.
bool CONTRACT_CLAUSE::get_property(PROPERTY_CODE code, TYPED_VALUE& value) const
{
    switch (code) {
    case four_char_code("Ccty"): value = TYPED_VALUE(clause_type); return true;
    case four_char_code("Ccrf"): value = TYPED_VALUE(clause_value); return true;
    }
    return false;
}

bool CONTRACT_CLAUSE::set_property(PROPERTY_CODE, const TYPED_VALUE&)
{
    return false;
}

// Both fields are read into locals first, so a stream that ends between them leaves the clause
// unchanged.
bool CONTRACT_CLAUSE::read_from_stream(INPUT_STREAM& stream)
{
    int8_t type = 0;
    int32_t value = 0;
    if (!stream.read_byte(type) || !read_field(stream, value))
        return false;
    clause_type = type;
    clause_value = value;
    return true;
}

// The order, type byte and then 32-bit value, must match read_from_stream.
bool CONTRACT_CLAUSE::write_to_stream(OUTPUT_STREAM& stream) const
{
    return stream.write_byte(uint8_t(clause_type)) && stream.write_long(clause_value);
}

// [SECTION] Construction

namespace {

// The end date that stands for "no end date" in the property answer and
// in the protection test: day 1 of 1900.
const TQ_SHORT_DATE NO_END_DATE(1, 1900);

// The nation whose clubs' contracts are always protected.
constexpr int32_t ALWAYS_PROTECTED_NATION_ID = 135;

// Holders younger than the first age get no protection from the period rule in is_protected. A
// holder younger than the second when the contract starts gets three years, from that age on two.
constexpr int32_t PROTECTION_AGE = 17;
constexpr int32_t SHORTER_PROTECTION_AGE = 28;

// The database's current date; the unset date without a database.
TQ_SHORT_DATE current_date()
{
    if (const DATABASE* database = get_database())
        return database->get_current_date();
    return UNSET_DATE;
}

} // namespace

// `size` is that of the object being made, so a derived kind that inherits this operator gets a
// block of its own size.
void* CONTRACT::operator new(size_t size)
{
    return allocate_record(size);
}

// The counterpart of operator new: a block from allocate_record goes back with its size.
void CONTRACT::operator delete(void* block, size_t size)
{
    free_record(block, size);
}

CONTRACT::CONTRACT() = default;

CONTRACT::~CONTRACT() = default;

// [SECTION] Properties

bool CONTRACT::get_property(PROPERTY_CODE code, TYPED_VALUE& value) const
{
    // A true return means the code is known and answered, even when the answer is the shared null;
    // false means no value was set.
    switch (code) {
    case four_char_code("Cwwa"): value = TYPED_VALUE(weekly_wage); return true;
    case four_char_code("Csda"): value = TYPED_VALUE(TQ_DATE(start_date)); return true;
    case four_char_code("Ceda"):
        // The 1900 marker is kept inside the contract, and callers get the unset date in its
        // place.
        value = TYPED_VALUE(TQ_DATE(end_date == NO_END_DATE ? UNSET_DATE : end_date));
        return true;
    case four_char_code("Ctyp"): value = TYPED_VALUE(get_contract_type()); return true;
    case four_char_code("Cifc"): value = TYPED_VALUE(get_contract_type() == TYPE_FULL); return true;
    // The type is tested as well because the plain is_full_time() answers true.
    case four_char_code("Cift"): value = TYPED_VALUE(get_contract_type() == TYPE_FULL && is_full_time()); return true;
    case four_char_code("Cilc"): value = TYPED_VALUE(get_contract_type() == TYPE_LOAN); return true;
    case four_char_code("Cilg"): value = TYPED_VALUE(get_contract_type() == TYPE_LEAGUE); return true;
    case four_char_code("Cico"): value = TYPED_VALUE(get_flags_bit0()); return true;
    case four_char_code("Cjob"): value = TYPED_VALUE(int8_t(get_job())); return true;
    case four_char_code("Csqs"): value = TYPED_VALUE(int8_t(get_squad_status())); return true;
    case four_char_code("Ctst"):
    case four_char_code("Clst"):
        // The value's type changes with its content: a status of 0 is answered as a 32-bit -1, any
        // other as an 8-bit number. Both codes above share this answer.
        value = transfer_status == 0 ? TYPED_VALUE(int32_t(-1)) : TYPED_VALUE(int8_t(transfer_status));
        return true;
    case four_char_code("Ctoo"):
        value = extra_byte_3 == 0 ? TYPED_VALUE(int32_t(-1)) : TYPED_VALUE(int8_t(extra_byte_3));
        return true;
    case four_char_code("Cabo"): value = TYPED_VALUE(get_bonus_abo()); return true;
    case four_char_code("Cgbo"): value = TYPED_VALUE(get_bonus_gbo()); return true;
    case four_char_code("Casb"): value = TYPED_VALUE(get_bonus_asb()); return true;
    case four_char_code("Ccsb"): value = TYPED_VALUE(get_bonus_csb()); return true;
    case four_char_code("Ctco"): {
        // A contract without an employer still returns true here, with the shared null as its
        // value.
        const TEAM_CONTAINER* container = get_team_container();
        value = container ? TYPED_VALUE(container->get_table_index()) : TYPED_VALUE::shared_null();
        return true;
    }
    case four_char_code("Ctea"): {
        const TEAM_CONTAINER* container = get_team_container();
        // The team is reached through the employer, so either a missing container or a container
        // without a main team gives the null answer.
        const DATABASE_RECORD* team = container ? container->get_main_team() : nullptr;
        value = team ? TYPED_VALUE(team->get_table_index()) : TYPED_VALUE::shared_null();
        return true;
    }
    // Known ids that carry no value.
    case four_char_code("Chwp"):
    case four_char_code("Cote"):
    case four_char_code("Cwpm"):
    case four_char_code("Cwpp"):
        return false;
    }
    return false;
}

bool CONTRACT::set_property(PROPERTY_CODE, const TYPED_VALUE&)
{
    return false;
}

// [SECTION] Stream body and links

uint16_t CONTRACT::file_version_of(const DATABASE* database)
{
    // Without a database to ask, the data is taken to be in the newest form.
    return database ? database->get_file_version() : NEWEST_FILE_VERSION;
}

bool CONTRACT::read_from_stream(INPUT_STREAM& stream, const DATABASE* database)
{
    return read_listed(*this, stream, database);
}

bool CONTRACT::write_to_stream(OUTPUT_STREAM& stream) const
{
    return write_listed(*this, stream);
}

// The linked employer's own kind comes first; the stored byte serves when there is no linked
// record. With no employer set that byte is -1, which comes back as 255.
uint8_t CONTRACT::get_employer_kind() const
{
    const TEAM_CONTAINER* container = get_team_container();
    return container ? container->get_container_kind() : uint8_t(container_kind);
}

// Turns any kind other than club or nation into nation, the same table link_references falls back
// to, so the stored byte and the linked record agree. The change is noted only when there is a
// database.
void CONTRACT::read_employer_kind_as_written(const DATABASE* database)
{
    if (container_kind == CONTAINER_KIND_CLUB || container_kind == CONTAINER_KIND_NATION)
        return;
    container_kind = CONTAINER_KIND_NATION;
    if (database)
        database->note_mended_value(MENDED_VALUE::CONTRACT_EMPLOYER_KIND);
}

bool CONTRACT::link_references(const DATABASE* database)
{
    // Without a database the references stay as they are, and this still counts as success.
    if (!database)
        return true;
    // The stored reference does not say which table it belongs to, so the kind has to be right
    // before this point.
    if (container_kind == CONTAINER_KIND_CLUB)
        link_world_reference(team_container, database, database->get_club_table());
    else
        link_world_reference(team_container, database, database->get_nation_table());
    link_people_reference(person, database, database->get_person_table());
    return true;
}

// [SECTION] The contract interface

void CONTRACT::copy_from(const CONTRACT& other)
{
    if (&other == this)
        return;
    // Copies the common fields only, one by one; data that a derived kind adds is not touched. The
    // employer reference and its kind go together, since linking depends on both.
    person = other.person;
    team_container = other.team_container;
    container_kind = other.container_kind;
    weekly_wage = other.weekly_wage;
    start_date = other.start_date;
    end_date = other.end_date;
    status_score = other.status_score;
    squad_status = other.squad_status;
    transfer_status = other.transfer_status;
    contract_flags = other.contract_flags;
    rating_byte = other.rating_byte;
    squad_number = other.squad_number;
    extra_byte_1 = other.extra_byte_1;
    extra_byte_2 = other.extra_byte_2;
    extra_byte_3 = other.extra_byte_3;
    extra_byte_4 = other.extra_byte_4;
}

bool CONTRACT::is_full_time() const
{
    return true;
}

uint8_t CONTRACT::get_job() const
{
    return 1;
}

// The type written ahead of the body by write_typed_contract comes from this method, so a kind
// that is to be read back must answer with a code create_contract knows.
int8_t CONTRACT::get_contract_type() const
{
    return TYPE_NONE;
}

uint8_t CONTRACT::get_squad_status() const
{
    return squad_status;
}

// Answers 0, that is no difference, whatever status is given.
int32_t CONTRACT::compare_squad_status(uint8_t) const
{
    return 0;
}

int32_t CONTRACT::get_bonus_abo() const
{
    return 0;
}

int32_t CONTRACT::get_bonus_gbo() const
{
    return 0;
}

int32_t CONTRACT::get_bonus_asb() const
{
    return 0;
}

int32_t CONTRACT::get_bonus_csb() const
{
    return 0;
}

int32_t CONTRACT::get_extra_amount() const
{
    return 0;
}

void CONTRACT::set_extra_amount(int32_t) { }

// A plain contract has no clauses: the lookups give null and the count is 0, so callers must test
// the pointer before using it.
const CONTRACT_CLAUSE* CONTRACT::get_clause(int32_t) const
{
    return nullptr;
}

uint8_t CONTRACT::get_clause_count() const
{
    return 0;
}

const CONTRACT_CLAUSE* CONTRACT::find_clause(int8_t) const
{
    return nullptr;
}

void CONTRACT::remove_clauses(int8_t) { }

const CONTRACT_CLAUSE* CONTRACT::find_lowest_value_clause() const
{
    return nullptr;
}

bool CONTRACT::get_flags_bit0() const
{
    return false;
}

// The tests run in a fixed order, and the first that decides ends the method. The given person
// takes precedence over the contract's own; with neither, the answer is false.
bool CONTRACT::is_protected(const PERSON* given) const
{
    const PERSON* holder = given ? given : get_person();
    if (!holder)
        return false;
    // Comes before the nation test, so a contract without an end date is unprotected even there.
    // It also keeps the 1900 marker away from the date comparisons below.
    if (end_date == NO_END_DATE)
        return false;
    if (const TEAM_CONTAINER* container = get_team_container(); container && container->is_club()) {
        // The cast relies on the is_club() test above, as a container may also be a nation.
        const NATION* nation = static_cast<const CLUB*>(container)->get_nation();
        if (nation && nation->get_unique_id() == ALWAYS_PROTECTED_NATION_ID)
            return true;
    }
    // Placed after the nation test, so a club of that nation has its contracts with younger
    // holders protected too.
    if (holder->get_age(nullptr) < PROTECTION_AGE)
        return false;
    // The last day is excluded: on the day the period ends, protection is already over.
    if (!(current_date() < get_protected_period_end(holder)))
        return false;
    return !ends_within_half_year();
}

// Uses the same age limit as is_protected; without any person the answer is false.
bool CONTRACT::is_person_under_17(const PERSON* given) const
{
    const PERSON* holder = given ? given : get_person();
    return holder && holder->get_age(nullptr) < PROTECTION_AGE;
}

uint8_t CONTRACT::get_percentage() const
{
    return 100;
}

void CONTRACT::set_job(uint8_t) { }

void CONTRACT::copy_status_from(const CONTRACT& other)
{
    status_score = other.status_score;
    // The masked bits end up cleared in this contract, whatever it held before; they are neither
    // copied nor kept. Squad status and contract flags are left alone.
    transfer_status = uint8_t(other.transfer_status & ~TRANSFER_STATUS_NOT_COPIED);
    rating_byte = other.rating_byte;
    squad_number = other.squad_number;
}

// [SECTION] Plain operations

int8_t CONTRACT::get_squad_number(bool raw) const
{
    // Numbers below -1 hold a squad number in coded form, which `raw` returns undecoded. Otherwise
    // -2 gives 0, -3 gives 1 and -12 gives 10, while -1 and above pass through.
    if (raw || squad_number >= -1)
        return squad_number;
    return int8_t(-2 - squad_number);
}

void CONTRACT::set_status_score(int8_t score)
{
    status_score = score > 100 ? 100 : score < -100 ? -100 : score;
}

int16_t CONTRACT::days_to_end(const TQ_SHORT_DATE* date, bool approximate) const
{
    // A fixed answer when there is no date to count from, not a computed distance.
    if (!date)
        return 250;
    // Only the year is tested, so the "no end date" marker gives 0 instead of a distance back to
    // 1900.
    if (end_date.get_year() == 1900)
        return 0;
    return int16_t(approximate ? end_date.approx_days_between(*date) : end_date.days_between(*date));
}

bool CONTRACT::ends_within_half_year() const
{
    if (!get_database())
        return false;
    // With 183 days added, an end 182 days away counts and one exactly 183 days away does not. An
    // end already past counts as well, and so would the 1900 marker, which is_protected rules out
    // before it asks.
    return end_date < current_date().add_days(183);
}

TQ_SHORT_DATE CONTRACT::get_protected_period_end(const PERSON* holder) const
{
    // Contracts signed before 1 November 2001 are protected to their end.
    const TQ_SHORT_DATE first_protected_start(1, 10, 2001, 0);
    if (start_date < first_protected_start)
        return end_date;
    const TQ_DATE start(start_date);
    // The age is taken at the start of the contract, not today, so the period does not change as
    // the holder gets older. A missing holder counts as age 0 and gets the longer period.
    const int32_t age = holder ? holder->get_age(&start) : 0;
    const int32_t years = age < SHORTER_PROTECTION_AGE ? 3 : 2;
    // Keeps the day of the year and moves only the year: a contract begun in 2010 at age 27 is
    // protected into 2013, at age 28 into 2012.
    return TQ_SHORT_DATE(start_date.get_day_of_year(), uint16_t(start_date.get_year() + years));
}

// [SECTION] References

PERSON* CONTRACT::get_person() const
{
    // The checked cast gives null when the reference yields no record or one that is not a person.
    return dynamic_cast<PERSON*>(person.get());
}

void CONTRACT::set_person(PERSON* holder)
{
    person.set(holder);
}

TEAM_CONTAINER* CONTRACT::get_team_container() const
{
    // The field only ever names a club or a nation: it links in one of
    // their tables and is set from a TEAM_CONTAINER. A checked cast here
    // cost more than the rest of a contract's save.
    DATABASE_RECORD* record = team_container.get();
    assert(!record || dynamic_cast<TEAM_CONTAINER*>(record));
    return static_cast<TEAM_CONTAINER*>(record);
}

// Reference and kind must change together, because get_employer_kind and link_references read the
// kind. Clearing the employer stores -1.
void CONTRACT::set_team_container(TEAM_CONTAINER* container)
{
    team_container.set(container);
    container_kind = container ? int8_t(container->get_container_kind()) : int8_t(-1);
}

bool CONTRACT::has_employer() const
{
    // Looks at the stored index, not at a linked record, so a contract counts as having an
    // employer before its references are linked.
    return team_container.get_file_index() != STORED_REFERENCE::NONE;
}

// [SECTION] The factory and the typed stream form

CONTRACT* create_contract(int8_t type_code)
{
    // The caller owns the new object. The codes here and in is_contract_type_code must stay the
    // same set, or a code would pass the check and yield no contract.
    switch (type_code) {
    case CONTRACT::TYPE_FULL: return new FULL_CONTRACT;
    case CONTRACT::TYPE_LOAN: return new LOAN_CONTRACT;
    case CONTRACT::TYPE_TRIAL: return new TRIAL_CONTRACT;
    // A league contract is written under its own code with its own body,
    // so the code must make one again.
    case CONTRACT::TYPE_LEAGUE: return new LEAGUE_CONTRACT;
    }
    return nullptr;
}

bool is_contract_type_code(int8_t type_code)
{
    return type_code == CONTRACT::TYPE_FULL || type_code == CONTRACT::TYPE_LOAN || type_code == CONTRACT::TYPE_TRIAL
        || type_code == CONTRACT::TYPE_LEAGUE;
}

bool read_typed_contract(INPUT_STREAM& stream, const DATABASE* database, CONTRACT*& out, STRING* error)
{
    // Set first so that each failure path leaves null in `out`; on success the caller takes over
    // the contract.
    out = nullptr;
    // Only an error text names the offset; a person's contracts are read
    // without one.
    const int64_t offset = error ? stream.position() : -1;
    char reason[120];
    uint8_t code = 0;
    if (!stream.read_byte(code)) {
        std::snprintf(reason, sizeof reason, "contract: the data ends at offset %lld before the type code",
            (long long)offset);
        if (error)
            *error = reason;
        return false;
    }
    // The byte is read unsigned but matched as int8_t, so 255 is looked up as -1 while the error
    // text prints 255.
    CONTRACT* contract = create_contract(int8_t(code));
    if (!contract) {
        // The body that would follow has no known length: reading on would
        // take its bytes for the next fields.
        std::snprintf(reason, sizeof reason, "contract: unknown type code %d at offset %lld", int(code),
            (long long)offset);
        if (error)
            *error = reason;
        return false;
    }
    if (!contract->read_from_stream(stream, database)) {
        // The half-read contract is released here, since `out` has not received it and nobody else
        // could free it.
        delete contract;
        std::snprintf(reason, sizeof reason, "contract: the body of type code %d at offset %lld ends early", int(code),
            (long long)offset);
        if (error)
            *error = reason;
        return false;
    }
    out = contract;
    return true;
}

bool write_typed_contract(OUTPUT_STREAM& stream, const CONTRACT& contract)
{
    // Tested before the first byte goes out, so a contract without an employer leaves the stream
    // untouched. A caller cannot tell this false from a failed write.
    if (!contract.has_employer())
        return false;
    return stream.write_byte(uint8_t(contract.get_contract_type())) && contract.write_to_stream(stream);
}

// [SECTION] Helpers

double power_int(double x, int32_t n)
{
    // Negated as unsigned because the lowest int32_t has no positive counterpart; it becomes
    // 2147483648 here.
    uint32_t bits = n < 0 ? uint32_t(0) - uint32_t(n) : uint32_t(n);
    double result = 1.0;
    double square = x;
    // Goes through the exponent's bits from the lowest, squaring at each step. For 5, binary 101,
    // the result takes x, skips x squared and takes x to the 4th, giving x to the 5th. An exponent
    // of 0 skips the loop and gives 1.
    while (bits) {
        if (bits & 1)
            result *= square;
        square *= square;
        bits >>= 1;
    }
    // A negative exponent gives the reciprocal, so -2 yields 1 divided by x squared.
    return n < 0 ? 1.0 / result : result;
}

TQ_DATE weeks_before(const TQ_DATE& date, uint8_t weeks)
{
    // The product is formed in 32 bits: the largest argument, 255 weeks, is 1785 days.
    return date.subtract_days(int32_t(weeks) * 7);
}
