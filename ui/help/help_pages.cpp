/*
 * Turns a page name into a resource of the current language's help folder and runs an HTML parser
 * over it. Two routes are used: the folder itself is entered to test that the language exists and
 * to list its pages, while the bytes of a page come from the resource index under a lower-cased
 * path. Titles, descriptions and keywords all pass through parse_help_page and differ only in the
 * parser they bring.
 */
#include "ui/help/help_pages.h"

#include "tqos/system/folder.h"
#include "tqos/text/string.h"
#include "tqos/text/system_language.h"
#include "ui/help/html_meta_parsers.h"
#include "ui/help/html_search_words.h"
#include "ui/skin/resource_index.h"

STRING help_page_of(const STRING& name)
{
    // find_char answers the length when the character is not there.
    const int32_t dot = name.find_char(0, u'.');
    // The nearer mark wins: in "undo#limits.htm" the dot is at 11 and the hash at 4, so 4
    // characters are left. With neither mark both are the length and the name stays whole.
    const int32_t hash = name.find_char(0, u'#');
    return name.left(dot < hash ? dot : hash);
}

STRING get_help_language_name()
{
    // English needs no language file, so it may have no entry.
    const STRING entry = get_system_language().get_current_entry();
    return entry.is_empty() ? STRING("English") : entry;
}

// The help folder's path below the data folder, whose files the resource
// index knows by their path there.
static STRING help_folder_resource_name()
{
    const FOLDER help(SYMBOL("help_folder"));
    const FOLDER data(SYMBOL("app_folder"));
    const STRING& help_path = help.get_path();
    const STRING& data_path = data.get_path();
    STRING relative;
    // A help folder outside the data folder, or equal to it, has no path below it and goes by its
    // plain name.
    if (!data_path.is_empty() && help_path.get_length() > data_path.get_length()
        && help_path.compare_first(data_path, data_path.get_length()) == 0)
        relative = help_path.mid(data_path.get_length());
    else
        relative = help.get_name();
    // resolve_help_path adds its own '/', so "help/" must become "help" or the resource name would
    // get a double slash.
    while (relative.get_length() > 0 && relative.char_at(relative.get_length() - 1) == u'/')
        relative.truncate(relative.get_length() - 1);
    return relative;
}

STRING resolve_help_path(const STRING& page)
{
    STRING path = help_folder_resource_name();
    path += u'/';
    path += get_help_language_name();
    path += u'/';
    path += page;
    path.to_lower();
    return path;
}

void find_help_page(TEXT_RESOURCE& out, const STRING& page)
{
    out = nullptr;
    const STRING name = help_page_of(page);
    // Without this check "#top" would look up the bare language folder.
    if (name.is_empty())
        return;
    find_text_resource(out, resolve_help_path(name));
}

static bool enter_language_folder(FOLDER& folder)
{
    folder = FOLDER(SYMBOL("help_folder"));
    return succeeded(folder.enter_folder(FILE_NAME(get_help_language_name())));
}

bool list_help_pages(FILE_DESC_LIST& entries)
{
    FOLDER folder;
    if (!enter_language_folder(folder))
        return false;
    return succeeded(folder.get_entries(SYMBOL(".htm"), &entries));
}

bool parse_help_page(HTML_BASE_PARSER& parser, const STRING& page, bool* parsed)
{
    TEXT_RESOURCE text;
    find_help_page(text, page);
    if (text.is_empty())
        return false;
    // An empty file has no bytes, but is an empty page all the same.
    static const uint8_t none = 0;
    const bool read = parser.parse(text->get_bytes() ? text->get_bytes() : &none, text->get_length());
    if (parsed)
        *parsed = read;
    // True means that the page was found, even if the parser stopped early. For a missing page
    // `parsed` is left as it was.
    return true;
}

STRING get_help_page_title(const STRING& page)
{
    FOLDER folder;
    if (!enter_language_folder(folder))
        return STRING();
    HTML_TITLE_PARSER parser;
    if (!parse_help_page(parser, page))
        return STRING();
    return parser.get_title();
}

STRING get_help_page_description(const STRING& page)
{
    FOLDER folder;
    if (!enter_language_folder(folder))
        return STRING();
    HTML_META_TAG_PARSER parser(STRING("description"));
    if (!parse_help_page(parser, page))
        return STRING();
    return parser.get_content();
}

void scan_help_keywords(HTML_SEARCH_WORD_LIST& words)
{
    FILE_DESC_LIST entries;
    if (!list_help_pages(entries))
        return;
    // One parser serves all the pages, so it must be told the current page before each parse to
    // credit the keywords to the right one.
    HTML_SEARCH_PARSER parser(words);
    for (int32_t i = 0; i < entries.get_count(); ++i) {
        parser.set_current_page(entries.get(i)->name);
        parse_help_page(parser, entries.get(i)->name);
    }
}
