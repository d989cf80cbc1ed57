#pragma once
#include "tqos/text/string.h"
#include "ui/help/html_base_parser.h"

class HTML_SEARCH_WORD_LIST;

// The small readers of a help page's meta data. Each stops the parse (by
// answering false) as soon as it has what it wants, so a page is read only
// up to there; the failed result means nothing to them.

// HTML_TITLE_PARSER: the text of the "title" element, exactly as written.
class HTML_TITLE_PARSER : public HTML_BASE_PARSER {
public:
    HTML_TITLE_PARSER();
    ~HTML_TITLE_PARSER() override;

    bool on_start_tag(const SYMBOL& name) override;
    bool on_text(const STRING& text) override;

    const STRING& get_title() const { return title; }
    // Before a page of its own: one parser serves a whole index.
    void clear();

private:
    bool in_title = false;
    STRING title;
};

// HTML_META_TAG_PARSER: the "content" of the "meta" element whose "name"
// is the wanted one ("description", "keywords"). The "name" must come
// before "content" and is compared exactly, so it is written in small
// letters.
class HTML_META_TAG_PARSER : public HTML_BASE_PARSER {
public:
    explicit HTML_META_TAG_PARSER(const STRING& wanted_name);
    ~HTML_META_TAG_PARSER() override;

    bool on_start_tag(const SYMBOL& name) override;
    bool on_end_tag(const SYMBOL& name) override;
    bool on_attribute(const STRING& name, const STRING& value) override;

    const STRING& get_content() const { return content; }
    bool has_content() const { return content_taken; }
    // Before a page of its own.
    void clear();

private:
    STRING wanted;
    bool in_meta = false;
    bool name_matched = false;
    bool content_taken = false;
    STRING content;
};

// HTML_SEARCH_PARSER: the "keywords" of each page read, added to a word
// list under the page's name.
class HTML_SEARCH_PARSER : public HTML_META_TAG_PARSER {
public:
    explicit HTML_SEARCH_PARSER(HTML_SEARCH_WORD_LIST& words);
    ~HTML_SEARCH_PARSER() override;

    bool on_attribute(const STRING& name, const STRING& value) override;

    // The page the words read next belong to.
    void set_current_page(const STRING& page);

private:
    HTML_SEARCH_WORD_LIST& words;
    STRING current_page;
};
