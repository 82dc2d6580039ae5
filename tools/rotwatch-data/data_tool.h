#pragma once

#include <iosfwd>
#include <string>
#include <vector>

/// Exit codes of the data tool.
inline constexpr int kDataToolOk = 0;
inline constexpr int kDataToolBadData = 1;  // with a one-line reason on the error stream
inline constexpr int kDataToolUsage = 2;

/// Runs one command of the data tool (the arguments after the program name):
///   cat ARCHIVE [ENTRY]       prints an entry of a password archive, or lists them
///   pack DIR ARCHIVE          makes a password archive of the files in DIR
///   decrypt USERFILE          prints the plaintext of an encrypted user file
///   encrypt PLAINTEXT USERFILE  writes an encrypted user file
///   check TABLE               loads a table through the game's loader, printing
///                             its message boxes; bad data when it shows any
/// Uses the build's archive password and user-file key and never prints them.
int rwDataTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
