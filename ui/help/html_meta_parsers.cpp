/*
 * Picks single facts out of a help page by keeping a few flags between parser events. A start tag
 * raises a flag, the text or attribute that follows is taken while it is up, and answering false
 * then ends the parse. The flags outlive a page that ends early, so clear or set_current_page has
 * to run before the next one.
 */
#include "ui/help/html_meta_parsers.h"

#include "ui/help/html_search_words.h"

// [SECTION] HTML_TITLE_PARSER

HTML_TITLE_PARSER::HTML_TITLE_PARSER() : HTML_BASE_PARSER(TITLE_EVENTS) { }

HTML_TITLE_PARSER::~HTML_TITLE_PARSER() = default;

void HTML_TITLE_PARSER::clear()
{
    in_title = false;
    // Without this a page that has no title would be listed under the title of the page before.
    title = STRING();
}

bool HTML_TITLE_PARSER::on_start_tag(const SYMBOL& name)
{
    if (name == SYMBOL("title"))
        in_title = true;
    return true;
}

bool HTML_TITLE_PARSER::on_text(const STRING& text)
{
    if (!in_title)
        return true;
    title = text;
    in_title = false;
    return false;
}

// [SECTION] HTML_META_TAG_PARSER

HTML_META_TAG_PARSER::HTML_META_TAG_PARSER(const STRING& wanted_name) : HTML_BASE_PARSER(PAGE_EVENTS), wanted(wanted_name)
{
}

HTML_META_TAG_PARSER::~HTML_META_TAG_PARSER() = default;

void HTML_META_TAG_PARSER::clear()
{
    in_meta = false;
    name_matched = false;
    content_taken = false;
    content = STRING();
}

bool HTML_META_TAG_PARSER::on_start_tag(const SYMBOL& name)
{
    // A second "meta" keeps a name matched in the one before.
    if (name == SYMBOL("meta")) {
        in_meta = true;
        return true;
    }
    in_meta = false;
    name_matched = false;
    return true;
}

bool HTML_META_TAG_PARSER::on_end_tag(const SYMBOL& name)
{
    if (name == SYMBOL("meta")) {
        in_meta = false;
        name_matched = false;
    }
    return true;
}

bool HTML_META_TAG_PARSER::on_attribute(const STRING& name, const STRING& value)
{
    if (!in_meta)
        return true;
    if (name == "name" && value == wanted) {
        name_matched = true;
        return true;
    }
    // "content" counts only after a matching "name": an "author" meta is passed over, and a
    // following "keywords" meta has its content taken.
    if (name == "content" && name_matched) {
        content = value;
        content_taken = true;
        return false;
    }
    return true;
}

// [SECTION] HTML_SEARCH_PARSER

HTML_SEARCH_PARSER::HTML_SEARCH_PARSER(HTML_SEARCH_WORD_LIST& words)
    : HTML_META_TAG_PARSER(STRING("keywords")), words(words)
{
}

HTML_SEARCH_PARSER::~HTML_SEARCH_PARSER() = default;

void HTML_SEARCH_PARSER::set_current_page(const STRING& page)
{
    current_page = page;
    clear();
}

bool HTML_SEARCH_PARSER::on_attribute(const STRING& name, const STRING& value)
{
    // The base answers false just when it has taken the content, so the words are added at that
    // moment, once for each page.
    if (HTML_META_TAG_PARSER::on_attribute(name, value))
        return true;
    words.add_keywords(get_content(), current_page);
    return false;
}
