/*
 * Runs folders, listings, copies, descriptions and file replacements against real directories,
 * each in a scratch folder that goes away with its test. A folder object is a path that moves on
 * its own: entering, leaving or resolving changes that object, and the disk changes only through
 * calls that create, copy, delete or clear. Small helpers turn listings and descriptions into
 * plain values, so that a whole result is compared at once, order included. The fault switches of
 * the file layer and the table of standard folders outlive a single call, so tests that set faults
 * directly clear them again before they check, and tests that store a standard folder use a name
 * of their own.
 */
#include "tqos/filters/filter_file.h"
#include "tqos/filters/filter_list.h"
#include "tqos/properties/four_char_code.h"
#include "tqos/properties/typed_list.h"
#include "tqos/properties/typed_value.h"
#include "tqos/system/file_stream.h"
#include "tqos/system/folder.h"
#include "tqos/system/replacing_file_set.h"
#include "tqos/tests/file_test_support.h"
#include "tqos/tests/test_support.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <functional>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

using TEXTS = std::vector<std::u16string>;

// A description as texts: booleans as <true> and <false>.
TEXTS texts_of(const TYPED_LIST& list)
{
    // A value that is not a boolean is read as a string, so this suits only lists made of these
    // two kinds, as folder descriptions are. The angle brackets keep a boolean apart from a folder
    // that happens to be called "true".
    TEXTS texts;
    for (int16_t i = 0; i < list.get_count(); ++i) {
        const TYPED_VALUE& value = list.value_at(i);
        if (value.type_id() == TYPED_VALUE::TYPE_BOOL)
            texts.push_back(value.as_bool() ? u"<true>" : u"<false>");
        else
            texts.push_back(wide_text(value.as_string()));
    }
    return texts;
}

// Puts a description together by hand, so a test can hold one that no folder would write about
// itself.
TYPED_LIST description_of(std::initializer_list<TYPED_VALUE> values)
{
    TYPED_LIST list;
    for (const TYPED_VALUE& value : values)
        list.add_value(value);
    return list;
}

// The root above "/" bears the computer's name, which differs from machine to machine, so expected
// texts are built from this call and not written out.
std::u16string host()
{
    return platform_computer_name();
}

// The names of the path below the top folder: "/a/b/" gives a, b.
TEXTS parts_of(const std::string& native)
{
    // Walking an absolute path yields "/" first and, after a trailing separator, an empty last
    // part. Both are dropped, since neither is a folder name.
    TEXTS parts;
    for (const auto& part : std::filesystem::path(native))
        if (part != "/" && !part.empty())
            parts.push_back(utf8_to_utf16(part.string()));
    return parts;
}

// The part of a listed entry that the tests compare. The defaulted equality lets two vectors be
// compared in one step, so a wrong order fails as a wrong name does. The kind is an extension with
// its dot, "fold" for a folder, "file" for a file without extension, or empty where none was set.
struct LISTED {
    std::u16string name;
    std::u16string kind;
    bool operator==(const LISTED&) const = default;
};

// Leaves out the date and the folder of each entry, which have checks of their own.
std::vector<LISTED> listed(const FILE_DESC_LIST& list)
{
    std::vector<LISTED> entries;
    for (int32_t i = 0; i < list.get_count(); ++i)
        entries.push_back({ wide_text(list.get(i)->name), wide_text(list.get(i)->kind.name()) });
    return entries;
}

} // namespace

// [SECTION] Moving

TEST(FOLDER, moves_into_and_out_of_folders)
{
    SCRATCH_FOLDER scratch;
    scratch.make_folder("a/b");
    FOLDER folder = scratch.folder();
    const STRING start = folder.get_path();

    // Paths end in "/", so a step down only appends the entry's name and another "/".
    EXPECT_EQ(folder.enter_folder("a"), RESULT_CODE::SUCCESS);
    EXPECT_EQ(wide_text(folder.get_path()), wide_text(start) + u"a/");
    EXPECT_EQ(folder.enter_folder("missing"), RESULT_CODE::FAILURE);
    EXPECT_EQ(wide_text(folder.get_path()), wide_text(start) + u"a/") << "a failed move changes nothing";
    EXPECT_EQ(folder.enter_folder("b"), RESULT_CODE::SUCCESS);
    EXPECT_EQ(folder.go_to_parent(), RESULT_CODE::SUCCESS);
    // The second step up undoes the first move, so the path must again equal the text saved at the
    // start, trailing "/" included.
    EXPECT_EQ(folder.go_to_parent(), RESULT_CODE::SUCCESS);
    EXPECT_TRUE(folder.get_path() == start);

    // The folder object is back at the scratch folder here, so the name is really found and the
    // refusal comes from its being a file.
    scratch.write("file", "x");
    EXPECT_EQ(folder.enter_folder("file"), RESULT_CODE::FAILURE) << "a file is no folder";
}

TEST(FOLDER, the_top_folder_lies_below_the_root_of_the_computer)
{
    // "/" is not the root in this model. One level lies above it, written as the empty path, and
    // that level is what is_root() answers for.
    FOLDER folder(STRING("/"));
    EXPECT_FALSE(folder.is_root());
    EXPECT_EQ(folder.go_to_parent(), RESULT_CODE::SUCCESS);
    EXPECT_TRUE(folder.is_root());
    EXPECT_EQ(folder.go_to_parent(), RESULT_CODE::FAILURE) << "nothing above the root";
    EXPECT_TRUE(folder.is_root());

    // The root's only entry is the top folder, and entering it goes back.
    FILE_DESC_LIST entries;
    EXPECT_EQ(folder.get_entries(SYMBOL("fold"), &entries), RESULT_CODE::SUCCESS);
    EXPECT_EQ(listed(entries), (std::vector<LISTED> { { u"/", u"fold" } }));
    EXPECT_TRUE(entries.get(0)->folder.is_root());
    // The entry's own name, "/", is the only step down from the root, which is why "etc" is
    // refused there further below although "/etc" could be reached through "/".
    EXPECT_EQ(folder.enter_folder(entries.get(0)->name), RESULT_CODE::SUCCESS);
    EXPECT_EQ(wide_text(folder.get_path()), u"/");
    EXPECT_EQ(folder.get_file_path("etc", SYMBOL("fold")).is_empty(), false);

    FOLDER root(STRING(""));
    EXPECT_TRUE(root.get_file_path("passwd", SYMBOL("*")).is_empty()) << "the root holds no files";
    EXPECT_EQ(root.enter_folder("etc"), RESULT_CODE::FAILURE);
}

TEST(FOLDER, names_its_place)
{
    struct CASE {
        const char* path;
        std::u16string name;
        std::u16string from_root;
        std::u16string typed;
    };
    // The /home/ann folders are not made here: the names come from the path text alone. The typed
    // path drops the trailing "/", except for "/" itself, where nothing would be left and it would
    // read as the root. The path from the root is the computer's name followed by the typed path.
    const CASE cases[] = {
        { "/home/ann/Data/", u"Data", host() + u"/home/ann/Data", u"/home/ann/Data" },
        { "/home/ann/Data", u"Data", host() + u"/home/ann/Data", u"/home/ann/Data" }, // the separator is added
        { "/", u"/", host() + u"/", u"/" },
        { "", host(), host(), u"" },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.path);
        const FOLDER folder { STRING(c.path) };
        EXPECT_EQ(wide_text(folder.get_name()), c.name);
        EXPECT_EQ(wide_text(folder.get_display_name()), c.name);
        EXPECT_EQ(wide_text(folder.get_path_from_root()), c.from_root);
        EXPECT_EQ(wide_text(folder.get_typed_path()), c.typed);
    }
}

TEST(FOLDER, set_path_keeps_the_text_even_when_the_folder_is_missing)
{
    SCRATCH_FOLDER scratch;
    FOLDER folder;
    // Unlike a failed enter_folder, a failed set_path does change the object. A caller that wants
    // the old path back after a failure has to save it first.
    EXPECT_EQ(folder.set_path(scratch.text() + "missing"), RESULT_CODE::FAILURE);
    EXPECT_EQ(wide_text(folder.get_path()), wide_text(scratch.text()) + u"missing/");

    EXPECT_EQ(folder.set_path(STRING(scratch.path.c_str())), RESULT_CODE::SUCCESS);
    EXPECT_TRUE(folder.get_path() == scratch.text()) << "a separator is added";
}

// Another path to the same folder (through "..", through a link) names it
// as its own path does; a folder beside it, or one that is not there, does
// not.
TEST(FOLDER, knows_its_folder_by_another_path)
{
    SCRATCH_FOLDER scratch;
    scratch.make_folder("db/inner");
    scratch.make_folder("other");
    // The link's target is a relative "db", which the system resolves from the folder the link
    // lies in, here the scratch folder.
    std::filesystem::create_directory_symlink("db", scratch.native("link"));
    const FOLDER db(STRING(scratch.native("db/").c_str()));
    struct CASE {
        const char* path;
        bool same;
    };
    // These paths differ as texts, so comparing texts could not give the first answers:
    // "db/inner/../" climbs back to db and "link/" leads into it. A missing folder is a plain NO,
    // not a failed look.
    const CASE cases[] = {
        { "db/", true },
        { "db/inner/../", true },
        { "link/", true },
        { "db/inner/", false },
        { "other/", false },
        { "missing/", false },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.path);
        std::string reason;
        // The answer has three values. The reason must stay empty for both YES and NO, since only
        // a look that failed has something to report.
        EXPECT_EQ(db.is_same_folder(FOLDER(STRING(scratch.native(c.path).c_str())), reason),
            c.same ? PLATFORM_LOOK::YES : PLATFORM_LOOK::NO);
        EXPECT_EQ(reason, "");
    }
}

TEST(FOLDER, creates_folders_and_counts_an_existing_one_as_created)
{
    SCRATCH_FOLDER scratch;
    FOLDER folder = scratch.folder();
    EXPECT_EQ(folder.create_folder("new", /*enter=*/false), RESULT_CODE::SUCCESS);
    EXPECT_TRUE(scratch.exists("new"));
    EXPECT_TRUE(folder.get_path() == scratch.text()) << "not entered";

    // The folder exists from the call before. That still counts as success, so the step into it is
    // taken.
    EXPECT_EQ(folder.create_folder("new", /*enter=*/true), RESULT_CODE::SUCCESS);
    EXPECT_EQ(wide_text(folder.get_path()), wide_text(scratch.text()) + u"new/");

    // Two levels are missing above "x". create_folder makes one level and no parents, in contrast
    // to resolve with its create flag.
    FOLDER missing(scratch.text() + "no/such/");
    EXPECT_EQ(missing.create_folder("x", /*enter=*/true), RESULT_CODE::FAILURE);
}

// [SECTION] Names that differ only in case

TEST(FOLDER, finds_entries_whose_names_differ_only_in_case)
{
    SCRATCH_FOLDER scratch;
    scratch.make_folder("Data/Skins/Screens");
    scratch.write("Data/Server_DB.DAT", "db");
    scratch.write("Data/Skins/Screens/Editor.XML", "<x/>");
    FOLDER folder = scratch.folder();

    // The path takes the spelling found on the disk and not the one asked for, so later paths
    // built on it work on a file system that tells case apart.
    ASSERT_EQ(folder.enter_folder("DATA"), RESULT_CODE::SUCCESS);
    EXPECT_EQ(wide_text(folder.get_path()), wide_text(scratch.text()) + u"Data/") << "the real name is kept";
    EXPECT_EQ(folder.find_file("server_db", SYMBOL(".dat")), RESULT_CODE::SUCCESS);
    EXPECT_EQ(wide_text(folder.get_file_path("server_db", SYMBOL(".dat"))),
        wide_text(scratch.text()) + u"Data/Server_DB.DAT");
    EXPECT_EQ(wide_text(folder.get_file_path("skins/screens/editor", SYMBOL(".xml"))),
        wide_text(scratch.text()) + u"Data/Skins/Screens/Editor.XML")
        << "every part of a name with folders in it";

    // The folder scan notices a change made behind its back.
    std::filesystem::rename(scratch.native("Data/Server_DB.DAT"), scratch.native("Data/SERVER_db.dat"));
    // The old spelling was looked up a moment ago, so an answer taken from a kept scan of the
    // folder would still say Server_DB.DAT.
    EXPECT_EQ(wide_text(folder.get_file_path("server_db", SYMBOL(".dat"))),
        wide_text(scratch.text()) + u"Data/SERVER_db.dat");

    // A name that exists exactly is taken as it is; among several that
    // differ only in case, the first in code order.
    scratch.write("Data/readme.txt", "lower");
    scratch.write("Data/README.txt", "upper");
    EXPECT_EQ(wide_text(folder.get_file_path("readme", SYMBOL(".txt"))), wide_text(scratch.text()) + u"Data/readme.txt");
    // "ReadMe" matches both files and neither exactly. Capital letters have lower codes than small
    // ones, "R" 0x52 against "r" 0x72, so README.txt comes first.
    EXPECT_EQ(wide_text(folder.get_file_path("ReadMe", SYMBOL(".txt"))), wide_text(scratch.text()) + u"Data/README.txt");

    // A new file keeps the name it is given.
    EXPECT_EQ(wide_text(folder.get_file_path("New", SYMBOL(".dat"))), wide_text(scratch.text()) + u"Data/New.dat");
}

TEST(FOLDER, refuses_names_that_would_leave_the_folder)
{
    SCRATCH_FOLDER scratch;
    scratch.make_folder("inner");
    // The file lies one level above the folder under test, so each "../secret" below names a file
    // that is really there. A failure then shows a refusal, not a missing file.
    scratch.write("secret.dat", "s");
    FOLDER folder = scratch.folder();
    ASSERT_EQ(folder.enter_folder("inner"), RESULT_CODE::SUCCESS);
    const STRING inner = folder.get_path();

    // "." and ".." are turned down as names even though the system has such entries in each
    // folder, so a name taken from outside cannot move the object upwards.
    EXPECT_EQ(folder.enter_folder(".."), RESULT_CODE::FAILURE);
    EXPECT_EQ(folder.enter_folder("."), RESULT_CODE::FAILURE);
    EXPECT_EQ(folder.create_folder("..", /*enter=*/true), RESULT_CODE::FAILURE);
    EXPECT_EQ(folder.delete_folder(".."), RESULT_CODE::FAILURE);
    EXPECT_TRUE(folder.get_path() == inner);

    EXPECT_TRUE(folder.get_file_path("../secret", SYMBOL(".dat")).is_empty());
    // One step down and two up end in the parent, so looking at the start of the name alone would
    // miss this one.
    EXPECT_TRUE(folder.get_file_path("a/../../secret", SYMBOL(".dat")).is_empty());
    EXPECT_EQ(folder.find_file("../secret", SYMBOL(".dat")), RESULT_CODE::FAILURE);
    EXPECT_EQ(folder.delete_file("../secret", SYMBOL(".dat")), RESULT_CODE::FAILURE);
    EXPECT_FALSE(folder.open_input_stream("../secret", SYMBOL(".dat"), FILE_MODE::READ, 0));
    EXPECT_TRUE(scratch.exists("secret.dat"));

    // The parent is reached by asking for it.
    EXPECT_EQ(folder.go_to_parent(), RESULT_CODE::SUCCESS);
    EXPECT_EQ(folder.find_file("secret", SYMBOL(".dat")), RESULT_CODE::SUCCESS);
}

// [SECTION] Files

TEST(FOLDER, deletes_files_and_empty_folders)
{
    SCRATCH_FOLDER scratch;
    scratch.write("a.dat", "a");
    scratch.write("README", "r");
    scratch.make_folder("full/inner");
    scratch.make_folder("empty");
    FOLDER folder = scratch.folder();

    // "fold" and "file" are kinds, not extensions: "full" and "README" are looked up as they
    // stand, where ".dat" is joined to the name.
    EXPECT_EQ(folder.find_file("full", SYMBOL("fold")), RESULT_CODE::SUCCESS) << "a folder counts as found";
    EXPECT_EQ(folder.delete_file("a", SYMBOL(".dat")), RESULT_CODE::SUCCESS);
    EXPECT_FALSE(scratch.exists("a.dat"));
    // The file went with the call before. Deleting a file that is not there is a failure, unlike
    // creating a folder that already is.
    EXPECT_EQ(folder.delete_file("a", SYMBOL(".dat")), RESULT_CODE::FAILURE);
    EXPECT_EQ(folder.delete_file("README", SYMBOL("file")), RESULT_CODE::SUCCESS) << "no extension added";
    EXPECT_FALSE(scratch.exists("README"));

    // The folder holds "inner", and a deletion does not go down into it. clear_folder_contents is
    // the call that empties a folder.
    EXPECT_EQ(folder.delete_folder("full"), RESULT_CODE::FAILURE) << "only an empty folder goes";
    EXPECT_TRUE(scratch.exists("full/inner"));
    EXPECT_EQ(folder.delete_folder("empty"), RESULT_CODE::SUCCESS);
    EXPECT_FALSE(scratch.exists("empty"));
}

// A refused change says why in the program's words, for the message that
// tells the user; each refusal here holds for root too.
TEST(FOLDER, a_refused_folder_or_deletion_gives_the_system_reason)
{
    SCRATCH_FOLDER scratch;
    scratch.write("taken", "x");
    scratch.make_folder("full/inner");
    FOLDER folder = scratch.folder();
    // This path runs through a file as if it were a folder. The object can be made all the same,
    // since the trouble shows only when something is done in it.
    FOLDER beyond(STRING((scratch.path + "/taken/").c_str()));
    FOLDER gone(STRING((scratch.path + "/gone/").c_str()));
    struct CASE {
        const char* what;
        std::function<RESULT_CODE(STRING&)> change;
        const char* reason;
    };
    // "taken" is there already, but as a file, so the rule that an existing folder counts as
    // created does not apply. The last case reaches a folder through delete_file by giving the
    // kind "fold".
    const CASE cases[] = {
        { "a folder where a file is", [&](STRING& why) { return folder.create_folder("taken", false, why); },
            "a file of that name is in the way" },
        { "a folder inside a file", [&](STRING& why) { return beyond.create_folder("new", false, why); },
            "a file stands where a folder should be" },
        { "a folder in a missing folder", [&](STRING& why) { return gone.create_folder("new", false, why); },
            "no such file or folder" },
        { "a folder at the root of the computer", [&](STRING& why) { return FOLDER(STRING()).create_folder("x", false, why); },
            "the name cannot name an entry of this folder" },
        { "a missing file deleted", [&](STRING& why) { return folder.delete_file("missing", SYMBOL(".dat"), why); },
            "no such file or folder" },
        { "a full folder deleted", [&](STRING& why) { return folder.delete_file("full", SYMBOL("fold"), why); },
            "the folder is not empty" },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        STRING reason;
        EXPECT_EQ(c.change(reason), RESULT_CODE::FAILURE);
        EXPECT_EQ(reason, STRING(c.reason));
    }
    // The reason is written on failure only, so a caller that uses one text for several calls must
    // not read it after a success.
    STRING untouched("none");
    EXPECT_EQ(folder.create_folder("made", false, untouched), RESULT_CODE::SUCCESS);
    EXPECT_EQ(untouched, STRING("none")) << "no reason where nothing failed";
    EXPECT_TRUE(scratch.exists("made"));
}

// A file larger than the most a read or a write may move at once is
// copied whole, a piece at a time.
TEST(FOLDER, copies_files_over_an_existing_destination)
{
    SCRATCH_FOLDER scratch;
    scratch.make_folder("backup");
    // Two full pieces and 3 bytes more: the copy needs at least three rounds, and the last one is
    // short.
    BYTES contents(size_t(FILE_COPY_PIECE_SIZE) * 2 + 3);
    // The second term breaks the pattern's period of 256: byte 0 is 0, while byte 256 is 1792 + 1,
    // which is 1 in eight bits. A piece repeated or put in the wrong place is therefore likely to
    // show in the comparison.
    for (size_t i = 0; i < contents.size(); ++i)
        contents[i] = uint8_t(i * 7 + i / 251);
    scratch.write("people_db.dat", contents);
    scratch.write("backup/people_db.dat", "old");
    FOLDER folder = scratch.folder();
    // A second object on the same path. Entering "backup" moves this one alone, so source and
    // destination stay apart.
    FOLDER backup = scratch.folder();
    ASSERT_EQ(backup.enter_folder("backup"), RESULT_CODE::SUCCESS);

    {
        // Any single read or write that asks for more than one piece fails while this lives, so
        // the copy succeeds only if it really goes piece by piece.
        SCOPED_TRANSFER_LIMIT in_pieces(FILE_COPY_PIECE_SIZE);
        EXPECT_EQ(folder.copy_file("people_db", SYMBOL(".dat"), "people_db", SYMBOL(".dat"), backup),
            RESULT_CODE::SUCCESS);
    }
    EXPECT_TRUE(scratch.read("backup/people_db.dat") == contents);

    // The source is found missing before anything is made at the destination, so no empty x.dat
    // may appear there.
    STRING reason;
    EXPECT_EQ(folder.copy_file("missing", SYMBOL(".dat"), "x", SYMBOL(".dat"), backup, reason), RESULT_CODE::FAILURE);
    EXPECT_EQ(reason.to_utf8(), "the file is missing");
    EXPECT_FALSE(scratch.exists("backup/x.dat"));
}

// A copy that fails, before it starts or half way, says what failed with
// the system's reason, and leaves the destination as it was with nothing
// beside it.
TEST(FOLDER, a_copy_that_fails_says_why_and_leaves_the_destination_as_it_was)
{
    // Lies beyond the first piece, so a piece has already gone through when the fault is met and
    // the copy has to undo work it began.
    const int64_t bad_place = FILE_COPY_PIECE_SIZE + 1000;
    // Either function may be empty. One case alters the source on the disk, the others set a fault
    // in the file layer.
    struct CASE {
        const char* what;
        std::function<void(const SCRATCH_FOLDER&)> spoil; // the source, before the copy
        std::function<void()> fault;                       // the file layer's, during the copy
        const char* reason;
    };
    const CASE cases[] = {
        { "a full disk", nullptr, [] { set_platform_write_limit(1000); },
            "writing failed: no space is left on the device" },
        { "a bad place on the disk under the copy", nullptr,
            [&] { set_platform_file_fault("target.dat", PLATFORM_FILE_FAULT::WRITE, EIO, bad_place); },
            "writing failed: the device reported an input or output error" },
        { "a bad place in the file copied", nullptr,
            [&] { set_platform_file_fault("source.dat", PLATFORM_FILE_FAULT::READ, EIO, bad_place); },
            "the file could not be read: the device reported an input or output error" },
        { "the copy not let into its place", nullptr,
            [] { set_platform_file_change_hook([](PLATFORM_FILE_CHANGE) { return false; }); },
            "the file could not be put in place: permission denied" },
        { "a pipe in the file's place",
            [](const SCRATCH_FOLDER& scratch) {
                // Opening a named pipe to read normally waits until somebody writes to it. A copy
                // that did not look at the entry's kind first could hang here and never report.
                std::filesystem::remove(scratch.native("source.dat"));
                ASSERT_EQ(mkfifo(scratch.native("source.dat").c_str(), 0600), 0);
            },
            nullptr, "the file is there but cannot be read: it is a named pipe, not a file" },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        SCRATCH_FOLDER scratch;
        scratch.write("source.dat", std::string(size_t(FILE_COPY_PIECE_SIZE) * 2, 'n'));
        scratch.write("target.dat", "old");
        if (c.spoil)
            c.spoil(scratch);
        FOLDER folder = scratch.folder();
        STRING reason;
        // The fault is set last, when the scratch files are written and the folder object is made,
        // so that the copy is what meets it.
        if (c.fault)
            c.fault();
        const RESULT_CODE copied = folder.copy_file("source", SYMBOL(".dat"), "target", SYMBOL(".dat"), folder, reason);
        // All three switches are cleared whichever case set one. They are not scoped here, and one
        // left on would reach into the next case.
        set_platform_write_limit(-1);
        set_platform_file_fault("", PLATFORM_FILE_FAULT::OPEN, 0);
        set_platform_file_change_hook(nullptr);
        EXPECT_EQ(copied, RESULT_CODE::FAILURE);
        EXPECT_EQ(reason.to_utf8(), c.reason);
        EXPECT_EQ(scratch.read("target.dat"), (BYTES { 'o', 'l', 'd' }));
        // names() shows hidden entries too, so a half-written file left under a temporary name
        // would turn up as a third one.
        EXPECT_EQ(scratch.names(), (std::vector<std::string> { "source.dat", "target.dat" })) << "nothing left behind";
    }
}

// [SECTION] Listing

TEST(BASE_FOLDER, lists_entries_by_filter_sorted_by_name_ignoring_case)
{
    SCRATCH_FOLDER scratch;
    scratch.write("b.DAT", "");
    scratch.write("a.dat", "");
    scratch.write("c.txt", "");
    scratch.write("README", "");
    scratch.write("archive.tar.gz", "");
    scratch.write(".profile", "");
    scratch.make_folder("Sub");
    scratch.make_folder("other.dat");
    scratch.make_folder(".hidden");
    FOLDER folder = scratch.folder();

    struct CASE {
        const char* filter;
        bool include_hidden;
        std::vector<LISTED> entries;
    };
    // The split is at the last dot, so archive.tar.gz gives "archive.tar" and ".gz", and the
    // extension matches without regard to case: b.DAT is listed as ".dat". A folder's name is not
    // split, so other.dat is no ".dat" entry but a "fold" one with its full name. Hidden entries
    // appear only when asked for, and README sorts between "other.dat" and "Sub" because case is
    // ignored.
    const CASE cases[] = {
        { ".dat", false, { { u"a", u".dat" }, { u"b", u".dat" } } },
        { "fold", false, { { u"other.dat", u"fold" }, { u"Sub", u"fold" } } },
        { "file", false,
            { { u"a", u".dat" }, { u"archive.tar", u".gz" }, { u"b", u".dat" }, { u"c", u".txt" },
                { u"README", u"file" } } },
        { "*", false,
            { { u"a", u".dat" }, { u"archive.tar", u".gz" }, { u"b", u".dat" }, { u"c", u".txt" },
                { u"other.dat", u"fold" }, { u"README", u"file" }, { u"Sub", u"fold" } } },
        // A name that is only a dot and an extension has an empty name.
        { ".profile", true, { { u"", u".profile" } } },
        { "fold", true, { { u".hidden", u"fold" }, { u"other.dat", u"fold" }, { u"Sub", u"fold" } } },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.filter);
        FILE_DESC_LIST entries;
        EXPECT_EQ(folder.get_entries(SYMBOL(c.filter), &entries, /*append=*/false, c.include_hidden), RESULT_CODE::SUCCESS);
        EXPECT_EQ(listed(entries), c.entries);
        for (int32_t i = 0; i < entries.get_count(); ++i)
            EXPECT_TRUE(entries.get(i)->folder.same_path(folder)) << "each entry names the folder listed";
    }
}

TEST(BASE_FOLDER, listing_gives_the_last_write_in_universal_time)
{
    SCRATCH_FOLDER scratch;
    scratch.write("dated.dat", "");
    // sys_seconds counts in universal time, so the expected hour holds in any time zone. A listing
    // that gave local time would pass only where the local clock agrees with it.
    const std::chrono::sys_seconds moment
        = std::chrono::sys_days { std::chrono::year { 2001 } / 3 / 4 } + std::chrono::hours(13) + std::chrono::minutes(47);
    std::filesystem::last_write_time(scratch.native("dated.dat"), std::chrono::file_clock::from_sys(moment));

    FOLDER folder = scratch.folder();
    FILE_DESC_LIST entries;
    ASSERT_EQ(folder.get_entries(SYMBOL(".dat"), &entries), RESULT_CODE::SUCCESS);
    ASSERT_EQ(entries.get_count(), 1);
    // 4 March 2001 (month 2 counted from 0), at 13:47, which the date keeps
    // to the quarter hour.
    EXPECT_EQ(entries.get(0)->date, TQ_DATE(1347, 4, 2, 2001, 0));
}

TEST(BASE_FOLDER, listing_answers_failure_for_nothing_listed)
{
    SCRATCH_FOLDER scratch;
    FOLDER folder = scratch.folder();
    FILE_DESC_LIST entries;
    // An empty folder, a missing folder and a null list all answer FAILURE, so this result alone
    // does not tell a caller whether the folder exists. get_every_entry gives a reason where the
    // listing itself failed.
    EXPECT_EQ(folder.get_entries(SYMBOL("*"), &entries), RESULT_CODE::FAILURE) << "an empty folder";
    EXPECT_EQ(entries.get_count(), 0);
    EXPECT_EQ(folder.get_entries(SYMBOL("*"), nullptr), RESULT_CODE::FAILURE);

    FOLDER missing(scratch.text() + "missing");
    EXPECT_EQ(missing.get_entries(SYMBOL("*"), &entries), RESULT_CODE::FAILURE);

    // Appending keeps what the list held, and the whole list is sorted.
    scratch.write("b.dat", "");
    // The list is empty after the failed calls, so the new entry is at index 0. It is named "c"
    // and has no kind, which is why its kind is an empty text in the comparison below.
    entries.add(new FILE_DESC);
    entries.get(0)->name = STRING("c");
    // "b" comes from the disk and is added after "c", yet stands first, so the sort covers the old
    // entries and not just the new.
    EXPECT_EQ(folder.get_entries(SYMBOL("*"), &entries, /*append=*/true), RESULT_CODE::SUCCESS);
    EXPECT_EQ(listed(entries), (std::vector<LISTED> { { u"b", u".dat" }, { u"c", u"" } }));
    EXPECT_EQ(folder.get_entries(SYMBOL("*"), &entries), RESULT_CODE::SUCCESS);
    EXPECT_EQ(entries.get_count(), 1) << "without append the list starts empty";
}

// [SECTION] Relative paths

TEST(BASE_FOLDER, follows_relative_paths)
{
    SCRATCH_FOLDER scratch;
    scratch.make_folder("Games/Data");
    scratch.make_folder("Other");
    const std::u16string base = wide_text(scratch.text());

    struct CASE {
        std::u16string relative;
        bool create;
        bool followed;
        std::u16string ends_in;
    };
    // The path is walked one part at a time, and each step moves the object. With
    // "Games/Missing/Data" the step into Games has been taken when the next one fails, so the
    // object stays in Games/. With the create flag, missing folders are made on the way, here New
    // and then Deeper.
    const CASE cases[] = {
        { u"Games/Data", false, true, base + u"Games/Data/" },
        { u"./Games//Data/", false, true, base + u"Games/Data/" }, // "." and empty parts are skipped
        { u"Games/../Other", false, true, base + u"Other/" },
        // A leading "/" starts at the top of the file system.
        { utf8_to_utf16(scratch.path) + u"/Games/../Other", false, true, base + u"Other/" },
        // A failure keeps the steps done before it.
        { u"Games/Missing/Data", false, false, base + u"Games/" },
        { u"New/Deeper", true, true, base + u"New/Deeper/" },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(utf16_to_utf8(c.relative));
        // Each case gets a new object, since even a failed walk may have moved the last one.
        FOLDER folder = scratch.folder();
        EXPECT_EQ(folder.follow_relative_path(STRING(c.relative.c_str()), c.create), c.followed);
        EXPECT_EQ(wide_text(folder.get_path()), c.ends_in);
    }
    EXPECT_TRUE(scratch.exists("New/Deeper"));
}

// [SECTION] Clearing

TEST(FOLDER, clearing_removes_everything_inside_but_never_goes_through_links)
{
    SCRATCH_FOLDER scratch;
    scratch.make_folder("tree/a/b");
    scratch.make_folder("tree/.cache");
    scratch.write("tree/a/b/deep.dat", "d");
    scratch.write("tree/a/.hidden", "h");
    scratch.write("tree/top.txt", "t");
    scratch.make_folder("outside/kept");
    scratch.write("outside/precious.dat", "p");
    // Three links in the tree: to a folder, to a file one level down, and to nothing. Clearing
    // must remove the links themselves. Going through the first would delete what lies in
    // "outside", and a check that follows links would take the last for an entry that is not there
    // and leave it behind.
    std::filesystem::create_directory_symlink(scratch.native("outside"), scratch.native("tree/link_to_folder"));
    std::filesystem::create_symlink(scratch.native("outside/precious.dat"), scratch.native("tree/a/link_to_file"));
    std::filesystem::create_symlink(scratch.native("nowhere"), scratch.native("tree/dangling"));

    FOLDER tree = scratch.folder();
    ASSERT_EQ(tree.enter_folder("tree"), RESULT_CODE::SUCCESS);
    // Works from the inside out as far as needed: a folder is deleted only when empty, so the
    // nested folders must lose their contents first, hidden files included.
    EXPECT_EQ(clear_folder_contents(tree), RESULT_CODE::SUCCESS);

    EXPECT_TRUE(scratch.names("tree").empty());
    EXPECT_TRUE(scratch.exists("outside/precious.dat"));
    EXPECT_TRUE(scratch.exists("outside/kept"));
    EXPECT_EQ(wide_text(tree.get_path()), wide_text(scratch.text()) + u"tree/") << "the folder itself stays";
}

// [SECTION] Descriptions and the stream form

TEST(FOLDER, describes_itself_relative_to_a_standard_folder)
{
    SCRATCH_FOLDER scratch;
    scratch.make_folder("below");
    FOLDER place = scratch.folder();
    const SYMBOL name("folder test place");
    // Storing the folder also marks the object passed in, which from then on gives this name as
    // its location.
    set_standard_folder_location(name, place);
    EXPECT_TRUE(place.get_location() == name);

    FOLDER standard(name);
    EXPECT_TRUE(standard.same_path(place));
    TYPED_LIST exact;
    // Standing exactly on a standard folder gives the short form: true and the name. It holds no
    // path, so it leads to wherever that name points when it is resolved.
    standard.describe(exact, /*use_location=*/true);
    EXPECT_EQ(texts_of(exact), (TEXTS { u"<true>", u"folder test place" }));

    // Below the standard folder, and without using the location, the
    // absolute form.
    FOLDER below(name);
    // The step down takes the object off the standard folder, so its description has to spell out
    // the path although the location may be used.
    ASSERT_EQ(below.enter_folder("below"), RESULT_CODE::SUCCESS);
    TYPED_LIST absolute;
    below.describe(absolute, /*use_location=*/true);
    // The long form is false, the computer's name, the top "/", and then one text for each folder
    // on the way down.
    TEXTS expected { u"<false>", host(), u"/" };
    for (const std::u16string& part : parts_of(scratch.path + "/below"))
        expected.push_back(part);
    EXPECT_EQ(texts_of(absolute), expected);
    TYPED_LIST without_location;
    standard.describe(without_location, /*use_location=*/false);
    // The same form for the scratch folder itself, which lies one level higher and so has one text
    // less.
    EXPECT_EQ(texts_of(without_location).size(), expected.size() - 1);

    // Either form resolves to the same place again.
    for (const TYPED_LIST* description : { &exact, &absolute }) {
        FOLDER resolved;
        EXPECT_EQ(resolved.resolve(*description, /*create=*/false), RESULT_CODE::SUCCESS);
        EXPECT_TRUE(resolved.same_path(description == &exact ? standard : below));
    }
}

TEST(FOLDER, resolving_creates_missing_folders_only_when_asked)
{
    SCRATCH_FOLDER scratch;
    // Two levels are missing, "made" and "deeper", so creating has to work step by step and not
    // just for the last name.
    FOLDER target(scratch.text() + "made/deeper");
    TYPED_LIST description;
    target.describe(description, /*use_location=*/false);

    FOLDER folder;
    const STRING before = folder.get_path();
    // In contrast to follow_relative_path, a failed resolve keeps none of the steps: the path is
    // what it was before the call.
    EXPECT_EQ(folder.resolve(description, /*create=*/false), RESULT_CODE::FAILURE);
    EXPECT_TRUE(folder.get_path() == before);
    EXPECT_FALSE(scratch.exists("made"));

    EXPECT_EQ(folder.resolve(description, /*create=*/true), RESULT_CODE::SUCCESS);
    EXPECT_TRUE(folder.same_path(target));
    EXPECT_TRUE(scratch.exists("made/deeper"));
}

TEST(FOLDER, resolving_refuses_descriptions_that_name_no_folder_here)
{
    SCRATCH_FOLDER scratch;
    TYPED_LIST inside;
    scratch.folder().describe(inside, /*use_location=*/false);
    // Begins as a copy of a description that resolves, so the ".." added at the end is the only
    // thing that can make it fail.
    TYPED_LIST climbing = inside;
    climbing.add_value(TYPED_VALUE(".."));

    struct CASE {
        const char* what;
        TYPED_LIST description;
    };
    const CASE cases[] = {
        { "empty", TYPED_LIST() },
        { "standard form without a name", description_of({ TYPED_VALUE(true) }) },
        { "no standard folder", description_of({ TYPED_VALUE(true), TYPED_VALUE("no such standard folder") }) },
        { "a top that is not the file system's", description_of({ TYPED_VALUE(false), TYPED_VALUE("host"),
                                                     TYPED_VALUE("C:"), TYPED_VALUE("Games") }) },
        { "a name climbing out", climbing },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts in a folder that exists, so an object moved by a refused description would be
        // noticed.
        FOLDER folder = scratch.folder();
        EXPECT_EQ(folder.resolve(c.description, /*create=*/false), RESULT_CODE::FAILURE);
        EXPECT_TRUE(folder.same_path(scratch.folder()));
    }

    // The root describes itself with two values and resolves from them.
    FOLDER root { STRING("") };
    // The root has no top folder below it to name, so its description stops after the computer's
    // name. Resolving must accept this short list, though an empty one is refused.
    TYPED_LIST root_description;
    root.describe(root_description, /*use_location=*/true);
    EXPECT_EQ(texts_of(root_description), (TEXTS { u"<false>", host() }));
    FOLDER folder = scratch.folder();
    EXPECT_EQ(folder.resolve(root_description, /*create=*/false), RESULT_CODE::SUCCESS);
    EXPECT_TRUE(folder.is_root());
}

TEST(FOLDER, streams_as_its_description)
{
    SCRATCH_FOLDER scratch;
    FOLDER place = scratch.folder();
    set_standard_folder_location(SYMBOL("fs"), place);

    BYTES_STREAM stream;
    ASSERT_TRUE(FOLDER(SYMBOL("fs")).write(stream));
    // 15 bytes in all. Numbers have their low byte first, and each value begins with a byte for
    // its type. The string's length, 2, counts characters of two bytes each and leaves out the two
    // zero bytes that end it.
    const BYTES expected {
        2, 0,                        // typed list: two values
        3, 1,                        // bool true: the standard form
        6, 2, 0, 0, 0, 'f', 0, 's', 0, 0, 0, // string "fs"
    };
    EXPECT_EQ(stream.bytes, expected);

    // Begins at "/", so the read has to move it to pass the comparison.
    FOLDER back(STRING("/"));
    // Writing left the stream at its end, so it has to go back to the start before the same bytes
    // can be read.
    ASSERT_TRUE(stream.seek(0));
    EXPECT_TRUE(back.read(stream));
    EXPECT_TRUE(back.same_path(place));
    EXPECT_TRUE(stream.at_end());

    // A folder that no longer exists reads as a failure and changes nothing.
    FOLDER gone(scratch.text() + "gone");
    BYTES_STREAM gone_stream;
    ASSERT_TRUE(gone.write(gone_stream));
    ASSERT_TRUE(gone_stream.seek(0));
    // The description itself is read in full here. The failure comes from resolving it without
    // creating anything, and the object stays on the folder it had.
    EXPECT_FALSE(back.read(gone_stream));
    EXPECT_TRUE(back.same_path(place));

    // Announces two values but stops after the type byte of the first, so the list cannot be read
    // and no folder is looked for.
    BYTES_STREAM truncated(BYTES { 2, 0, 3 });
    EXPECT_FALSE(back.read(truncated));
    EXPECT_TRUE(back.same_path(place));
}

TEST(FOLDER, writes_its_xml_element)
{
    const FOLDER top(STRING("/"));
    const std::u16string name = host();
    STRING out;
    // A depth of 0 gives the laid-out form, with CR and LF after each line and one tab more for
    // each level.
    top.write_xml(out, 0, four_char_code("fold"));
    EXPECT_EQ(wide_text(out),
        u"<folder id=\"fold\">\r\n"
        u"\t<list>\r\n"
        u"\t\t<boolean value=\"false\"/>\r\n"
        u"\t\t<string value=\""
            + name
            + u"\"/>\r\n"
              u"\t\t<string value=\"/\"/>\r\n"
              u"\t</list>\r\n"
              u"</folder>\r\n");

    // The text still holds the first form, and the result shows that it is replaced and not added
    // to. A depth of -1 writes everything on one line without breaks or tabs, and the code "NULL"
    // leaves out the id attribute.
    top.write_xml(out, -1, four_char_code("NULL"));
    EXPECT_EQ(wide_text(out),
        u"<folder><list><boolean value=\"false\"/><string value=\"" + name
            + u"\"/><string value=\"/\"/></list></folder>");
}

// [SECTION] Standard folders and folder values

TEST(FOLDER, standard_folders_hold_copies)
{
    SCRATCH_FOLDER scratch;
    scratch.make_folder("sub");
    FOLDER place = scratch.folder();
    // The name stays in the table after the test, while the scratch folder it points to is
    // deleted, so no other test should count on this name.
    const SYMBOL name("folder test copies");
    set_standard_folder_location(name, place);
    EXPECT_TRUE(is_standard_folder(name));
    EXPECT_FALSE(is_standard_folder(SYMBOL("folder test nothing")));

    // Moving a folder made from the standard folder, or the folder that was
    // stored, leaves the standard folder where it was.
    FOLDER moved(name);
    ASSERT_EQ(moved.enter_folder("sub"), RESULT_CODE::SUCCESS);
    ASSERT_EQ(place.enter_folder("sub"), RESULT_CODE::SUCCESS);
    // Both objects have moved into "sub" by now, so a table that shared either of them would give
    // "sub" here.
    EXPECT_TRUE(FOLDER(name).same_path(scratch.folder()));

    // A symbol that is no standard folder gives the root; setting a folder
    // to it fails and changes nothing.
    EXPECT_TRUE(FOLDER(SYMBOL("folder test nothing")).is_root());
    EXPECT_EQ(moved.set_location(SYMBOL("folder test nothing")), RESULT_CODE::FAILURE);
    EXPECT_EQ(wide_text(moved.get_path()), wide_text(scratch.text()) + u"sub/");
    // Setting the location drops the step into "sub" and takes over both the path and the name of
    // the standard folder.
    EXPECT_EQ(moved.set_location(name), RESULT_CODE::SUCCESS);
    EXPECT_TRUE(moved.same_path(scratch.folder()));
    EXPECT_TRUE(moved.get_location() == name);
}

TEST(FOLDER, a_folder_value_copies_and_compares_its_folder)
{
    SCRATCH_FOLDER scratch;
    const TYPED_VALUE value { scratch.folder() };
    // The two values must not share one folder object, or a change or the end of one would reach
    // the other. The addresses are compared for that, since equal paths alone would not show it.
    const TYPED_VALUE copy = value;
    EXPECT_TRUE(copy.as_folder().same_path(scratch.folder()));
    EXPECT_NE(&copy.as_folder(), &value.as_folder()) << "each value owns its folder";
    EXPECT_TRUE(value == copy);
    EXPECT_FALSE(value == TYPED_VALUE(FOLDER(STRING("/"))));
}

TEST(FOLDER, starts_in_the_application_folder)
{
    // A folder made without arguments starts here, and so does the folder inside a new FILE_DESC,
    // so neither begins at the root or with an empty path.
    STRING application;
    get_application_folder_path(application);
    EXPECT_FALSE(application.is_empty());
    EXPECT_EQ(wide_text(FOLDER().get_path()), wide_text(application));
    EXPECT_TRUE(FILE_DESC().folder.same_path(FOLDER()));
}

// [SECTION] Looks the system cannot make

// A look at the file system that fails for any reason but "nothing there"
// is a failure naming what could not be looked at, with the system's
// reason, wherever the file layer looks: never a missing file (one read in
// another's place, a commit record passed over, an old file replaced
// without being moved aside first) nor another folder, and nothing in the
// folder changes. Each look of a replacement in turn, until it makes no
// more, then commits.
TEST(FOLDER, a_look_the_system_cannot_make_is_never_taken_for_nothing_there)
{
    const std::string io_error = "the device reported an input or output error";
    // A ".dat" file of version 1, "kept" after its header.
    const BYTES kept = { 2, 1, 't', 'a', 'd', '.', 1, 0, 0, 'k', 'e', 'p', 't' };
    // What opening name + ".dat" to read said of its failure.
    const auto opening = [](const char* name) {
        // The name is captured by value because this function is called long after opening() has
        // returned. A reference to the parameter would dangle by then.
        return [name](SCRATCH_FOLDER& scratch) {
            FOLDER folder = scratch.folder();
            FILE_STREAM stream;
            if (stream.open(folder, STRING(name), SYMBOL(".dat"), FILE_MODE::READ, 0))
                return std::string();
            return describe_open_failure(stream);
        };
    };
    // One operation under one fault. Success is reported as an empty text, so in a case that must
    // fail an unexpected success shows up as a wrong message.
    struct CASE {
        const char* what;
        // The entry whose look fails: its name, or the folder's own.
        const char* faulted;
        // What was said of the failure, empty when the operation went well.
        std::function<std::string(SCRATCH_FOLDER&)> operate;
        // "<folder>" stands for the scratch folder's path.
        std::string said;
        // What fails: a look, or a listing of the folder.
        PLATFORM_FILE_FAULT fault = PLATFORM_FILE_FAULT::LOOK;
    };
    // "KEPT" and "missing" are not there under exactly these names, so finding them takes a search
    // of the folder. When that search fails nobody knows whether the file exists, and the message
    // must blame the folder and not say that the file is missing.
    const CASE cases[] = {
        { "a file opened to read", "kept.dat", opening("kept"), "the file could not be looked at: " + io_error },
        // Where the folder's look or listing failed, the folder is named, and
        // no file that may not be there.
        { "a file of a name that differs in case, in a folder that cannot be looked at", "", opening("KEPT"),
            "the folder <folder> could not be looked at: " + io_error },
        { "a file of a name that differs in case, in a folder that cannot be listed", "", opening("KEPT"),
            "the folder <folder> could not be listed: " + io_error, PLATFORM_FILE_FAULT::LIST },
        { "a file not there, in a folder that cannot be listed", "", opening("missing"),
            "the folder <folder> could not be listed: " + io_error, PLATFORM_FILE_FAULT::LIST },
        { "a file looked for, in a folder that cannot be listed", "",
            [](SCRATCH_FOLDER& scratch) {
                STRING path;
                PLATFORM_FILE_INFO info;
                // Tells FAILED from a plain NO, with the details in the info structure. A NO
                // returns the empty text and so fails the case.
                if (scratch.folder().look_for_file(FILE_NAME("missing"), SYMBOL(".dat"), path, info)
                    != PLATFORM_LOOK::FAILED)
                    return std::string();
                return describe_look_failure(info);
            },
            "the folder <folder> could not be listed: " + io_error, PLATFORM_FILE_FAULT::LIST },
        { "a file of a set replacing files, in a folder that cannot be listed", "",
            [](SCRATCH_FOLDER& scratch) {
                REPLACING_FILE_SET set(scratch.folder());
                if (set.open(STRING("missing"), SYMBOL(".dat"), 1))
                    return std::string();
                // The set keeps a failure of the folder apart from one of the file. The added
                // words make the comparison fail if the set blames the file.
                return set.has_folder_failed() ? set.get_failure_reason()
                                               : "the file's own: " + set.get_failure_reason();
            },
            "the folder <folder> could not be listed: " + io_error, PLATFORM_FILE_FAULT::LIST },
        { "a filter file, in a folder that cannot be listed", "",
            [](SCRATCH_FOLDER& scratch) {
                FOLDER folder = scratch.folder();
                FILTER_LIST list;
                STRING error;
                if (read_filter_file(folder, STRING("missing"), SYMBOL(".flt"), list, error))
                    return std::string();
                return error.to_utf8();
            },
            "the folder <folder> could not be listed: " + io_error, PLATFORM_FILE_FAULT::LIST },
        { "every entry of a folder that cannot be listed", "",
            [](SCRATCH_FOLDER& scratch) {
                FILE_DESC_LIST list;
                std::string reason;
                FOLDER folder = scratch.folder();
                if (succeeded(folder.get_every_entry(SYMBOL("*"), list, reason)))
                    return std::string();
                // No half list may come back with the reason: a failed listing has to leave the
                // list empty.
                return list.get_count() == 0 ? reason : std::string("some listed");
            },
            "the folder <folder> could not be listed: " + io_error, PLATFORM_FILE_FAULT::LIST },
        { "a commit record of an unfinished save", REPLACING_FILE_SET::COMMIT_FILE_NAME,
            [](SCRATCH_FOLDER& scratch) {
                // If the record cannot be looked at, a save may be waiting to be finished. Taking
                // that for "no record" would let the caller go on with files from two different
                // saves.
                STRING error;
                if (finish_interrupted_save(scratch.folder(), { STRING("kept.dat") }, error))
                    return std::string();
                return error.to_utf8();
            },
            "whether the folder holds an unfinished save could not be looked at (.save_in_progress): " + io_error },
        { "a folder compared with another path to it", "",
            [](SCRATCH_FOLDER& scratch) {
                std::string reason;
                // The path ending in "." leads to the same folder, so the two are equal and only
                // the failed look can keep the answer from being YES.
                const FOLDER other(STRING(utf8_to_utf16(scratch.native(".")).c_str()));
                if (scratch.folder().is_same_folder(other, reason) == PLATFORM_LOOK::YES)
                    return std::string();
                return reason;
            },
            "the folder <folder> could not be looked at: " + io_error },
        { "a file listed", "kept.dat",
            [](SCRATCH_FOLDER& scratch) {
                // The exception among the cases: a listing keeps an entry whose own look fails and
                // does not drop it. The returned code is ignored, since the count of one shows
                // what matters here.
                FILE_DESC_LIST list;
                FOLDER folder = scratch.folder();
                (void)folder.get_entries(SYMBOL(".dat"), &list);
                return list.get_count() == 1 ? std::string() : std::string("not listed");
            },
            "" },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        SCRATCH_FOLDER scratch;
        scratch.write("kept.dat", kept);
        scratch.write(REPLACING_FILE_SET::COMMIT_FILE_NAME, std::string("SVIP and the rest of a record"));
        // Taken before the operation, so the comparison at the end shows any file added, removed
        // or renamed by it, the commit record included.
        const std::vector<std::string> names = scratch.names();
        // A fault is tied to an entry's name and not to its path, so an empty name in the table is
        // turned into the last part of the scratch folder's path.
        const std::string faulted
            = c.faulted[0] ? std::string(c.faulted) : std::filesystem::path(scratch.path).filename().string();
        set_platform_file_fault(faulted, c.fault, EIO);
        const std::string said = c.operate(scratch);
        set_platform_file_fault("", PLATFORM_FILE_FAULT::OPEN, 0);
        std::string expected = c.said;
        // The scratch folder's name is new in each run, so it is put in only now, in place of the
        // 8 characters of "<folder>". Texts without that mark stay as they are.
        if (const size_t at = expected.find("<folder>"); at != std::string::npos)
            expected.replace(at, 8, scratch.path);
        EXPECT_EQ(said, expected);
        EXPECT_EQ(scratch.names(), names);
        EXPECT_EQ(scratch.read("kept.dat"), kept);
    }

    // A replacement, a failed look at each of its places in turn.
    SCRATCH_FOLDER scratch;
    const BYTES old_bytes = { 'o', 'l', 'd' };
    scratch.write("kept.dat", old_bytes);
    int32_t places = 0;
    // Has no end condition: the round in which the fault is no longer met ends it. A failed round
    // leaves the old file alone, so the next one starts from the same state.
    for (int32_t place = 0;; ++place) {
        SCOPED_TRACE(testing::Message() << "a replacement, a failed look at place " << place);
        // Lets the first `place` looks pass and fails the one after them, a single time. Place 0
        // fails the first look, place 1 the second, and so on.
        set_platform_file_fault("kept.dat", PLATFORM_FILE_FAULT::LOOK, EIO, place, /*once=*/true);
        bool committed = false;
        std::string reason;
        {
            // Lives in a block of its own, so that it is destroyed, and what it had begun is
            // cleaned up, before the folder is listed.
            REPLACING_FILE_SET set(scratch.folder());
            REPLACING_FILE_OUTPUT_STREAM* stream = set.open(STRING("kept"), SYMBOL(".dat"), 1);
            // The order matters: a stream that could not be opened is null and must not be written
            // to, and nothing is committed after a failed write.
            committed = stream && stream->write("new", 3) && set.commit();
            reason = set.get_failure_reason();
        }
        // A fault set for one time clears itself when it is met, so one that is still set was
        // never reached. This has to be asked before the next line clears it in any case.
        const bool met = !is_platform_file_fault_set();
        set_platform_file_fault("", PLATFORM_FILE_FAULT::OPEN, 0);
        EXPECT_EQ(scratch.names(), std::vector<std::string> { "kept.dat" });
        // The replacement made no more looks than `place`, so nothing failed and it must have
        // committed. If it makes three looks, places 0 to 2 fail, place 3 is not met, and the
        // count ends at 3.
        if (!met) {
            EXPECT_TRUE(committed) << reason;
            break;
        }
        ++places;
        EXPECT_FALSE(committed);
        EXPECT_NE(reason.find("could not be looked at: " + io_error), std::string::npos) << reason;
        EXPECT_EQ(scratch.read("kept.dat"), old_bytes);
        // Stops the loop if the fault were met in every round, which would otherwise run on for
        // ever.
        ASSERT_LT(place, 50);
    }
    // Guards the loop itself: with the fault not met at all, the first round would commit and end
    // the test with nothing proved.
    EXPECT_GE(places, 3) << "its name, the old file's permissions, the old file before it is moved aside";
}
