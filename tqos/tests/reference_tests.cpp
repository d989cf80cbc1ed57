#include "tqos/containers/reference.h"
#include "tqos/tests/test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// Records the hooks it sees and its own deletion.
class COUNTED : public REFERENCE_COUNTED {
public:
    explicit COUNTED(std::vector<std::string>* event_log = nullptr) : log(event_log) { }
    ~COUNTED() override { note("deleted"); }
    void about_to_release() override { note("about to release"); }
    void last_reference_gone() override { note("last reference gone"); }

    void note(const char* event)
    {
        if (log)
            log->push_back(event);
    }

private:
    std::vector<std::string>* log;
};

// A resource whose cache keeps one reference of its own and drops it when
// only that one would remain.
class PROXIED : public REFERENCE_COUNTED {
public:
    PROXIED** cache_slot = nullptr;
    bool stay_loaded = false;
    bool* deleted_flag = nullptr;

    ~PROXIED() override { *deleted_flag = true; }
    void about_to_release() override
    {
        if (cache_slot && *cache_slot == this && !stay_loaded && get_reference_count() == 2) {
            *cache_slot = nullptr;
            release();
        }
    }
};
}

TEST(REFERENCE_COUNTER, handle_holds_one_reference)
{
    std::vector<std::string> log;
    auto* object = new COUNTED(&log);
    {
        REFERENCE_COUNTER<COUNTED> handle(object);
        EXPECT_EQ(object->get_reference_count(), 1u);
        handle.assign(object); // the same object: nothing happens
        EXPECT_EQ(object->get_reference_count(), 1u);
        EXPECT_TRUE(log.empty());
        REFERENCE_COUNTER<COUNTED> copy(handle);
        EXPECT_EQ(object->get_reference_count(), 2u);
    }
    EXPECT_EQ(log, (std::vector<std::string> { "about to release", "about to release", "last reference gone", "deleted" }));
}

TEST(REFERENCE_COUNTER, assigning_null_releases)
{
    bool deleted = false;
    struct NOTING : REFERENCE_COUNTED {
        bool* flag;
        explicit NOTING(bool* f) : flag(f) { }
        ~NOTING() override { *flag = true; }
    };
    REFERENCE_COUNTER<NOTING> handle(new NOTING(&deleted));
    handle.assign(nullptr);
    EXPECT_TRUE(deleted);
    EXPECT_TRUE(handle.is_empty());
}

TEST(REFERENCE_COUNTED, copy_starts_without_holders)
{
    COUNTED original;
    original.add_reference();
    original.add_reference();
    COUNTED copy(original);
    EXPECT_EQ(copy.get_reference_count(), 0u);
    copy = original;
    EXPECT_EQ(copy.get_reference_count(), 0u);
    // An object never held is its owner's to destroy; a stray release must
    // not delete it.
    EXPECT_EQ(copy.release(), 0u);
}

TEST(REFERENCE_COUNTED, hook_may_drop_the_cache_reference)
{
    bool deleted = false;
    PROXIED* cache = nullptr;
    auto* resource = new PROXIED;
    resource->deleted_flag = &deleted;
    resource->cache_slot = &cache;
    cache = resource;
    resource->add_reference(); // the cache's own
    resource->add_reference(); // an outside holder's
    EXPECT_EQ(resource->release(), 0u);
    EXPECT_TRUE(deleted);
    EXPECT_EQ(cache, nullptr);

    bool kept_deleted = false;
    auto* kept = new PROXIED;
    kept->deleted_flag = &kept_deleted;
    kept->cache_slot = &cache;
    kept->stay_loaded = true;
    cache = kept;
    kept->add_reference();
    kept->add_reference();
    EXPECT_EQ(kept->release(), 1u);
    EXPECT_FALSE(kept_deleted);
    kept->release();
    EXPECT_TRUE(kept_deleted);
}

TEST(REFERENCE_ARRAY, elements_hold_references)
{
    auto* a = new COUNTED;
    auto* b = new COUNTED;
    auto* c = new COUNTED;
    REFERENCE_COUNTER<COUNTED> hold_a(a), hold_b(b), hold_c(c);
    {
        REFERENCE_ARRAY<COUNTED, int32_t, 5> array;
        array.add(a);
        array.add(a);
        EXPECT_EQ(a->get_reference_count(), 3u);
        array.remove(1, /*delete_removed=*/true);
        EXPECT_EQ(a->get_reference_count(), 2u);

        array.add(b);
        array.add(c);
        array.remove(0, /*delete_removed=*/true, /*keep_order=*/false); // c fills the hole and keeps its count
        EXPECT_EQ(a->get_reference_count(), 1u);
        EXPECT_EQ(array.get(0), c);
        EXPECT_EQ(c->get_reference_count(), 2u);
        EXPECT_EQ(array.get_count(), 2);

        array.set(a, 0, /*delete_replaced=*/false); // c's reference passes to the caller
        EXPECT_EQ(a->get_reference_count(), 2u);
        EXPECT_EQ(c->get_reference_count(), 2u);
        c->release();
        array.set(a, 0, /*delete_replaced=*/true); // over itself
        EXPECT_EQ(a->get_reference_count(), 2u);
        array.set(c, 1, /*delete_replaced=*/true);
        EXPECT_EQ(b->get_reference_count(), 1u);
        EXPECT_EQ(c->get_reference_count(), 2u);
    }
    EXPECT_EQ(a->get_reference_count(), 1u);
    EXPECT_EQ(c->get_reference_count(), 1u);
}

// A store the array refuses takes no reference, so it can neither delete a
// new object nor run a hook on one the caller holds.
TEST(REFERENCE_ARRAY, refused_set_leaves_the_object_alone)
{
    const int64_t refused_indices[] = { -1, 125, 127 }; // from capacity 5, stepping passes 127 before 125
    for (int64_t index : refused_indices) {
        SCOPED_TRACE(testing::Message() << "index " << index);
        REPORT_CAPTURE capture;
        std::vector<std::string> log;
        REFERENCE_ARRAY<COUNTED, int8_t, 5> array;
        auto* present = new COUNTED;
        array.add(present);

        auto* fresh = new COUNTED(&log); // no holder yet
        array.set(fresh, int8_t(index));
        EXPECT_EQ(fresh->get_reference_count(), 0u);

        REFERENCE_COUNTER<COUNTED> handle(fresh);
        array.set(fresh, int8_t(index));
        EXPECT_EQ(fresh->get_reference_count(), 1u);
        EXPECT_TRUE(log.empty());
        EXPECT_EQ(array.get_count(), 1);
        EXPECT_EQ(array.get(0), present);
    }
}
