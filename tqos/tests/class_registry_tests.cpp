/*
 * Checks how class records are made, registered, looked up and used to create objects, with small
 * classes as subjects. A class's class_info() gives its one record; register_class() enters that
 * record in the registry and runs the class's own registrations. The lookups then turn a name, id,
 * symbol or pointer into a record, and the create functions turn a record into an object that the
 * caller deletes. define_subclass() adds classes described by a property list, built on a parent
 * that is already registered. The registry is shared by the whole process, so the fixture empties
 * it before each test and restores it afterwards.
 */
#include "tqos/properties/class_registry.h"

#include "tqos/properties/colour.h"
#include "tqos/properties/four_char_code.h"
#include "tqos/properties/persistent.h"
#include "tqos/properties/property_value_list.h"
#include "tqos/properties/symbol.h"
#include "tqos/properties/typed_value.h"
#include "tqos/tests/properties_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Two base kinds, because an id counts only together with its kind: "tbox" is found under WIDG but
// not under ATCH.
constexpr uint32_t WIDG = four_char_code("widg");
constexpr uint32_t ATCH = four_char_code("atch");
constexpr PROPERTY_CODE COLR = four_char_code("colr");
constexpr PROPERTY_CODE TEXT = four_char_code("text");

// Written by the static registration functions below, which have no object to keep it in. The
// order of the entries matters, since the tests compare the whole list; SetUp() clears it.
std::vector<std::string> registration_log;

// A small propertied class: it keeps a colour and a text and notes every
// code it is offered.
class SHAPE : public PERSISTENT_PROPERTIED {
public:
    SHAPE() { ++live; }
    ~SHAPE() override { --live; }

    bool get_property(PROPERTY_CODE code, TYPED_VALUE& value) const override
    {
        switch (code) {
        case COLR: value = TYPED_VALUE(colour); return true;
        case TEXT: value = TYPED_VALUE(text); return true;
        }
        // An unknown code is answered with false and leaves the caller's value as it was.
        return false;
    }
    bool set_property(PROPERTY_CODE code, const TYPED_VALUE& value) override
    {
        // Noted before the switch, so a code that is then refused shows up as well. That is how a
        // test can see that a definition's own entries were not passed on to the object.
        offered.push_back(code);
        switch (code) {
        case COLR: colour = value.as_colour(); return true;
        case TEXT: text = value.as_string(); return true;
        }
        return false;
    }

    // One count for SHAPE and every class derived from it, since they share this static. It
    // returns to 0 once each object made has been deleted.
    static inline int live = 0;
    COLOUR colour;
    STRING text;
    std::vector<PROPERTY_CODE> offered;
};

// The part a box makes of itself: registered with the box.
class BOX_PART : public SHAPE {
public:
    static const PERSISTENT_CLASS_INFO& class_info()
    {
        // The template argument selects the record. A copy of this function that kept BOX_PART
        // here would hand out the part's record for another class.
        return CLASS_INFO_TEMPLATE<BOX_PART>::instance(four_char_code("tbpt"), WIDG, "TEST_BOX_PART");
    }
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }
    static void register_property_names() { registration_log.push_back("part words"); }
};

// The compiled class most tests build on: it has words and a nested class to register, and it is
// the parent of the classes defined by data.
class BOX : public SHAPE {
public:
    static const PERSISTENT_CLASS_INFO& class_info()
    {
        return CLASS_INFO_TEMPLATE<BOX>::instance(four_char_code("tbox"), WIDG, "TEST_BOX");
    }
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }
    static void register_property_names()
    {
        registration_log.push_back("box words");
        // The object itself is dropped at once. What stays is the tie between the text and the id,
        // which a test reads back through a second SYMBOL made from the same text.
        SYMBOL("registry test width", four_char_code("rtwd"));
    }
    static void register_nested_classes()
    {
        registration_log.push_back("box nested");
        // The box already has its place in the registry when this runs, so the box comes out at
        // index 0 and the part at index 1.
        BOX_PART::class_info().register_class();
    }
};

// Holds the box's class id and base kind under another name.
class TWIN : public SHAPE {
public:
    static const PERSISTENT_CLASS_INFO& class_info()
    {
        return CLASS_INFO_TEMPLATE<TWIN>::instance(four_char_code("tbox"), WIDG, "TEST_TWIN");
    }
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }
};

// A class whose record is made but which nothing registers.
class NEVER_REGISTERED : public SHAPE {
public:
    static const PERSISTENT_CLASS_INFO& class_info()
    {
        return CLASS_INFO_TEMPLATE<NEVER_REGISTERED>::instance(four_char_code("tnev"), WIDG, "TEST_NEVER");
    }
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }
};

// Persistent but not propertied.
class PLAIN : public PERSISTENT {
public:
    // Counted apart from SHAPE, so a test can tell whether a PLAIN object was left behind when its
    // creation was refused.
    PLAIN() { ++live; }
    ~PLAIN() override { --live; }
    static const PERSISTENT_CLASS_INFO& class_info()
    {
        return CLASS_INFO_TEMPLATE<PLAIN>::instance(four_char_code("tpln"), ATCH, "TEST_PLAIN");
    }
    const PERSISTENT_CLASS_INFO& get_class_info() const override { return class_info(); }
    bool write(OUTPUT_STREAM&) const override { return true; }
    bool read(INPUT_STREAM&) override { return true; }

    static inline int live = 0;
};

// Each test starts without a registry; what other tests registered is put
// back afterwards, in its order.
class CLASS_REGISTRY : public testing::Test {
protected:
    void SetUp() override
    {
        // The pointers have to be copied before the registry is deleted: without a registry the
        // count is 0 and nothing would be saved. The records themselves outlive the registry, so
        // the pointers can be registered again later.
        for (int32_t i = 0; i < class_registry_count(); ++i)
            saved.push_back(class_registry_get(i));
        delete_class_registry();
        registration_log.clear();
    }
    void TearDown() override
    {
        // Drops what the test registered first; otherwise the saved records would be added behind
        // the test's entries and get other indices than before.
        delete_class_registry();
        for (const PERSISTENT_CLASS_INFO* record : saved)
            register_class_in_registry(record);
    }

    std::vector<const PERSISTENT_CLASS_INFO*> saved;
};

// The records in index order, so that comparing two of these lists checks order as well as
// membership. Empty when there is no registry.
std::vector<const PERSISTENT_CLASS_INFO*> registry_contents()
{
    std::vector<const PERSISTENT_CLASS_INFO*> records;
    for (int32_t i = 0; i < class_registry_count(); ++i)
        records.push_back(class_registry_get(i));
    return records;
}

// The three entries that describe a class rather than its objects: its name, its parent's name and
// an "id  " entry, padded with blanks to the four characters of a code. Defaults for the objects
// are added to the returned list by the caller.
PROPERTY_VALUE_LIST definition(const char* name, const char* parent)
{
    PROPERTY_VALUE_LIST list(four_char_code("clas"), TYPED_VALUE(name));
    list.add(four_char_code("prnt"), TYPED_VALUE(parent));
    list.add(four_char_code("id  "), TYPED_VALUE(four_char_code("defn")));
    return list;
}

}

// [SECTION] Records

TEST_F(CLASS_REGISTRY, a_record_names_its_class_three_ways)
{
    const PERSISTENT_CLASS_INFO& record = BOX::class_info();
    EXPECT_EQ(record.get_class_id(), four_char_code("tbox"));
    EXPECT_EQ(record.get_base_kind(), WIDG);
    EXPECT_EQ(text_of(record.get_class_id_text()), u"tbox");
    EXPECT_EQ(text_of(record.get_base_kind_text()), u"widg");
    // The record was given "TEST_BOX": the symbol holds the name in small letters, while
    // get_class_name() keeps the spelling it was given.
    EXPECT_EQ(record.get_name_symbol(), SYMBOL("test_box"));
    EXPECT_STREQ(record.get_class_name(), "TEST_BOX");
    // The symbol leads back to the record through its "info" property, with no registry entry
    // needed for that.
    EXPECT_EQ(SYMBOL("test_box").get_property(four_char_code("info")).as_pointer(), &record);

    // One record per class, whatever later calls pass.
    EXPECT_EQ(&CLASS_INFO_TEMPLATE<BOX>::instance(1, 2, "OTHER"), &record);

    BOX box;
    EXPECT_EQ(text_of(box.class_name()), u"test_box");
}

TEST_F(CLASS_REGISTRY, registering_a_class_registers_its_words_and_nested_classes)
{
    BOX::class_info().register_class();
    EXPECT_EQ(registry_contents(),
        (std::vector<const PERSISTENT_CLASS_INFO*> { &BOX::class_info(), &BOX_PART::class_info() }));
    EXPECT_EQ(registration_log, (std::vector<std::string> { "box words", "box nested", "part words" }));
    EXPECT_EQ(SYMBOL("registry test width").get_id(), four_char_code("rtwd"));

    // Again: no second entry, but the registrations run again.
    BOX::class_info().register_class();
    EXPECT_EQ(class_registry_count(), 2);
    // Each pass logs three entries, the box's words, its nested step and the part's words, so two
    // passes make 6 although the registry still holds 2 records.
    EXPECT_EQ(registration_log.size(), 6u);
}

// [SECTION] Lookups

TEST_F(CLASS_REGISTRY, finds_a_record_by_name_id_symbol_or_pointer)
{
    BOX::class_info().register_class();
    const PERSISTENT_CLASS_INFO* box = &BOX::class_info();
    // Calling class_info() is what makes the record. Without this line the lookups by name below
    // would depend on another test having made it earlier.
    const PERSISTENT_CLASS_INFO* never = &NEVER_REGISTERED::class_info();

    struct CASE {
        const char* name;
        TYPED_VALUE which;
        uint32_t base_kind;
        const PERSISTENT_CLASS_INFO* expected;
    };
    // Names match in any case and under any base kind, and a record that was merely made is
    // enough. Ids match only under their own base kind and only for registered records. The
    // hexadecimal text spells the id with its first character in the highest byte: 74 62 6f 78 is
    // t, b, o, x.
    const CASE cases[] = {
        { "name", TYPED_VALUE("test_box"), WIDG, box },
        { "name in capitals", TYPED_VALUE("TEST_BOX"), WIDG, box },
        { "name, any kind", TYPED_VALUE("Test_Box"), ATCH, box },
        { "id as text", TYPED_VALUE("tbox"), WIDG, box },
        { "id of another kind", TYPED_VALUE("tbox"), ATCH, nullptr },
        { "id in hexadecimal", TYPED_VALUE("0x74626f78"), WIDG, box },
        { "id as a number", TYPED_VALUE(four_char_code("tbox")), WIDG, box },
        { "symbol", TYPED_VALUE(SYMBOL("test_box")), ATCH, box },
        { "pointer", TYPED_VALUE(static_cast<const void*>(box)), ATCH, box },
        { "unknown name", TYPED_VALUE("no such class"), WIDG, nullptr },
        { "made, never registered: by name", TYPED_VALUE("test_never"), WIDG, never },
        { "made, never registered: by id", TYPED_VALUE("tnev"), WIDG, nullptr },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(find_class_info(c.which, c.base_kind), c.expected);
    }
    EXPECT_EQ(find_class_info_by_id(four_char_code("tbpt"), WIDG), &BOX_PART::class_info());
    EXPECT_EQ(find_class_info_by_name(SYMBOL("test_never")), never);
    EXPECT_EQ(find_class_info_by_name(SYMBOL("TEST_BOX")), nullptr); // symbols are exact
}

TEST_F(CLASS_REGISTRY, the_first_class_registered_under_an_id_keeps_it)
{
    EXPECT_EQ(register_class_in_registry(&BOX::class_info()), 0);
    // A second entry makes the next answer telling: the twin gets 0, the index of the entry that
    // holds its id, and not 1, the last index, or 2, the next free one.
    EXPECT_EQ(register_class_in_registry(&PLAIN::class_info()), 1);
    EXPECT_EQ(register_class_in_registry(&TWIN::class_info()), 0); // the box's index: nothing added
    EXPECT_EQ(class_registry_count(), 2);
    EXPECT_EQ(find_class_info_by_id(four_char_code("tbox"), WIDG), &BOX::class_info());
    // Losing the id does not hide the twin: its name still leads to its own record.
    EXPECT_EQ(find_class_info(TYPED_VALUE("test_twin"), WIDG), &TWIN::class_info());
}

TEST_F(CLASS_REGISTRY, without_a_registry_nothing_is_found)
{
    BOX::class_info(); // the record exists; the registry does not
    EXPECT_EQ(find_class_info_by_id(four_char_code("tbox"), WIDG), nullptr);
    EXPECT_EQ(find_class_info_by_name(SYMBOL("test_box")), nullptr);
    EXPECT_EQ(find_class_info(TYPED_VALUE("test_box"), WIDG), nullptr);
    EXPECT_EQ(find_class_info(TYPED_VALUE(SYMBOL("test_box")), WIDG), nullptr);
    EXPECT_EQ(class_registry_count(), 0);
    EXPECT_EQ(class_registry_get(0), nullptr);

    // A definition does not bring a registry into being, and its name gets no record either.
    define_subclass(definition("test_early_box", "test_box"));
    EXPECT_EQ(class_registry_count(), 0);
    EXPECT_FALSE(SYMBOL("test_early_box").has_property(four_char_code("info")));
}

// [SECTION] Creation

TEST_F(CLASS_REGISTRY, creates_objects_with_their_properties)
{
    PROPERTY_VALUE_LIST properties(TEXT, TYPED_VALUE("hello"));
    properties.add(COLR, TYPED_VALUE(COLOUR(0xFF00FF00)));

    // BOX is not registered in this test: creating an object needs the record alone. The caller
    // owns the result.
    PERSISTENT_PROPERTIED* made = create_object_from_class(&BOX::class_info(), properties);
    ASSERT_NE(made, nullptr);
    BOX* box = dynamic_cast<BOX*>(made);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(text_of(box->text), u"hello");
    EXPECT_EQ(box->colour, COLOUR(0xFF00FF00));
    delete made;

    EXPECT_EQ(create_object_from_class(nullptr, properties), nullptr);
    EXPECT_EQ(create_from_class_info(nullptr), nullptr);

    // A class that cannot take properties gives no object, and none is left
    // behind.
    EXPECT_EQ(create_object_from_class(&PLAIN::class_info(), properties), nullptr);
    // The count is 0 whether no object was made or one was made and deleted again; both would do.
    EXPECT_EQ(PLAIN::live, 0);
    PERSISTENT* plain = create_from_class_info(&PLAIN::class_info());
    EXPECT_NE(dynamic_cast<PLAIN*>(plain), nullptr);
    delete plain;
    EXPECT_EQ(SHAPE::live, 0);
}

// [SECTION] Classes defined by data

TEST_F(CLASS_REGISTRY, a_class_defined_by_data_is_its_parent_with_defaults)
{
    BOX::class_info().register_class();
    // This is 2, the box and its part, so the new class must take index 2 and raise the count to
    // 3.
    const int32_t before = class_registry_count();

    // The capitals are deliberate: the class must be found as "test_fancy_box" and the parent as
    // "test_box".
    PROPERTY_VALUE_LIST fancy = definition("Test_Fancy_Box", "TEST_BOX");
    fancy.add(COLR, TYPED_VALUE(COLOUR(0xFF112233)));
    fancy.add(TEXT, TYPED_VALUE("fancy"));
    define_subclass(fancy);
    ASSERT_EQ(class_registry_count(), before + 1);

    const PERSISTENT_CLASS_INFO* record = find_class_info(TYPED_VALUE("test_fancy_box"), WIDG);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record, class_registry_get(before));
    EXPECT_EQ(record->get_base_kind(), WIDG);
    EXPECT_EQ(record->get_class_id(), SYMBOL("test_fancy_box").get_id());
    EXPECT_EQ(find_class_info_by_id(record->get_class_id(), WIDG), record);

    // Objects are the parent's, with the defaults; the definition's own
    // entries are not offered to them.
    PERSISTENT* made = create_from_class_info(record);
    BOX* box = dynamic_cast<BOX*>(made);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->colour, COLOUR(0xFF112233));
    EXPECT_EQ(text_of(box->text), u"fancy");
    // The codes arrive in the order in which the definition lists them.
    EXPECT_EQ(box->offered, (std::vector<PROPERTY_CODE> { COLR, TEXT }));
    delete made;

    // Its registrations are its parent's.
    registration_log.clear();
    record->register_property_names();
    EXPECT_EQ(registration_log, (std::vector<std::string> { "box words" }));

    // Redefined: new defaults, no new entry.
    PROPERTY_VALUE_LIST again = definition("test_fancy_box", "test_box");
    again.add(TEXT, TYPED_VALUE("again"));
    define_subclass(again);
    EXPECT_EQ(class_registry_count(), before + 1);
    // The record pointer from before the redefinition is used again: the record is changed in
    // place, so holders of it get the new defaults.
    made = create_from_class_info(record);
    // COLR is no longer offered: a redefinition replaces the earlier defaults and does not merge
    // with them.
    EXPECT_EQ(static_cast<BOX*>(made)->offered, (std::vector<PROPERTY_CODE> { TEXT }));
    EXPECT_EQ(text_of(static_cast<BOX*>(made)->text), u"again");
    delete made;
}

// The compiled skin cache stores the names as symbols, the skin files as
// texts: a run that starts from the cache must get the same classes.
TEST_F(CLASS_REGISTRY, a_definition_may_name_its_class_and_parent_by_symbols)
{
    BOX::class_info().register_class();
    const int32_t before = class_registry_count();
    // The symbol is spelled with capitals and symbols are exact, yet the class is looked up below
    // in small letters: the name is lowered even when it comes as a symbol. There is no "id  "
    // entry here, so a definition can do without one.
    PROPERTY_VALUE_LIST cached(four_char_code("clas"), TYPED_VALUE(SYMBOL("Test_Cached_Box")));
    cached.add(four_char_code("prnt"), TYPED_VALUE(BOX::class_info().get_name_symbol()));
    cached.add(TEXT, TYPED_VALUE("cached"));
    define_subclass(cached);
    ASSERT_EQ(class_registry_count(), before + 1);

    const PERSISTENT_CLASS_INFO* record = find_class_info_by_name(SYMBOL("test_cached_box"));
    ASSERT_NE(record, nullptr);
    PERSISTENT* made = create_from_class_info(record);
    ASSERT_NE(dynamic_cast<BOX*>(made), nullptr);
    EXPECT_EQ(text_of(static_cast<BOX*>(made)->text), u"cached");
    delete made;
}

TEST_F(CLASS_REGISTRY, a_data_class_may_build_on_another)
{
    BOX::class_info().register_class();
    PROPERTY_VALUE_LIST first = definition("test_first_box", "test_box");
    first.add(TEXT, TYPED_VALUE("first"));
    first.add(COLR, TYPED_VALUE(COLOUR(1)));
    define_subclass(first);
    PROPERTY_VALUE_LIST second = definition("test_second_box", "test_first_box");
    second.add(TEXT, TYPED_VALUE("second"));
    define_subclass(second);

    // The request passes from the second class to the first and on to the box. The text is set to
    // "first" and then to "second", while the colour 1 comes from the first class alone. With the
    // defaults applied the other way round, the text would end as "first".
    PERSISTENT* made = create_from_class_info(find_class_info(TYPED_VALUE("test_second_box"), WIDG));
    BOX* box = dynamic_cast<BOX*>(made);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(text_of(box->text), u"second"); // the parent's defaults first, then its own
    EXPECT_EQ(box->colour, COLOUR(1));
    delete made;

    // Making the first class a child of the second would make each ask the
    // other for its objects for ever: refused.
    define_subclass(definition("test_first_box", "test_second_box"));
    made = create_from_class_info(find_class_info(TYPED_VALUE("test_first_box"), WIDG));
    ASSERT_NE(dynamic_cast<BOX*>(made), nullptr);
    // The refused definition carried no defaults; the old text shows that it did not wipe the ones
    // already there.
    EXPECT_EQ(text_of(static_cast<BOX*>(made)->text), u"first");
    delete made;
    // The shortest loop, a class that is its own parent, is refused too, and the base stays the
    // box.
    define_subclass(definition("test_first_box", "test_first_box"));
    EXPECT_EQ(static_cast<const PERSISTENT_SUBCLASS_INFO*>(find_class_info(TYPED_VALUE("test_first_box"), WIDG))
                  ->get_base(),
        &BOX::class_info());
}

TEST_F(CLASS_REGISTRY, definitions_that_cannot_stand_change_nothing)
{
    BOX::class_info().register_class();
    // Makes the record without registering it, so its name is taken although the registry does not
    // list it.
    NEVER_REGISTERED::class_info();
    const std::vector<const PERSISTENT_CLASS_INFO*> before = registry_contents();

    define_subclass(definition("test_orphan_box", "test_nobody")); // parent not registered
    define_subclass(definition("test_never_box", "test_never"));   // parent made but not registered
    define_subclass(definition("TEST_BOX", "test_box_part"));      // a compiled class's name
    define_subclass(definition("test_never", "test_box"));         // a compiled class's, unregistered
    // A parent but no "clas" entry, so there is no name to define.
    PROPERTY_VALUE_LIST nameless(four_char_code("prnt"), TYPED_VALUE("test_box"));
    define_subclass(nameless);

    EXPECT_EQ(registry_contents(), before);
    EXPECT_EQ(find_class_info_by_name(SYMBOL("test_orphan_box")), nullptr);
    // The names of compiled classes must still lead to their compiled records; an unchanged
    // registry alone would not show that.
    EXPECT_EQ(find_class_info_by_name(SYMBOL("test_box")), &BOX::class_info());
    EXPECT_EQ(find_class_info_by_name(SYMBOL("test_never")), &NEVER_REGISTERED::class_info());
}
