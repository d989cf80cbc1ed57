#pragma once
#include "tqos/properties/colour.h"
#include "tqos/properties/property_link.h"
#include "ui/controls/menu_item.h"
#include "ui/text/font_spec.h"
#include "ui/widgets/widget.h"

#include <cstdint>
#include <vector>

// TAB_STRIP ('tabs'): one row of equally wide tabs, one per visible item of
// its menu contents ('itms'). 'stat' is the selected tab's item id, set
// silently; a click on an enabled tab selects it, ticks its item
// exclusively within its group and sends the select event ('itsl' to the
// parent unless 'sele' replaced it) with the item's properties, 'slct' and
// 'item'. 'offs' is the first visible tab shown, 'tabs' the most shown;
// 'algn' "top" chooses the second pair of tab pictures.
class TAB_STRIP : public WIDGET {
public:
    enum POSITION_KIND : int32_t { FIRST = 0, MIDDLE = 1, LAST = 2 };

    TAB_STRIP();
    ~TAB_STRIP() override;

    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }

    bool handle_message(uint32_t id, EVENT& event) override;
    void set_layout_rectangle(const RECTANGLE& new_rectangle) override;
    int16_t get_preferred_width() override { return -1; }
    int16_t get_preferred_height() override { return -1; }
    void draw_content(IMAGE_BASE& image) override;
    bool get_property(PROPERTY_CODE code, TYPED_VALUE& value) const override;
    bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value) override;

    virtual void draw_tab(IMAGE_BASE& image, const RECTANGLE& area, MENU_ITEM& item, int32_t position_kind,
        uint32_t state);
    virtual APPEARANCE* get_tab_image(int32_t position_kind, bool selected);

    // The x positions of the tab boundaries, built when empty; empty
    // without a tab to show.
    const std::vector<int32_t>& get_tab_edges();
    // The visible index of the tab at x, or -1.
    int32_t hit_test(int32_t x);
    void select_tab(MENU_ITEM* item, bool silently);

    uint32_t get_selected_id() const { return selected_id; }
    int32_t get_hovered_tab() const { return hovered_tab; }
    MENU_ITEM_SOURCE* get_tabs() const { return tabs.get(); }

private:
    int32_t visible_item_count() const;
    void select_hovered_tab();
    void set_hovered(int32_t tab);

    FONT_SPEC font;
    uint32_t selected_id = NO_ID;
    MENU_ITEM_SOURCE_REF tabs;
    int32_t hovered_tab = -1;
    uint32_t alignment = 0;
    COLOUR selected_colour;
    std::vector<int32_t> tab_edges;
    EVENT_LINK select_link { EVENT_LINK::SELECT };
    int16_t first_tab = 0;
    int16_t tabs_shown = 1000;
};
