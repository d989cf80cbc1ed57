#pragma once
#include "ui/help/html_tokenizer.h"

#include <cstddef>
#include <cstdint>
#include <string>

// The tokenizer's insides. Only html_tokenizer.cpp and the tokenizer's own
// tests include this: everyone else holds the object through its pointer.
struct HTML_TOKENIZER {
    static constexpr int32_t HANDLER_COUNT = 9;

    // Outside markup, inside a tag (after "<"), inside a character
    // reference (after "&").
    enum STATE : int32_t { OUTSIDE = 0, IN_TAG = 1, IN_REFERENCE = 2 };

    uint32_t magic = HTML_TOKENIZER_MAGIC;
    int32_t error_code = HTML_OK;
    STATE state = OUTSIDE;
    // A "<" was read and its ">" not yet: a ">" outside is the unexpected
    // end. Kept apart from `state`, which a reference inside a tag changes.
    bool inside_tag = false;
    void* user_data = nullptr;
    // The input as 16-bit characters, zero-terminated.
    std::u16string buffer;
    // Characters from the segment start up to the scan position have been
    // read but not yet collected into the pending text.
    size_t segment_start = 0;
    size_t position = 0;
    // Collected text or markup, discarded when its item has been delivered.
    std::u16string pending;
    HTML_HANDLER handlers[HANDLER_COUNT] = {};
};
