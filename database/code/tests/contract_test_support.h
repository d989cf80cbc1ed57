#pragma once
#include "database/code/records/clubs/club.h"
#include "database/code/rules/contract.h"
#include "database/code/database.h"
#include "database/code/records/clubs/nation.h"
#include "database/code/records/people/person.h"
#include "database/code/records/clubs/team.h"
#include "database/code/tests/record_bytes.h"

#include <gtest/gtest.h>

#include <cstdint>


// A person whose age follows from a birth date: whole years at the date
// asked, the database's current date when none is given.
class AGED_PERSON : public PERSON {
public:
    explicit AGED_PERSON(TQ_SHORT_DATE birth) : birth_date(birth) { }

    int32_t get_age(const TQ_DATE* date) const override
    {
        TQ_SHORT_DATE at = date ? TQ_SHORT_DATE(*date) : TQ_SHORT_DATE(get_database()->get_current_date());
        int32_t years = int32_t(at.get_year()) - int32_t(birth_date.get_year());
        if (at.month() < birth_date.month()
            || (at.month() == birth_date.month() && at.day_of_month() < birth_date.day_of_month()))
            --years;
        return years;
    }

    TQ_SHORT_DATE birth_date;
};

// A database at a file version with two clubs (table indices 0 and 1; the
// second has a first team at team-table index 0), one nation (index 0,
// unique id 135 when asked) and a person at person-table index 0.
class CONTRACT_WORLD {
public:
    explicit CONTRACT_WORLD(uint16_t version = 299) : tables(version)
    {
        DATABASE& database = tables.database;
        first_club = new CLUB;
        first_club->set_unique_id(100);
        second_club = new CLUB;
        second_club->set_unique_id(101);
        database.get_club_table()->append_record(first_club);
        database.get_club_table()->append_record(second_club);
        nation = new NATION;
        nation->set_unique_id(200);
        database.get_nation_table()->append_record(nation);
        first_team = new TEAM;
        first_team->set_unique_id(300);
        database.get_team_table()->append_record(first_team);
        second_club->append_team(first_team);
        first_team->set_container(second_club);
        person = new AGED_PERSON(TQ_SHORT_DATE(1, 0, 1980, 0));
        person->set_unique_id(400);
        database.get_person_table()->append_record(person);
        database.set_current_date(TQ_DATE(TQ_SHORT_DATE(1, 6, 2003, 0)));
    }

    DATABASE& database() { return tables.database; }

    DATABASE_WITH_TABLES tables;
    CLUB* first_club = nullptr;
    CLUB* second_club = nullptr;
    NATION* nation = nullptr;
    TEAM* first_team = nullptr;
    AGED_PERSON* person = nullptr;
};

// The base body every contract ends with, at a file version, by hand:
// person 0, club kind (or the kind given), employer index 1, wage 2500,
// end 10/2005, squad status 3, transfer status 0x21, flags
// 0x0000000100000010, start 40/2002, rating 77, status score -5, squad
// number -3, extra bytes 3, 2, 1 = 9, 8, 7 and extra byte 4 = 6.
inline BYTE_BUILDER& base_body_bytes(BYTE_BUILDER& bytes, uint16_t version, uint8_t kind = 0)
{
    if (version >= 213)
        bytes.u32(0);
    bytes.u8(kind).u32(1).u32(2500).date(10, 2005).u8(3).u8(0x21).u32(0x10).u32(1).date(40, 2002).u8(77);
    if (version < 245)
        bytes.u8(0xEE); // dropped
    bytes.u8(uint8_t(-5)).u8(uint8_t(-3)).u8(9).u8(8).u8(7);
    if (version >= 256)
        bytes.u8(6);
    return bytes;
}

// The fields base_body_bytes gives, apart from the references.
inline void expect_base_fields(const CONTRACT& contract, uint16_t version)
{
    EXPECT_EQ(contract.container_kind, 0);
    EXPECT_EQ(contract.weekly_wage, 2500);
    EXPECT_EQ(contract.end_date, TQ_SHORT_DATE(10, 2005));
    EXPECT_EQ(contract.squad_status, 3);
    EXPECT_EQ(contract.transfer_status, 0x21);
    EXPECT_EQ(contract.contract_flags, 0x0000000100000010u);
    EXPECT_EQ(contract.start_date, TQ_SHORT_DATE(40, 2002));
    EXPECT_EQ(contract.rating_byte, 77);
    EXPECT_EQ(contract.status_score, -5);
    EXPECT_EQ(contract.squad_number, -3);
    EXPECT_EQ(contract.extra_byte_3, 9);
    EXPECT_EQ(contract.extra_byte_2, 8);
    EXPECT_EQ(contract.extra_byte_1, 7);
    EXPECT_EQ(contract.extra_byte_4, version >= 256 ? 6 : 0);
}

inline BYTES contract_bytes(const CONTRACT& contract)
{
    BYTES_STREAM stream;
    EXPECT_TRUE(contract.write_to_stream(stream));
    return stream.bytes;
}

// Every shorter prefix of a contract body fails to read.
template <typename KIND>
void expect_every_contract_truncation_fails(const BYTES& bytes, const DATABASE* database)
{
    for (size_t length = 0; length < bytes.size(); ++length) {
        SCOPED_TRACE(testing::Message() << "first " << length << " of " << bytes.size() << " bytes");
        BYTES_STREAM stream(BYTES(bytes.begin(), bytes.begin() + std::ptrdiff_t(length)));
        KIND contract;
        EXPECT_FALSE(contract.read_from_stream(stream, database));
    }
}

// Writing is refused before any byte goes out: a reader could not tell
// the half-written item from the next.
template <typename ITEM>
void expect_write_refused_leaving_nothing(const ITEM& item)
{
    BYTES_STREAM stream;
    EXPECT_FALSE(item.write_to_stream(stream));
    EXPECT_TRUE(stream.bytes.empty());
}

// A writer that runs out of room at every point answers false.
inline void expect_every_short_contract_write_fails(const CONTRACT& contract)
{
    const BYTES whole = contract_bytes(contract);
    expect_every_short_room_refused(whole.size(), [&](BYTES_STREAM& stream) { return contract.write_to_stream(stream); });
}
