// check_database: the command of check_database_command.h from the command
// line.
#include "tools/check_database_command.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    return run_check_database(std::vector<std::string>(argv + 1, argv + argc), stdout);
}
