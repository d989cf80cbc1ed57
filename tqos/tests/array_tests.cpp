#include "tqos/containers/array.h"
#include "tqos/tests/test_support.h"

#include <gtest/gtest.h>

TEST(ARRAY, add_returns_indices)
{
    ARRAY<int32_t, int32_t> array;
    EXPECT_EQ(array.add(5), 0);
    EXPECT_EQ(array.add(6), 1);
}
