// check_database: the command of check_database_command.h from the command
// line.
#include "tools/check_database_command.h"

#include "tqos/platform/files.h"

#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    const int status = run_check_database(std::vector<std::string>(argv + 1, argv + argc), stdout);
    // What was printed is the answer: when it did not all reach its place
    // (a full disk, an input or output error), the check failed whatever it
    // found.
    if (std::fflush(stdout) != 0) {
        std::fprintf(stderr, "error: the output could not be written: %s\n", platform_failure_words(errno).c_str());
        return status == 0 ? 1 : status;
    }
    if (std::ferror(stdout)) {
        std::fprintf(stderr, "error: the output could not be written\n");
        return status == 0 ? 1 : status;
    }
    return status;
}
