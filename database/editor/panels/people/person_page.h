#pragma once
#include "database/editor/panels/shared/kept_record_page.h"
#include "database/editor/panels/shared/record_page.h"

#include <cstdint>

class PERSON;

// What the person pages share: the person shown, kept by his place and
// unique id, and the road of their messages (KEPT_RECORD_PAGE's, the person
// kept being the record shown again on 'init'):
//
//   set_record -> the person kept -> show_person, while there is one
class PERSON_PAGE : public KEPT_RECORD_PAGE {
public:
    ~PERSON_PAGE() override;

    // Null keeps what the page shows.
    bool set_record(const TYPED_VALUE& record) override;

    // The person shown, null once his table no longer holds him (a change
    // of kind replaces the record).
    PERSON* get_person();

protected:
    explicit PERSON_PAGE(ON_INIT on_init = ON_INIT::KEEP_FIELDS);

    // A person was given: the page's fields show him.
    virtual void show_person(PERSON& shown) = 0;

private:
    DATABASE_RECORD* kept_record() override;

    PAGE_RECORD person;
};
