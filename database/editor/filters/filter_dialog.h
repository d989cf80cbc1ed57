#pragma once
#include "ui/dialogs/dialog.h"

#include <cstdint>

class FILTER;

// FILTER_DIALOG ('fldg', layout "filter dialog", 850 x 400): edits the
// rules of one filter, given as a pointer in 'filt'. The dialog owns that
// filter (a working copy) and deletes it with itself, so Cancel throws the
// copy away; whoever receives the confirming reply reads the copy then.
//
// FIXME: the rule table, the rule menus and the filter files come with the
// record filters; until then the dialog only shows OK and Cancel (kind 2)
// and keeps the filter it was given.
class FILTER_DIALOG : public DIALOG {
public:
    static constexpr PROPERTY_CODE FILTER_CODE = four_char_code("filt");

    FILTER_DIALOG();
    // The filter goes with the dialog.
    ~FILTER_DIALOG() override;

    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }

    bool get_property(PROPERTY_CODE code, TYPED_VALUE& value) const override;
    bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value) override;

    FILTER* get_filter() const { return filter; }
    // Keeps the filter; the one held before is not deleted.
    void set_filter(FILTER* new_filter) { filter = new_filter; }

private:
    FILTER* filter = nullptr;
};
