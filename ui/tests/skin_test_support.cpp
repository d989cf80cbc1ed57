/*
 * Compares pictures drawn by tests with stored PNG files, pixel for pixel, and reports texts that
 * stand out too little from what lies under them. A recorder, hooked into both text drawing and
 * gtest, collects the texts of the running test. Each picture check first judges all texts
 * collected so far, then either writes the picture as the new expected one or compares it and
 * saves it when it differs. The check for pages first refuses a blank page area. Because the list
 * is emptied only when a test starts, a check also covers texts drawn into other images of the
 * same test.
 */
#include "ui/tests/skin_test_support.h"

#include "tqos/properties/property_value_list.h"
#include "ui/drawing/image_importer.h"

#include "ui/text/font.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <cstdlib>
#include <iomanip>
#include <sstream>
#include <string>

// [SECTION] Legibility of the texts drawn

static double relative_luminance(uint32_t colour)
{
    // The sRGB curve is undone for each channel before weighting. The mask lets the caller pass
    // the shifted colour as it is, and alpha never enters the result. The weights add up to 1, so
    // black gives 0 and white 1.
    const auto channel = [](uint32_t byte) {
        const double c = double(byte & 0xFF) / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour >> 16) + 0.7152 * channel(colour >> 8) + 0.0722 * channel(colour);
}

// The order of the colours does not matter, as the lighter one is always divided by the darker.
// Equal colours give 1, black and white 1.05 / 0.05 = 21.
double contrast_ratio(uint32_t first, uint32_t second)
{
    const double a = relative_luminance(first);
    const double b = relative_luminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

namespace {

struct DRAWN_TEXT {
    std::string text;
    RECTANGLE cell;
    uint32_t colour = 0;
    uint32_t background = 0;
    double needed = NORMAL_TEXT_CONTRAST;
};

// Notes every text drawn during a test with the mean colour of what lies
// under it; a new test starts a new list.
class TEXT_RECORDER : public TEXT_OBSERVER, public testing::EmptyTestEventListener {
public:
    void on_text(IMAGE_BASE& target, const RECTANGLE& cell, COLOUR colour, const STRING& text) override
    {
        // Cut to the clip rectangle and then to the picture, so that only pixels the text can
        // reach are averaged and none is read outside the image. A text with nothing left is not
        // noted at all.
        RECTANGLE covered = cell;
        intersect_rectangles(covered, target.get_clip_rectangle());
        intersect_rectangles(covered, RECTANGLE(0, 0, target.get_width(), target.get_height()));
        if (covered.width <= 0 || covered.height <= 0)
            return;
        uint16_t stride = 0;
        const uint32_t* row = target.region_address_for_read(covered, stride);
        if (!row)
            return;
        double sums[3] = {};
        // The stride counts pixels, as row points to whole colour words. Channels 0, 1 and 2 are
        // shifted by 16, 8 and 0 bits: red, green and blue.
        for (int16_t y = 0; y < covered.height; ++y, row += stride)
            for (int16_t x = 0; x < covered.width; ++x)
                for (int channel = 0; channel < 3; ++channel)
                    sums[channel] += double((row[x] >> (16 - 8 * channel)) & 0xFF);
        const double count = double(covered.width) * double(covered.height);
        DRAWN_TEXT drawn;
        // The text serves only the failure message, so characters outside ASCII are reduced to a
        // question mark.
        for (char16_t unit : text.view())
            drawn.text += unit < 128 ? char(unit) : '?';
        drawn.cell = covered;
        drawn.colour = colour.get_word();
        // The mean is stored as an opaque colour: an area half black and half white gives 127.5
        // for each channel, rounded to 0xFF808080.
        drawn.background = 0xFF000000;
        for (int channel = 0; channel < 3; ++channel)
            drawn.background |= uint32_t(std::lround(sums[channel] / count)) << (16 - 8 * channel);
        // The skin's disabled text, and "grey1" for what cannot be chosen
        // (the refused days of a calendar).
        for (const char* name : { "disabled", "grey1" })
            if ((drawn.colour & 0xFFFFFF) == (COLOUR::from_named_colour(SYMBOL(name)).get_word() & 0xFFFFFF))
                drawn.needed = DISABLED_TEXT_CONTRAST;
        texts.push_back(drawn);
    }
    void OnTestStart(const testing::TestInfo&) override { texts.clear(); }

    std::vector<DRAWN_TEXT> texts;
};

TEXT_RECORDER& text_recorder()
{
    // Made on first use and kept: gtest owns the listener once appended.
    static TEXT_RECORDER* recorder = [] {
        // The static initialiser runs this once, however often the recorder is asked for. A second
        // Append would hand gtest the same listener twice.
        auto* made = new TEXT_RECORDER;
        testing::UnitTest::GetInstance()->listeners().Append(made);
        set_text_observer(made);
        return made;
    }();
    return *recorder;
}

// Installed before any test runs, so that the first test's texts count.
const bool recording_texts = (text_recorder(), true);

void expect_legible_texts(const std::string& name)
{
    // Every text that falls short is reported, since ADD_FAILURE lets the loop go on.
    for (const DRAWN_TEXT& drawn : text_recorder().texts) {
        const double ratio = contrast_ratio(drawn.colour, drawn.background);
        if (ratio >= drawn.needed)
            continue;
        // The colours get a stream of their own, so that hexadecimal output does not carry over to
        // the coordinates. The fill character stays set, but the width holds for one value only
        // and is given twice.
        std::ostringstream hex;
        hex << std::hex << std::setfill('0') << std::setw(8) << drawn.colour << " on " << std::setw(8)
            << drawn.background;
        ADD_FAILURE() << name << ": \"" << drawn.text << "\" at (" << drawn.cell.left << ", " << drawn.cell.top
                      << ") is " << hex.str() << ", contrast " << std::setprecision(3) << ratio << ":1, below "
                      << drawn.needed << ":1";
    }
}

} // namespace

void expect_golden_picture(const std::string& name, const IMAGE& image)
{
    expect_golden_picture(name, image, name);
}

// The name chooses the expected file and drawn_name the file written on a difference, so several
// drawings can be held against one expected picture without overwriting each other's output.
void expect_golden_picture(const std::string& name, const IMAGE& image, const std::string& drawn_name)
{
    // Done before the update branch, so writing new expected pictures still reports texts that are
    // hard to read.
    expect_legible_texts(name);
    const std::vector<uint32_t> actual = pixels_of(image);
    const std::string expected_path = std::string(TQ_GOLDEN_FOLDER) + "/" + name + ".png";
    if (const char* update = std::getenv("TQ_UPDATE_GOLDEN"); update && std::string(update) == "1") {
        std::filesystem::create_directories(std::filesystem::path(expected_path).parent_path());
        ASSERT_TRUE(write_test_png(expected_path, image.get_width(), image.get_height(), actual));
        return;
    }
    IMAGE expected;
    FOLDER golden(STRING((std::string(TQ_GOLDEN_FOLDER) + "/").c_str()));
    IMAGE_IMPORTER_PNG importer;
    const bool read = importer.read_image(golden, FILE_NAME(name.c_str()), &expected, 0, PROPERTY_VALUE_LIST());
    // The sizes are compared before the pixels because the pixel lists alone do not tell shapes
    // apart: 2 by 8 and 4 by 4 both hold 16.
    if (read && expected.get_width() == image.get_width() && expected.get_height() == image.get_height()
        && pixels_of(expected) == actual)
        return;
    const std::string actual_path = std::string(TQ_GOLDEN_OUTPUT_FOLDER) + "/" + drawn_name + ".png";
    std::filesystem::create_directories(std::filesystem::path(actual_path).parent_path());
    write_test_png(actual_path, image.get_width(), image.get_height(), actual);
    // Both stay at -1 when the expected file could not be read, or when the pictures differ only
    // in size and agree where they overlap. Otherwise the search finds the topmost differing row
    // and its leftmost differing pixel.
    int32_t first_x = -1;
    int32_t first_y = -1;
    for (int16_t y = 0; read && first_x < 0 && y < std::min(image.get_height(), expected.get_height()); ++y)
        for (int16_t x = 0; first_x < 0 && x < std::min(image.get_width(), expected.get_width()); ++x)
            if (expected.get_pixel(x, y) != image.get_pixel(x, y))
                first_x = x, first_y = y;
    ADD_FAILURE() << name << " differs from " << expected_path << (read ? "" : " (not readable)")
                  << "; first differing pixel (" << first_x << ", " << first_y << "); the picture drawn is "
                  << actual_path;
}

// [SECTION] Pictures of record pages

namespace {

// Whether the part of the picture holds one colour alone (or nothing).
bool is_flat(const IMAGE& image, const RECTANGLE& area)
{
    // An area wholly outside the picture has no pixels left and counts as flat, so pages placed
    // out of view are reported as blank.
    RECTANGLE part = area;
    intersect_rectangles(part, RECTANGLE(0, 0, image.get_width(), image.get_height()));
    if (part.width <= 0 || part.height <= 0)
        return true;
    const uint32_t first = image.get_pixel(part.left, part.top);
    for (int16_t y = part.top; y < part.top + part.height; ++y)
        for (int16_t x = part.left; x < part.left + part.width; ++x)
            if (image.get_pixel(x, y) != first)
                return false;
    return true;
}

} // namespace

void expect_golden_page_picture(const std::string& name, const IMAGE& image, const RECTANGLE& pages)
{
    expect_golden_page_picture(name, image, pages, name);
}

void expect_golden_page_picture(
    const std::string& name, const IMAGE& image, const RECTANGLE& pages, const std::string& drawn_name)
{
    // Comes before the comparison and returns, so a blank page is never written as the expected
    // picture, not even in an update run.
    if (is_flat(image, pages)) {
        ADD_FAILURE() << name << ": the pages at (" << pages.left << ", " << pages.top << ") " << pages.width << "x"
                      << pages.height << " are blank, one colour below their heading";
        return;
    }
    expect_golden_picture(name, image, drawn_name);
}
