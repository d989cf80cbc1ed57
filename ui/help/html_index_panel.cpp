/*
 * Fills the index table once the box gets 'init', by reading the title of each help page in turn
 * with one parser that is cleared between pages.
 */
#include "ui/help/html_index_panel.h"

#include "tqos/properties/class_registry.h"
#include "tqos/properties/event.h"
#include "tqos/properties/typed_value.h"
#include "tqos/system/folder.h"
#include "ui/controls/table.h"
#include "ui/help/help_page_rows.h"
#include "ui/help/help_pages.h"
#include "ui/help/html_meta_parsers.h"

HTML_INDEX_PANEL::HTML_INDEX_PANEL() = default;

HTML_INDEX_PANEL::~HTML_INDEX_PANEL() = default;

const PERSISTENT_CLASS_INFO& HTML_INDEX_PANEL::class_info()
{
    return CLASS_INFO_TEMPLATE<HTML_INDEX_PANEL>::instance(four_char_code("htip"), four_char_code("widg"),
        "HTML_INDEX_PANEL");
}

TABLE* HTML_INDEX_PANEL::get_index_table()
{
    if (!index_table_looked_up) {
        // Set before the search, so a missing table is not looked for again.
        index_table_looked_up = true;
        index_table = dynamic_cast<TABLE*>(find_child(four_char_code("hirs")));
    }
    return index_table;
}

bool HTML_INDEX_PANEL::handle_message(uint32_t id, EVENT& event)
{
    if (id == four_char_code("init"))
        fill_index();
    return TITLED_BOX::handle_message(id, event);
}

void HTML_INDEX_PANEL::fill_index()
{
    TABLE* table = get_index_table();
    if (!table)
        return;
    FILE_DESC_LIST entries;
    // Checked before the rows are removed: when the pages cannot be listed, the table keeps what
    // it had.
    if (!list_help_pages(entries))
        return;
    table->remove_all_rows();
    HTML_TITLE_PARSER parser;
    int32_t row = 0;
    for (int32_t i = 0; i < entries.get_count(); ++i) {
        const STRING& page = entries.get(i)->name;
        parser.clear();
        // The answer tells whether the page could be read, not whether the parse ran to its end,
        // which the title parser cuts short itself. A page skipped here uses no row: of three
        // pages with the second unreadable, rows 0 and 1 are filled.
        if (!parse_help_page(parser, page))
            continue;
        // A page without a title is listed by its own name.
        const STRING& title = parser.get_title().is_empty() ? page : parser.get_title();
        add_help_page_row(*table, row++, title, get_help_page_description(page), page);
    }
}
