#pragma once
#include "database/code/records/stored_fields.h"
#include "database/code/llist.h"
#include "database/code/records/world/nick_names.h"
#include "database/code/records/people/person.h"
#include "database/code/small_pointer_list.h"
#include "database/code/references/stored_reference.h"
#include "tqos/system/stream.h"
#include "tqos/text/date.h"
#include "tqos/text/string.h"

#include <cstdint>
#include <vector>

// ACTUAL_PERSON: what every stored person kind (actual player, actual
// non-player, official, youth player, human manager) shares beyond the
// PERSON record: names, birth, nationality, international counts, the
// club team and national team with the job at each, the contracts and
// offers (owned), the relationships (owned), the nick names and a few
// values that are only carried. It is never stored on its own.
//
// Stream body (server file only; the client file holds none of it), in
// order; a reference is a u32 table index, 0xFFFFFFFF none; a date is u16
// day of year, u16 year:
//    1-3  first, second, common name
//    4    full name (text)                          from version 292
//    5    date of birth          6  u8 female       7  nation
//    8    linked club
//    9-12 u8 international apps, goals, under-21 apps, under-21 goals
//   13-15 national team, u8 national job, date joined national team
//   16-18 club team, u8 club job, date joined club
//   19    u8 club language level 20 person data     21 city of birth
//   22    u8 n, n x u32 values   23 u32 extra value 24 u32 random seed
//   25    u8 n, n x (u8 contract type code, contract body)
//   26    u8 n, n x contract offer
//   27    u8 1 and the relationship list, or u8 0
//   28    u16 n, n x club       29 nick names
//   30    contract end date                         from version 231
//                                                   (else the date joined)
//   31    u8 international flag                     from version 275
//   32    extra date                                from version 299
// A contract for the club the person holds no staff or playing job at
// (a board job), or for the nation he does not manage, is dropped on
// reading.
class ACTUAL_PERSON : public virtual PERSON {
public:
    static constexpr uint16_t FIRST_VERSION_WITH_FULL_NAME = 292;
    static constexpr uint16_t FIRST_VERSION_WITH_CONTRACT_END_DATE = 231;
    static constexpr uint16_t FIRST_VERSION_WITH_INTERNATIONAL_FLAG = 275;
    static constexpr uint16_t FIRST_VERSION_WITHOUT_DUPLICATE_NATIONALITIES = 298;
    static constexpr uint16_t FIRST_VERSION_WITH_EXTRA_DATE = 299;
    // The most contracts and offers a person holds: their counts are signed
    // bytes in the files.
    static constexpr int32_t MAXIMUM_CONTRACT_COUNT = 127;

    ACTUAL_PERSON();
    ACTUAL_PERSON(const ACTUAL_PERSON&) = delete;
    ACTUAL_PERSON& operator=(const ACTUAL_PERSON&) = delete;
    ~ACTUAL_PERSON() override;

    // [SECTION] Own operations
    //
    // Clears the references, jobs, counts and carried bytes (not the lists,
    // the string or the dates but the extra date) and deletes the
    // relationship list.
    virtual void reset_fields();
    // Copies the other's stored-person part and moves its relationships,
    // contracts, offers, values, clubs and nick names over (see the body).
    virtual void take_over_from(ACTUAL_PERSON& other);
    // The values of a person made afresh (the database's spare member of
    // staff): a personality record of its own with
    // the seven personality values 10 in place of the one he had (deleted
    // only when no table holds it), joined and moved on 1 January 1996, of
    // a nation drawn at random from the nation table, at no club team.
    void set_new_person_defaults();
    // Starts bringing the records the person's references name into the
    // cache: the people file is written in an order of its own, and a
    // writer that asks this a few persons ahead finds them there.
    virtual void prefetch_for_write() const;
    // The later steps of it, for a writer that fetches some persons ahead:
    // the relationship entries, once prefetch_for_write has brought the
    // list in; then, once the entries are in, what their targets write.
    void prefetch_relationship_entries() const;
    void prefetch_relationship_targets() const;
    // Starts bringing the nation reference into the cache: the people
    // file's order, worked out before anything is written, asks every
    // person for his nation.
    void prefetch_nation() const { __builtin_prefetch(&nation); }

    // Takes the contract (the person owns it afterwards) unless the person
    // holds 127 already: then a warning, the contract is deleted, false.
    bool add_owned_entry(CONTRACT* contract);
    int32_t get_contract_count() const { return int32_t(contracts.size()); }
    CONTRACT* get_contract(int32_t index) const;
    LLIST<CONTRACT_OFFER>& get_contract_offers() { return contract_offers.get_list(); }
    const NICK_NAME_ARRAY& get_nick_name_array() const { return nick_names; }
    const STRING& get_full_name_field() const { return full_name; }

    // Puts the new contract in the place of the first held contract that
    // is the old one or is with the new one's employer, taking over its
    // status values, and keeps the club's staff lists in step with the
    // change of job. The person owns the new contract afterwards in every
    // case: when no held contract matches, it is added at the end (and,
    // should the person hold 127 already, deleted with a warning). True
    // when it replaced a contract.
    bool replace_contract(CONTRACT* new_contract, CONTRACT* old_contract);
    // What the club pays the person a week: the current contract's wage
    // when it is with the club, plus a loan or trial wage with the club
    // or minus one with another club; never below 0.
    int32_t get_weekly_wage_paid_by(const TEAM_CONTAINER* club) const;

    void add_default_relationship();
    // Keeps order; the list goes when it is empty afterwards.
    void remove_relationship(int32_t index);
    // The secondary entry goes, the last one taking its place; the list
    // goes when it is empty afterwards.
    void remove_secondary_relationship(int32_t index);
    // The list becomes a copy of the given one; none deletes it.
    void set_relationships(const PERSON_RELATIONSHIPS* copy);
    void add_team_relationship(TEAM_BASE* team, int8_t level, int32_t flag);
    // The clubs' number: mask 0 all; bit 1 those whose first team passes the
    // manager-eligibility test, bit 2 those that fail it.
    int16_t count_clubs(int32_t mask) const;
    int32_t get_club_list_count() const { return int32_t(clubs.size()); }
    CLUB* get_club_list_entry(int32_t index) const;
    void add_club_list_entry(CLUB* club);
    // The list itself, for the editor's walks over what records name.
    std::vector<STORED_REFERENCE>& get_club_list() { return clubs; }
    void set_linked_club(CLUB* club);
    // The person-data index as read, before the people file is linked;
    // 0xFFFFFFFF once linked or for none.
    uint32_t get_stored_person_data_index() const { return person_data.get_stored_index(); }

    // [SECTION] The record interface
    bool read_from_database(RECORD_READER& reader, RECORD_PARTS parts) override;
    bool link_references(const RECORD_LINKER& linker, RECORD_PARTS parts) override;
    // Without a nationality (linked to none), the nation of his second
    // name, else of his first, when the database's header flag is set and
    // he is no human manager.
    void take_nationality_from_names(const DATABASE& database);
    bool write_to_database(RECORD_WRITER& writer, CLASS_BYTE_USE class_byte) const override;

    // [SECTION] The person interface
    PERSON_RELATIONSHIPS* get_relationship_list(bool create) override;
    // Whether the side he is under contract at (else, at a club, the side
    // his league contract has him play for) has a manager who passes the
    // side's manager check; for a player in the squad only when that
    // manager is a human who keeps the team of the squad that holds him
    // (his entry for it has flag_a 0). False without a club team.
    bool check_club_team_role() const override;
    bool has_top_relationship_with(const TEAM_BASE* team) const override;
    void update_club_language_level() override;
    int32_t get_language_level(const LANGUAGE* language, bool use_cache) const override;
    // Whole years, by calendar day: a birthday on 29 February is passed
    // on 1 March of a common year.
    int32_t get_age(const TQ_DATE* date) const override;
    void get_full_name(STRING& out) const override;
    PERSON_FIRST_NAME* get_first_name(int32_t ignored = 0) const override;
    PERSON_SECOND_NAME* get_second_name() const override;
    PERSON_COMMON_NAME* get_common_name() const override;
    void get_display_name(STRING& out) const override;
    NICK_NAME_ARRAY* get_nick_names() override;
    void remove_deleted_staff_relationships() override;
    void remove_deleted_references() override;
    const TQ_DATE& get_date_of_birth() const override;
    NATION* get_nation() const override;
    NATION* get_declared_nation() const override;
    CITY* get_city_of_birth() const override;
    uint8_t get_international_apps() const override;
    uint8_t get_international_goals() const override;
    uint8_t get_international_flag() const override;
    uint8_t get_u21_international_apps() const override;
    uint8_t get_u21_international_goals() const override;
    TEAM_BASE* get_national_team() const override;
    uint8_t get_national_job() const override;
    const TQ_DATE& get_date_joined_national_team() const override;
    TEAM_BASE* get_club_team() const override;
    CLUB* get_linked_club() const override;
    CLUB* get_club() const override;
    uint8_t get_club_job() const override;
    const TQ_DATE& get_date_joined_club() const override;
    const TQ_DATE& get_contract_end_date() const override;
    CONTRACT_OFFER* find_contract_offer(const TEAM_BASE* team, bool only_first_byte_one) const override;
    CONTRACT* get_league_contract() const override;
    CONTRACT* get_current_contract() const override;
    CONTRACT* get_loan_or_trial_contract() const override;
    CONTRACT* get_contract_with(const TEAM_BASE* team) const override;
    CLUB* get_contract_club() const override;
    TEAM_BASE* get_contract_team() const override;
    void remove_contract(CONTRACT* contract) override;
    bool remove_contract_offer(CONTRACT_OFFER* offer) override;
    void remove_contract_offer_for(const TEAM_BASE* team) override;
    int32_t get_squad_status_with(const TEAM_BASE* team) const override;
    RELATIONSHIP* get_relationship(int32_t index) const override;
    int32_t get_relationship_count() const override;
    PERSON_DATA* get_person_data() const override;
    bool holds_nationality(int32_t unique_id) const override;
    bool holds_nationality_of(const DATABASE_RECORD* record) const override;
    int32_t collect_nationalities(STEP_ARRAY<RELATIONSHIP*, int32_t, 5>* out) const override;
    TEAM_BASE* get_team_entry(int32_t n, int32_t* out_kind) const override;
    int32_t count_team_entries() const override;
    int32_t find_team_entry_index(const TEAM_BASE* team) const override;
    int32_t find_secondary_club_entry(const TEAM_BASE* team) const override;
    int32_t find_secondary_person_entry(const DATABASE_RECORD* record) const override;
    int32_t get_nationality_count() const override;
    NATION* get_nationality(int32_t n) const override;
    int32_t get_value_count() const override;
    LLIST<uint32_t>* get_value_list() override;
    void add_value(uint32_t value) override;
    void remove_value(uint32_t value) override;
    void set_international_apps(uint8_t value) override;
    void set_international_goals(uint8_t value) override;
    void set_first_name(PERSON_FIRST_NAME* name) override;
    void set_second_name(PERSON_SECOND_NAME* name) override;
    void set_common_name(PERSON_COMMON_NAME* name) override;
    // Renames the person: clears the full name; unless the three texts are
    // the current names, each non-empty text becomes the name record of its
    // kind with that text for the person's nation (found in its table, else
    // made and appended), each empty text no name.
    void set_names(const STRING& first, const STRING& common, const STRING& second);
    void set_date_of_birth(const TQ_DATE& date) override;
    void set_city_of_birth(CITY* city);
    void set_nation(NATION* nation) override;
    void set_declared_nation(NATION* nation) override;
    void set_date_joined_club(const TQ_DATE& date) override;
    void set_date_joined_national_team(const TQ_DATE& date) override;
    void set_person_data(PERSON_DATA* data) override;
    void set_contract_end_date(const TQ_DATE& date) override;
    bool is_female() const override;
    int8_t get_ambition() const override;
    int8_t get_determination() const override;
    int8_t get_loyalty() const override;
    int8_t get_pressure() const override;
    int8_t get_professionalism() const override;
    int8_t get_temperament() const override;
    int32_t get_disliked_staff_level(const PERSON* person) const override;
    int32_t get_favourite_staff_level(const PERSON* person) const override;
    int32_t get_disliked_club_level(const CLUB* club) const override;
    int32_t get_favourite_club_level(const CLUB* club) const override;
    int32_t get_club_relationship_level(const CLUB* club) const override;
    bool add_favourite_club(CLUB* club, int32_t amount) override;
    bool add_disliked_club(CLUB* club, int32_t amount) override;
    bool add_favourite_staff(PERSON* person, int32_t amount) override;
    bool add_disliked_staff(PERSON* person, int32_t amount) override;
    bool remove_disliked_staff(const PERSON* person) override;
    int32_t get_days_at_club(bool approximate, bool season_reference) const override;
    ACTUAL_PERSON* as_actual_person() override;
    void set_national_team(TEAM_BASE* team) override;
    void set_national_job(uint8_t job) override;
    void set_club_team(TEAM_BASE* team) override;
    void set_club_job(uint8_t job) override;

    // The disliked-staff change with its note byte (the interface's form
    // passes 0).
    void add_disliked_staff_with_note(PERSON* person, int8_t amount, uint8_t note);

    // [SECTION] Carried fields
    uint32_t extra_value = 0;
    uint8_t player_byte = 0;
    uint8_t international_flag = 0;
    uint8_t u21_international_apps = 0;
    uint8_t u21_international_goals = 0;
    uint8_t club_language_level = 0;
    uint8_t female = 0;
    // Beside the bytes above rather than after the seed: a person is among
    // the most numerous objects, and padding adds up.
    int32_t spare_word = -1;
    TQ_DATE extra_date;
    // The files' seed of the person: one 32-bit word, carried unchanged.
    uint32_t random_seed = 0xFFFFFFFF;

protected:
    // The stream body of this part alone.
    [[nodiscard]] bool read_own_part(RECORD_READER& reader);
    [[nodiscard]] bool write_own_part(RECORD_WRITER& writer) const;
    // The fixed runs of this part, for reading and writing: the three
    // names before the full name, and the body after it.
    template <typename RUN>
    bool transfer_name_run(RUN& run);
    template <typename RUN>
    bool transfer_body_run(RUN& run);
    // The whole stream body of this part, in file order, for reading and
    // writing, and its lists, each with its entries.
    template <typename FIELDS>
    bool transfer_own_fields(FIELDS& fields);
    template <typename FIELDS>
    bool transfer_values(FIELDS& fields, uint8_t count);
    template <typename FIELDS>
    bool transfer_contracts(FIELDS& fields, uint8_t count);
    template <typename FIELDS>
    bool transfer_contract_offers(FIELDS& fields);
    template <typename FIELDS>
    bool transfer_clubs(FIELDS& fields);

    // The framing of a kind stored as its class byte, its own block (on
    // the server only) and then these bases; `read_block` and `write_block`
    // handle the kind's own block with the reader or writer they are given.
    template <class READ_BLOCK>
    [[nodiscard]] bool read_kind_from_database(RECORD_READER& reader, RECORD_PARTS parts, READ_BLOCK read_block)
    {
        if (reader.is_server_file() && !read_block(reader))
            return false;
        if (parts != RECORD_PARTS::WHOLE)
            return true;
        return ACTUAL_PERSON::read_from_database(reader, RECORD_PARTS::WHOLE);
    }
    template <class WRITE_BLOCK>
    [[nodiscard]] bool write_kind_to_database(RECORD_WRITER& writer, uint8_t kind_byte, CLASS_BYTE_USE class_byte,
        WRITE_BLOCK write_block) const
    {
        OUTPUT_STREAM& stream = writer.stream();
        if (class_byte == CLASS_BYTE_USE::WRITTEN && !stream.write_byte(kind_byte))
            return false;
        if (writer.is_server_file() && !write_block(writer))
            return false;
        if (class_byte != CLASS_BYTE_USE::WRITTEN)
            return true;
        return ACTUAL_PERSON::write_to_database(writer, CLASS_BYTE_USE::WRITTEN);
    }

private:
    void delete_relationships_when_empty();
    // True when an entry went.
    bool remove_duplicate_nationalities();
    PERSON_RELATIONSHIPS* relationships_or_null() const { return relationships; }

    // A new person's references are linked to none, as reset_fields
    // leaves them: set here rather than by calling it from the
    // constructor, a load makes a quarter of a million persons.
    STORED_REFERENCE first_name { nullptr };
    STORED_REFERENCE second_name { nullptr };
    STORED_REFERENCE common_name { nullptr };
    STRING full_name;
    TQ_DATE date_of_birth;
    STORED_REFERENCE city_of_birth { nullptr };
    STORED_REFERENCE nation { nullptr };
    STORED_REFERENCE linked_club { nullptr };
    STORED_REFERENCE national_team { nullptr };
    STORED_REFERENCE club_team { nullptr };
    // The single bytes together, so that each does not pad to a word.
    uint8_t international_apps = 0;
    uint8_t international_goals = 0;
    uint8_t national_job = 0;
    uint8_t club_job = 0;
    // The personality record is the one set_new_person_defaults made, in
    // no table: the person's own to delete.
    bool owns_person_data = false;
    TQ_DATE date_joined_national_team;
    TQ_DATE date_joined_club;
    TQ_DATE contract_end_date;
    SMALL_POINTER_LIST<CONTRACT> contracts;
    LAZY_LLIST<CONTRACT_OFFER, MAXIMUM_CONTRACT_COUNT> contract_offers;
    std::vector<STORED_REFERENCE> clubs;
    STORED_REFERENCE person_data { nullptr };
    PERSON_RELATIONSHIPS* relationships = nullptr;
    LAZY_LLIST<uint32_t> value_list;
    NICK_NAME_ARRAY nick_names;
};
