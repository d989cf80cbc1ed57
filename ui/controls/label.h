#pragma once
#include "tqos/properties/colour.h"
#include "tqos/properties/flag_names.h"
#include "tqos/properties/typed_value.h"
#include "tqos/text/string.h"
#include "ui/text/font_spec.h"
#include "ui/widgets/widget.h"

#include <cstdint>

// LABEL ('labl'): one line of text aligned in the widget's rectangle, with
// no input of its own. A text with hidden link sections shows (and reads
// back) only its visible part. A label refuses a click event and never asks
// for a pointer shape.
class LABEL : public WIDGET {
public:
    LABEL();
    ~LABEL() override;

    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }

    int16_t get_preferred_width() override;
    int16_t get_preferred_height() override;
    void draw_content(IMAGE_BASE& image) override;
    bool get_property(PROPERTY_CODE code, TYPED_VALUE& value) const override;
    bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value) override;

    const STRING& get_text() const { return text; }
    uint32_t get_alignment() const { return alignment.get_bits(); }
    FONT_SPEC& get_font() { return font; }

protected:
    // Invalidates and, for an auto-sized label, asks for a layout.
    void layout_change();

private:
    STRING text;
    ALIGNMENT_FLAGS alignment { ALIGNMENT_FLAGS::LEFT };
    FONT_SPEC font;
};

// The value labels take a typed value through 'valu' and turn it into
// their text and a numeric sort key 'srto', by which tables order rows.
// Setting the value they hold changes nothing.
class VALUE_LABEL_BASE : public LABEL {
public:
    ~VALUE_LABEL_BASE() override;

    bool get_property(PROPERTY_CODE code, TYPED_VALUE& value) const override;
    bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value) override;

    static constexpr int32_t NO_SORT_KEY = -1000000;

protected:
    // The text and sort key for `value`; true when the label also wants
    // the hint set.
    virtual void describe_value(const TYPED_VALUE& value, STRING& text, int32_t& sort_key) = 0;

private:
    TYPED_VALUE held;
    bool has_value = false;
};

// REAL_NUMBER_LABEL ('rnlb'): "format" ('fmat') with the value as real
// argument 1 ("<%fraction#1-4.2>" when there is none); sort key value x 100
// truncated toward zero.
class REAL_NUMBER_LABEL : public VALUE_LABEL_BASE {
public:
    ~REAL_NUMBER_LABEL() override;
    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }

protected:
    void describe_value(const TYPED_VALUE& value, STRING& text, int32_t& sort_key) override;
};

// PERCENTAGE_LABEL ('conl'): the number followed by a percent sign.
class PERCENTAGE_LABEL : public VALUE_LABEL_BASE {
public:
    ~PERCENTAGE_LABEL() override;
    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }

protected:
    void describe_value(const TYPED_VALUE& value, STRING& text, int32_t& sort_key) override;
};

// YES_NO_LABEL ('yenl'): "Yes" (sort key 2) or "No" (1) for a truth value,
// "-" for anything else.
class YES_NO_LABEL : public VALUE_LABEL_BASE {
public:
    ~YES_NO_LABEL() override;
    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }

protected:
    void describe_value(const TYPED_VALUE& value, STRING& text, int32_t& sort_key) override;
};

// VALUE_LABEL ('vlab'): an amount of money. From 500 up the short rounded
// amount, with the long form as hint; below, "-" sorted at -100,000, and no
// hint (an earlier one is dropped).
class VALUE_LABEL : public VALUE_LABEL_BASE {
public:
    static constexpr int32_t SMALLEST_SHOWN = 500;
    static constexpr int32_t HIDDEN_SORT_KEY = -100000;

    ~VALUE_LABEL() override;
    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }

protected:
    void describe_value(const TYPED_VALUE& value, STRING& text, int32_t& sort_key) override;
};

// LINE ('line'): a straight line across the rectangle ('colr', 'lnwd',
// 'dash' with the pattern 4 and 2).
class LINE : public WIDGET {
public:
    LINE();
    ~LINE() override;
    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }

    void draw_content(IMAGE_BASE& image) override;
    bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value) override;

    int16_t get_line_width() const { return line_width; }
    COLOUR get_colour() const { return colour; }
    bool is_dashed() const { return dashed; }

private:
    int16_t line_width = 0;
    COLOUR colour;
    bool dashed = false;
};
