#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Platform {

// What `ps` and /proc/PID/cmdline show of a process, to every user of the machine, is the memory of its
// argument vector. A secret given on a command line is blanked there as soon as it has been read; the
// parsed copy is the program's own.

// Overwrites the argument in place with `shown`, cut to the argument's length, and NULs after it.
void ConcealArgument(char *argument, const std::string &shown = {});
// Conceals the value of each named option ("--stream-key") wherever the arguments carry one: the
// argument after the name, or what follows "--name=" in the same argument.
void ConcealOptionValues(int argc, char **argv, const std::vector<std::string> &names);

// The value that asks for a secret to be read from standard input instead of the command line.
inline const std::string ReadFromStandardInput = "-";
// One line of standard input without its line end; from a terminal it is typed after `prompt` (on
// the error stream) without being echoed. Nothing when the input has ended before a line.
std::optional<std::string> ReadSecretLine(const std::string &prompt);

// A secret option of a command line: where its parsed value is, and what the user calls it ("stream key").
struct SecretOption {
    std::string *value;
    std::string name;
};
// Each secret whose value asks for standard input gets the next line of it, in the order given.
// Returns the name of the first one for which the input had no line left; empty when all got theirs.
std::string ReadSecretsFromStandardInput(const std::vector<SecretOption> &secrets);

} // namespace Platform
