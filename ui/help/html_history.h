#pragma once
#include "tqos/text/string.h"

#include <cstdint>
#include <memory>
#include <vector>

// One page seen in the help: its name as requested ("#" part included) and
// where it was scrolled when it was left.
class HTML_HISTORY_ITEM {
public:
    explicit HTML_HISTORY_ITEM(const STRING& name) : name(name) { }

    const STRING& get_name() const { return name; }
    int32_t get_scroll_position() const { return scroll_position; }
    void set_scroll_position(int32_t position) { scroll_position = position; }

private:
    int32_t scroll_position = 0;
    STRING name;
};

// The pages of the help in the order they were first seen, with a current
// position (-1 while empty). A page seen again becomes current where it
// stands; a new page drops the items after the current one first, as a
// browser does.
class HTML_HISTORY {
public:
    static constexpr int32_t MAXIMUM_ITEMS = 32000;

    HTML_HISTORY();
    ~HTML_HISTORY();

    // Drops every item after the current one, appends the item (taken) and
    // makes it current.
    void add(HTML_HISTORY_ITEM* item);
    // The item of that name, searched from the last; -1 when there is none.
    int32_t find(const STRING& name) const;
    void set_current(int32_t position);

    int32_t get_count() const { return int32_t(items.size()); }
    int16_t get_current_position() const { return current; }
    bool has_current() const { return current >= 0 && current < get_count(); }
    // Null while there is none.
    HTML_HISTORY_ITEM* get_current_item() const;
    HTML_HISTORY_ITEM* get(int32_t position) const;
    bool can_go_back() const { return has_current() && current >= 1; }
    bool can_go_forward() const { return has_current() && current < get_count() - 1; }

private:
    std::vector<std::unique_ptr<HTML_HISTORY_ITEM>> items;
    int16_t current = -1;
};
