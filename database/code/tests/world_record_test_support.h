#pragma once
#include "database/code/database.h"
#include "database/code/database_record.h"
#include "database/code/records/stored_fields.h"
#include "database/code/tests/byte_builder.h"
#include "database/code/tests/database_test_support.h"
#include "database/code/tests/record_bytes.h"
#include "tqos/tests/test_support.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>

// Shared by the tests of the world records: bytes written by hand from the
// file layouts, and checks that every truncation of a body or an entry
// fails cleanly.

// A record's numbered text forms, in order.
inline TEXT_FORMS forms_of(std::initializer_list<const char*> texts)
{
    TEXT_FORMS forms;
    for (const char* text : texts)
        forms.push_back(STRING(text));
    return forms;
}

// A database with its tables, for the readers to put their records into.
class WORLD_RECORD_TEST : public DATABASE_TABLES_TEST {
protected:
    // Reads one record of class R into table position `position`; null
    // when the read failed (the record is then deleted here: no table took
    // it).
    template <typename R>
    R* read_record(const BYTES& bytes, bool server, int32_t position = 0)
    {
        size_t used = 0;
        R* record = read_record_at<R>(database, bytes, server, position, &used);
        if (record) {
            EXPECT_EQ(used, bytes.size()) << "the body was not read to its end";
        }
        return record;
    }

    // The whole-record form: the class byte and the body.
    static BYTES written(const DATABASE_RECORD& record, bool server)
    {
        return written_bytes(record, server, CLASS_BYTE_USE::WRITTEN);
    }

    // Every proper prefix of the body fails to read, and the table keeps
    // nothing of the attempts.
    template <typename R>
    void expect_every_truncation_fails(const BYTES& bytes, bool server, const DATABASE_TABLE_BASE& table)
    {
        const int32_t count_before = table.get_count();
        expect_every_prefix_refused(bytes, [&](BYTES_STREAM& stream) {
            R* record = new R;
            const bool read = read_placed(*record, stream, RECORD_PARTS::WHOLE, &database, 0, 50, record_file(server));
            if (!read)
                delete record;
            return read;
        });
        EXPECT_EQ(table.get_count(), count_before);
    }

    // A writer whose stream refuses the n-th byte fails, for every n.
    static void expect_every_write_failure_reported(const DATABASE_RECORD& record, bool server)
    {
        expect_every_short_write_fails(record, server, CLASS_BYTE_USE::WRITTEN);
    }

    // Both of the above for one body of one file: every cut read fails,
    // and the record read whole reports every refused write.
    template <typename R>
    void expect_cut_reads_and_refused_writes_fail(const BYTES& body, bool server, const DATABASE_TABLE_BASE& table)
    {
        expect_every_truncation_fails<R>(body, server, table);
        R* record = read_record<R>(body, server);
        ASSERT_NE(record, nullptr);
        expect_every_write_failure_reported(*record, server);
    }
};
