#include "tqos/system/platform_services.h"
#include "tqos/platform/platform_services.h"
#include "tqos/platform/sdl_window.h"
#include "tqos/platform/utf8.h"
#include "tqos/system/url.h"
#include "tqos/tests/scoped_environment.h"
#include "tqos/text/string.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// [SECTION] Single running instance

// Runs `body` in a child process; answers its exit code (-1 when it did not
// exit normally). The child leaves with _exit, so nothing of the test
// framework runs twice.
template <typename BODY>
static int run_in_child(BODY body)
{
    const pid_t child = fork();
    if (child == 0)
        _exit(body());
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

static int single_instance_in_child(const char* name)
{
    return run_in_child([name] { return is_single_instance(STRING(name)) ? 1 : 0; });
}

class SINGLE_INSTANCE : public testing::Test {
protected:
    void TearDown() override { release_single_instance(); }

    TEMPORARY_FOLDER folder;
    SCOPED_VARIABLE runtime { "XDG_RUNTIME_DIR", folder.path.c_str() };
};

TEST_F(SINGLE_INSTANCE, lock_is_named_after_the_application)
{
    EXPECT_FALSE(is_single_instance(STRING()));
    EXPECT_TRUE(is_single_instance(STRING("Alpha Beta")));
    EXPECT_TRUE(file_exists(folder.file("Alpha_Beta.lock")));
}

TEST_F(SINGLE_INSTANCE, second_copy_is_refused)
{
    ASSERT_TRUE(is_single_instance(STRING("Alpha Beta")));

    struct CASE {
        const char* name;
        int single;
    };
    const CASE cases[] = {
        { "Alpha Beta", 0 },
        { "Alpha_Beta", 0 },  // blanks become underscores: the same lock
        { "Alpha  Beta", 1 }, // two blanks, two underscores: another one
        { "alpha beta", 1 },
        { "Gamma", 1 },
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(single_instance_in_child(c.name), c.single);
    }

    // A second try from this process is refused as well, and giving it up
    // does not give up the lock already held.
    EXPECT_FALSE(is_single_instance(STRING("Alpha Beta")));
    EXPECT_EQ(single_instance_in_child("Alpha Beta"), 0);
}

TEST_F(SINGLE_INSTANCE, lock_goes_with_the_process_however_it_ends)
{
    // A copy that ends without releasing.
    EXPECT_EQ(single_instance_in_child("Alpha Beta"), 1);
    EXPECT_TRUE(is_single_instance(STRING("Alpha Beta")));
    release_single_instance();

    // A copy that is killed while it runs.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const char answer = is_single_instance(STRING("Alpha Beta")) ? 'y' : 'n';
        if (write(ready[1], &answer, 1) != 1)
            _exit(1);
        for (;;)
            pause();
    }
    close(ready[1]);
    char answer = 0;
    ASSERT_EQ(read(ready[0], &answer, 1), 1);
    close(ready[0]);
    EXPECT_EQ(answer, 'y');
    EXPECT_FALSE(is_single_instance(STRING("Alpha Beta")));
    kill(child, SIGKILL);
    ASSERT_EQ(waitpid(child, nullptr, 0), child);
    EXPECT_TRUE(is_single_instance(STRING("Alpha Beta")));
}

TEST_F(SINGLE_INSTANCE, release_lets_another_copy_run)
{
    release_single_instance(); // nothing held: nothing happens
    ASSERT_TRUE(is_single_instance(STRING("Alpha Beta")));
    release_single_instance();
    EXPECT_EQ(single_instance_in_child("Alpha Beta"), 1);
    EXPECT_TRUE(is_single_instance(STRING("Alpha Beta")));
}

TEST_F(SINGLE_INSTANCE, without_a_runtime_folder_the_lock_is_in_a_private_one)
{
    const SCOPED_VARIABLE relative("XDG_RUNTIME_DIR", "run/user"); // not absolute: ignored
    const SCOPED_VARIABLE temporary("TMPDIR", folder.path.c_str());
    const std::string private_folder = folder.file("corvane-" + std::to_string(geteuid()));
    const std::string lock_file = private_folder + "/Alpha_Beta.lock";

    ASSERT_TRUE(is_single_instance(STRING("Alpha Beta")));
    struct stat status {};
    ASSERT_EQ(lstat(private_folder.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u);
    EXPECT_TRUE(file_exists(lock_file));
    EXPECT_EQ(single_instance_in_child("Alpha Beta"), 0);
    release_single_instance();

    // A folder of that name that others may write to is not trusted with
    // the lock: nothing is made in it, and the copy runs unguarded.
    ASSERT_EQ(unlink(lock_file.c_str()), 0);
    ASSERT_EQ(chmod(private_folder.c_str(), 0777), 0);
    EXPECT_TRUE(is_single_instance(STRING("Alpha Beta")));
    EXPECT_FALSE(file_exists(lock_file));
    EXPECT_EQ(single_instance_in_child("Alpha Beta"), 1);
}

// [SECTION] Web links

// The opener is a script that writes down its arguments (the count, then
// each between brackets) and the files it holds open, then signals through
// a FIFO that it is done.
class OPEN_LINK : public testing::Test {
protected:
    void SetUp() override
    {
        const std::string script = folder.file("opener");
        {
            std::ofstream out(script);
            out << "#!/bin/sh\n"
                << "{\n"
                << "    printf '%s\\n' \"$#\"\n"
                << "    for argument in \"$@\"; do printf '[%s]\\n' \"$argument\"; done\n"
                << "} > '" << folder.file("arguments") << "'\n"
                << "echo run >> '" << folder.file("runs") << "'\n"
                << "for descriptor in /proc/$$/fd/*; do readlink \"$descriptor\"; done > '"
                << folder.file("descriptors") << "'\n"
                << "echo done > '" << folder.file("finished") << "'\n";
        }
        ASSERT_EQ(chmod(script.c_str(), 0700), 0);
        ASSERT_EQ(mkfifo(folder.file("finished").c_str(), 0600), 0);
        platform_set_link_opener(script.c_str());
        // Links open only while the program shows a window.
        request_headless_video();
        ASSERT_EQ(window.open_window(STRING("Links"), 0, { 32, 32, TQ_WINDOW::SHOW_NORMAL, {} }),
            TQ_WINDOW::OK);
    }
    void TearDown() override
    {
        platform_set_link_opener(nullptr);
        release_single_instance();
    }

    // Waits until the opener has written everything down (it blocks on the
    // FIFO until this end is opened), then answers the arguments it got.
    std::string wait_for_opener()
    {
        const int descriptor = open(folder.file("finished").c_str(), O_RDONLY);
        if (descriptor < 0)
            return "(no FIFO)";
        char buffer[64];
        while (read(descriptor, buffer, sizeof buffer) > 0) { }
        close(descriptor);
        return read_whole_file(folder.file("arguments"));
    }

    TEMPORARY_FOLDER folder;
    TQ_WINDOW_PLATFORM window;
};

static STRING to_string(const std::u16string& text)
{
    return STRING(text.data(), int32_t(text.size()));
}

TEST_F(OPEN_LINK, hostile_addresses_reach_the_opener_as_one_argument)
{
    const std::u16string marker = utf8_to_utf16(folder.file("pwned"));
    struct CASE {
        std::u16string text;
        std::string argument;
    };
    const CASE cases[] = {
        { u"http://example.com/a b", "http://example.com/a b" },
        { u"https://example.com/?q=\"quoted\"&x='single'", "https://example.com/?q=\"quoted\"&x='single'" },
        { u"http://example.com/;touch " + marker + u";", "" },
        { u"http://example.com/$(touch " + marker + u")", "" },
        { u"http://example.com/`touch " + marker + u"`", "" },
        { u"http://example.com/|touch " + marker + u" &", "" },
        { u"http://example.com/%s%n\\x -e", "http://example.com/%s%n\\x -e" },
        { u"  www.example.com/x y  ", "http://www.example.com/x y" },
        { u"HTTPS://example.com/gr\u00FC\u00DFe", "HTTPS://example.com/gr\xC3\xBC\xC3\x9F" "e" },
    };
    for (const CASE& c : cases) {
        const std::string expected = c.argument.empty() ? utf16_to_utf8(c.text) : c.argument;
        SCOPED_TRACE(expected);
        ASSERT_TRUE(open_link(to_string(c.text), /*direct=*/true));
        EXPECT_EQ(wait_for_opener(), "1\n[" + expected + "]\n");
    }
    EXPECT_FALSE(file_exists(folder.file("pwned")));
}

TEST_F(OPEN_LINK, nothing_opens_without_a_window)
{
    window.close_window();
    EXPECT_FALSE(open_link(STRING("http://example.com/"), /*direct=*/true));
    EXPECT_FALSE(std::filesystem::exists(folder.file("runs")));
}

TEST_F(OPEN_LINK, other_schemes_are_never_opened)
{
    const char16_t* const refused[] = {
        u"file:///etc/passwd",
        u"FILE:///etc/passwd",
        u"javascript:alert(1)",
        u"JavaScript:alert(document.cookie)",
        u"data:text/html,<script>alert(1)</script>",
        u"ftp://example.com/",
        u"mailto:someone@example.com",
        u"example.com:8080", // reads as the scheme "example.com"
        u"http://example.com/a\nb",
        u"",
        u"http://",
    };
    for (const char16_t* text : refused) {
        SCOPED_TRACE(utf16_to_utf8(text));
        EXPECT_FALSE(open_link(STRING(text), /*direct=*/true));
        // Not through the click-through page either.
        EXPECT_FALSE(open_link(STRING(text), /*direct=*/false));
    }
    // One run, the last one: none of the refused addresses started the
    // opener.
    ASSERT_TRUE(open_link(STRING("http://example.com/last"), /*direct=*/true));
    EXPECT_EQ(wait_for_opener(), "1\n[http://example.com/last]\n");
    EXPECT_EQ(read_whole_file(folder.file("runs")), "run\n");
}

TEST_F(OPEN_LINK, click_through_goes_to_the_web_site_with_the_target_escaped)
{
    ASSERT_TRUE(open_link(STRING("example.com/a?b=1&c=2 3"), /*direct=*/false));
    const std::string expected = "1\n[" + utf16_to_utf8(URL::CLICK_THROUGH_ADDRESS)
        + "http%3A%2F%2Fexample.com%2Fa%3Fb%3D1%26c%3D2%203&os=linux";
    const std::string arguments = wait_for_opener();
    EXPECT_EQ(arguments.substr(0, expected.size()), expected);
    EXPECT_EQ(arguments.find(' '), std::string::npos);
}

TEST_F(OPEN_LINK, opener_keeps_nothing_of_the_program_and_leaves_no_child)
{
    const SCOPED_VARIABLE runtime("XDG_RUNTIME_DIR", folder.path.c_str());
    ASSERT_TRUE(is_single_instance(STRING("Alpha Beta")));
    ASSERT_TRUE(open_link(STRING("http://example.com/"), /*direct=*/true));
    wait_for_opener();
    // A browser that inherited the lock would keep the program from being
    // started again until the browser closed.
    const std::string descriptors = read_whole_file(folder.file("descriptors"));
    EXPECT_EQ(descriptors.find(folder.file("Alpha_Beta.lock")), std::string::npos) << descriptors;
    // The opener is nobody's child here, and nothing was left unreaped.
    errno = 0;
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
}

TEST_F(OPEN_LINK, an_opener_that_cannot_run_is_reported)
{
    const std::string broken = folder.file("broken");
    {
        std::ofstream out(broken);
        out << "#!/nonexistent/interpreter\n";
    }
    ASSERT_EQ(chmod(broken.c_str(), 0700), 0);
    const std::string not_executable = folder.file("not_executable");
    {
        std::ofstream out(not_executable);
        out << "#!/bin/sh\n";
    }
    const std::string openers[] = {
        broken,                        // exec fails in the started process
        not_executable,                // no permission to run
        folder.file("missing"),        // no such file
        "tqos-no-such-opener-on-path", // not on PATH
    };
    for (const std::string& opener : openers) {
        SCOPED_TRACE(opener);
        platform_set_link_opener(opener.c_str());
        EXPECT_FALSE(open_link(STRING("http://example.com/"), /*direct=*/true));
    }
    errno = 0;
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
}

// [SECTION] Clipboard

// Every case runs on SDL's dummy driver, whose clipboard lives in the
// process: the desktop's own clipboard is never touched.
class CLIPBOARD : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(platform_start_headless_clipboard());
        ASSERT_TRUE(platform_set_clipboard_text(u""));
    }
};

TEST_F(CLIPBOARD, text_goes_round_unchanged)
{
    const std::u16string texts[] = {
        u"plain",
        u"Gr\u00FC\u00DFe \u2013 \U0001F600 & <tag> \"quoted\"\r\nsecond line\ttab",
    };
    for (const std::u16string& text : texts) {
        SCOPED_TRACE(utf16_to_utf8(text));
        set_clipboard_text(to_string(text));
        EXPECT_TRUE(clipboard_has_text());
        STRING out;
        ASSERT_TRUE(get_clipboard_text(out));
        EXPECT_EQ(out.view(), text);
    }

    // A zero unit ends the text for every reader.
    set_clipboard_text(to_string(std::u16string(u"ab\0cd", 5)));
    STRING out;
    ASSERT_TRUE(get_clipboard_text(out));
    EXPECT_EQ(out.view(), u"ab");
}

TEST_F(CLIPBOARD, empty_text_leaves_the_clipboard_as_it_was)
{
    set_clipboard_text(STRING("kept"));
    set_clipboard_text(STRING());
    STRING out;
    ASSERT_TRUE(get_clipboard_text(out));
    EXPECT_EQ(out.view(), u"kept");
}

TEST_F(CLIPBOARD, without_text_the_answer_is_false_and_out_unchanged)
{
    EXPECT_FALSE(clipboard_has_text());
    STRING out("before");
    EXPECT_FALSE(get_clipboard_text(out));
    EXPECT_EQ(out.view(), u"before");
}

TEST_F(CLIPBOARD, text_too_long_for_a_string_is_cut_between_characters)
{
    // 65534 letters, then a character of two units that would straddle the
    // longest text a STRING holds.
    std::u16string text(65534, u'a');
    text += u"\U0001F600";
    ASSERT_TRUE(platform_set_clipboard_text(text));
    STRING out;
    ASSERT_TRUE(get_clipboard_text(out));
    EXPECT_EQ(out.get_length(), 65534);
    EXPECT_EQ(out.char_at(65533), u'a');
}
