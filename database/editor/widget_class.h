#pragma once
// What every widget class of the editor (its dialogs, screens' panels,
// widgets and record pages) declares and defines alike: its constructor
// and destructor and its class record, of kind 'widg', through which the
// skin's layouts make it by name.
//
//   // colour_button.h, in the public part of the class
//   TQ_WIDGET_CLASS(COLOUR_BUTTON)
//
//   // colour_button.cpp, beside its own constructor
//   TQ_DEFINE_WIDGET_CLASS(COLOUR_BUTTON, four_char_code("clrb"))
#include "tqos/properties/class_registry.h"
#include "tqos/properties/four_char_code.h"

#define TQ_WIDGET_CLASS(CLASS)                                                                                          \
    CLASS();                                                                                                            \
    ~CLASS() override;                                                                                                  \
                                                                                                                        \
    static const PERSISTENT_CLASS_INFO& class_info();                                                                   \
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }

// CLASS_ID: the class's four-character id, as a number.
#define TQ_DEFINE_WIDGET_CLASS(CLASS, CLASS_ID)                                                                         \
    CLASS::~CLASS() = default;                                                                                          \
                                                                                                                        \
    const PERSISTENT_CLASS_INFO& CLASS::class_info()                                                                    \
    {                                                                                                                   \
        return CLASS_INFO_TEMPLATE<CLASS>::instance(CLASS_ID, four_char_code("widg"), #CLASS);                          \
    }
