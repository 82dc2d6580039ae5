#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace rwserver {

/// rotwatch-server's command line (the arguments after the program name):
///   [--db FILE|postgresql://…] serve [--listen HOST:PORT] [--cert FILE --key FILE]
///       [--keys FILE] [--threads N] [--rate N] [--port-file FILE] [--quiet]
///   [--db …] codes|redemptions|supporters …   (see admin_commands.h)
/// `serve` runs until SIGTERM or SIGINT, then finishes the requests in
/// flight and closes the store. Returns the exit code.
int runServerCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

/// The text of --help.
std::string serverUsage();

}  // namespace rwserver
