#pragma once
#include "tqos/text/forward.h"

// The translation table of the active language: the UTF-16 family's
// dictionary. Every user-visible literal is looked up here whole
// (STRING::assign_translated); a literal without a key shows in English.
//
// The language loader builds the table with add_key and add_variant, in
// the order of its file, and empties it with clear before loading another
// language:
//
//     COMMON_STRING_DICTIONARY<char16_t>& table = get_translation_table();
//     COMMON_STRING_VARIANT_LIST* list = table.add_key(key, key_length);
//     table.add_variant(list, text, text_length, string_id);
//
// Translator comments ("<comment - ...>", "[comment - ...]") may stand in
// keys and in translations alike; they are removed after the lookup, so a
// key is the literal exactly as the code holds it.
COMMON_STRING_DICTIONARY<char16_t>& get_translation_table();
