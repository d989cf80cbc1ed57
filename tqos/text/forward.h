/*
 * Declares the names of the text library's classes and class templates without their members, so
 * that a header can mention them in pointers, references and function declarations. Code that
 * creates an object, calls a method or needs a size must include the defining header as well.
 */
#pragma once

// The class names of the text library, for headers that only name them.

template <typename CHAR>
struct COMMON_STRING;
template <typename CHAR>
struct COMMON_STRING_TEXT_NODE;
template <typename CHAR>
class COMMON_STRING_HEAP;
template <typename CHAR>
class COMMON_STRING_MALLOC_HEAP;
template <typename CHAR>
class COMMON_STRING_SCRATCH_HEAP;
template <typename CHAR>
class COMMON_STRING_GARBAGE_COLLECTED_HEAP;
template <typename CHAR>
class COMMON_STRING_GARBAGE_COLLECTED_HEAP_GROUP;
template <typename CHAR>
class COMMON_STRING_INTERRED_HEAP;
template <typename CHAR>
class COMMON_STRING_DICTIONARY;
template <typename CHAR>
class COMMON_STRING_FAMILY;
struct COMMON_STRING_VARIANT_LIST;

// Declared ahead of its two aliases, which need the template's name but not its definition.
template <typename CHAR>
class SIMPLE_STRING;
using SIMPLE_STRING_WIDE_CHAR = SIMPLE_STRING<char16_t>;
using SIMPLE_STRING_CHAR = SIMPLE_STRING<char>;

class STRING;
class STRING_CLIENT;
class PLATFORM_STRING;
class PLATFORM_C_STRING;
class LINE_LIST;

class CHUNK_PARSER;
class ITEM_PARSER;
class VALUE_PARSER;
class WORD_PARSER;
class QUOTED_WORD_PARSER;
class COMMA_SEPARATED_WORD_PARSER;
class CONFIG_PARSER;
class EMBEDDED_PARSER;
class TQ_SHORT_DATE;
class TQ_DATE;
