#pragma once
#include "tqos/text/forward.h"

#include <cstdint>

class PROPERTY_VALUE_LIST;

// A value that renders itself as text on request: records, money, dates,
// fixture names, position masks. The argument markup substitutes one into a
// translated text ("<%club#1-short>") by asking for its kind name (the
// tag's key), its text under the tag's option word, and the properties that
// make the substituted text clickable.
class STRING_CLIENT {
public:
    virtual ~STRING_CLIENT();

    // The text for an option word (the tag's part after "-"; never null,
    // possibly empty), into `out`. Answers the rendered text's grammatical
    // information for inflection, 0 for none.
    virtual int8_t render(STRING& out, const char* option) const = 0;
    // The markup key: "club", "person", "cash", "date" ...
    virtual const char* get_kind_name() const = 0;
    // Adds the link properties ('clke', 'conx') to `out`; answers whether
    // any was added. `link_kind` is chosen by the markup caller. None by
    // default.
    virtual bool get_link_properties(PROPERTY_VALUE_LIST& out, uint8_t link_kind) const;

    // Renders into a fresh text and assigns it to `out` (so a render that
    // leaves its text untouched yields the empty text); the grammatical
    // result is dropped. A null option counts as empty.
    static STRING& to_string(const STRING_CLIENT& client, STRING& out, const char* option);
};
