#pragma once
#include "tqos/system/forward.h"
#include "tqos/text/forward.h"

#include <cstdint>

// The program's version number: major, minor and revision, a release stage
// with its build number, and a kind (demo, test or full). The kernel keeps
// the program's own version; the compiled skin cache stores the version that
// made it and is rebuilt when they differ.
//
// Stream form, 9 bytes: major, minor, revision, stage (8 bits each), build
// (32 bits, in the stream's byte order), kind (8 bits).
class VERSION {
public:
    static constexpr uint8_t STAGE_DEVELOPMENT = 0;
    static constexpr uint8_t STAGE_ALPHA = 1;
    static constexpr uint8_t STAGE_BETA = 2;
    static constexpr uint8_t STAGE_FINAL_CANDIDATE = 3;
    static constexpr uint8_t STAGE_RELEASE = 4;

    // Any other kind is a full version.
    static constexpr uint8_t KIND_FULL = 0;
    static constexpr uint8_t KIND_DEMO = 1;
    static constexpr uint8_t KIND_TEST = 2;

    // Whether the text shows the stage letter and build of a release.
    enum class STAGE_DISPLAY { UNLESS_RELEASE, ALWAYS };
    // The minor number as stored, or shifted up by two as the product's
    // marketing numbers count it (minor 1 shows as 3).
    enum class MINOR_DISPLAY { SHIFTED, PLAIN };

    // 0.0.0, development stage, build 0, a test version.
    VERSION() = default;
    VERSION(uint8_t major, uint8_t minor, uint8_t revision, uint8_t stage, uint32_t build, uint8_t kind);

    uint8_t get_major() const { return major; }
    uint8_t get_minor() const { return minor; }
    uint8_t get_revision() const { return revision; }
    uint8_t get_stage() const { return stage; }
    uint32_t get_build() const { return build; }
    uint8_t get_kind() const { return kind; }

    bool operator==(const VERSION& other) const = default;
    bool operator!=(const VERSION& other) const { return !(*this == other); }

    // Both stop at the first failed byte. A failed read leaves this version
    // as it was.
    [[nodiscard]] bool write(OUTPUT_STREAM& stream) const;
    [[nodiscard]] bool read(INPUT_STREAM& stream);

    // "1.2.3b45 Test", "2.0": the revision is left out when 0; the stage
    // letter ('d', 'a', 'b', 'f', a blank from release on) and the build
    // follow unless this is a release and the stage is not asked for.
    // Replaces the text of `out` and answers it.
    STRING& to_text(STRING& out, STAGE_DISPLAY stage_display, MINOR_DISPLAY minor_display) const;

private:
    uint8_t major = 0;
    uint8_t minor = 0;
    uint8_t revision = 0;
    uint8_t stage = STAGE_DEVELOPMENT;
    uint32_t build = 0;
    uint8_t kind = KIND_TEST;
};
