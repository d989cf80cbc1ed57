#pragma once
#include "database/code/forward.h"
#include "database/code/records/stored_field_blocks.h"
#include "database/code/references/stored_reference.h"
#include "tqos/properties/persistent.h"
#include "tqos/text/date.h"
#include "tqos/text/forward.h"

#include <cstddef>
#include <cstdint>

// Contracts tie a person to the club or nation that employs him. They are
// not records: a person keeps his contracts, a contract offer keeps one,
// and the owner writes a type code before each contract's body and makes
// the object again from that code when reading (create_contract, or
// read_typed_contract for code and body together).
//
// Type codes, the byte owners write before a contract:
//   0 full (FULL_CONTRACT)     1 loan (LOAN_CONTRACT)
//   2 trial (TRIAL_CONTRACT)   5 league (LEAGUE_CONTRACT)
// Every other code names no kind, and a stream that holds one cannot be
// read on: the body that follows has no known length.
//
// The base body every kind embeds (after its own fields):
//   u32 person (table index; 0xFFFFFFFF none)   from file version 213
//   u8 container kind (0 club, 1 nation; any other is read as 1),
//   u32 employer table index
//   i32 weekly wage, end date (u16 day, u16 year)
//   u8 squad status, u8 transfer status, u64 flags
//   start date (u16 day, u16 year), u8 rating byte
//   u8 dropped                                  only before version 245
//   u8 status score, u8 squad number
//   u8 extra byte 3, u8 extra byte 2, u8 extra byte 1
//   u8 extra byte 4                             from version 256
// Writers write the newest layout. The kind byte written is the employer's
// own, so a contract whose stored kind disagrees with its employer is put
// right by a save.

// One clause of a full contract: a small type code and a value whose unit
// depends on the type. Stream form: u8 type, i32 value.
class CONTRACT_CLAUSE : public PROPERTIED {
public:
    CONTRACT_CLAUSE() = default;
    CONTRACT_CLAUSE(int8_t type, int32_t value) : clause_type(type), clause_value(value) { }
    CONTRACT_CLAUSE(const CONTRACT_CLAUSE&) = default;
    CONTRACT_CLAUSE& operator=(const CONTRACT_CLAUSE&) = default;
    ~CONTRACT_CLAUSE() override;

    // 'Ccty' the type (a char), 'Ccrf' the value (a long); false otherwise.
    bool get_property(PROPERTY_CODE code, TYPED_VALUE& value) const override;
    // No clause property is set this way: false.
    bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value) override;

    // A failed read leaves the clause as it was.
    [[nodiscard]] bool read_from_stream(INPUT_STREAM& stream);
    [[nodiscard]] bool write_to_stream(OUTPUT_STREAM& stream) const;

    bool operator==(const CONTRACT_CLAUSE& other) const
    {
        return clause_type == other.clause_type && clause_value == other.clause_value;
    }

    int8_t clause_type = 0;
    int32_t clause_value = 0;
};

// CONTRACT: the fields and the stream body every kind shares, the answers
// editor panels and filters read through the property interface, and the
// operations whose defaults the kinds override.
//
// Between reading and linking the person and the employer hold the table
// indices read; linking resolves the employer in the club table (kind 0)
// or the nation table (any other kind) and the person in the person table
// (the people-file pass).
class CONTRACT : public PROPERTIED {
public:
    // The contract type codes; the base answers TYPE_NONE.
    static constexpr int8_t TYPE_NONE = -1;
    static constexpr int8_t TYPE_FULL = 0;
    static constexpr int8_t TYPE_LOAN = 1;
    static constexpr int8_t TYPE_TRIAL = 2;
    static constexpr int8_t TYPE_LEAGUE = 5;

    static constexpr uint8_t SQUAD_STATUS_NONE = 0xFF;
    // What every trial contract answers.
    static constexpr uint8_t SQUAD_STATUS_TRIAL = 8;

    static constexpr uint16_t FIRST_VERSION_WITH_PERSON = 213;
    static constexpr uint16_t FIRST_VERSION_WITHOUT_DROPPED_BYTE = 245;
    static constexpr uint16_t FIRST_VERSION_WITH_EXTRA_BYTE_4 = 256;
    // The version written, and the one read when there is no database.
    static constexpr uint16_t NEWEST_FILE_VERSION = 299;

    // The bit of transfer_status that copy_status_from does not carry.
    static constexpr uint8_t TRANSFER_STATUS_NOT_COPIED = 0x20;

    CONTRACT();
    CONTRACT(const CONTRACT&) = delete;
    // Contracts come from the record pools (record_pool.h), as records do:
    // nearly every person holds one.
    static void* operator new(size_t size);
    static void operator delete(void* block, size_t size);
    CONTRACT& operator=(const CONTRACT&) = delete;
    ~CONTRACT() override;

    // [SECTION] Properties
    //
    // The table of contract answers (see the .cpp); an id outside it
    // answers false and leaves `value` alone.
    bool get_property(PROPERTY_CODE code, TYPED_VALUE& value) const override;
    // No contract property is set this way: false.
    bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value) override;

    // [SECTION] Stream body and links
    //
    // The kind's own fields, then the base body. False at the first failed
    // read; what was read so far stays. `database` gives the file version
    // (the newest without one).
    [[nodiscard]] virtual bool read_from_stream(INPUT_STREAM& stream, const DATABASE* database);
    // Resolves the references the current pass links. True.
    virtual bool link_references(const DATABASE* database);
    // The kind's own fields, then the base body. False, with nothing
    // written, when the contract has no employer: a contract that names
    // nobody's club cannot be read back as one.
    [[nodiscard]] virtual bool write_to_stream(OUTPUT_STREAM& stream) const;
    // The stored fields of a kind that adds none: the base body alone,
    // written as one block. Each kind lists its own fields and the base
    // body in a transfer_fields of its own.
    template <typename FIELDS>
    bool transfer_fields(FIELDS& fields)
    {
        return one_block<BASE_BODY_SIZE>(fields, [&](auto& body) { return transfer_base_body(body); });
    }

    // [SECTION] The contract interface
    //
    // Every base field, references included.
    virtual void copy_from(const CONTRACT& other);
    virtual bool is_full_time() const;
    // 1, a player.
    virtual uint8_t get_job() const;
    virtual int8_t get_contract_type() const;
    virtual uint8_t get_squad_status() const;
    virtual uint8_t get_status_flag() const = 0;
    virtual int32_t compare_squad_status(uint8_t status) const;
    virtual int32_t get_bonus_abo() const;
    virtual int32_t get_bonus_gbo() const;
    virtual int32_t get_bonus_asb() const;
    virtual int32_t get_bonus_csb() const;
    virtual int32_t get_extra_amount() const;
    virtual void set_extra_amount(int32_t amount);
    virtual const CONTRACT_CLAUSE* get_clause(int32_t index) const;
    virtual uint8_t get_clause_count() const;
    virtual const CONTRACT_CLAUSE* find_clause(int8_t clause_type) const;
    virtual void remove_clauses(int8_t clause_type);
    virtual const CONTRACT_CLAUSE* find_lowest_value_clause() const;
    virtual bool get_flags_bit0() const;
    // The person given, else the contract's own; none: false. In order:
    // no end date (day 1 of 1900) false; an employer that is a club of the
    // nation of unique id 135 true; a person under 17 false; a protected
    // period that has run out false; then whether more than half a year
    // is left.
    virtual bool is_protected(const PERSON* person) const;
    virtual bool is_person_under_17(const PERSON* person) const;
    virtual uint8_t get_percentage() const;
    virtual void set_job(uint8_t job);
    // The status score, the transfer status (less bit 0x20), the rating
    // byte and the squad number.
    virtual void copy_status_from(const CONTRACT& other);

    // [SECTION] Wages (weekly_wage.cpp)
    //
    // What the employer would pay the person a week, in the base currency.
    // `squad_status` 0 or less is derived from the player's standing; `job`
    // stands in when the person has no club job; `wage_tier` 0, 1 or 2
    // raises the amount for players in demand; `date` (null: the current
    // date) is when the person's age is taken. 0 without a person, an
    // employer or its first team; WEEKLY_WAGE_ERROR for a person who is
    // neither a player nor a non-player. Changes nothing.
    static constexpr int32_t WEEKLY_WAGE_ERROR = -1;
    int32_t calculate_weekly_wage(PERSON* person, const TEAM_CONTAINER* employer, int8_t squad_status_given,
        uint8_t job, uint8_t wage_tier, const TQ_DATE* date) const;

    // [SECTION] Plain operations
    TQ_SHORT_DATE get_start_date() const { return start_date; }
    TQ_SHORT_DATE get_end_date() const { return end_date; }
    // With `raw` the stored byte; otherwise a stored v of -1 or more as it
    // is and one below -1 as -2 - v.
    int8_t get_squad_number(bool raw) const;
    void set_squad_status(uint8_t status) { squad_status = status; }
    // Clamped to -100..100.
    void set_status_score(int8_t score);
    // 250 without a date; 0 when the end year is 1900; otherwise the end
    // date minus the date, in days (every year 365 days when approximate).
    int16_t days_to_end(const TQ_SHORT_DATE* date, bool approximate) const;
    // Whether the database's current date plus 183 days lies after the end
    // date. False without a database.
    bool ends_within_half_year() const;
    // The start date 3 years on (age at the start under 28) or 2 years on;
    // the end date for contracts that started before 1 November 2001.
    TQ_SHORT_DATE get_protected_period_end(const PERSON* person) const;

    // [SECTION] References
    PERSON* get_person() const;
    void set_person(PERSON* holder);
    TEAM_CONTAINER* get_team_container() const;
    // Points the contract at its employer and takes the employer's kind
    // (null: no employer, kind -1).
    void set_team_container(TEAM_CONTAINER* container);
    const STORED_REFERENCE& get_person_reference() const { return person; }
    const STORED_REFERENCE& get_team_container_reference() const { return team_container; }
    // Whether the contract names an employer (linked, or an index read).
    bool has_employer() const;

    // [SECTION] Fields
    int8_t container_kind = -1;
    int32_t weekly_wage = 0;
    TQ_SHORT_DATE start_date;
    TQ_SHORT_DATE end_date;
    int8_t status_score = 0;
    uint8_t squad_status = SQUAD_STATUS_NONE;
    uint8_t transfer_status = 0;
    uint64_t contract_flags = 0;
    uint8_t rating_byte = 100;
    int8_t squad_number = -1;
    uint8_t extra_byte_1 = 0;
    uint8_t extra_byte_2 = 0;
    uint8_t extra_byte_3 = 0;
    uint8_t extra_byte_4 = 0;

protected:
    // The base body, listed once: it reads from a RECORD_READER and goes
    // into the block of a kind's own fixed fields, so a contract goes out in
    // one or two writes instead of one per field. Nearly every person holds
    // a contract: its fixed fields come in two runs, either side of the
    // byte older files carry, each read in one go.
    static constexpr int32_t BASE_BODY_SIZE = 38;
    template <typename FIELDS>
    [[gnu::always_inline]] bool transfer_base_body(FIELDS& fields)
    {
        return fields.since(FIRST_VERSION_WITH_PERSON, person)
            && fixed_run<HEAD_RUN_SIZE>(fields, [&](auto& run) { return transfer_head_run(run); })
            && dropped_before<uint8_t>(fields, FIRST_VERSION_WITHOUT_DROPPED_BYTE)
            && fixed_run<TAIL_RUN_SIZE>(fields, [&](auto& run) { return transfer_tail_run(run); })
            && fields.since(FIRST_VERSION_WITH_EXTRA_BYTE_4, extra_byte_4);
    }
    // A kind's body read with the file version of the database (the
    // newest without one), or written in the newest layout; a contract
    // without employer writes nothing. KIND lists its body in
    // transfer_fields.
    template <typename KIND>
    static bool read_listed(KIND& contract, INPUT_STREAM& stream, const DATABASE* database)
    {
        RECORD_READER reader(stream, file_version_of(database));
        if (!contract.transfer_fields(reader))
            return false;
        contract.read_employer_kind_as_written(database);
        return true;
    }
    template <typename KIND>
    static bool write_listed(const KIND& contract, OUTPUT_STREAM& stream)
    {
        if (!contract.has_employer())
            return false;
        RECORD_WRITER writer(stream);
        return write_fields(contract, writer);
    }
    // The employer's own kind when it is linked; the kind read otherwise.
    uint8_t get_employer_kind() const;
    // A kind read that is neither a club's nor a nation's becomes a
    // nation's: linking takes every kind but a club's for a nation, whose
    // own kind a save writes. The database, when given, notes the change.
    void read_employer_kind_as_written(const DATABASE* database);
    static uint16_t file_version_of(const DATABASE* database);

    STORED_REFERENCE person;
    STORED_REFERENCE team_container;

private:
    static constexpr int32_t HEAD_RUN_SIZE = 28;
    static constexpr int32_t TAIL_RUN_SIZE = 5;
    // The kind byte written is the employer's own (see above).
    template <typename RUN>
    [[gnu::always_inline]] bool transfer_head_run(RUN& run)
    {
        return written_as(run, container_kind, int8_t(get_employer_kind())) && run(team_container)
            && run(weekly_wage) && run(end_date) && run(squad_status) && run(transfer_status) && run(contract_flags)
            && run(start_date) && run(rating_byte);
    }
    template <typename RUN>
    [[gnu::always_inline]] bool transfer_tail_run(RUN& run)
    {
        return run(status_score) && run(squad_number) && run(extra_byte_3) && run(extra_byte_2) && run(extra_byte_1);
    }
};

// The contract of a type code, with its kind's defaults: 0 a full
// contract, 1 a loan, 2 a trial, 5 a league contract; null for every
// other code.
CONTRACT* create_contract(int8_t type_code);

// Whether a type code names a kind of contract.
bool is_contract_type_code(int8_t type_code);

// Reads a contract as owners store it: the u8 type code, then the body of
// that kind. The new contract goes to `out` (null on failure, with nothing
// kept). False for a stream that ends early and for a type code that names
// no kind; `error`, when given, then receives the reason and the stream
// offset of the type code.
[[nodiscard]] bool read_typed_contract(INPUT_STREAM& stream, const DATABASE* database, CONTRACT*& out,
    STRING* error = nullptr);
// The type code, then the body. False, with nothing written, for a
// contract without employer.
[[nodiscard]] bool write_typed_contract(OUTPUT_STREAM& stream, const CONTRACT& contract);

// x to the power n by repeated squaring over the bits of |n|; the
// reciprocal for a negative n.
double power_int(double x, int32_t n);
// The date n weeks earlier, time of day unchanged.
TQ_DATE weeks_before(const TQ_DATE& date, uint8_t weeks);
