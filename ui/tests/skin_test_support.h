#pragma once
#include "tqos/system/folder.h"
#include "tqos/tests/private_desktop.h"
#include "ui/descriptions/widget_creation.h"
#include "ui/skin/box_style.h"
#include "ui/skin/resource_index.h"
#include "ui/skin/skin.h"
#include "ui/tests/drawing_test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// The DejaVu fonts of fonts-dejavu-core, which the default skin carries.
inline const std::string DEJAVU_FOLDER = "/usr/share/fonts/truetype/dejavu/";

// A private desktop whose data folder the test fills with skins of its own,
// with the resource index, the skin and the box style pictures forgotten
// before and after, so that no test sees another's registrations.
class SKIN_TEST : public testing::Test {
protected:
    SKIN_TEST() : control("Skin Test") { forget_all(); }
    ~SKIN_TEST() override { forget_all(); }

    static void forget_all()
    {
        clear_resource_index();
        forget_box_style_pictures();
        destroy_skin();
        forget_search_folders();
        override_xml_cache(true);
    }

    std::string data_path() const { return desktop.application_path + "/data/"; }
    FOLDER data_folder() const { return FOLDER(STRING(data_path().c_str())); }

    void write_text(const std::string& relative, const std::string& text) const
    {
        const std::filesystem::path path = data_path() + relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    void write_picture(const std::string& relative, int32_t width, int32_t height, uint32_t colour) const
    {
        const std::filesystem::path path = data_path() + relative + ".png";
        std::filesystem::create_directories(path.parent_path());
        ASSERT_TRUE(write_test_png(path.string(), width, height, std::vector<uint32_t>(size_t(width * height), colour)));
    }
    void copy_font(const std::string& font, const std::string& relative) const
    {
        const std::filesystem::path path = data_path() + relative;
        std::filesystem::create_directories(path.parent_path());
        std::filesystem::copy_file(DEJAVU_FOLDER + font, path, std::filesystem::copy_options::overwrite_existing);
    }
    // A registered folder of the data folder's own, as a skin would be.
    void register_data_subfolder(const std::string& relative) const
    {
        FOLDER folder(STRING((data_path() + relative + "/").c_str()));
        register_folder(folder);
    }

    PRIVATE_DESKTOP desktop;
    TEST_CONTROL control;
};

// A description document of integer entries.
inline std::string record_of(const std::vector<std::pair<std::string, std::string>>& entries)
{
    std::string out = "<record>";
    for (const auto& [code, value] : entries)
        out += "<integer id=\"" + code + "\" value=\"" + value + "\"/>";
    return out + "</record>";
}

// Compares the picture pixel for pixel with the committed golden picture
// golden/<name>.png; a picture that differs (or a missing one) is written to
// golden/ in the build folder. TQ_UPDATE_GOLDEN=1 writes the committed one.
// Every text drawn since the test began must also be legible: its colour
// against the mean of the pixels it covered (before it was drawn) reaches
// the WCAG 2 AA contrast, 4.5:1, or 3:1 for text in the skin's "disabled"
// or "grey1" colour (what cannot be chosen).
void expect_golden_picture(const std::string& name, const IMAGE& image);
// The same, with a picture that differs written as <drawn_name>.png: for a
// golden that more than one picture must match.
void expect_golden_picture(const std::string& name, const IMAGE& image, const std::string& drawn_name);
// The same for a picture of record pages, `pages` the part of the picture
// the pages show in, below their heading: when that part is of one colour
// the pages were drawn blank (as when they were never laid out), and the
// picture is refused, neither compared nor written as the golden. A part
// outside the picture counts as blank.
void expect_golden_page_picture(const std::string& name, const IMAGE& image, const RECTANGLE& pages);
void expect_golden_page_picture(
    const std::string& name, const IMAGE& image, const RECTANGLE& pages, const std::string& drawn_name);

// The WCAG 2 contrast ratio of two colours (alpha ignored), 1 to 21.
double contrast_ratio(uint32_t first, uint32_t second);
constexpr double NORMAL_TEXT_CONTRAST = 4.5;
constexpr double DISABLED_TEXT_CONTRAST = 3.0;
