#pragma once
#include "ui/controls/labelled_button_with_icon.h"

#include <cstdint>
#include <memory>

// COLUMN_HEADING ('cohe') and its six variants: the clickable label at the
// top of a table column. It draws the picture of its position in the row
// (0 "first", 1 "normal", 2 "last", 3 "both") behind its label, a sort
// icon while its column is sorted, and sends the table's 'sort' event
// when clicked. A heading whose column cannot be sorted ('srto' 100001)
// ignores presses and shows no icon.
class COLUMN_HEADING : public LABELLED_BUTTON_WITH_ICON {
public:
    static constexpr int32_t NOT_SORTED = 10000;
    static constexpr int32_t SORT_DISABLED = 100001;

    COLUMN_HEADING();
    ~COLUMN_HEADING() override;

    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }
    static void register_property_names();

    bool handle_message(uint32_t id, EVENT& event) override;
    APPEARANCE* get_appearance() override;
    void draw_label(IMAGE_BASE& image) override;
    APPEARANCE* get_icon_image() override;
    bool get_property(PROPERTY_CODE code, TYPED_VALUE& value) const override;
    bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value) override;

    int32_t get_position() const { return position; }
    int32_t get_sort_priority() const { return sort_priority; }
    bool is_ascending() const { return ascending; }
    APPEARANCE* get_position_picture(int32_t index);

protected:
    // The class's picture base, such as "table/heading/green/clickable".
    explicit COLUMN_HEADING(const char* picture_base);

private:
    const char* picture_base;
    std::unique_ptr<APPEARANCE> own_pictures[4];
    int32_t column = 0;
    int32_t position = 1;
    int32_t sort_priority = NOT_SORTED;
    bool ascending = false;
};

#define TQ_COLUMN_HEADING_VARIANT(NAME)                                                                                  \
    class NAME : public COLUMN_HEADING {                                                                                 \
    public:                                                                                                              \
        NAME();                                                                                                          \
        ~NAME() override;                                                                                                \
        static const PERSISTENT_CLASS_INFO& class_info();                                                                \
        const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }                           \
    };

TQ_COLUMN_HEADING_VARIANT(COLUMN_HEADING_ALTERNATIVE)
TQ_COLUMN_HEADING_VARIANT(COLUMN_HEADING_BLUE)
TQ_COLUMN_HEADING_VARIANT(COLUMN_HEADING_BLUE_ALTERNATIVE)
TQ_COLUMN_HEADING_VARIANT(COLUMN_HEADING_SUB)
TQ_COLUMN_HEADING_VARIANT(COLUMN_HEADING_BLUE_SUB)
TQ_COLUMN_HEADING_VARIANT(COLUMN_HEADING_SUB_ALTERNATIVE)

#undef TQ_COLUMN_HEADING_VARIANT
