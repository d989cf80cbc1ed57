// Reads a LEAF made with `new` through a RECORD pointer and then through a
// LEAF pointer (devirtualisation_fault.h). Built with the flags the program
// is built with, both read the leaf's byte and the identity and the program
// answers 0; built by GCC 12.2 at -O2 without them, the first reads the
// identity alone and answers true, and the second never returns to its
// caller. With --through-base-only the second is left out, so that the
// faulty build fails cleanly.
#include "database/code/tests/optimised/devirtualisation_fault.h"

#include <cstdio>
#include <cstring>

namespace {

// The leaf's value and identity from the bytes; -1 when the read failed.
int read_through_base(const unsigned char* bytes)
{
    RECORD* record = new LEAF;
    const bool read = record->read(bytes);
    const int values[2] = { static_cast<LEAF*>(record)->value, record->identity };
    delete record;
    return read ? values[0] * 100 + values[1] : -1;
}

int read_through_leaf(const unsigned char* bytes)
{
    LEAF* leaf = new LEAF;
    const bool read = leaf->read(bytes);
    const int values[2] = { leaf->value, leaf->identity };
    delete leaf;
    return read ? values[0] * 100 + values[1] : -1;
}

} // namespace

int main(int argc, char** argv)
{
    const unsigned char bytes[] = { 12, 34 };
    const int through_base = read_through_base(bytes);
    std::printf("through a RECORD pointer: value %d, identity %d\n", through_base / 100, through_base % 100);
    if (argc > 1 && std::strcmp(argv[1], "--through-base-only") == 0)
        return through_base == 1234 ? 0 : 1;
    const int through_leaf = read_through_leaf(bytes);
    std::printf("through a LEAF pointer: value %d, identity %d\n", through_leaf / 100, through_leaf % 100);
    return through_base == 1234 && through_leaf == 1234 ? 0 : 1;
}
