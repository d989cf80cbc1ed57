#pragma once
#include "tqos/text/string.h"

#include <cstdint>
#include <memory>
#include <vector>

// Page names in order; a page may stand twice.
class HTML_FILE_LIST {
public:
    void add(const STRING& page) { pages.push_back(page); }
    bool contains(const STRING& page) const;
    int32_t get_count() const { return int32_t(pages.size()); }
    const STRING& get(int32_t index) const { return pages[size_t(index)]; }

private:
    std::vector<STRING> pages;
};

// One search word (lower case) and the pages that list it.
class HTML_SEARCH_WORD {
public:
    explicit HTML_SEARCH_WORD(const STRING& word) : word(word) { }

    const STRING& get_word() const { return word; }
    HTML_FILE_LIST& get_pages() { return pages; }
    const HTML_FILE_LIST& get_pages() const { return pages; }

private:
    STRING word;
    HTML_FILE_LIST pages;
};

// The search words in the order they were first met.
class HTML_SEARCH_WORD_LIST {
public:
    HTML_SEARCH_WORD_LIST();
    ~HTML_SEARCH_WORD_LIST();

    // The page is added to the word's pages; a word met for the first time
    // is added at the end.
    void add(const STRING& word, const STRING& page);
    // The page's keywords as a page writes them: lower-cased and cut at
    // every ",", each item kept as written (blanks around the commas
    // included). An empty item (two commas in a row) would match every
    // search, so it is left out.
    void add_keywords(const STRING& keywords, const STRING& page);
    // The pages of every word that contains the query or is contained in it
    // (both lower case), each page once, in word order.
    void find_pages(const STRING& query, HTML_FILE_LIST& results) const;

    int32_t get_count() const { return int32_t(words.size()); }
    const HTML_SEARCH_WORD& get(int32_t index) const { return *words[size_t(index)]; }

private:
    std::vector<std::unique_ptr<HTML_SEARCH_WORD>> words;
};
