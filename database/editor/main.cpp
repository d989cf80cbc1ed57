/*
 * Hands run_program the application's create and destroy functions and returns its result as exit
 * code.
 */
#include "database/editor/editor_application.h"
#include "tqos/system/main_loop.h"

int main(int argc, char** argv)
{
    return run_program(argc, argv, create_application, destroy_application);
}
