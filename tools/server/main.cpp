/*
 * Passes the arguments after the program name to runServerCli and exits with its result.
 */
#include <iostream>
#include <string>
#include <vector>

#include "tools/server/server_cli.h"

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    return rwserver::runServerCli(args, std::cout, std::cerr);
}
