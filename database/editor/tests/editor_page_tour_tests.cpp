// Every record page as the program shows it: the program itself on SDL's
// offscreen driver, its window 1024 x 768 (the least it opens at) and
// 1280 x 1024, the sample loaded through the load dialog, each record type
// and page clicked in the Records tree and each record picked in the record
// list. A page must show whole on its first show: no visible widget
// outside its parent or the window, no control outside its page nor page
// outside the pages' scrolling content, no text cut or drawn over another,
// no four-character code for a name, and the first show equal to a later
// one, widget for widget and pixel for pixel. Each page is taken once,
// under the name of the entry that shows it, and none blank; a page with
// nothing to show for its record fails unless it is listed with its
// reason. The shows of every page must also match the page's golden
// picture of the whole window at that size, and every golden picture of
// the tour's folders must be one the tour took.
#include "database/editor/tests/page_tour_support.h"
#include "tqos/system/folder.h"
#include "tqos/system/image_base.h"
#include "ui/drawing/image_importer.h"
#include "tqos/tests/private_desktop.h"
#include "tqos/tests/scoped_environment.h"
#include "ui/tests/skin_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace end_to_end;

namespace {

constexpr const char* OUTPUT_VARIABLE = "CORVANE_EDITOR_TOUR_OUTPUT";
constexpr const char* APPLICATION_VARIABLE = "CORVANE_EDITOR_TOUR_APPLICATION";
constexpr const char* WIDTH_VARIABLE = "CORVANE_EDITOR_TOUR_WIDTH";
constexpr const char* HEIGHT_VARIABLE = "CORVANE_EDITOR_TOUR_HEIGHT";
constexpr const char* PASSES_VARIABLE = "CORVANE_EDITOR_TOUR_PASSES";

// Faults the tour still finds whose mending is under way: the shot and the
// fault (regular expressions searched for), and why it is still there.
struct EXPECTED_FAULT {
    const char* shot;
    const char* fault;
    const char* reason;
};

const std::vector<EXPECTED_FAULT> EXPECTED_FAULTS = {};

bool is_expected(const std::string& shot, const std::string& fault)
{
    for (const EXPECTED_FAULT& expected : EXPECTED_FAULTS)
        if (std::regex_search(shot, std::regex(expected.shot)) && std::regex_search(fault, std::regex(expected.fault)))
            return true;
    return false;
}

// Pages with nothing to show for the record the tour shows them with (a
// regular expression searched for in the shot's name), and why that is
// right; any other page that shows nothing is a fault. None now: a page a
// kind of record has nothing on has its entry greyed, and the tour passes
// greyed entries by, as a click on one shows nothing new.
struct EMPTY_PAGE {
    const char* shot;
    const char* reason;
};

const std::vector<EMPTY_PAGE> EMPTY_PAGES = {};

bool is_listed_empty(const std::string& shot)
{
    for (const EMPTY_PAGE& listed : EMPTY_PAGES)
        if (std::regex_search(shot, std::regex(listed.shot)))
            return true;
    return false;
}

// The picture of a shot, named without its ".png".
bool read_picture(const std::string& path, IMAGE& picture)
{
    const size_t slash = path.rfind('/');
    FOLDER folder(STRING(path.substr(0, slash + 1).c_str()));
    IMAGE_IMPORTER_PNG importer;
    return importer.read_image(folder, FILE_NAME(path.substr(slash + 1).c_str()), &picture, 0, PROPERTY_VALUE_LIST());
}

// The place of the pages, from the first line of a shot's widgets.
RECTANGLE pages_area(const std::string& widgets)
{
    int left = 0, top = 0, width = 0, height = 0;
    if (std::sscanf(widgets.c_str(), "pages (%d,%d %dx%d)", &left, &top, &width, &height) != 4)
        return RECTANGLE();
    return RECTANGLE(int16_t(left), int16_t(top), int16_t(width), int16_t(height));
}

// Whether two pictures agree inside the area, compared a row at a time
// (an IMAGE's rows lie one after another, its stride its width).
bool same_inside(const IMAGE& one, const IMAGE& other, const RECTANGLE& area)
{
    if (one.get_width() != other.get_width() || one.get_height() != other.get_height())
        return false;
    RECTANGLE inside = area;
    intersect_rectangles(inside, RECTANGLE(0, 0, one.get_width(), one.get_height()));
    if (inside.width <= 0 || inside.height <= 0)
        return true;
    if (!one.get_pixels() || !other.get_pixels())
        return one.get_pixels() == other.get_pixels();
    const size_t width = size_t(one.get_width());
    for (int16_t y = inside.top; y < inside.top + inside.height; ++y) {
        const size_t start = size_t(y) * width + size_t(inside.left);
        if (!std::equal(one.get_pixels() + start, one.get_pixels() + start + size_t(inside.width), other.get_pixels() + start))
            return false;
    }
    return true;
}

// The folder of a page's golden pictures, by the area of the records it
// belongs to, so that no folder grows too large to look through.
std::string golden_area(const std::string& shot)
{
    for (const char* area : { "people", "clubs", "nations", "competitions" })
        if (shot.rfind(std::string(area) + "_", 0) == 0)
            return area;
    if (shot.rfind("awards_", 0) == 0)
        return "competitions";
    return "world";
}

// The tour played at one window size, in one pass (first shows only) or
// two, and what it found.
void tour_the_pages(int32_t width, int32_t height, int32_t passes)
{
    PRIVATE_DESKTOP desktop;
    const std::string folder = desktop.root.path + "/tour";
    const std::string application = desktop.root.path + "/program/";
    std::filesystem::create_directories(folder);
    make_application_folder(application);
    SCOPED_VARIABLE driver("SDL_VIDEODRIVER", "offscreen");
    SCOPED_VARIABLE output(OUTPUT_VARIABLE, folder.c_str());
    SCOPED_VARIABLE program_folder(APPLICATION_VARIABLE, application.c_str());
    SCOPED_VARIABLE window_width(WIDTH_VARIABLE, std::to_string(width).c_str());
    SCOPED_VARIABLE window_height(HEIGHT_VARIABLE, std::to_string(height).c_str());
    SCOPED_VARIABLE tour_passes(PASSES_VARIABLE, std::to_string(passes).c_str());
    // A tour of some two hundred stops: ten minutes at most on a slow
    // machine with the sanitizers.
    EXPECT_EQ(
        run_disabled_test("database_editor_tests", "EDITOR_PAGE_TOUR.DISABLED_the_program_tours_its_pages", 600), 0);

    const std::string log = read_text(folder + "/log.txt");
    if (const char* keep = std::getenv("TQ_KEEP_TOUR"))
        std::filesystem::copy(folder, std::string(keep) + "/" + std::to_string(width) + "x" + std::to_string(height),
            std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    std::istringstream lines(log);
    std::vector<std::string> shots;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("missed ", 0) == 0)
            ADD_FAILURE() << "the tour " << line;
        if (line.rfind("screenshot first/", 0) == 0)
            shots.push_back(line.substr(17));
        const std::string empty = "nothing to take: ";
        if (line.rfind(empty, 0) == 0) {
            const std::string shot = line.substr(empty.size(), line.find(' ', empty.size()) - empty.size());
            if (!is_listed_empty(shot))
                ADD_FAILURE() << "the tour found " << shot << " empty: " << line;
        }
        if (line.rfind("fault ", 0) != 0)
            continue;
        const size_t colon = line.find(": ");
        const std::string shot = line.substr(6, colon - 6);
        const std::string fault = line.substr(colon + 2);
        if (!is_expected(shot, fault))
            ADD_FAILURE() << shot << ": " << fault;
    }
    // After the faults, which name the page where a tour cut short
    // stopped: a window never at rest ends the run there.
    ASSERT_NE(log.find("the tour ended"), std::string::npos) << log;
    EXPECT_GT(shots.size(), 40u) << log;
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    // Each golden of the tour's folders must be a page the tour took, in
    // the folder of its area: one it no longer reaches (its entry gone,
    // greyed or its page empty) would otherwise stand unchecked.
    std::set<std::string> taken;
    for (const std::string& shot : shots)
        taken.insert(golden_area(shot) + "/" + shot + ".png");
    const std::filesystem::path goldens = std::filesystem::path(TQ_GOLDEN_FOLDER) / ("window_" + size);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(goldens))
        if (entry.is_regular_file() && entry.path().extension() == ".png"
            && !taken.count(std::filesystem::relative(entry.path(), goldens).generic_string()))
            ADD_FAILURE() << "the golden " << entry.path().string() << " is of no page the tour took";
    const char* update = std::getenv("TQ_UPDATE_GOLDEN");
    const bool updating = update && std::string(update) == "1";
    for (const std::string& shot : shots) {
        SCOPED_TRACE(shot);
        const std::string first = folder + "/first/" + shot;
        const std::string golden = "window_" + size + "/" + golden_area(shot) + "/" + shot;
        IMAGE first_picture;
        ASSERT_TRUE(read_picture(first, first_picture));
        expect_golden_screenshot(golden, first_picture, read_pages_area(first), golden);
        if (passes < 2)
            continue;
        const std::string later = folder + "/later/" + shot;
        ASSERT_TRUE(std::filesystem::exists(later + ".png")) << "taken on the first pass only";
        const std::string widgets = read_text(first + ".txt");
        if (widgets != read_text(later + ".txt") && !is_expected(shot, "the first show differs"))
            ADD_FAILURE() << shot << ": the widgets of the first show differ from a later show's";
        IMAGE later_picture;
        ASSERT_TRUE(read_picture(later, later_picture));
        if (!same_inside(first_picture, later_picture, pages_area(widgets))
            && !is_expected(shot, "the first show differs"))
            ADD_FAILURE() << shot << ": the first show of the page looks different from a later show";
        // Blessed from the first show, the golden holds the later one too.
        if (!updating)
            expect_golden_screenshot(golden, later_picture, read_pages_area(later), golden + "_later");
    }
}

} // namespace

// Run only by the tests below, in a process of its own.
TEST(EDITOR_PAGE_TOUR, DISABLED_the_program_tours_its_pages)
{
    const char* passes = getenv(PASSES_VARIABLE);
    const int32_t pass_count = passes ? std::atoi(passes) : 2;
    play_the_editor_script(
        OUTPUT_VARIABLE, APPLICATION_VARIABLE, {}, [pass_count] {
            script->pass_limit = 100000;
            write_the_page_tour(pass_count);
        },
        window_size_words(WIDTH_VARIABLE, HEIGHT_VARIABLE));
}

// The least window the program opens: every page shown twice, its first
// show equal to a later one.
TEST(EDITOR_PAGE_TOUR, every_page_shows_whole_at_1024_by_768)
{
    tour_the_pages(1024, 768, 2);
}

// A larger window, where pages use the room they get: first shows only, as
// a later show draws the same page again in the same layout pass the tour
// at 1024 by 768 checks, at twice the time.
TEST(EDITOR_PAGE_TOUR, every_page_shows_whole_at_1280_by_1024)
{
    tour_the_pages(1280, 1024, 1);
}
