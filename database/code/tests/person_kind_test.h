#pragma once
#include "database/code/database.h"
#include "database/code/tests/database_test_support.h"
#include "tqos/system/stream.h"
#include "tqos/tests/test_support.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>

// The shared part of the fixtures for a stored person kind: a database to
// read into, and a person read from bytes, linked in both passes and
// written back. With `AS_FILE` the streams act as a file. The database has
// its tables and reads the newest version before the fixture's own SetUp.
template <class KIND, bool AS_FILE = false>
class PERSON_KIND_TEST : public ::testing::Test {
protected:
    PERSON_KIND_TEST()
    {
        database.create_tables();
        database.set_file_version(299);
    }

    std::unique_ptr<KIND> read(const BYTES& bytes, bool server = true, size_t* used = nullptr)
    {
        BYTES_STREAM stream(bytes);
        if (AS_FILE)
            stream.get_flags().set(STREAM_FLAGS::IS_FILE);
        auto person = std::make_unique<KIND>();
        if (!read_placed(*person, stream, RECORD_PARTS::WHOLE, &database, 0, -1, record_file(server)))
            return nullptr;
        if (used)
            *used = stream.cursor;
        return person;
    }

    // The person read from the whole of `bytes`; null when the read failed.
    std::unique_ptr<KIND> read_to_its_end(const BYTES& bytes, bool server = true)
    {
        size_t used = 0;
        auto person = read(bytes, server, &used);
        if (person) {
            EXPECT_EQ(used, bytes.size()) << "not read to its end";
        }
        return person;
    }

    void link(KIND& person)
    {
        database.set_reference_mode(MAIN_FILE_REFERENCE_PASS);
        person.link_references(RECORD_LINKER(&database, RECORD_FILE::SERVER), RECORD_PARTS::WHOLE);
        database.set_reference_mode(PEOPLE_FILE_REFERENCE_PASS);
        person.link_references(RECORD_LINKER(&database, RECORD_FILE::SERVER), RECORD_PARTS::WHOLE);
    }

    static BYTES written(const KIND& person, bool with_class_byte = true, bool server = true)
    {
        BYTES_STREAM stream;
        if (AS_FILE)
            stream.get_flags().set(STREAM_FLAGS::IS_FILE);
        EXPECT_TRUE(write_record(person, stream, with_class_byte ? CLASS_BYTE_USE::WRITTEN : CLASS_BYTE_USE::OMITTED, record_file(server)));
        return stream.bytes;
    }

    DATABASE database;
};
