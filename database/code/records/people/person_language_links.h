#pragma once
#include "database/code/forward.h"
#include "database/code/references/stored_reference.h"
#include "tqos/containers/forward.h"
#include "tqos/system/forward.h"

#include <cstdint>
#include <utility>
#include <vector>

// PERSON_LANGUAGE_LINK: a person speaks a language at a level (0-10, 10
// native), or, with level -1, does not speak a language the nationality
// would give. The first language of the nationality needs no link.
class PERSON_LANGUAGE_LINK {
public:
    PERSON* get_person() const;
    LANGUAGE* get_language() const;

    STORED_REFERENCE person;
    STORED_REFERENCE language;
    int8_t level = 0;
};

// PERSON_LANGUAGE_LINK_LIST: the database's one list of language links,
// kept in order for the look-ups:
//   by person (by table index; a link without a person last), then by
//   language (by table index; a key without a language matches every link
//   of its person), then by level, highest first (a level below 1 matches
//   any).
// Stream form (main database file): u32 n, then n times u32 person table
// index, u32 language table index (0xFFFFFFFF for none), u8 level.
//
// The look-ups compare as above; the list itself is sorted by every field
// (a link without a language after those with one of its person, levels
// 0 and -1 after the spoken levels), a refinement of that order, so links
// sort to one order whatever order they were read in, and a file loaded
// and saved twice is written the same both times.
class PERSON_LANGUAGE_LINK_LIST {
public:
    PERSON_LANGUAGE_LINK_LIST() = default;
    PERSON_LANGUAGE_LINK_LIST(const PERSON_LANGUAGE_LINK_LIST&) = delete;
    PERSON_LANGUAGE_LINK_LIST& operator=(const PERSON_LANGUAGE_LINK_LIST&) = delete;
    ~PERSON_LANGUAGE_LINK_LIST();

    // Negative when a goes first (see above).
    static int32_t compare(const PERSON_LANGUAGE_LINK& a, const PERSON_LANGUAGE_LINK& b);
    // The order the list is kept in: person, language, falling level, each
    // deciding; none after a record.
    static int32_t compare_for_sorting(const PERSON_LANGUAGE_LINK& a, const PERSON_LANGUAGE_LINK& b);

    int32_t get_count() const { return int32_t(links.size()); }
    // Exchanges the links of two lists (a load's new database hands its
    // links over).
    void swap_contents(PERSON_LANGUAGE_LINK_LIST& other) { links.swap(other.links); }
    // Null outside the list.
    PERSON_LANGUAGE_LINK* get_link(int32_t index) const;
    void clear();

    [[nodiscard]] bool read_from_stream(INPUT_STREAM& stream);
    [[nodiscard]] bool write_to_stream(OUTPUT_STREAM& stream) const;
    // Resolves persons (people-file pass) and languages. Links whose
    // targets do not resolve are kept, without them, and write back the
    // indices they were read with. True.
    bool link_references(const DATABASE* database);
    // After the people file: drops the links of persons taken out of the
    // person table (negative table index) and sorts.
    void clean_and_sort();

    // The link of the person for the language, or null.
    PERSON_LANGUAGE_LINK* find(const PERSON* person, const LANGUAGE* language) const;
    // The first link equal to the key, or null.
    PERSON_LANGUAGE_LINK* find_first(const PERSON_LANGUAGE_LINK& key) const;
    // Adds a link (see the algorithm in the body); false when nothing was
    // added.
    bool add(PERSON* person, LANGUAGE* language, int8_t level, bool keep_sorted);
    // Deletes every link of a person with the person's unique id.
    void remove_person(const PERSON* person);
    // The languages and levels of the links of the person (that very
    // record), in list order.
    std::vector<std::pair<LANGUAGE*, int8_t>> get_links_of(const PERSON* person) const;
    // The person's links become these, as given (none of add's rules
    // applies), each where the order puts it: what an edit undone gives
    // back.
    void replace_links_of(PERSON* person, const std::vector<std::pair<LANGUAGE*, int8_t>>& spoken);
    // The persons with a link to the language, each once, in list order.
    std::vector<PERSON*> find_speakers(const LANGUAGE* language) const;
    // Every link of `from` names `to`, the order kept right.
    void move_links(const PERSON* from, PERSON* to);
    // The languages the person speaks: the nationality's first (a human
    // manager also its second and third when their level is 0 or above
    // 20), then those of the person's links; a link of level -1 takes its
    // language out. At most about 100.
    void get_person_languages(const PERSON* person, ARRAY<LANGUAGE*, int8_t>& out) const;

private:
    // Takes the link, where the order puts it.
    void insert_in_order(PERSON_LANGUAGE_LINK* link);
    // The index of the first link not before the key.
    int32_t lower_bound(const PERSON_LANGUAGE_LINK& key) const;

    std::vector<PERSON_LANGUAGE_LINK*> links;
};
