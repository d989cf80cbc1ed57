/*
 * Maps each search word to the pages that list it, and collects the pages whose words match a
 * query. A word and its first page are stored together, so no stored word is without a page.
 * find_pages runs over the words in stored order.
 */
#include "ui/help/html_search_words.h"

bool HTML_FILE_LIST::contains(const STRING& page) const
{
    for (const STRING& known : pages)
        if (known == page)
            return true;
    return false;
}

HTML_SEARCH_WORD_LIST::HTML_SEARCH_WORD_LIST() = default;

HTML_SEARCH_WORD_LIST::~HTML_SEARCH_WORD_LIST() = default;

void HTML_SEARCH_WORD_LIST::add(const STRING& word, const STRING& page)
{
    // The newest words are the likeliest to repeat: a page lists its words
    // together.
    for (auto known = words.rbegin(); known != words.rend(); ++known) {
        if ((*known)->get_word() == word) {
            (*known)->get_pages().add(page);
            return;
        }
    }
    words.push_back(std::make_unique<HTML_SEARCH_WORD>(word));
    words.back()->get_pages().add(page);
}

void HTML_SEARCH_WORD_LIST::add_keywords(const STRING& keywords, const STRING& page)
{
    STRING lowered = keywords;
    lowered.to_lower();
    const int32_t length = lowered.get_length();
    int32_t start = 0;
    // "a,,b" gives "a" from 0 to 0, skips the empty item at 2, then takes "b" from 3 to 3, as
    // substring includes its end index.
    while (start < length) {
        // The length when there is no comma left.
        const int32_t comma = lowered.find_char(start, u',');
        if (comma > start)
            add(lowered.substring(start, comma - 1), page);
        start = comma + 1;
    }
}

void HTML_SEARCH_WORD_LIST::find_pages(const STRING& query, HTML_FILE_LIST& results) const
{
    for (const std::unique_ptr<HTML_SEARCH_WORD>& word : words) {
        const STRING& text = word->get_word();
        // Containment counts both ways: the query "cats" finds the word "cat", and "cat" finds
        // "cats".
        if (text.find(query) < 0 && query.find(text) < 0)
            continue;
        const HTML_FILE_LIST& pages = word->get_pages();
        // Pages already in the results when the call begins stay there and are not added again.
        for (int32_t i = 0; i < pages.get_count(); ++i)
            if (!results.contains(pages.get(i)))
                results.add(pages.get(i));
    }
}
