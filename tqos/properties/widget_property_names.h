#pragma once
#include <cstdint>

// The two vocabularies of skins and description files, filled at start-up:
// property words ("background_colour") with their four-character codes
// ('bkcl'), and the toolkit's classes in the class registry.
//
// A word is registered on its SYMBOL as the 'id  ' property; the
// description reader turns attribute names into codes through it, and
// SYMBOL::get_id answers it. Registering a word again replaces its code, so
// the order of registrations decides a word that two classes use with
// different codes. Several words may share one code ("lines" and "link"
// both give 'lnes').

struct PROPERTY_WORD {
    const char* word;
    uint32_t code;
};

// Registers each word with its code, in order. Classes call it from their
// register_property_names with a table of their own words.
void register_property_words(const PROPERTY_WORD* words, int32_t count);
template <int32_t N>
void register_property_words(const PROPERTY_WORD (&words)[N])
{
    register_property_words(words, N);
}

// The general widget words, the same for every class. The screen client
// manager calls it when it starts, after register_all_classes, so these
// codes win over any class's for the same word.
void register_widget_properties();

// [SECTION] The toolkit's classes
//
// The toolkit's classes live in libraries above this one, which cannot be
// named from here. Each such library hands over one routine at start-up
// that registers its classes, in their fixed order, with
// PERSISTENT_CLASS_INFO::register_class; register_all_classes runs the
// routines in the order they were handed over. (That order matters: a class
// registered later replaces the codes of words an earlier one registered.)
using CLASS_REGISTRATION = void (*)();
// A routine handed over twice runs once.
void add_class_registration(CLASS_REGISTRATION registration);
// The screen client manager calls it when it starts.
void register_all_classes();
