#pragma once
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

// What a rule works out once for a whole pass of a filter over a list
// (the words a search looks for, the persons who are on loan, a bound in
// the display currency), kept in the pass's context.
class FILTER_CONTEXT_CACHE {
public:
    virtual ~FILTER_CONTEXT_CACHE();
};

// The caller of FILTER::matches makes one context for a pass over a list
// and hands the same one with every item; the filter passes it on to every
// rule it tests. A rule keeps what it need not work out again for each
// item here, under its own address: the context dies with the pass, so
// nothing a rule keeps can outlive a change to the rule or to the records
// (each rebuild of a list is a new pass).
class FILTER_CONTEXT {
public:
    FILTER_CONTEXT();
    FILTER_CONTEXT(const FILTER_CONTEXT&) = delete;
    FILTER_CONTEXT& operator=(const FILTER_CONTEXT&) = delete;
    virtual ~FILTER_CONTEXT();

    // What the owner kept in this pass, or null.
    FILTER_CONTEXT_CACHE* find_cache(const void* owner) const;
    // The context takes the cache; answers it.
    FILTER_CONTEXT_CACHE* keep_cache(const void* owner, std::unique_ptr<FILTER_CONTEXT_CACHE> cache);

    // The owner's cache of that class, made by `make` (which answers a
    // std::unique_ptr<CACHE>) the first time it is asked for in the pass.
    template <typename CACHE, typename MAKE>
    CACHE& cached(const void* owner, MAKE&& make)
    {
        if (FILTER_CONTEXT_CACHE* found = find_cache(owner))
            return static_cast<CACHE&>(*found);
        return static_cast<CACHE&>(*keep_cache(owner, make()));
    }

private:
    // A pass holds a cache for a few rules at most: a short list, searched
    // from the front, beats a map.
    std::vector<std::pair<const void*, std::unique_ptr<FILTER_CONTEXT_CACHE>>> caches;
};
