/*
 * Checks how objects describe their properties and how they travel through byte streams. A panel
 * object records each property offered to it, so the tests can compare both the resulting values
 * and the order in which they arrived. Its 'pspr' property lists the codes to be stored; writing
 * turns that list into codes with values, and reading offers them back through set_property. Whole
 * objects carry their class codes in front, and reading one back depends on its class being
 * registered. Expected bytes are spelled out in native and swapped order, and cut or refused
 * streams are tried as well.
 */
#include "tqos/properties/persistent.h"

#include "tqos/properties/class_registry.h"
#include "tqos/properties/four_char_code.h"
#include "tqos/properties/property_value_list.h"
#include "tqos/properties/typed_list.h"
#include "tqos/properties/typed_value.h"
#include "tqos/tests/properties_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr PROPERTY_CODE POSX = four_char_code("posx");
constexpr PROPERTY_CODE TEXT = four_char_code("text");
// Neither test class answers this code, so it plays the unknown property throughout.
constexpr PROPERTY_CODE NOPE = four_char_code("nope");
constexpr PROPERTY_CODE PSPR = four_char_code("pspr");

// A small object with two properties of its own. What it persists is set
// per test; with `fail_reads` its own read always fails.
class PANEL_STATE : public PERSISTENT_PROPERTIED {
public:
    // With the destructor this keeps a count of live objects, which shows whether a failed read
    // leaves one behind.
    PANEL_STATE() { ++live; }
    ~PANEL_STATE() override { --live; }

    const PERSISTENT_CLASS_INFO& get_class_info() const override;

    bool get_property(PROPERTY_CODE code, TYPED_VALUE& value) const override
    {
        switch (code) {
        case POSX: value = TYPED_VALUE(x); return true;
        case TEXT: value = TYPED_VALUE(text); return true;
        // An empty list is reported as a missing property, not as an empty value. Tests use this
        // to get an object without 'pspr'.
        case PSPR:
            if (persisted.is_empty())
                return false;
            value = TYPED_VALUE(persisted);
            return true;
        }
        return false;
    }

    bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value) override
    {
        // Recorded before the code is examined, so refused properties appear in the log too, in
        // the order they were offered.
        applied.push_back(code);
        switch (code) {
        case POSX: x = value.as_long(); return true;
        case TEXT: text = value.as_string(); return true;
        }
        return false;
    }

    // With the flag set, the base read is never called and nothing of the body is taken from the
    // stream.
    bool read(INPUT_STREAM& stream) override { return !fail_reads && PERSISTENT_PROPERTIED::read(stream); }

    static inline int live = 0;
    static inline bool fail_reads = false;

    int32_t x = 0;
    STRING text;
    TYPED_LIST persisted;
    std::vector<PROPERTY_CODE> applied;
};

class PANEL_STATE_INFO : public PERSISTENT_CLASS_INFO {
public:
    PANEL_STATE_INFO() : PERSISTENT_CLASS_INFO(four_char_code("pnst"), four_char_code("widg"), "PANEL_STATE") { }
    PERSISTENT* create_instance() const override { return new PANEL_STATE; }
};

const PERSISTENT_CLASS_INFO& PANEL_STATE::get_class_info() const
{
    // The record is made and registered once, at the first call, and is never deleted, so the
    // returned reference stays good for the rest of the run.
    static const PANEL_STATE_INFO* info = [] {
        const PANEL_STATE_INFO* made = new PANEL_STATE_INFO;
        register_class_in_registry(made);
        return made;
    }();
    return *info;
}

// A class with a record that is never registered.
class LOOSE_OBJECT : public PERSISTENT_PROPERTIED {
public:
    const PERSISTENT_CLASS_INFO& get_class_info() const override
    {
        struct INFO : PERSISTENT_CLASS_INFO {
            INFO() : PERSISTENT_CLASS_INFO(four_char_code("loos"), four_char_code("widg"), "LOOSE_OBJECT") { }
            PERSISTENT* create_instance() const override { return new LOOSE_OBJECT; }
        };
        // Made once like the panel's record, but without the registering step; that difference is
        // what the null stream tests rely on.
        static const INFO* info = new INFO;
        return *info;
    }
    bool get_property(PROPERTY_CODE, TYPED_VALUE&) const override { return false; }
    bool set_property(PROPERTY_CODE, const TYPED_VALUE&) override { return false; }
};

TYPED_LIST codes(std::initializer_list<PROPERTY_CODE> list)
{
    TYPED_LIST result;
    // Order and duplicates are kept, since the order of this list decides the order in the stream.
    for (PROPERTY_CODE code : list)
        result.add_value(TYPED_VALUE(code));
    return result;
}

PANEL_STATE make_state(int32_t x, const char* text, std::initializer_list<PROPERTY_CODE> persisted)
{
    PANEL_STATE state;
    // The fields are set directly and not through set_property, so `applied` starts out empty and
    // later holds only what a test causes.
    state.x = x;
    state.text = STRING(text);
    state.persisted = codes(persisted);
    return state;
}

}

// [SECTION] PROPERTIED helpers

TEST(PROPERTIED, helpers_ask_the_object_one_property_at_a_time)
{
    PANEL_STATE state = make_state(3, "t", { POSX, NOPE, TEXT });
    EXPECT_TRUE(state.has_property(POSX));
    EXPECT_FALSE(state.has_property(NOPE));
    // The value 3 counts as true because it is not zero; a property the object does not have reads
    // as false.
    EXPECT_TRUE(state.get_bool_property(POSX));
    EXPECT_FALSE(state.get_bool_property(NOPE));

    // Unknown properties are stored as null values, in the asked order.
    PROPERTY_VALUE_LIST properties(POSX, int32_t(99));
    // The 99 put in beforehand must give way to the object's own 3, and a count of three shows
    // that 'posx' is not held twice.
    ASSERT_TRUE(state.get_persistent_properties(properties));
    ASSERT_EQ(properties.get_count(), 3);
    EXPECT_EQ(properties.get(POSX).as_long(), 3);
    EXPECT_EQ(properties.id_at(1), NOPE);
    EXPECT_EQ(properties.value_at(1).type_id(), TYPED_VALUE::TYPE_NULL);

    PANEL_STATE without = make_state(1, "", {});
    PROPERTY_VALUE_LIST untouched(TEXT, "before");
    // Without 'pspr' the call answers false and must leave the caller's list alone, its one entry
    // included.
    EXPECT_FALSE(without.get_persistent_properties(untouched));
    EXPECT_EQ(untouched.get_count(), 1);

    PANEL_STATE target;
    PROPERTY_VALUE_LIST changes(NOPE, int32_t(1));
    changes.add(POSX, int32_t(8));
    EXPECT_TRUE(target.apply_properties(changes)); // refusals are not failures
    EXPECT_EQ(target.applied, (std::vector<PROPERTY_CODE> { NOPE, POSX }));
    EXPECT_EQ(target.x, 8);
}

// [SECTION] PERSISTENT

TEST(PERSISTENT, names_come_from_the_class_information)
{
    const PANEL_STATE state;
    EXPECT_EQ(state.class_id(), four_char_code("pnst"));
    EXPECT_EQ(state.base_kind(), four_char_code("widg"));
    EXPECT_EQ(text_of(state.class_id_text()), u"pnst");
    EXPECT_EQ(text_of(state.base_kind_text()), u"widg");
    // The record was given the name in capitals; it comes back in lower case, and the symbol
    // looked up below uses that form.
    EXPECT_EQ(text_of(state.class_name()), u"panel_state");

    const std::u16string debug = text_of(state.debug_name());
    EXPECT_EQ(debug.rfind(u"panel_state (", 0), 0u);
    EXPECT_EQ(debug.back(), u')');
    // The opening part is 13 characters long, so at least 22 are needed: 13, eight between the
    // brackets, and the closing one.
    EXPECT_GE(debug.size(), std::u16string(u"panel_state (").size() + 8 + 1);

    EXPECT_EQ(SYMBOL("panel_state").get_property(four_char_code("info")).as_pointer(), &state.get_class_info());
}

// [SECTION] PERSISTENT_PROPERTIED stream form

TEST(PERSISTENT_PROPERTIED, writes_its_persistent_properties_in_pspr_order)
{
    const PANEL_STATE state = make_state(5, "a", { TEXT, NOPE, POSX });
    // A two-byte count comes first, then each code with its value. In native order a code's bytes
    // run backwards, so 'text' appears as t, x, e, t. Swapping turns round the count and the
    // codes, while single bytes such as 17 and 5 stay as they are.
    const BYTES native = {
        3, 0,
        't', 'x', 'e', 't', 6, 1, 0, 0, 0, 'a', 0, 0, 0,
        'e', 'p', 'o', 'n', 0,           // unknown: a null value
        'x', 's', 'o', 'p', 17, 5,
    };
    const BYTES swapped = {
        0, 3,
        't', 'e', 'x', 't', 6, 0, 0, 0, 1, 0, 'a', 0, 0,
        'n', 'o', 'p', 'e', 0,
        'p', 'o', 's', 'x', 17, 5,
    };
    for (STREAM_ORDER order : { STREAM_ORDER::NATIVE, STREAM_ORDER::SWAPPED }) {
        SCOPED_TRACE(order_name(order));
        const BYTES& expected = order == STREAM_ORDER::NATIVE ? native : swapped;
        EXPECT_EQ(written_bytes(order, [&](OUTPUT_STREAM& s) { return state.write(s); }), expected);

        // Applied in the written order; the null 'nope' is offered and refused.
        PANEL_STATE back;
        BYTES_STREAM stream = reading_stream(expected, order);
        ASSERT_TRUE(back.read(stream));
        EXPECT_EQ(back.applied, (std::vector<PROPERTY_CODE> { TEXT, NOPE, POSX }));
        EXPECT_EQ(back.x, 5);
        EXPECT_EQ(text_of(back.text), u"a");
    }
}

TEST(PERSISTENT_PROPERTIED, without_pspr_writes_an_empty_list)
{
    const PANEL_STATE state = make_state(5, "a", {});
    const BYTES bytes = written_bytes(STREAM_ORDER::NATIVE, [&](OUTPUT_STREAM& s) { return state.write(s); });
    // An object with nothing to store still writes its count of zero, so reading finds a complete
    // list and succeeds.
    EXPECT_EQ(bytes, (BYTES { 0, 0 }));
    PANEL_STATE back;
    BYTES_STREAM stream(bytes);
    ASSERT_TRUE(back.read(stream));
    EXPECT_TRUE(back.applied.empty());
}

TEST(PERSISTENT_PROPERTIED, a_stream_ending_inside_the_list_changes_nothing)
{
    PANEL_STATE back = make_state(1, "old", {});
    // The count promises two properties; 'posx' with 5 is complete, but the second code breaks off
    // after two bytes. That x stays 1 shows the whole list is read before any of it is applied.
    BYTES_STREAM stream({ 2, 0, 'x', 's', 'o', 'p', 17, 5, 't', 'x' });
    EXPECT_FALSE(back.read(stream));
    EXPECT_TRUE(back.applied.empty());
    EXPECT_EQ(back.x, 1);
}

TEST(PERSISTENT_PROPERTIED, a_failed_write_answers_false)
{
    const PANEL_STATE state = make_state(5, "a", { POSX });
    BYTES_STREAM stream;
    // The full form takes eight bytes: two for the count, four for the code and two for the value.
    // A limit of four therefore stops the write inside the code.
    stream.write_limit = 4;
    EXPECT_FALSE(state.write(stream));
}

// [SECTION] The persistent object stream form

TEST(PERSISTENT, objects_stream_with_their_class_codes)
{
    const PANEL_STATE state = make_state(-3, "", { POSX });
    // The class code and the base kind precede the property list. The value -3 fits one signed
    // byte, 256 - 3 = 253, which is 0xFD.
    const BYTES native = { 't', 's', 'n', 'p', 'g', 'd', 'i', 'w', 1, 0, 'x', 's', 'o', 'p', 17, 0xFD };
    const BYTES swapped = { 'p', 'n', 's', 't', 'w', 'i', 'd', 'g', 0, 1, 'p', 'o', 's', 'x', 17, 0xFD };
    for (STREAM_ORDER order : { STREAM_ORDER::NATIVE, STREAM_ORDER::SWAPPED }) {
        SCOPED_TRACE(order_name(order));
        const BYTES& expected = order == STREAM_ORDER::NATIVE ? native : swapped;
        EXPECT_EQ(written_bytes(order, [&](OUTPUT_STREAM& s) { return write_persistent_object(&state, s); }),
            expected);

        BYTES_STREAM stream = reading_stream(expected, order);
        PERSISTENT* back = read_persistent_object(stream);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->class_id(), four_char_code("pnst"));
        EXPECT_EQ(static_cast<PANEL_STATE*>(back)->x, -3);
        // The object that was read belongs to the caller, who must delete it.
        delete back;
    }
}

TEST(PERSISTENT, unregistered_classes_stream_as_null)
{
    const LOOSE_OBJECT loose;
    // The word 'NULL' twice, in native byte order, in place of the class code and the base kind.
    // No property list follows, not even an empty one.
    const BYTES null_null = { 'L', 'L', 'U', 'N', 'L', 'L', 'U', 'N' };
    EXPECT_EQ(written_bytes(STREAM_ORDER::NATIVE, [&](OUTPUT_STREAM& s) { return write_persistent_object(&loose, s); }),
        null_null);
    EXPECT_EQ(written_bytes(STREAM_ORDER::NATIVE, [](OUTPUT_STREAM& s) { return write_persistent_object(nullptr, s); }),
        null_null);

    // Reading stops after the two words: a body of unknown form cannot be
    // skipped.
    BYTES_STREAM stream({ 'L', 'L', 'U', 'N', 'L', 'L', 'U', 'N', 0, 0 });
    EXPECT_EQ(read_persistent_object(stream), nullptr);
    EXPECT_EQ(stream.position(), 8);

    // These are the codes of LOOSE_OBJECT itself. Although the class exists, no registered record
    // leads to it, so no object can be made.
    BYTES_STREAM loose_stream({ 's', 'o', 'o', 'l', 'g', 'd', 'i', 'w', 0, 0 });
    EXPECT_EQ(read_persistent_object(loose_stream), nullptr);
}

TEST(PERSISTENT, an_object_that_cannot_read_itself_is_deleted)
{
    // Compared with the count beforehand and not with zero, so only objects left over from these
    // reads matter.
    const int live = PANEL_STATE::live;
    PANEL_STATE::fail_reads = true;
    BYTES_STREAM stream({ 't', 's', 'n', 'p', 'g', 'd', 'i', 'w', 0, 0 });
    EXPECT_EQ(read_persistent_object(stream), nullptr);
    // The flag is shared by all panels and must be cleared before another test reads one. The
    // check above does not end the test when it fails, so this line is still reached.
    PANEL_STATE::fail_reads = false;
    EXPECT_EQ(PANEL_STATE::live, live);

    // Six of the eight bytes of class codes: the stream ends inside the base kind, before any
    // body.
    BYTES_STREAM cut({ 't', 's', 'n', 'p', 'g', 'd' });
    EXPECT_EQ(read_persistent_object(cut), nullptr);
    EXPECT_EQ(PANEL_STATE::live, live);
}
