/*
 * Saves, loads and prints a program version. The stream holds the bare fields without tags, so
 * write and read must keep the same order and widths.
 */
#include "tqos/system/version.h"
#include "tqos/system/stream.h"
#include "tqos/text/string.h"

#include <cstdio>

VERSION::VERSION(uint8_t major, uint8_t minor, uint8_t revision, uint8_t stage, uint32_t build, uint8_t kind)
    : major(major)
    , minor(minor)
    , revision(revision)
    , stage(stage)
    , build(build)
    , kind(kind)
{
}

bool VERSION::write(OUTPUT_STREAM& stream) const
{
    // Stops at the first failure; fields before it have already gone to the stream.
    return stream.write_byte(major) && stream.write_byte(minor) && stream.write_byte(revision)
        && stream.write_byte(stage) && stream.write_unsigned_long(build) && stream.write_byte(kind);
}

bool VERSION::read(INPUT_STREAM& stream)
{
    // Filled aside and copied only when complete, so a failed read leaves this version as it was.
    VERSION held;
    if (!stream.read_byte(held.major) || !stream.read_byte(held.minor) || !stream.read_byte(held.revision)
        || !stream.read_byte(held.stage) || !stream.read_unsigned_long(held.build) || !stream.read_byte(held.kind))
        return false;
    *this = held;
    return true;
}

static char version_stage_letter(uint8_t stage)
{
    switch (stage) {
    case VERSION::STAGE_DEVELOPMENT: return 'd';
    case VERSION::STAGE_ALPHA: return 'a';
    case VERSION::STAGE_BETA: return 'b';
    case VERSION::STAGE_FINAL_CANDIDATE: return 'f';
    }
    return ' ';
}

STRING& VERSION::to_text(STRING& out, STAGE_DISPLAY stage_display, MINOR_DISPLAY minor_display) const
{
    // Computed as int, so a minor of 255 is shown as 257 and does not wrap.
    const int shown_minor = minor_display == MINOR_DISPLAY::PLAIN ? minor : minor + 2;
    // Three numbers of at most 3 digits, a letter, a 10-digit build and a kind.
    char text[64];
    // A revision of 0 is left out: 1.2.0 prints as "1.2".
    int length = revision != 0 ? snprintf(text, sizeof text, "%d.%d.%d", major, shown_minor, revision)
                               : snprintf(text, sizeof text, "%d.%d", major, shown_minor);
    // The length moves on so the kind lands after the build: 1.2.3, beta, build 45, demo gives
    // "1.2.3b45 Demo".
    if (stage_display == STAGE_DISPLAY::ALWAYS || stage != STAGE_RELEASE)
        length += snprintf(text + length, sizeof text - size_t(length), "%c%u", version_stage_letter(stage), build);
    if (kind == KIND_DEMO)
        snprintf(text + length, sizeof text - size_t(length), " Demo");
    else if (kind == KIND_TEST)
        snprintf(text + length, sizeof text - size_t(length), " Test");
    out = STRING(text);
    return out;
}
