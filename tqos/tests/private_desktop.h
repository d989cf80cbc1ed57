#pragma once
#include "tqos/platform/process_control.h"
#include "tqos/system/error_report.h"
#include "tqos/system/folder.h"
#include "tqos/system/kernel.h"
#include "tqos/system/platform_services.h"
#include "tqos/system/settings.h"
#include "tqos/system/standard_folders.h"
#include "tqos/tests/scoped_environment.h"
#include "tqos/text/string.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// A control that only ticks.
class TEST_CONTROL : public CONTROL {
public:
    explicit TEST_CONTROL(const char* name, uint32_t version = 1) : CONTROL(STRING(name), STRING(name), version) { }
    int32_t tick() override { return 20; }
};

// One test's own desktop: the home folder, the XDG folders, the runtime
// folder (where the single-instance lock goes) and the system's temporary
// folder all inside one private folder, and an application folder with a
// "data" folder in it. Nothing of the real user's is read or written, and
// tests running side by side do not meet.
//
// At the end it puts back what the run shares: the environment, the
// application folder, and it forgets the settings, the standard folders,
// the run's temporary folder, the single-instance lock and the quit flag.
class PRIVATE_DESKTOP {
public:
    PRIVATE_DESKTOP() :
        home_path(make(root.path + "/home")),
        config_path(make(root.path + "/config")),
        data_home_path(make(root.path + "/share")),
        runtime_path(make(root.path + "/run")),
        temporary_path(make(root.path + "/tmp")),
        application_path(make(root.path + "/app")),
        home("HOME", home_path.c_str()),
        config_home("XDG_CONFIG_HOME", config_path.c_str()),
        data_home("XDG_DATA_HOME", data_home_path.c_str()),
        runtime("XDG_RUNTIME_DIR", runtime_path.c_str()),
        temporary("TMPDIR", temporary_path.c_str())
    {
        make(application_path + "/data");
        get_application_folder_path(previous_application_folder);
        set_application_folder_path(STRING((application_path + "/").c_str()));
        forget_everything();
    }
    PRIVATE_DESKTOP(const PRIVATE_DESKTOP&) = delete;
    PRIVATE_DESKTOP& operator=(const PRIVATE_DESKTOP&) = delete;
    ~PRIVATE_DESKTOP()
    {
        remove_temporary_folder();
        forget_everything();
        release_single_instance();
        set_application_folder_path(previous_application_folder);
    }

    // The settings store of an application.
    std::string store(const std::string& application, int version = 1) const
    {
        return config_path + "/Corvane Ltd/" + application + "/Version " + std::to_string(version);
    }
    // What the system's temporary folder holds, sorted.
    std::vector<std::string> temporary_entries() const { return entries_of(temporary_path); }

    static std::vector<std::string> entries_of(const std::string& folder)
    {
        std::vector<std::string> names;
        std::error_code ignored;
        for (const auto& entry : std::filesystem::directory_iterator(folder, ignored))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    static std::string make(const std::string& path)
    {
        std::filesystem::create_directories(path);
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
        return path;
    }

    TEMPORARY_FOLDER root;
    std::string home_path;
    std::string config_path;
    std::string data_home_path;
    std::string runtime_path;
    std::string temporary_path;
    std::string application_path;

private:
    static void forget_everything()
    {
        release_settings();
        forget_standard_folders();
        clear_quit_request();
        platform_clear_termination_request();
    }

    SCOPED_VARIABLE home;
    SCOPED_VARIABLE config_home;
    SCOPED_VARIABLE data_home;
    SCOPED_VARIABLE runtime;
    SCOPED_VARIABLE temporary;
    STRING previous_application_folder;
};

// The units of a text as UTF-16LE bytes.
inline std::vector<uint8_t> utf16le_bytes(std::u16string_view text)
{
    std::vector<uint8_t> bytes;
    for (char16_t unit : text) {
        bytes.push_back(uint8_t(unit & 0xFF));
        bytes.push_back(uint8_t(unit >> 8));
    }
    return bytes;
}

// A setting's file as it must lie in the store, written out by hand around
// the value's element (<integer id="valu" value="5"/>).
inline std::vector<uint8_t> setting_document(std::u16string_view element)
{
    std::u16string text = u"<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<record>\r\n\t";
    text += element;
    text += u"\r\n</record>\r\n";
    std::vector<uint8_t> bytes = utf16le_bytes(text);
    bytes.push_back(0); // the terminating 0 unit
    bytes.push_back(0);
    return bytes;
}

inline std::vector<uint8_t> read_file_bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void write_file_bytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}
