#pragma once
#include "ui/widgets/titled_box.h"

#include <cstdint>

class TABLE;

// HTML_INDEX_PANEL ('htip'): the index of the help pages, a titled box
// whose table 'hirs' gets one row per page of the current language when
// the box is initialised: the page's title (its file name when it has
// none), its description as the hint, and 'url ' = the page's name.
class HTML_INDEX_PANEL : public TITLED_BOX {
public:
    HTML_INDEX_PANEL();
    ~HTML_INDEX_PANEL() override;

    static const PERSISTENT_CLASS_INFO& class_info();
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }

    bool handle_message(uint32_t id, EVENT& event) override;

    void fill_index();
    // The table 'hirs', looked up once; null when the box has none.
    TABLE* get_index_table();

private:
    TABLE* index_table = nullptr;
    bool index_table_looked_up = false;
};
