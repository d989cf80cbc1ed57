#pragma once
#include "database/code/records/listed_record.h"
#include "tqos/text/string.h"

#include <cstdint>

// A listed record that goes by one stored name and its gender (a city, a
// sponsor, a stadium, an injury): it renders as that name whatever the
// option and answers the name's gender. The name and its gender are listed
// in the record's own fields where its files put them.
template <typename RECORD>
class NAMED_RECORD : public LISTED_RECORD<RECORD> {
public:
    // The name whatever the option; answers the name's gender.
    int8_t render(STRING& out, const char*) const override
    {
        out = name;
        return int8_t(name_gender);
    }
    bool get_name_text(STRING& out, const char*) const override
    {
        out = name;
        return true;
    }

    const STRING& get_name() const { return name; }
    void set_name(const STRING& new_name) { name = new_name; }
    uint8_t get_name_gender() const { return name_gender; }
    void set_name_gender(uint8_t gender) { name_gender = gender; }

protected:
    STRING name;
    uint8_t name_gender = 0;
};
