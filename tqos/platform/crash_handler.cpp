#include "tqos/platform/crash_handler.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <cxxabi.h>
#include <dirent.h>
#include <execinfo.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <ucontext.h>
#include <unistd.h>
#include <unwind.h>

extern char** environ;

// Index:
//   [SECTION] Text without allocation
//   [SECTION] The prepared facts
//   [SECTION] Time and the dump's name
//   [SECTION] The dumps of earlier faults
//   [SECTION] The fault: registers, frames, symbols, stack words
//   [SECTION] The files and the helper
//   [SECTION] The handler
//   [SECTION] Installing

// [SECTION] Text without allocation

namespace {

// A line built in place: what does not fit is dropped, which for a report
// written after a fault is better than writing nothing.
class SAFE_TEXT {
public:
    static constexpr size_t CAPACITY = 4096;

    SAFE_TEXT& append(std::string_view text)
    {
        for (char c : text) {
            if (length == CAPACITY)
                break;
            buffer[length++] = c;
        }
        return *this;
    }
    SAFE_TEXT& append_decimal(int64_t value, int32_t minimum_digits = 1)
    {
        char digits[24];
        int32_t n = 0;
        const bool negative = value < 0;
        // Counted as unsigned so that the smallest value has its digits too.
        uint64_t rest = negative ? 0 - uint64_t(value) : uint64_t(value);
        do {
            digits[n++] = char('0' + rest % 10);
            rest /= 10;
        } while (rest != 0);
        while (n < minimum_digits && n < int32_t(sizeof digits))
            digits[n++] = '0';
        if (negative)
            append("-");
        while (n > 0)
            append(std::string_view(&digits[--n], 1));
        return *this;
    }
    // "0x" and all 16 digits, so that columns line up.
    SAFE_TEXT& append_hex(uint64_t value)
    {
        append("0x");
        return append_hex_digits(value);
    }
    SAFE_TEXT& append_hex_digits(uint64_t value)
    {
        for (int shift = 60; shift >= 0; shift -= 4)
            append(std::string_view(&"0123456789abcdef"[(value >> shift) & 0xF], 1));
        return *this;
    }

    std::string_view view() const { return { buffer, length }; }
    void clear() { length = 0; }

private:
    char buffer[CAPACITY];
    size_t length = 0;
};

// Every byte or nothing: a pipe or a full disk may take part of a write.
bool write_all(int descriptor, const void* bytes, size_t n)
{
    const char* next = static_cast<const char*>(bytes);
    while (n > 0) {
        const ssize_t written = write(descriptor, next, n);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        next += written;
        n -= size_t(written);
    }
    return true;
}

// A file written after the fault; the first failed write is remembered and
// the rest skipped. It is made for the user alone (it holds what was in
// the program's memory), and a link in its place is refused rather than
// followed: a link planted where the file goes must not have the handler
// empty and overwrite the file it points to.
class SAFE_FILE {
public:
    explicit SAFE_FILE(const char* path)
    {
        descriptor = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
        // A report left from an earlier crash keeps the mode it was made
        // with; narrow it, since the new one holds this run's memory.
        failed = descriptor < 0 || fchmod(descriptor, 0600) != 0;
    }
    SAFE_FILE(const SAFE_FILE&) = delete;
    SAFE_FILE& operator=(const SAFE_FILE&) = delete;
    ~SAFE_FILE() { (void)close_checked(); }

    void write(std::string_view bytes)
    {
        if (!failed)
            failed = !write_all(descriptor, bytes.data(), bytes.size());
    }
    // True when the file was made and every byte reached it.
    bool close_checked()
    {
        if (descriptor >= 0) {
            failed = close(descriptor) != 0 || failed;
            descriptor = -1;
        }
        return !failed;
    }

private:
    int descriptor = -1;
    bool failed = false;
};

size_t text_length(const char* text)
{
    size_t n = 0;
    while (text[n])
        ++n;
    return n;
}

} // namespace

// [SECTION] The prepared facts

namespace {

struct PREPARED_FACTS {
    PLATFORM_CRASH_FACTS facts;
    PLATFORM_UTC_OFFSETS offsets;
};

// Two sets: a change is copied into the one the handler is not reading and
// then made current by one atomic store, so a fault at any moment finds a
// whole set.
PREPARED_FACTS prepared_sets[2];
std::atomic<int> current_set { 0 };
static_assert(std::atomic<int>::is_always_lock_free, "the handler reads the index without a lock");

} // namespace

static int32_t utc_offset_of(time_t seconds)
{
    struct tm local {};
    if (!localtime_r(&seconds, &local))
        return 0;
    return int32_t(local.tm_gmtoff);
}

PLATFORM_UTC_OFFSETS platform_utc_offsets(int64_t now)
{
    PLATFORM_UTC_OFFSETS offsets;
    offsets.offset = utc_offset_of(time_t(now));
    offsets.offset_after_change = offsets.offset;
    // Time zones change their offset a few times a year at most: a week at
    // a time over the next year, then halving down to the second.
    constexpr int64_t WEEK = 7 * 86400;
    for (int64_t low = now, high = now + WEEK; high <= now + 53 * WEEK; low = high, high += WEEK) {
        if (utc_offset_of(time_t(high)) == offsets.offset)
            continue;
        while (high - low > 1) {
            const int64_t middle = low + (high - low) / 2;
            if (utc_offset_of(time_t(middle)) == offsets.offset)
                low = middle;
            else
                high = middle;
        }
        offsets.change_at = high;
        offsets.offset_after_change = utc_offset_of(time_t(high));
        break;
    }
    return offsets;
}

int32_t platform_utc_offset_at(const PLATFORM_UTC_OFFSETS& offsets, int64_t seconds)
{
    return seconds >= offsets.change_at ? offsets.offset_after_change : offsets.offset;
}

void platform_set_crash_facts(const PLATFORM_CRASH_FACTS& facts)
{
    const int next = 1 - current_set.load();
    prepared_sets[next].facts = facts;
    prepared_sets[next].offsets = platform_utc_offsets(int64_t(time(nullptr)));
    current_set.store(next);
}

// [SECTION] Time and the dump's name

PLATFORM_CRASH_TIME platform_crash_time(int64_t seconds, int32_t utc_offset)
{
    constexpr int64_t SECONDS_PER_DAY = 86400;
    const int64_t local = seconds + utc_offset;
    int64_t days = local / SECONDS_PER_DAY;
    int64_t second_of_day = local % SECONDS_PER_DAY;
    if (second_of_day < 0) {
        second_of_day += SECONDS_PER_DAY;
        --days;
    }
    // Days since 1970-01-01 to a Gregorian date, counting in 400-year eras
    // that start on 1 March, so that the leap day ends a year.
    const int64_t z = days + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t day_of_era = z - era * 146097;
    const int64_t year_of_era = (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
    const int64_t day_of_year = day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
    const int64_t shifted_month = (5 * day_of_year + 2) / 153; // 0 is March
    PLATFORM_CRASH_TIME time;
    time.day = int32_t(day_of_year - (153 * shifted_month + 2) / 5 + 1);
    time.month = int32_t(shifted_month < 10 ? shifted_month + 3 : shifted_month - 9);
    time.year = int32_t(year_of_era + era * 400 + (time.month <= 2 ? 1 : 0));
    time.hour = int32_t(second_of_day / 3600);
    time.minute = int32_t(second_of_day / 60 % 60);
    time.second = int32_t(second_of_day % 60);
    return time;
}

int32_t platform_fill_dump_name(const char* name_template, const PLATFORM_CRASH_TIME& time, char* out, size_t size)
{
    if (!out || size == 0)
        return -1;
    out[0] = 0;
    if (!name_template)
        return -1;
    const int32_t fields[] = { time.year, time.month, time.day, time.hour, time.minute, time.second };
    SAFE_TEXT name;
    for (const char* next = name_template; *next; ++next) {
        const uint8_t byte = uint8_t(*next);
        if (byte >= 1 && byte <= 6)
            name.append_decimal(fields[byte - 1], 2);
        else
            name.append(std::string_view(next, 1));
    }
    const std::string_view filled = name.view();
    if (filled.size() >= size || filled.size() == SAFE_TEXT::CAPACITY)
        return -1;
    for (size_t i = 0; i < filled.size(); ++i)
        out[i] = filled[i];
    out[filled.size()] = 0;
    return int32_t(filled.size());
}

// [SECTION] The dumps of earlier faults

namespace {

bool is_digit(char c)
{
    return c >= '0' && c <= '9';
}

// A dump's name template split around its version: "<program> v" before
// it, and from the blank before the date and time on after it, so that a
// dump of any version of the program is known by its name.
struct DUMP_NAME_PARTS {
    std::string_view program;
    std::string_view time;
};

bool split_dump_name_template(const char* name_template, DUMP_NAME_PARTS& parts)
{
    if (!name_template)
        return false;
    const std::string_view text(name_template, text_length(name_template));
    size_t marker = 0;
    while (marker < text.size() && !(text[marker] >= 1 && text[marker] <= 6))
        ++marker;
    if (marker == text.size() || marker < 2 || text[marker - 1] != '(' || text[marker - 2] != ' ')
        return false;
    size_t version = marker - 2;
    while (version > 0 && (is_digit(text[version - 1]) || text[version - 1] == '.'))
        --version;
    if (version == marker - 2 || version < 2 || text[version - 1] != 'v' || text[version - 2] != ' ')
        return false;
    parts.program = text.substr(0, version);
    parts.time = text.substr(marker - 2);
    return true;
}

// The date and time in the name of a dump of the program, as one number
// that orders the dumps by it (the year, then two digits each for month,
// day, hour, minute and second); -1 for any other name.
int64_t dump_time_of(const DUMP_NAME_PARTS& parts, std::string_view name)
{
    if (!name.starts_with(parts.program))
        return -1;
    size_t at = parts.program.size();
    const size_t version = at;
    while (at < name.size() && (is_digit(name[at]) || name[at] == '.'))
        ++at;
    if (at == version)
        return -1;
    int64_t fields[6] = {};
    for (const char expected : parts.time) {
        const uint8_t byte = uint8_t(expected);
        if (byte < 1 || byte > 6) {
            if (at == name.size() || name[at] != expected)
                return -1;
            ++at;
            continue;
        }
        // Two digits at least, as the name is filled; six at most keep
        // the number in range.
        const size_t first = at;
        int64_t value = 0;
        while (at < name.size() && is_digit(name[at]) && at - first < 6)
            value = value * 10 + (name[at++] - '0');
        if (at - first < 2 || (at < name.size() && is_digit(name[at])))
            return -1;
        fields[byte - 1] = value;
    }
    if (at != name.size())
        return -1;
    int64_t time = fields[0];
    for (int i = 1; i < 6; ++i) {
        if (fields[i] > 99)
            return -1;
        time = time * 100 + fields[i];
    }
    return time;
}

alignas(8) char folder_entries[8192];

// Calls `visit(name, time)` for each regular file of the open folder that
// is a dump of the program, other than `except`; links and folders are
// never dumps. The folder is read with the system call itself: opendir
// allocates.
template <typename VISIT>
void for_each_dump(int folder, const DUMP_NAME_PARTS& parts, std::string_view except, VISIT&& visit)
{
    if (lseek(folder, 0, SEEK_SET) != 0)
        return;
    for (;;) {
        const long filled = syscall(SYS_getdents64, folder, folder_entries, sizeof folder_entries);
        if (filled <= 0)
            return;
        for (long at = 0; at < filled;) {
            const auto* entry = reinterpret_cast<const struct dirent64*>(folder_entries + at);
            at += entry->d_reclen;
            const std::string_view name(entry->d_name, text_length(entry->d_name));
            if (name == except)
                continue;
            bool regular = entry->d_type == DT_REG;
            if (entry->d_type == DT_UNKNOWN) {
                struct stat status {};
                regular = fstatat(folder, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(status.st_mode);
            }
            if (!regular)
                continue;
            const int64_t time = dump_time_of(parts, name);
            if (time >= 0)
                visit(entry->d_name, time);
        }
    }
}

} // namespace

void platform_remove_earlier_crash_dumps(const char* folder, const char* dump_name_template, const char* this_dump)
{
    DUMP_NAME_PARTS parts;
    if (!folder || !folder[0] || !split_dump_name_template(dump_name_template, parts))
        return;
    const int descriptor = open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return;
    const std::string_view except(this_dump ? this_dump : "", this_dump ? text_length(this_dump) : 0);
    // The times of the newest earlier dumps, newest first.
    constexpr int KEPT = PLATFORM_CRASH_REPORTS_KEPT - 1;
    static_assert(KEPT > 0);
    int64_t newest[KEPT];
    int found = 0;
    for_each_dump(descriptor, parts, except, [&](const char*, int64_t time) {
        int place = found < KEPT ? found : KEPT;
        while (place > 0 && newest[place - 1] < time) {
            if (place < KEPT)
                newest[place] = newest[place - 1];
            --place;
        }
        if (place < KEPT)
            newest[place] = time;
        ++found;
    });
    if (found > KEPT) {
        // Dumps of the same second as the last one kept stay with it.
        const int64_t oldest_kept = newest[KEPT - 1];
        for_each_dump(descriptor, parts, except, [&](const char* name, int64_t time) {
            if (time < oldest_kept)
                (void)unlinkat(descriptor, name, 0);
        });
    }
    close(descriptor);
}

// [SECTION] The fault: registers, frames, symbols, stack words

std::string_view platform_frame_symbol(std::string_view line)
{
    // The module's path may hold brackets of its own; the address part and
    // the symbol never do, so the line is read from its end.
    const size_t address = line.rfind('[');
    if (address == std::string_view::npos || address == 0 || line[address - 1] != ')')
        return {};
    const std::string_view module_and_symbol = line.substr(0, address - 1);
    const size_t open = module_and_symbol.rfind('(');
    if (open == std::string_view::npos)
        return {};
    const std::string_view symbol_and_offset = module_and_symbol.substr(open + 1);
    const size_t plus = symbol_and_offset.rfind('+');
    return plus == std::string_view::npos ? symbol_and_offset : symbol_and_offset.substr(0, plus);
}

// "... <count> frames left out ...": a line of the dump's frames, and of
// the report, where the frames between the innermost and the outermost
// kept were left out.
static constexpr std::string_view LEFT_OUT_OPENING = "... ";
static constexpr std::string_view LEFT_OUT_CLOSING = " frames left out ...";

namespace {

SAFE_TEXT& append_frames_left_out(SAFE_TEXT& line, uint64_t count)
{
    line.append(LEFT_OUT_OPENING).append_decimal(int64_t(count)).append(LEFT_OUT_CLOSING);
    return line;
}

} // namespace

bool platform_frames_left_out(std::string_view line, uint64_t& count)
{
    if (!line.starts_with(LEFT_OUT_OPENING) || !line.ends_with(LEFT_OUT_CLOSING))
        return false;
    const std::string_view digits
        = line.substr(LEFT_OUT_OPENING.size(), line.size() - LEFT_OUT_OPENING.size() - LEFT_OUT_CLOSING.size());
    if (digits.empty() || digits.size() > 18)
        return false;
    uint64_t value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + uint64_t(c - '0');
    }
    count = value;
    return true;
}

namespace {

constexpr int SIGNAL_EXIT_BASE = 128;
// A deep stack (a recursion without end) keeps its innermost frames, where
// it faulted, and its outermost, where the recursion was entered; the
// frames between are counted.
constexpr int INNERMOST_FRAMES = 64;
constexpr int OUTERMOST_FRAMES = 64;
constexpr int MOST_FRAMES = INNERMOST_FRAMES + OUTERMOST_FRAMES;
// The handler's own frames and the signal trampoline come first and are
// dropped.
constexpr int HANDLER_FRAMES_AT_MOST = 16;
constexpr int FIRST_FRAMES_KEPT = INNERMOST_FRAMES + HANDLER_FRAMES_AT_MOST;
// A stack whose links go round in a circle must not be walked for ever.
constexpr uint64_t LONGEST_WALK = uint64_t(1) << 24;
// backtrace_symbols_fd writes into the probe pipe, which takes 64 KiB at
// most before it refuses more: the symbols are asked for a few at a time.
constexpr int FRAMES_PER_SYMBOL_LOOKUP = 16;
constexpr size_t MOST_STACK_WORDS = 64;
constexpr size_t SYMBOL_TEXT_SIZE = 64 * 1024;

struct FAULT {
    int signal_number = 0;
    int code = 0;
    uint64_t address = 0;
    uint64_t instruction = 0;
    uint64_t stack = 0;
};

// All the handler's larger buffers are here rather than on the alternate
// stack, which stays small.
void* first_frames[FIRST_FRAMES_KEPT];
// The last OUTERMOST_FRAMES frames of the walk, as a ring.
void* last_frames[OUTERMOST_FRAMES];
void* call_sites[MOST_FRAMES];
char symbol_text[SYMBOL_TEXT_SIZE];
uint64_t stack_words[MOST_STACK_WORDS];
char dump_path[PLATFORM_CRASH_FACTS::PATH_SIZE + PLATFORM_CRASH_FACTS::NAME_SIZE];
char report_path[PLATFORM_CRASH_FACTS::PATH_SIZE + PLATFORM_CRASH_FACTS::NAME_SIZE];
char older_report_path[PLATFORM_CRASH_FACTS::PATH_SIZE + PLATFORM_CRASH_FACTS::NAME_SIZE];
char notice_path[PLATFORM_CRASH_FACTS::PATH_SIZE + PLATFORM_CRASH_FACTS::NAME_SIZE];
char empty_text[1] = { 0 };

// The pipe through which the handler reads memory it cannot trust (the
// stack words: the kernel reports an address it cannot read instead of
// faulting again) and text it cannot otherwise get into memory (the
// symbols, which backtrace_symbols_fd only writes to a descriptor). Both
// ends are non-blocking, so a full pipe cuts the text short instead of
// hanging the handler.
int probe_pipe[2] = { -1, -1 };

const char* signal_name(int signal_number)
{
    switch (signal_number) {
    case SIGSEGV: return "SIGSEGV";
    case SIGBUS: return "SIGBUS";
    case SIGFPE: return "SIGFPE";
    case SIGILL: return "SIGILL";
    case SIGABRT: return "SIGABRT";
    }
    return "signal";
}

FAULT read_fault(int signal_number, const siginfo_t* info, const void* context)
{
    FAULT fault;
    fault.signal_number = signal_number;
    if (info) {
        fault.code = info->si_code;
        // A signal sent by a process (kill, raise, abort) has no faulting
        // address: the field holds the sender instead.
        if (info->si_code > 0)
            fault.address = uint64_t(uintptr_t(info->si_addr));
    }
    if (!context)
        return fault;
    const ucontext_t* registers = static_cast<const ucontext_t*>(context);
#if defined(__x86_64__)
    fault.instruction = uint64_t(registers->uc_mcontext.gregs[REG_RIP]);
    fault.stack = uint64_t(registers->uc_mcontext.gregs[REG_RSP]);
#elif defined(__i386__)
    fault.instruction = uint64_t(uint32_t(registers->uc_mcontext.gregs[REG_EIP]));
    fault.stack = uint64_t(uint32_t(registers->uc_mcontext.gregs[REG_ESP]));
#elif defined(__aarch64__)
    fault.instruction = registers->uc_mcontext.pc;
    fault.stack = registers->uc_mcontext.sp;
#else
    (void)registers;
#endif
    return fault;
}

// [SECTION] The fault's frames
//
// The unwinder is walked directly rather than through backtrace(), which
// keeps only as many frames as its buffer holds, the innermost: the first
// FIRST_FRAMES_KEPT frames and a ring of the last OUTERMOST_FRAMES are kept,
// however deep the stack.

struct STACK_WALK {
    uint64_t count = 0;
    uintptr_t last_instruction = 0;
    uintptr_t last_frame = 0;
};

_Unwind_Reason_Code note_frame(_Unwind_Context* context, void* argument)
{
    STACK_WALK& walk = *static_cast<STACK_WALK*>(argument);
    const uintptr_t instruction = _Unwind_GetIP(context);
    const uintptr_t frame = _Unwind_GetCFA(context);
    // A frame that repeats the one before it (a damaged stack) would repeat
    // for ever.
    if (instruction == 0 || (walk.count > 0 && instruction == walk.last_instruction && frame == walk.last_frame))
        return _URC_END_OF_STACK;
    walk.last_instruction = instruction;
    walk.last_frame = frame;
    void* const address = reinterpret_cast<void*>(instruction);
    if (walk.count < uint64_t(FIRST_FRAMES_KEPT))
        first_frames[walk.count] = address;
    last_frames[walk.count % OUTERMOST_FRAMES] = address;
    ++walk.count;
    return walk.count < LONGEST_WALK ? _URC_NO_REASON : _URC_END_OF_STACK;
}

// The frames kept, from the faulting one outwards, in call_sites: the
// innermost `inner` first, then the outermost; `left_out` frames lay
// between them. Each outer frame's address is its return address, the
// instruction after the call; after a call to a function that never returns
// (abort, a failed assertion) that is already the next function, so each is
// looked up one byte earlier, inside its call, and names its own function.
struct KEPT_FRAMES {
    int count = 0;
    int inner = 0;
    uint64_t left_out = 0;
};

KEPT_FRAMES find_frames(const FAULT& fault)
{
    STACK_WALK walk;
    _Unwind_Backtrace(note_frame, &walk);
    // The unwinder reports the interrupted frame at its exact instruction,
    // which tells where the handler's own frames end. When it is not found
    // every frame stays.
    const int first_count = walk.count < uint64_t(FIRST_FRAMES_KEPT) ? int(walk.count) : FIRST_FRAMES_KEPT;
    uint64_t first = 0;
    for (int i = 0; i < first_count && fault.instruction != 0; ++i) {
        if (uint64_t(uintptr_t(first_frames[i])) == fault.instruction) {
            first = uint64_t(i);
            break;
        }
    }
    KEPT_FRAMES kept;
    const uint64_t frames = walk.count - first;
    kept.inner = int(frames < uint64_t(INNERMOST_FRAMES) ? frames : uint64_t(INNERMOST_FRAMES));
    for (int i = 0; i < kept.inner; ++i)
        call_sites[i] = first_frames[first + uint64_t(i)];
    const uint64_t outer_start = walk.count > uint64_t(OUTERMOST_FRAMES) ? walk.count - OUTERMOST_FRAMES : 0;
    const uint64_t after_inner = first + uint64_t(kept.inner);
    const uint64_t outer_first = outer_start > after_inner ? outer_start : after_inner;
    kept.count = kept.inner;
    for (uint64_t i = outer_first; i < walk.count; ++i)
        call_sites[kept.count++] = last_frames[i % OUTERMOST_FRAMES];
    kept.left_out = outer_first - after_inner;
    for (int i = 1; i < kept.count; ++i)
        call_sites[i] = static_cast<char*>(call_sites[i]) - 1;
    return kept;
}

void drain_probe_pipe()
{
    char scrap[256];
    while (read(probe_pipe[0], scrap, sizeof scrap) > 0) {
    }
}

// The symbol lines of the call sites from `begin` to `end` appended to the
// symbol text, whole lines only: a line cut short by a full pipe or a full
// text is dropped.
void append_symbols(int begin, int end, size_t& length)
{
    for (int i = begin; i < end; i += FRAMES_PER_SYMBOL_LOOKUP) {
        const int count = end - i < FRAMES_PER_SYMBOL_LOOKUP ? end - i : FRAMES_PER_SYMBOL_LOOKUP;
        drain_probe_pipe();
        backtrace_symbols_fd(call_sites + i, count, probe_pipe[1]);
        const size_t start = length;
        while (length < SYMBOL_TEXT_SIZE) {
            const ssize_t n = read(probe_pipe[0], symbol_text + length, SYMBOL_TEXT_SIZE - length);
            if (n <= 0)
                break;
            length += size_t(n);
        }
        while (length > start && symbol_text[length - 1] != '\n')
            --length;
        drain_probe_pipe();
    }
}

// One line per kept frame, as backtrace_symbols_fd writes it, and where
// frames were left out the line platform_frames_left_out reads.
std::string_view read_symbols(const KEPT_FRAMES& frames, int& line_count)
{
    line_count = 0;
    if (probe_pipe[0] < 0 || frames.count <= 0)
        return {};
    size_t length = 0;
    append_symbols(0, frames.inner, length);
    if (frames.left_out > 0) {
        SAFE_TEXT gap;
        append_frames_left_out(gap, frames.left_out).append("\n");
        if (gap.view().size() <= SYMBOL_TEXT_SIZE - length) {
            for (char c : gap.view())
                symbol_text[length++] = c;
        }
    }
    append_symbols(frames.inner, frames.count, length);
    for (size_t i = 0; i < length; ++i)
        line_count += symbol_text[i] == '\n';
    return { symbol_text, length };
}

// The raw system call, not the C library's write: under AddressSanitizer the
// library's is checked, and the checker would take a stack's red zones for
// a fault of its own.
size_t read_stack_words(uint64_t stack)
{
    if (probe_pipe[0] < 0 || stack == 0)
        return 0;
    drain_probe_pipe();
    const long copied = syscall(SYS_write, probe_pipe[1], reinterpret_cast<const void*>(uintptr_t(stack)),
        sizeof stack_words);
    if (copied <= 0)
        return 0;
    size_t length = 0;
    while (length < size_t(copied)) {
        const ssize_t n = read(probe_pipe[0], reinterpret_cast<char*>(stack_words) + length, size_t(copied) - length);
        if (n <= 0)
            break;
        length += size_t(n);
    }
    drain_probe_pipe();
    return length / sizeof stack_words[0];
}

// [SECTION] The files and the helper

bool make_path(char* out, size_t size, const char* folder, const char* name)
{
    const size_t folder_length = text_length(folder);
    const size_t name_length = text_length(name);
    if (folder_length == 0 || name_length == 0 || folder_length + name_length >= size)
        return false;
    for (size_t i = 0; i < folder_length; ++i)
        out[i] = folder[i];
    for (size_t i = 0; i < name_length; ++i)
        out[folder_length + i] = name[i];
    out[folder_length + name_length] = 0;
    return true;
}

void append_time(SAFE_TEXT& line, const PLATFORM_CRASH_TIME& time)
{
    line.append_decimal(time.year).append(".").append_decimal(time.month, 2).append(".");
    line.append_decimal(time.day, 2).append(" ").append_decimal(time.hour, 2).append(".");
    line.append_decimal(time.minute, 2).append(".").append_decimal(time.second, 2);
}

void write_line(SAFE_FILE& file, SAFE_TEXT& line)
{
    line.append("\n");
    file.write(line.view());
    line.clear();
}

bool write_dump(const PLATFORM_CRASH_FACTS& facts, const FAULT& fault, const PLATFORM_CRASH_TIME& time,
    std::string_view symbols, int symbol_lines, size_t word_count)
{
    SAFE_FILE file(dump_path);
    SAFE_TEXT line;
    line.append("crash dump of ").append(facts.program_name).append(" ").append(facts.version);
    write_line(file, line);
    append_time(line.append("time "), time);
    write_line(file, line);
    write_line(file, line.append("system ").append(facts.system));
    line.append("signal ").append_decimal(fault.signal_number).append(" ").append(signal_name(fault.signal_number));
    line.append(" code ").append_decimal(fault.code);
    write_line(file, line);
    write_line(file, line.append("address ").append_hex(fault.address));
    write_line(file, line.append("instruction ").append_hex(fault.instruction));
    write_line(file, line.append("stack ").append_hex(fault.stack));
    write_line(file, line.append("frames ").append_decimal(symbol_lines));
    file.write(symbols);
    write_line(file, line.append("stack words ").append_decimal(int64_t(word_count)));
    for (size_t i = 0; i < word_count; i += 4) {
        line.append_hex(fault.stack + i * sizeof stack_words[0]).append(":");
        for (size_t j = i; j < i + 4 && j < word_count; ++j)
            line.append(" ").append_hex_digits(stack_words[j]);
        write_line(file, line);
    }
    write_line(file, line.append("end"));
    return file.close_checked();
}

void write_standard_error_report(const PLATFORM_CRASH_FACTS& facts, const FAULT& fault, std::string_view symbols)
{
    SAFE_TEXT line;
    line.append(facts.program_name).append(" ").append(facts.version).append(": fatal signal ");
    line.append_decimal(fault.signal_number).append(" (").append(signal_name(fault.signal_number)).append(")");
    line.append(" at address ").append_hex(fault.address).append("\n");
    (void)write_all(STDERR_FILENO, line.view().data(), line.view().size());
    (void)write_all(STDERR_FILENO, symbols.data(), symbols.size());
}

// The report in the text form of the system's report writer: the mark FF FE,
// then one line per frame with a symbol, "<function> [<file>:<line>]" and a
// line feed, in UTF-16LE. The linker knows no source lines, so each reads
// "<function> [:-1]". Symbols are ASCII in practice and are widened byte
// for byte. Nothing is written when no frame has a symbol.
// The next line of the symbol text (without its line feed), from `start`,
// which moves past it.
std::string_view next_line(std::string_view text, size_t& start)
{
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos)
        end = text.size();
    const std::string_view line = text.substr(start, end - start);
    start = end + 1;
    return line;
}

bool write_report(std::string_view symbols)
{
    bool any = false;
    for (size_t start = 0; start < symbols.size() && !any;)
        any = !platform_frame_symbol(next_line(symbols, start)).empty();
    if (!any)
        return false;
    SAFE_FILE file(report_path);
    file.write(std::string_view("\xFF\xFE", 2));
    SAFE_TEXT units;
    const auto add_units = [&](std::string_view text) {
        for (char c : text) {
            const char unit[2] = { c, 0 };
            if (units.view().size() + 2 > SAFE_TEXT::CAPACITY) {
                file.write(units.view());
                units.clear();
            }
            units.append(std::string_view(unit, 2));
        }
    };
    for (size_t start = 0; start < symbols.size();) {
        const std::string_view line = next_line(symbols, start);
        uint64_t left_out = 0;
        if (platform_frames_left_out(line, left_out)) {
            add_units(line);
            add_units("\n");
            continue;
        }
        const std::string_view symbol = platform_frame_symbol(line);
        if (symbol.empty())
            continue;
        add_units(symbol);
        add_units(" [:-1]\n");
    }
    file.write(units.view());
    return file.close_checked();
}

// The report's name with " <number>" before its extension: "crash
// report.txt" becomes "crash report 2.txt". Number 0 is the name itself.
bool make_numbered_report_path(char* out, size_t size, const PLATFORM_CRASH_FACTS& facts, int number)
{
    if (number == 0)
        return make_path(out, size, facts.folder, facts.report_name);
    const std::string_view name(facts.report_name, text_length(facts.report_name));
    const size_t dot = name.rfind('.');
    const size_t stem_length = dot == std::string_view::npos || dot == 0 ? name.size() : dot;
    SAFE_TEXT numbered;
    numbered.append(name.substr(0, stem_length)).append(" ").append_decimal(number).append(name.substr(stem_length));
    numbered.append(std::string_view("", 1));
    return numbered.view().back() == 0 && make_path(out, size, facts.folder, numbered.view().data());
}

// The reports of earlier faults move one number up, the oldest kept giving
// way, so that the new report takes the plain name. A rename moves a link
// itself, never what it points to.
void move_earlier_reports_up(const PLATFORM_CRASH_FACTS& facts)
{
    for (int number = PLATFORM_CRASH_REPORTS_KEPT - 1; number >= 1; --number) {
        if (make_numbered_report_path(older_report_path, sizeof older_report_path, facts, number - 1)
            && make_numbered_report_path(report_path, sizeof report_path, facts, number))
            (void)rename(older_report_path, report_path);
    }
}

// The notice the next start gives: the path of the report (or of the dump
// when no report was written; empty when neither was).
void write_notice(const PLATFORM_CRASH_FACTS& facts, const char* written_path)
{
    if (!make_path(notice_path, sizeof notice_path, facts.folder, facts.notice_name))
        return;
    SAFE_FILE file(notice_path);
    file.write(std::string_view(written_path, text_length(written_path)));
    (void)file.close_checked();
}

void write_message_to_standard_error(const PLATFORM_CRASH_FACTS& facts, bool dump_written)
{
    if (!facts.title[0])
        return; // never prepared: there is no message to give
    // As a message box shows itself without a window system.
    SAFE_TEXT line;
    line.append(facts.title).append(": ").append(dump_written ? facts.written_text : facts.not_written_text);
    line.append("\n");
    (void)write_all(STDERR_FILENO, line.view().data(), line.view().size());
}

// The helper's exit status, or -1 when it did not run to its end.
int run_report_helper(const PLATFORM_CRASH_FACTS& facts, bool dump_written)
{
    // execve takes its arguments as writable strings; none is changed.
    char* const arguments[CRASH_REPORT_ARGUMENT_COUNT + 1] = {
        const_cast<char*>(facts.program_name),
        const_cast<char*>(CRASH_REPORT_REQUEST),
        dump_written ? dump_path : empty_text,
        const_cast<char*>(facts.folder),
        const_cast<char*>(facts.title),
        const_cast<char*>(dump_written ? facts.written_text : facts.not_written_text),
        nullptr,
    };
    // _Fork, not fork: fork runs the handlers registered with
    // pthread_atfork, which may lock what the fault left locked.
    const pid_t child = _Fork();
    if (child == 0) {
        // The handler blocks the fatal signals; the helper must not inherit
        // that, or a fault of its own would go unreported.
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        execve("/proc/self/exe", arguments, environ);
        _exit(127);
    }
    if (child < 0)
        return -1;
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR)
            return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// [SECTION] The handler

volatile sig_atomic_t handling_fault = 0;

void handle_fatal_signal(int signal_number, siginfo_t* info, void* context)
{
    // A fault inside the handler ends the run at once.
    if (handling_fault)
        _exit(SIGNAL_EXIT_BASE + signal_number);
    handling_fault = 1;
    // Standard error may be a pipe whose reader is gone (a pager the user
    // quit): a write to it must fail, not end the handler half way. The
    // helper inherits this too.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, nullptr);

    const PREPARED_FACTS& prepared = prepared_sets[current_set.load()];
    const PLATFORM_CRASH_FACTS& facts = prepared.facts;
    const FAULT fault = read_fault(signal_number, info, context);

    struct timespec now {};
    clock_gettime(CLOCK_REALTIME, &now);
    const int64_t seconds = int64_t(now.tv_sec);
    const PLATFORM_CRASH_TIME time = platform_crash_time(seconds, platform_utc_offset_at(prepared.offsets, seconds));

    const KEPT_FRAMES frames = find_frames(fault);
    int symbol_lines = 0;
    const std::string_view symbols = read_symbols(frames, symbol_lines);
    const size_t word_count = read_stack_words(fault.stack);

    char name[PLATFORM_CRASH_FACTS::NAME_SIZE];
    const bool has_dump_path = platform_fill_dump_name(facts.dump_name_template, time, name, sizeof name) > 0
        && make_path(dump_path, sizeof dump_path, facts.folder, name);
    const bool dump_written = has_dump_path && write_dump(facts, fault, time, symbols, symbol_lines, word_count);
    write_standard_error_report(facts, fault, symbols);

    move_earlier_reports_up(facts);
    // The dumps go with their reports: of the earlier ones, only those of
    // the reports still kept stay.
    platform_remove_earlier_crash_dumps(facts.folder, facts.dump_name_template, has_dump_path ? name : empty_text);
    // What the helper did not do (or no helper, or one that failed), the
    // handler does, in its plainer way.
    const int helper_status = facts.has_report_helper ? run_report_helper(facts, dump_written) : -1;
    const bool message_shown = helper_status == CRASH_REPORT_WRITTEN || helper_status == CRASH_REPORT_NOT_WRITTEN;
    const bool has_report_path = make_path(report_path, sizeof report_path, facts.folder, facts.report_name);
    bool report_written = helper_status == CRASH_REPORT_WRITTEN;
    if (!report_written && has_report_path)
        report_written = write_report(symbols);
    write_notice(facts, report_written && has_report_path ? report_path : dump_written ? dump_path : empty_text);
    if (!message_shown)
        write_message_to_standard_error(facts, dump_written);
    _exit(SIGNAL_EXIT_BASE + signal_number);
}

} // namespace

// [SECTION] Installing

namespace {

const int CRASH_SIGNALS[] = { SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT };
constexpr int CRASH_SIGNAL_COUNT = int(sizeof CRASH_SIGNALS / sizeof CRASH_SIGNALS[0]);

// Room for the handler and for the dynamic linker's symbol lookup, with the
// sanitisers' larger frames.
constexpr size_t ALTERNATE_STACK_SIZE = 256 * 1024;
alignas(16) char alternate_stack[ALTERNATE_STACK_SIZE];

struct sigaction previous_actions[CRASH_SIGNAL_COUNT];
stack_t previous_stack {};
bool installed = false;

void close_probe_pipe()
{
    for (int& end : probe_pipe) {
        if (end >= 0)
            close(end);
        end = -1;
    }
}

} // namespace

bool platform_install_crash_handler()
{
    if (installed)
        return true;
    // The first backtrace loads the unwinder (dlopen, malloc): that must
    // happen now, never in the handler.
    void* warm_up[2];
    (void)backtrace(warm_up, 2);
    STACK_WALK warm_up_walk;
    _Unwind_Backtrace(note_frame, &warm_up_walk);
    if (pipe2(probe_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        close_probe_pipe();

    stack_t stack {};
    stack.ss_sp = alternate_stack;
    stack.ss_size = ALTERNATE_STACK_SIZE;
    if (sigaltstack(&stack, &previous_stack) != 0) {
        close_probe_pipe();
        return false;
    }

    struct sigaction action {};
    action.sa_sigaction = handle_fatal_signal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    // While one fault is handled the others wait; a fault of the handler
    // itself then ends the process.
    sigemptyset(&action.sa_mask);
    for (int signal_number : CRASH_SIGNALS)
        sigaddset(&action.sa_mask, signal_number);
    for (int i = 0; i < CRASH_SIGNAL_COUNT; ++i) {
        if (sigaction(CRASH_SIGNALS[i], &action, &previous_actions[i]) == 0)
            continue;
        while (--i >= 0)
            sigaction(CRASH_SIGNALS[i], &previous_actions[i], nullptr);
        sigaltstack(&previous_stack, nullptr);
        close_probe_pipe();
        return false;
    }
    installed = true;
    return true;
}

void platform_remove_crash_handler()
{
    if (!installed)
        return;
    for (int i = 0; i < CRASH_SIGNAL_COUNT; ++i)
        sigaction(CRASH_SIGNALS[i], &previous_actions[i], nullptr);
    if (previous_stack.ss_flags & SS_DISABLE) {
        stack_t disabled {};
        disabled.ss_flags = SS_DISABLE;
        sigaltstack(&disabled, nullptr);
    } else {
        sigaltstack(&previous_stack, nullptr);
    }
    close_probe_pipe();
    installed = false;
}

bool platform_is_crash_handler_installed()
{
    return installed;
}

std::string platform_undecorate_symbol(std::string_view symbol)
{
    const std::string decorated(symbol);
    int status = -1;
    char* undecorated = abi::__cxa_demangle(decorated.c_str(), nullptr, nullptr, &status);
    if (status != 0 || !undecorated) {
        free(undecorated);
        return decorated;
    }
    std::string text(undecorated);
    free(undecorated);
    return text;
}
