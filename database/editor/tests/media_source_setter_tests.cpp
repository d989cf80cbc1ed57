/*
 * Checks that the setters for a media source store a new value, record it as an undoable step, and
 * turn away a record of another class. A factory builds one newspaper with known values, and the
 * tests measure every change against it. The first test drives the setters from a table through
 * shared support code, the second calls two of them in sequence and walks back through the
 * history, and the third hands them a city.
 */
#include "database/code/records/world/media_source.h"
#include "database/editor/setters/media_source_setter_list.h"
#include "database/editor/tests/reference_setter_test_support.h"

#include <gtest/gtest.h>

using namespace reference_setter_tests;

namespace {

// A national newspaper (70): scope 4 (nation), covering the nation whose
// unique id is 757.
MEDIA_SOURCE* make_media_source(EDITOR_WORLD& world)
{
    MEDIA_SOURCE* source = world.add_record<MEDIA_SOURCE>(RECORD_TYPE_MEDIA_SOURCE, 70);
    // The values set from here on are the baseline for the tests below. The unchanged rows repeat
    // "Ball", the url, period 1 and area 757, and the undo test expects 757 and 4 back, so a
    // change here must be made there too.
    source->set_name("The Daily Ball");
    source->set_short_name("Ball");
    source->set_url("https://ball.example");
    source->set_media_type(1);
    source->set_period(1);
    source->set_scope(4);
    source->set_area(757);
    return source;
}

// The expression must call its record "record", the lambda's parameter. A comma outside
// parentheses would split the macro's argument.
#define READ_SOURCE(EXPRESSION) [](const MEDIA_SOURCE& record) { return EXPRESSION; }

} // namespace

TEST(MEDIA_SOURCE_SETTERS, store_record_and_undo)
{
    // The last number in a row is 1 where the value differs from the baseline and 0 where it
    // equals it. Each row counts on starting from the baseline: "url unchanged" expects the old
    // address although the row before it sets another.
    const SETTER_CASE<MEDIA_SOURCE> rows[] = {
        { "name", &set_media_source_name, READ_SOURCE(TYPED_VALUE(record.get_name())), text("The Weekly Ball"),
            text("The Weekly Ball"), 1 },
        { "short name", &set_media_source_short_name, READ_SOURCE(TYPED_VALUE(record.get_short_name())),
            text("Weekly"), text("Weekly"), 1 },
        { "short name unchanged", &set_media_source_short_name,
            READ_SOURCE(TYPED_VALUE(record.get_short_name())), text("Ball"), text("Ball"), 0 },
        { "url", &set_media_source_url, READ_SOURCE(TYPED_VALUE(record.get_url())), text("https://weekly.example"),
            text("https://weekly.example"), 1 },
        { "url unchanged", &set_media_source_url, READ_SOURCE(TYPED_VALUE(record.get_url())),
            text("https://ball.example"), text("https://ball.example"), 0 },
        { "media type", &set_media_source_media_type, READ_SOURCE(number(record.get_media_type())), number(3),
            number(3), 1 },
        { "period", &set_media_source_period, READ_SOURCE(number(record.get_period())), number(2), number(2), 1 },
        { "period unchanged", &set_media_source_period, READ_SOURCE(number(record.get_period())), number(1),
            number(1), 0 },
        { "scope", &set_media_source_scope, READ_SOURCE(number(record.get_scope())), number(1), number(1), 1 },
        // The area is a unique id taken as it comes, not looked up.
        { "area", &set_media_source_area, READ_SOURCE(number(record.get_area())), number(123456),
            number(123456), 1 },
        { "area none", &set_media_source_area, READ_SOURCE(number(record.get_area())), number(-1), number(-1), 1 },
        { "area unchanged", &set_media_source_area, READ_SOURCE(number(record.get_area())), number(757),
            number(757), 0 },
    };
    check_setter_cases(make_media_source, RECORD_TYPE_MEDIA_SOURCE, rows);
}

// As the page does it: a new scope, then the area cleared by a second
// call. Two steps: the first undo restores the area, the second the scope.
TEST(MEDIA_SOURCE_SETTERS, scope_then_area_undo_one_step_each)
{
    EDITOR_WORLD world;
    MEDIA_SOURCE* source = make_media_source(world);
    TYPED_VALUE club_scope(int32_t(1));
    TYPED_VALUE no_area(int32_t(-1));
    ASSERT_TRUE(set_media_source_scope(world.editor, source, &club_scope, true));
    ASSERT_TRUE(set_media_source_area(world.editor, source, &no_area, true));
    EXPECT_EQ(world.editor.get_history()->get_step_count(), 2);
    // Clearing an area that is already none changes nothing.
    ASSERT_TRUE(set_media_source_area(world.editor, source, &no_area, true));
    // A call that changes nothing still returns true but adds no step. Otherwise the first undo
    // below would leave the area at -1 instead of 757.
    EXPECT_EQ(world.editor.get_history()->get_step_count(), 2);

    ASSERT_TRUE(world.editor.undo());
    EXPECT_EQ(source->get_area(), 757);
    // The scope is still 1 here, which shows that the first undo took back the area alone.
    EXPECT_EQ(source->get_scope(), 1);
    ASSERT_TRUE(world.editor.undo());
    EXPECT_EQ(source->get_scope(), 4);
}

TEST(MEDIA_SOURCE_SETTERS, refuse_records_of_another_class)
{
    EDITOR_WORLD world;
    check_refused(world, { MEDIA_SOURCE_SETTER_LIST(SETTER_OF_ROW) }, world.add_city(1));
}
