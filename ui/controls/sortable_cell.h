#pragma once
#include "tqos/properties/colour.h"
#include "tqos/properties/typed_value.h"
#include "tqos/text/string.h"
#include "ui/controls/basic_button.h"

#include <cstdint>

// SORTABLE_CELL: a table cell that sorts by a number. Setting 'valu'
// computes its sort key, which it answers as 'srto'; it draws the skin's
// "number" picture behind its label.
class SORTABLE_CELL : public LABELLED_BUTTON {
public:
    SORTABLE_CELL();
    ~SORTABLE_CELL() override;

    bool get_property(PROPERTY_CODE code, TYPED_VALUE& value) const override;
    bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value) override;

    virtual int32_t compute_sort_key(const TYPED_VALUE& value) = 0;
    int32_t get_sort_key() const { return sort_key; }

protected:
    int32_t sort_key = 0;
};

// NUMBER_CELL ('ncel'): the value itself is the key; the text is the
// creator's.
class NUMBER_CELL : public SORTABLE_CELL {
public:
    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }
    int32_t compute_sort_key(const TYPED_VALUE& value) override;
};

// CASH_CELL ('ccel'): an amount of money, shown through the money markup,
// negative amounts in brackets ('b-ve') and in "red1" ('c-ve'), optionally
// in the short form ('cusv').
class CASH_CELL : public SORTABLE_CELL {
public:
    CASH_CELL();
    ~CASH_CELL() override;
    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }
    int32_t compute_sort_key(const TYPED_VALUE& value) override;
    bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value) override;

    int32_t get_amount() const { return amount; }

private:
    void render();

    int32_t amount = 0;
    bool brackets_for_negative = true;
    bool colour_negative = true;
    bool short_form = false;
    // The label's colour before any amount turned it red.
    COLOUR normal_colour;
};

// DATE_CELL ('dcel'): a date through its format (the setting "short date",
// day, short date and time on three lines by default), sorted by the
// date's packed key; anything but a date sorts at -100000, and a text
// shows "-".
class DATE_CELL : public SORTABLE_CELL {
public:
    static constexpr int32_t NO_DATE_KEY = -100000;

    DATE_CELL();
    ~DATE_CELL() override;
    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }
    int32_t compute_sort_key(const TYPED_VALUE& value) override;
    bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value) override;

private:
    void render();

    TYPED_VALUE date_value;
    STRING date_format;
};
