#pragma once
#include "database/editor/panels/shared/record_page.h"

class TEAM_CONTAINER;
class TYPED_VALUE;

// The club or nation a page shared by both shows: kept through its own
// table, so it is dropped as soon as that table no longer holds it (a
// deletion, an undo, a reload). Any other record is kept as none.
class TEAM_CONTAINER_RECORD {
public:
    TEAM_CONTAINER_RECORD();

    // The record a page's set_record was given (a pointer value, null
    // allowed).
    void set(const TYPED_VALUE& record);
    // The club or nation while its table holds it; null otherwise.
    TEAM_CONTAINER* get();

private:
    PAGE_RECORD club;
    PAGE_RECORD nation;
};
