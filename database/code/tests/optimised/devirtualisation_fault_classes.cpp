// The out-of-line parts of the classes of devirtualisation_fault.h, in a
// file of their own so that the reading functions cannot see them.
#include "database/code/tests/optimised/devirtualisation_fault.h"

FIRST_INTERFACE::~FIRST_INTERFACE() = default;
SECOND_INTERFACE::~SECOND_INTERFACE() = default;
THIRD_INTERFACE::~THIRD_INTERFACE() = default;

RECORD::RECORD() = default;
RECORD::~RECORD() = default;

bool RECORD::read(const unsigned char*& bytes)
{
    identity = *bytes++;
    return true;
}

template <typename LEAF_CLASS>
bool LISTED<LEAF_CLASS>::read(const unsigned char*& bytes)
{
    static_cast<LEAF_CLASS*>(this)->value = *bytes++;
    return RECORD::read(bytes);
}
template struct LISTED<LEAF>;

LEAF::~LEAF() = default;
