/*
 * Tests two links that turn a property into a held object: EVENT_LINK, which builds or copies an
 * event, and APPEARANCE_LINK, which hands out borrowed defaults until a property makes it create
 * an appearance of its own. The event tests read the held event back and use the pool's live count
 * to check ownership. The appearance tests install hooks that count and record calls. Those hooks
 * are global and must stay installed until the link is destroyed, since it destroys its appearance
 * through them.
 */
#include "tqos/properties/property_link.h"

#include "tqos/properties/event.h"
#include "tqos/properties/typed_value.h"
#include "tqos/system/object_pool.h"

#include <gtest/gtest.h>

namespace {

constexpr PROPERTY_CODE APRN = four_char_code("aprn");
constexpr PROPERTY_CODE FILE_CODE = four_char_code("file");
// Also the target a bare id gets when the link is built without a default target.
constexpr uint32_t THIS = four_char_code("this");
constexpr uint32_t SCRN = four_char_code("scrn");
constexpr uint32_t PRNT = four_char_code("prnt");

// The link must already hold an event, as the pointer is followed unchecked.
uint32_t target_of(const EVENT_LINK& link)
{
    return link.get_event()->get(EVENT::CODE_TARGET).as_unsigned_long();
}

} // namespace

TEST(EVENT_LINK, a_bare_id_aims_at_the_default_target)
{
    struct CASE {
        const char* name;
        uint32_t default_target;
    };
    const CASE cases[] = { { "control", THIS }, { "modal sheet", SCRN } };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        EVENT_LINK link(EVENT_LINK::CLICK, c.default_target);
        EXPECT_TRUE(link.set_property(EVENT_LINK::CLICK, TYPED_VALUE(int32_t(42))));
        // An assertion that ends the test, because the lines below follow the pointer.
        ASSERT_NE(link.get_event(), nullptr);
        EXPECT_EQ(link.get_event()->get_id(), 42u);
        EXPECT_EQ(link.get_event()->get_flags(), 0u);
        EXPECT_EQ(target_of(link), c.default_target);
    }
}

TEST(EVENT_LINK, a_property_list_becomes_the_event)
{
    EVENT_LINK link(EVENT_LINK::SELECT);
    PROPERTY_VALUE_LIST description;
    description.add(EVENT::CODE_ID, TYPED_VALUE(uint32_t(7)));
    description.add(EVENT::CODE_FLAGS, TYPED_VALUE(EVENT::NO_BUBBLE));
    // The entries of the list become the event's own properties, so what the list leaves out, here
    // the target, stays absent.
    EXPECT_TRUE(link.set_property(EVENT_LINK::SELECT, TYPED_VALUE(description)));
    EXPECT_EQ(link.get_event()->get_id(), 7u);
    EXPECT_EQ(link.get_event()->get_flags(), EVENT::NO_BUBBLE);
    EXPECT_FALSE(link.get_event()->has(EVENT::CODE_TARGET)); // no default target added
}

TEST(EVENT_LINK, a_pointer_is_copied_and_a_null_pointer_holds_nothing)
{
    EVENT_LINK link(EVENT_LINK::CLICK);
    EVENT source(four_char_code("srce"), four_char_code("valu"), TYPED_VALUE(int32_t(3)), EVENT::ALL);
    // Set after construction, so the copy has to carry the mask as well as what the constructor
    // was given.
    source.set_mask(2);
    link.set_event(TYPED_VALUE(static_cast<const void*>(&source)));
    ASSERT_NE(link.get_event(), nullptr);
    // A different address together with equal content shows a copy and not a shared event.
    EXPECT_NE(link.get_event(), &source);
    EXPECT_EQ(link.get_event()->get_id(), source.get_id());
    EXPECT_EQ(link.get_event()->get_mask(), 2u);
    EXPECT_TRUE(link.get_event()->equals(source));

    // Its own event handed back to it survives the replacement.
    link.set_event(TYPED_VALUE(static_cast<const void*>(link.get_event())));
    // A link that destroyed its old event before copying the new one would read freed memory here,
    // as both are the same object.
    ASSERT_NE(link.get_event(), nullptr);
    EXPECT_EQ(link.get_event()->get_id(), source.get_id());

    link.set_event(TYPED_VALUE(static_cast<const void*>(nullptr)));
    EXPECT_EQ(link.get_event(), nullptr);
}

TEST(EVENT_LINK, evtg_sets_only_a_missing_target_and_evtf_always)
{
    EVENT_LINK link(EVENT_LINK::CLICK);
    // With no event held both are passed on untouched.
    EXPECT_FALSE(link.set_property(EVENT::CODE_TARGET, TYPED_VALUE(PRNT)));
    EXPECT_EQ(link.get_event(), nullptr);

    link.set_property(EVENT_LINK::CLICK, TYPED_VALUE(int32_t(42)));
    EXPECT_FALSE(link.set_property(EVENT::CODE_TARGET, TYPED_VALUE(PRNT)));
    EXPECT_EQ(target_of(link), THIS);
    // Answers false although the target changes from THIS to PRNT: the result tells whether the
    // link used up the property, not whether it changed anything.
    EXPECT_FALSE(link.set_property(EVENT::CODE_FORCE_TARGET, TYPED_VALUE(PRNT)));
    EXPECT_EQ(target_of(link), PRNT);

    // Unlike the bare id given to set_property above, which received THIS, an id set this way gets
    // no target, so the next CODE_TARGET can fill it.
    link.set_event(uint32_t(9)); // an owner's default: no target yet
    EXPECT_FALSE(link.set_property(EVENT::CODE_TARGET, TYPED_VALUE(PRNT)));
    EXPECT_EQ(target_of(link), PRNT);

    EXPECT_FALSE(link.set_property(four_char_code("othr"), TYPED_VALUE(int32_t(1))));
}

TEST(EVENT_LINK, get_answers_a_copy_of_the_list_for_its_code_only)
{
    EVENT_LINK link(EVENT_LINK::CLOSED);
    // A marker value: still reading -1 after the call proves that nothing was written.
    TYPED_VALUE out(int32_t(-1));
    // True means that the code belongs to this link, even when there is no event to give.
    EXPECT_TRUE(link.get_property(EVENT_LINK::CLOSED, out)); // nothing held: untouched
    EXPECT_EQ(out.as_long(), -1);
    EXPECT_FALSE(link.get_property(EVENT_LINK::CLICK, out));

    link.set_event(uint32_t(5));
    EXPECT_TRUE(link.get_property(EVENT_LINK::CLOSED, out));
    ASSERT_EQ(out.type_id(), TYPED_VALUE::TYPE_PROPERTY_LIST);
    EXPECT_EQ(out.as_property_list().get(EVENT::CODE_ID).as_unsigned_long(), 5u);
    EXPECT_NE(&out.as_property_list(), static_cast<const PROPERTY_VALUE_LIST*>(link.get_event()));
}

TEST(EVENT_LINK, every_held_event_goes_back_to_the_pool)
{
    OBJECT_POOL& pool = EVENT::get_pool();
    // Compared as a difference, since events made elsewhere may be alive in the same pool.
    const int32_t live_before = pool.get_live_count();
    {
        EVENT_LINK link(EVENT_LINK::DOUBLE_CLICK);
        link.set_event(uint32_t(1));
        link.set_property(EVENT_LINK::DOUBLE_CLICK, TYPED_VALUE(int32_t(2)));
        // Two events were set but only one more is alive.
        EXPECT_EQ(pool.get_live_count(), live_before + 1); // the first was destroyed
        EXPECT_EQ(link.get_event()->get_id(), 2u);
    }
    EXPECT_EQ(pool.get_live_count(), live_before);
}

// [SECTION] APPEARANCE_LINK

namespace {

// Appearances are the toolkit's; the link only passes opaque pointers to the
// hooks, so a stand-in record behind the pointer is enough here.
struct FAKE_APPEARANCE {
    int loads = 0;
    int properties = 0;
    TYPED_VALUE last_value;
};

// Global because the hooks are plain functions with no object to keep counts in; SetUp resets both
// before each test.
int appearances_made = 0;
int appearances_destroyed = 0;

// Valid only for pointers that began as a FAKE_APPEARANCE, from make_fake or from a test's own
// local.
FAKE_APPEARANCE& fake(APPEARANCE* appearance)
{
    return *reinterpret_cast<FAKE_APPEARANCE*>(appearance);
}

APPEARANCE* make_fake()
{
    ++appearances_made;
    return reinterpret_cast<APPEARANCE*>(new FAKE_APPEARANCE());
}

bool set_fake_property(APPEARANCE& appearance, PROPERTY_CODE, const TYPED_VALUE& value, bool& changed)
{
    FAKE_APPEARANCE& record = fake(&appearance);
    ++record.properties;
    record.last_value = value;
    changed = true;
    return true;
}

void load_fake(APPEARANCE& appearance)
{
    ++fake(&appearance).loads;
}

void destroy_fake(APPEARANCE* appearance)
{
    ++appearances_destroyed;
    // Cast back first, so that delete sees the type that make_fake created.
    delete &fake(appearance);
}

constexpr APPEARANCE_LINK_HOOKS fake_hooks = { make_fake, set_fake_property, load_fake, destroy_fake };

class APPEARANCE_LINK_TEST : public testing::Test {
protected:
    void SetUp() override
    {
        appearances_made = 0;
        appearances_destroyed = 0;
        set_appearance_link_hooks(&fake_hooks);
    }
    // Runs after the test body, when the links local to it have already been destroyed through the
    // hooks.
    void TearDown() override { set_appearance_link_hooks(nullptr); }
};

} // namespace

TEST_F(APPEARANCE_LINK_TEST, defaults_until_set_then_the_owned_one)
{
    // The defaults live on the stack and outside the link's scope: they must outlive the link, and
    // it must never pass them to destroy_fake, which would delete them.
    FAKE_APPEARANCE first_default;
    FAKE_APPEARANCE second_default;
    {
        APPEARANCE_LINK<2> link;
        EXPECT_EQ(link.get(0), nullptr); // the owner gave no default
        link.set_default(0, reinterpret_cast<APPEARANCE*>(&first_default));
        link.set_default(1, reinterpret_cast<APPEARANCE*>(&second_default));
        EXPECT_EQ(link.get(1), reinterpret_cast<APPEARANCE*>(&second_default));
        EXPECT_EQ(second_default.loads, 1); // loaded before it is handed out
        EXPECT_EQ(appearances_made, 0);     // keeping the defaults makes nothing

        bool changed = false;
        EXPECT_TRUE(link.set_property(APRN, TYPED_VALUE("boxes/paper"), changed));
        EXPECT_TRUE(changed);
        APPEARANCE* owned = link.get(0);
        ASSERT_NE(owned, nullptr);
        EXPECT_NE(owned, reinterpret_cast<APPEARANCE*>(&first_default));
        EXPECT_EQ(link.get(1), owned); // the owned one serves every position
        // One load for each of the two gets, at positions 0 and 1.
        EXPECT_EQ(fake(owned).loads, 2);

        link.set_property(APRN, TYPED_VALUE(PROPERTY_VALUE_LIST(FILE_CODE, TYPED_VALUE("x"))), changed);
        EXPECT_EQ(appearances_made, 1); // later sets change the same one
        // Both sets reached the same record, the text first and then the list.
        EXPECT_EQ(fake(owned).properties, 2);
    }
    EXPECT_EQ(appearances_destroyed, 1); // the owned one only, never a default
}

TEST_F(APPEARANCE_LINK_TEST, other_codes_are_refused_and_make_nothing)
{
    APPEARANCE_LINK<1> link;
    bool changed = false;
    EXPECT_FALSE(link.set_property(four_char_code("text"), TYPED_VALUE("x"), changed));
    // Starts false and has to stay so, since set_fake_property would have made it true.
    EXPECT_FALSE(changed);
    EXPECT_EQ(appearances_made, 0);
    EXPECT_EQ(link.get_owned_appearance(), nullptr);
}
