/*
 * Checks how MENDED_VALUES turns noted changes into warning lines: note counts one change of a
 * kind, and describe returns the lines for what has been counted so far. A table pairs each kind
 * with the file its line must name, and one loop takes every pair through none, one and three
 * notes.
 */
#include "database/code/files/mended_values.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>

// Each kind of change a load made is one line among its warnings, naming
// the file it was read from and, for more than one, how many.
TEST(MENDED_VALUES, each_kind_is_one_line_naming_its_file_and_its_count)
{
    struct CASE {
        MENDED_VALUE what;
        const char* file;
    };
    const CASE cases[] = {
        { MENDED_VALUE::CONTRACT_EMPLOYER_KIND, "people_db.dat" },
        { MENDED_VALUE::CONTAINER_KIND, "server_db.dat" },
        { MENDED_VALUE::TEAM_CONTAINER_KIND, "server_db.dat" },
        { MENDED_VALUE::CLUB_PRESENCE_FLAG, "server_db.dat" },
        { MENDED_VALUE::PERSON_PRESENCE_FLAG, "people_db.dat" },
        { MENDED_VALUE::CLUB_FINANCE_KIND, "server_db.dat" },
        { MENDED_VALUE::CONTAINER_RELATIONSHIP_TARGET, "server_db.dat" },
        { MENDED_VALUE::PERSON_RELATIONSHIP_TARGET, "people_db.dat" },
        { MENDED_VALUE::CONTAINER_RELATIONSHIP, "server_db.dat" },
        { MENDED_VALUE::TRANSFER_TERM, "server_db.dat" },
        { MENDED_VALUE::TRANSFER_TERM_FLAG, "server_db.dat" },
        { MENDED_VALUE::CONTRACT_WITHOUT_JOB, "people_db.dat" },
        { MENDED_VALUE::POSITION_WEIGHTINGS, "server_db.dat" },
        { MENDED_VALUE::INJURY_PRESENCE_FLAG, "people_db.dat" },
        { MENDED_VALUE::PERSON_IN_PLACE, "server_db.dat" },
        { MENDED_VALUE::COMP_SQUAD_NUMBERS_FLAG, "server_db.dat" },
        { MENDED_VALUE::SNAPSHOT_OLD_VALUES, "people_db.dat" },
        { MENDED_VALUE::FIXTURE_NAME_MASK, "people_db.dat" },
        { MENDED_VALUE::TEAM_REFERENCE_KIND, "people_db.dat" },
        { MENDED_VALUE::MEDIA_DECISION_PERSON_KIND, "people_db.dat" },
        { MENDED_VALUE::HUMAN_MANAGER_CONTROL_CODE, "people_db.dat" },
        { MENDED_VALUE::PLAYED_FOLLOWED_FIXTURE, "people_db.dat" },
        { MENDED_VALUE::CONTAINER_LIST_OVERFLOW, "server_db.dat" },
        { MENDED_VALUE::PERSON_LIST_OVERFLOW, "people_db.dat" },
    };
    // Compares the number of rows with the number of kinds, so a kind added to the enum stops the
    // build until it has a row here.
    static_assert(std::size(cases) == size_t(MENDED_VALUE::COUNT), "every kind");
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.file + std::string(", kind ") + std::to_string(int(c.what)));
        // A new object for each kind, so counts start at zero and the single line found can only
        // be this kind's.
        MENDED_VALUES values;
        EXPECT_TRUE(values.describe("server_db.dat").empty());
        values.note(c.what);
        // The argument is server_db.dat in every case, yet kinds read from people_db.dat must
        // still name that file.
        const auto once = values.describe("server_db.dat");
        ASSERT_EQ(once.size(), 1u);
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix.
        EXPECT_EQ(once[0].rfind(std::string(c.file) + ": a ", 0), 0u) << once[0];
        // Two more notes make three in all. A describe that reset the count would give 2 here.
        values.note(c.what);
        values.note(c.what);
        const auto thrice = values.describe("server_db.dat");
        ASSERT_EQ(thrice.size(), 1u);
        EXPECT_EQ(thrice[0].rfind(std::string(c.file) + ": 3 ", 0), 0u) << thrice[0];
        EXPECT_EQ(thrice[0].find('\n'), std::string::npos);
    }
}
