#pragma once

// The shape of a record that GCC 12.2 misreads at -O2 and above: several
// interfaces (so its vtable pointers sit side by side), a base constructor
// out of line, the virtual read overridden by a template base that another
// file instantiates, and a leaf whose vtable another file holds.
//
// A function that makes the leaf with `new` and reads it then goes wrong:
// the basic-block vectoriser writes the vtable pointers in one vector store,
// and the late value numbering, looking back from the call for the store
// that sets the object's type, does not take a vector store for one. It
// stops at the base constructor's call, takes the object for a bare
// RECORD, and turns the read into a call of RECORD::read (through a RECORD
// pointer: a silent misread that answers true) or into
// __builtin_unreachable (through a LEAF pointer: the program runs on into
// whatever code follows). -fno-tree-slp-vectorize keeps the stores apart.

struct FIRST_INTERFACE {
    virtual ~FIRST_INTERFACE();
};
struct SECOND_INTERFACE {
    virtual ~SECOND_INTERFACE();
};
struct THIRD_INTERFACE {
    virtual ~THIRD_INTERFACE();
};

struct RECORD : FIRST_INTERFACE, SECOND_INTERFACE, THIRD_INTERFACE {
    RECORD();
    ~RECORD() override;
    // The identity: one byte.
    virtual bool read(const unsigned char*& bytes);
    int identity = -1;
};

// The leaf's own byte, then RECORD's.
template <typename LEAF_CLASS>
struct LISTED : RECORD {
    bool read(const unsigned char*& bytes) override;
};
struct LEAF;
extern template struct LISTED<LEAF>;

struct LEAF : LISTED<LEAF> {
    ~LEAF() override;
    int value = 0;
};
