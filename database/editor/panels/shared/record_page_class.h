#pragma once
// What every record page class declares and defines alike: its
// constructor and destructor, its class record (the page is made from data
// as the skin names it) and, for a page with a layout of its own, the
// layout's name in the skin.
//
//   // city_detail_panel.h, in the public part of the class
//   TQ_PAGE_CLASS_WITH_LAYOUT(CITY_DETAIL_PANEL)
//
//   // city_detail_panel.cpp, beside its own constructor
//   TQ_DEFINE_PAGE_CLASS_WITH_LAYOUT(CITY_DETAIL_PANEL, "ctdp", "city detail")
#include "database/editor/widget_class.h"
#include "tqos/properties/class_registry.h"
#include "tqos/properties/typed_value.h"

#include <cstddef>

#define TQ_PAGE_CLASS(CLASS) TQ_WIDGET_CLASS(CLASS)

#define TQ_PAGE_CLASS_WITH_LAYOUT(CLASS)                                                                                \
    TQ_PAGE_CLASS(CLASS)                                                                                                \
    void get_layout_name(TYPED_VALUE& out) const override;

#define TQ_DEFINE_PAGE_CLASS(CLASS, CLASS_ID) TQ_DEFINE_WIDGET_CLASS(CLASS, four_char_code(CLASS_ID))

#define TQ_DEFINE_PAGE_CLASS_WITH_LAYOUT(CLASS, CLASS_ID, LAYOUT_NAME)                                                  \
    TQ_DEFINE_PAGE_CLASS(CLASS, CLASS_ID)                                                                               \
                                                                                                                        \
    void CLASS::get_layout_name(TYPED_VALUE& out) const                                                                 \
    {                                                                                                                   \
        out = TYPED_VALUE(LAYOUT_NAME);                                                                                 \
    }

// The class record of a page class, as TQ_PAGE_CLASS declares it.
using PAGE_CLASS_INFO = const PERSISTENT_CLASS_INFO& (*)();

// A room's page classes put in the class registry, so that the skin's
// layouts create them by name.
template <size_t COUNT>
void register_page_classes(const PAGE_CLASS_INFO (&classes)[COUNT])
{
    for (const PAGE_CLASS_INFO class_info : classes)
        class_info().register_class();
}
