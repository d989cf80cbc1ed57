#pragma once
#include "ui/widgets/container.h"

#include <cstdint>

// BREADCRUMBS ('bcrm'): one element of a breadcrumb trail, laid out from
// the skin's "breadcrumbs" layout: the title of one level of a menu
// ('bcil', a clickable label), a pop-up of its entries when it has any
// ('bcri') and a separator towards the next element ('bcse'). 'itms' fills
// it and answers whether all three children were there; 'last' hides the
// separator from the next 'itms' on. The element's 'sele' becomes the
// label's click event and the entries' select event.
class BREADCRUMBS : public CONTAINER {
public:
    BREADCRUMBS();
    ~BREADCRUMBS() override;

    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }

    bool get_property(PROPERTY_CODE code, TYPED_VALUE& value) const override;
    bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value) override;

    // Leaves every child untouched when one of the three is missing.
    bool set_items(const TYPED_VALUE& contents);

private:
    WIDGET* cached_child(WIDGET*& slot, bool& looked_up, uint32_t wanted_id);

    bool last = false;
    WIDGET* label_child = nullptr;
    WIDGET* entries_child = nullptr;
    WIDGET* separator_child = nullptr;
    bool label_looked_up = false;
    bool entries_looked_up = false;
    bool separator_looked_up = false;
};
