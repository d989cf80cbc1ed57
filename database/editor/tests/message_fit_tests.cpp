// Every message and question the program can show stands whole in its
// dialog at the program's size, 1024 x 768. The texts are gathered from the
// sources of the editor, the database and the toolkit, so that a message
// added anywhere there is checked without being listed here.
#include "database/editor/screens/info_screen.h"
#include "database/editor/tests/editor_screen_test_support.h"
#include "tqos/properties/event.h"
#include "tqos/text/string.h"
#include "ui/dialogs/question_dialogs.h"
#include "ui/dialogs/text_dialogs.h"
#include "ui/tests/dialog_text_fit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

// [SECTION] Gathering the texts

// A string literal of a source, adjacent ones joined as the compiler joins
// them, with its escapes read, and the function whose first argument it is
// ("translated_text" in translated_text("..."); empty otherwise).
struct LITERAL {
    std::string text;
    std::string called;
};

std::vector<LITERAL> string_literals(const std::string& source)
{
    std::vector<LITERAL> found;
    bool joining = false; // only blanks and comments since the last literal
    size_t i = 0;
    const size_t end = source.size();
    while (i < end) {
        const char c = source[i];
        if (c == '/' && i + 1 < end && source[i + 1] == '/') {
            i = source.find('\n', i);
            i = i == std::string::npos ? end : i;
        } else if (c == '/' && i + 1 < end && source[i + 1] == '*') {
            i = source.find("*/", i + 2);
            i = i == std::string::npos ? end : i + 2;
        } else if (c == '\'') {
            // A character literal, or a digit separator: both end here.
            for (++i; i < end && source[i] != '\'' && source[i] != '\n'; ++i)
                if (source[i] == '\\')
                    ++i;
            ++i;
            joining = false;
        } else if (c == '"') {
            std::string called;
            size_t before = source.find_last_not_of(" \t\n", i == 0 ? 0 : i - 1);
            if (before != std::string::npos && before < i && source[before] == '(') {
                size_t name = before;
                while (name > 0 && (std::isalnum(static_cast<unsigned char>(source[name - 1])) || source[name - 1] == '_'))
                    --name;
                called = source.substr(name, before - name);
            }
            std::string text;
            for (++i; i < end && source[i] != '"'; ++i) {
                if (source[i] != '\\') {
                    text += source[i];
                    continue;
                }
                const char escaped = source[++i];
                text += escaped == 'n' ? '\n' : escaped == 't' ? '\t' : escaped;
            }
            ++i;
            if (joining && !found.empty())
                found.back().text += text;
            else
                found.push_back({ text, called });
            joining = true;
        } else {
            // The prefix of a wide literal (u"...") does not part two joined
            // literals.
            const bool prefix = (c == 'u' || c == 'U' || c == 'L') && i + 1 < end && source[i + 1] == '"';
            if (!std::isspace(static_cast<unsigned char>(c)) && !prefix)
                joining = false;
            ++i;
        }
    }
    return found;
}

bool opens_as_text(const std::string& text)
{
    const char first = text.empty() ? 0 : text[0];
    return std::isupper(static_cast<unsigned char>(first)) || first == '<' || first == '[' || first == '\'';
}

// What the user reads in a message or a question: a sentence of words, and
// not a name, a path or a format.
bool reads_as_a_message(const std::string& text)
{
    const size_t last = text.find_last_not_of(" \n");
    return last != std::string::npos && text.find(' ') != std::string::npos && opens_as_text(text)
        && std::string(".?!").find(text[last]) != std::string::npos;
}

// The functions through which the places that ask or tell take a title, a
// prompt or a text in the user's language.
bool is_translation(const std::string& called)
{
    static const std::set<std::string> names = { "translated_text", "translated", "assign_translated",
        "list_dialog_text", "saved_filter_text", "file_failure_text", "show_editor_message" };
    return names.count(called) > 0;
}

size_t word_count(const std::string& text)
{
    size_t words = 0;
    bool in_word = false;
    for (const char c : text) {
        const bool blank = std::isspace(static_cast<unsigned char>(c)) != 0;
        words += !blank && !in_word ? 1 : 0;
        in_word = !blank;
    }
    return words;
}

// The argument markup ("<%string#1 - name of file>", "[%person#1]") with a
// long name in its place, as the program substitutes a record's name or a
// file's.
std::string with_arguments(const std::string& text)
{
    static const std::string NAME = "Kristofferson Abernathy-Wolstenholme of Upper Farrowland";
    std::string shown;
    for (size_t i = 0; i < text.size(); ++i) {
        const char close = text[i] == '<' ? '>' : text[i] == '[' ? ']' : 0;
        if (close && i + 1 < text.size() && text[i + 1] == '%') {
            const size_t closing = text.find(close, i);
            if (closing != std::string::npos) {
                shown += NAME;
                i = closing;
                continue;
            }
        }
        shown += text[i];
    }
    return shown;
}

// Every sentence of the editor, the database and the toolkit, and every
// title, prompt or text of three words or more that the editor and the
// toolkit translate for the user.
std::vector<std::string> program_messages()
{
    std::set<std::string> texts;
    for (const char* room : { "database/editor", "database/code", "ui" })
        for (const auto& entry : std::filesystem::recursive_directory_iterator(std::string(SOURCE_ROOT) + "/" + room)) {
            const std::string path = entry.path().generic_string();
            if (entry.path().extension() != ".cpp" || path.find("/tests/") != std::string::npos)
                continue;
            const bool asks = path.find("/database/code/") == std::string::npos;
            std::ifstream file(path);
            const std::string source((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
            for (const LITERAL& literal : string_literals(source))
                if (reads_as_a_message(literal.text)
                    || (asks && is_translation(literal.called) && opens_as_text(literal.text)
                        && word_count(literal.text) >= 3))
                    texts.insert(literal.text);
        }
    return std::vector<std::string>(texts.begin(), texts.end());
}

// [SECTION] Showing them

struct PROGRAM_WINDOW {
    EDITOR_SCREEN_RIG rig { [] { return new INFO_SCREEN(INFO_SCREEN::START::FRESH); }, 1024, 768 };

    // The fault of the text as the opener shows it, or the empty text; the
    // dialog is closed again. Shown and closed dialogs wait for the rig's
    // end to be deleted, so that no frame is drawn for each.
    template <typename OPEN>
    static std::string fault_of(OPEN open)
    {
        DIALOG* dialog = open();
        if (!dialog)
            return "no dialog was shown";
        std::string fault = text_fit_fault(*dialog);
        dialog->close(true);
        return fault;
    }
};

// The literal as the program shows it: translated (which drops the
// translator's comments), with long names for its arguments.
STRING as_shown(const std::string& literal)
{
    STRING translated;
    translated.assign_translated(literal.c_str());
    return STRING(with_arguments(plain_text(translated)).c_str());
}

} // namespace

TEST(MESSAGE_FIT, the_texts_are_gathered_from_every_place_that_asks_or_tells)
{
    const std::vector<std::string> texts = program_messages();
    // From calls that ask, a row of a table of questions, the toolkit's own
    // dialogs, a prompt without a full stop and a title.
    for (const char* expected : {
             "There are unsaved changes. You will lose these changes if you load another database. Do you want to "
             "proceed?",
             "Do you want to undo every change since the database was loaded? The changes cannot be redone.",
             "Do you want to undo every change since the database was loaded, including those you have saved? The "
             "saved changes stay in the files until you save again. The changes cannot be redone.",
             "Are you sure you want to clear all favourite clubs?",
             "Are you sure you want to delete the file '<%string#1 - name of file>'?",
             "The file '<%string#1 - file to replace>' already exists.\n\nAre you sure that you want to replace it?",
             "Please enter a name for the new folder.",
             "Enter a name for this filter",
             "Exit Editor - Unsaved Changes",
         })
        EXPECT_NE(std::find(texts.begin(), texts.end(), expected), texts.end()) << expected;
    EXPECT_GT(texts.size(), 50u);
    // Names, paths and formats are not taken for messages.
    for (const char* other : { "server_db", "panels/dialog", "Untitled", "%d of %d", "recent_folders" })
        EXPECT_FALSE(reads_as_a_message(other)) << other;
}

TEST(MESSAGE_FIT, every_message_and_question_stands_whole_in_its_dialog_at_the_programs_size)
{
    PROGRAM_WINDOW window;
    ASSERT_NE(window.rig.current(), nullptr);
    ASSERT_EQ(window.rig.current()->rectangle().width, 1024);
    ASSERT_EQ(window.rig.current()->rectangle().height, 768);
    int32_t shown = 0;
    for (const std::string& literal : program_messages()) {
        SCOPED_TRACE(literal);
        const STRING text = as_shown(literal);
        // As a question or a message (one layout, whatever its buttons), and
        // as the prompt of the text and edit-box dialogs, whose entry box
        // stands between text and buttons.
        EXPECT_EQ(window.fault_of([&] { return ask_question(STRING("Question"), text, code_of("yes!"), code_of("no!!")); }),
            "");
        EXPECT_EQ(window.fault_of([&] {
            return show_text_dialog(STRING("Name"), text, STRING("Untitled Folder"), code_of("okok"), code_of("canc"), -1);
        }),
            "");
        EXPECT_EQ(window.fault_of([&] {
            return show_edit_box_dialog(STRING("Name"), text, EVENT(code_of("okok"), 0), EVENT(code_of("canc"), 0), false,
                EVENT(code_of("NONE"), 0), EVENT(code_of("NONE"), 0), -1);
        }),
            "");
        ++shown;
    }
    EXPECT_GT(shown, 50);
}

// A reason the program passes on whole ("[%string#1]": a file's fault, the
// system's answer) may run to many lines: the dialog grows for it, up to the
// window, and keeps its button below it.
TEST(MESSAGE_FIT, a_long_reason_wraps_and_a_long_list_grows_the_dialog)
{
    PROGRAM_WINDOW window;
    std::string reason;
    for (int i = 0; i < 20; ++i)
        reason += "The record at offset 1234 of the people file names a club that is not in the database. ";
    std::string list = "The folder already holds a database. Saving will replace these files:\n\n";
    for (const char* name : { "server_db.dat", "client_db.dat", "people_db.dat", "lang_db.dat" })
        list += std::string("/home/ann/Corvane/Databases/Season 2026/") + name + "\n";
    list += "Do you want to replace them?";
    for (const std::string& text : { reason, list }) {
        SCOPED_TRACE(text);
        EXPECT_EQ(window.fault_of([&] {
            return show_ok_dialog(STRING("Unable to open the database for editing"), STRING(text.c_str()),
                code_of("NONE"));
        }),
            "");
    }
}
