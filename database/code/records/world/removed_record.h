#pragma once
#include "database/code/database_record.h"
#include "tqos/text/string.h"

// REMOVED_RECORD: the name of a record that a language's lists name but
// the database no longer holds (a club gone extinct), kept under its
// unique id in the table of removed records so that texts can still name
// it. Record type -1: it never travels.
class REMOVED_RECORD : public DATABASE_RECORD {
public:
    REMOVED_RECORD() = default;
    REMOVED_RECORD(int32_t unique_id, const STRING& name);

    const STRING& get_name() const { return name; }
    void set_name(const STRING& new_name) { name = new_name; }

private:
    STRING name;
};
