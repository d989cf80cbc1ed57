/*
 * Drives MOUSE_STATE through shape selection, busy locks and pointer metrics. Each test fills the
 * program-wide pointer list with numbered pointers, works a fresh MOUSE_STATE, and compares the
 * shape it reports with the indices the pointers noted when activated. That list outlives any
 * single MOUSE_STATE, so a test has to empty it again or the next one would start with its
 * pointers.
 */
#include "tqos/system/mouse_pointer.h"
#include "tqos/system/mouse_state.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class NOTING_POINTER : public MOUSE_POINTER {
public:
    NOTING_POINTER(int16_t index, std::vector<int16_t>& shown) : index(index), shown(&shown) { }
    void activate() override { shown->push_back(index); }
    void hide() override { }
    COORDINATE get_hot_spot() const override { return COORDINATE(3, 4); }
    COORDINATE get_size() const override { return COORDINATE(24, 30); }

    int16_t index;
    // Borrowed from POINTERS, whose destructor body deletes the pointers before this vector goes.
    std::vector<int16_t>* shown;
};

struct POINTERS {
    explicit POINTERS(int16_t count)
    {
        for (int16_t i = 0; i < count; ++i)
            register_mouse_pointer(i, new NOTING_POINTER(i, shown));
    }
    ~POINTERS() { delete_mouse_pointers(); }
    std::vector<int16_t> shown;
};

} // namespace

TEST(MOUSE_STATE, select_shape_shows_a_new_shape_once_and_ignores_what_it_cannot_show)
{
    POINTERS pointers(8);
    MOUSE_STATE state;
    struct CASE {
        int32_t index;
        int32_t shape_after;
        std::vector<int16_t> shown;
    };
    const CASE cases[] = {
        { 0, 0, {} },   // already the current shape
        { 3, 3, { 3 } },
        { 3, 3, {} },   // the same again
        { 8, 3, {} },   // past the list
        { -1, 3, {} },
        { 7, 7, { 7 } },
    };
    for (const CASE& c : cases) {
        pointers.shown.clear();
        state.select_shape(c.index);
        EXPECT_EQ(state.get_current_shape(), c.shape_after) << c.index;
        EXPECT_EQ(pointers.shown, c.shown) << c.index;
    }
}

TEST(MOUSE_STATE, every_busy_pointer_needs_its_own_unlock)
{
    POINTERS pointers(8);
    MOUSE_STATE state;
    state.set_busy_pointer();
    state.set_busy_pointer();
    EXPECT_EQ(state.get_current_shape(), MOUSE_STATE::BUSY_SHAPE);
    EXPECT_EQ(pointers.shown, (std::vector<int16_t> { 7 })) << "the second lock shows nothing again";
    EXPECT_EQ(state.get_lock_count(), 2);

    // Two locks minus one leaves one, so the selection of shape 1 below must be ignored.
    state.unlock_mouse_pointer();
    state.select_shape(1);
    EXPECT_EQ(state.get_current_shape(), MOUSE_STATE::BUSY_SHAPE) << "still locked once";
    state.unlock_mouse_pointer();
    EXPECT_EQ(state.get_current_shape(), MOUSE_STATE::BUSY_SHAPE) << "unlocking leaves the shape";
    state.select_shape(1);
    EXPECT_EQ(state.get_current_shape(), 1);
    state.unlock_mouse_pointer();
    EXPECT_EQ(state.get_lock_count(), 0) << "never below 0";
}

TEST(MOUSE_STATE, a_busy_request_with_fewer_than_eight_pointers_still_locks)
{
    // Seven pointers have the indices 0 to 6, so the busy shape 7 cannot be shown. The lock is
    // counted all the same, which is why the later selection of 2 fails until the unlock.
    POINTERS pointers(7);
    MOUSE_STATE state;
    state.set_busy_pointer();
    EXPECT_EQ(state.get_current_shape(), 0);
    EXPECT_TRUE(pointers.shown.empty());
    state.select_shape(2);
    EXPECT_EQ(state.get_current_shape(), 0) << "locked";
    state.unlock_mouse_pointer();
    state.select_shape(2);
    EXPECT_EQ(state.get_current_shape(), 2);
}

TEST(MOUSE_STATE, pointer_metrics_come_from_the_current_pointer_only)
{
    POINTERS pointers(8);
    MOUSE_STATE state;
    COORDINATE hot_spot(-5, -5);
    COORDINATE size(-5, -5);
    // The shape number starts at 0, but no pointer is current until a selection succeeds, so there
    // is nothing to read metrics from yet.
    state.get_pointer_metrics(hot_spot, size);
    EXPECT_EQ(hot_spot, COORDINATE(-5, -5)) << "no current pointer: left alone";
    state.select_shape(1);
    state.get_pointer_metrics(hot_spot, size);
    EXPECT_EQ(hot_spot, COORDINATE(3, 4));
    EXPECT_EQ(size, COORDINATE(24, 30));
}

TEST(MOUSE_STATE, no_pointer_list_means_no_shape_change)
{
    // Empties the list first, so the result does not hang on what ran before.
    delete_mouse_pointers();
    MOUSE_STATE state;
    state.select_shape(2);
    EXPECT_EQ(state.get_current_shape(), 0);
    EXPECT_EQ(state.get_pointer(), nullptr);
}
