#pragma once
#include "tqos/containers/step_array.h"
#include "tqos/text/forward.h"

#include <cstdint>

// One size of an arrangement: pixels when 0 or more, a share in percent
// when negative (-25 is 25 per cent), with the pixels it came to.
struct SIZE_INFO {
    int32_t requested = 0;
    int32_t result = 0;
};

// SIZE_LIST: the sizes of an arranging rule's children, "120 -50 -50":
// fixed sizes first take their pixels, the shares divide what is left.
//
// Rounding: each share's result is rounded down, and its remainder (in
// hundredths of a pixel when the shares add up to 100) is carried; each
// time the carry reaches 100 the entry gets one pixel more. So -33 -33 -34
// of 101 gives 33, 33, 35.
class SIZE_LIST : public DEL_STEP_ARRAY<SIZE_INFO*, int16_t, 10> {
public:
    ~SIZE_LIST() override;

    void add_size(int32_t requested);
    // Empties the list and the totals.
    void reset();
    // One size per number of the text (digits and minus signs; anything
    // else separates).
    void parse(const STRING& text);
    // False, with the results unchanged, when the fixed sizes leave less
    // than one pixel.
    bool distribute_percentages(int32_t available);

    int32_t result_at(int16_t index) const;
    int32_t get_fixed_total() const { return fixed_total; }
    int32_t get_percentage_total() const { return percentage_total; }

private:
    int32_t fixed_total = 0;
    int32_t percentage_total = 0;
};
