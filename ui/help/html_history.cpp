/*
 * Keeps the pages seen and the current position behind back and forward; the list owns its items,
 * so a pointer got from it ends when add drops that item.
 */
#include "ui/help/html_history.h"

HTML_HISTORY::HTML_HISTORY() = default;

HTML_HISTORY::~HTML_HISTORY() = default;

void HTML_HISTORY::add(HTML_HISTORY_ITEM* item)
{
    // With A, B, C and A current, adding D drops B and C and leaves A, D at position 1.
    if (current + 1 < get_count())
        items.erase(items.begin() + (current + 1), items.end());
    // The position is 16 bits: a history that long forgets its oldest page.
    if (get_count() >= MAXIMUM_ITEMS)
        items.erase(items.begin());
    items.emplace_back(item);
    current = int16_t(get_count() - 1);
}

int32_t HTML_HISTORY::find(const STRING& name) const
{
    for (int32_t i = get_count() - 1; i >= 0; --i)
        if (items[size_t(i)]->get_name() == name)
            return i;
    return -1;
}

void HTML_HISTORY::set_current(int32_t position)
{
    if (position >= 0 && position < get_count())
        current = int16_t(position);
}

HTML_HISTORY_ITEM* HTML_HISTORY::get_current_item() const
{
    return get(current);
}

HTML_HISTORY_ITEM* HTML_HISTORY::get(int32_t position) const
{
    return position >= 0 && position < get_count() ? items[size_t(position)].get() : nullptr;
}
