/*
 * Hands the arguments after the program name to rwDataTool, returning its code.
 */
#include <iostream>
#include <string>
#include <vector>

#include "tools/rotwatch-data/data_tool.h"

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    return rwDataTool(args, std::cout, std::cerr);
}
