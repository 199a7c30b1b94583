/*
 * Starts the program by handing the arguments to ProgramStart::run and returning its exit code.
 */
#include "ProgramStart.h"

int main(int argc, char *argv[])
{
    return ProgramStart::run(argc, argv);
}
