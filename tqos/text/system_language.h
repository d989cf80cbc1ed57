#pragma once
#include <cstdint>

// FIXME: stands in for the installed languages and their tables until they
// are built. It knows only which language is current, and that is English,
// which is what a run without language files gets; selecting changes the
// current id and loads nothing.
class SYSTEM_LANGUAGE {
public:
    static constexpr int8_t ENGLISH = 0;
    static constexpr int8_t ENGLISH_US = 11;

    int8_t get_current_language() const { return current; }
    int8_t select_language(int8_t id);

private:
    int8_t current = ENGLISH;
};

SYSTEM_LANGUAGE& get_system_language();
