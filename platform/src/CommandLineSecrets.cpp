/*
 * Blanks secrets in the argument vector and fetches the ones that are to come from standard input.
 * ConcealOptionValues walks argv and lets ConcealArgument overwrite each value in its own memory,
 * so the options have to be parsed into copies before it runs. ReadSecretsFromStandardInput works
 * on those copies: each one equal to "-" is replaced by one line from ReadSecretLine.
 */
#include "Platform/CommandLineSecrets.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <iostream>

#include <termios.h>
#include <unistd.h>

namespace Platform {

void ConcealArgument(char *argument, const std::string &shown)
{
    if (!argument)
        return;
    const size_t length = std::strlen(argument);
    // Writing stops at the old length, since the next argument may follow directly in memory.
    // "--key=abc" shown as "--key=" keeps 6 characters and zeroes 3.
    const size_t kept = std::min(length, shown.size());
    std::memcpy(argument, shown.data(), kept);
    std::memset(argument + kept, 0, length - kept);
}

void ConcealOptionValues(int argc, char **argv, const std::vector<std::string> &names)
{
    for (int index = 1; index < argc; ++index) {
        const std::string argument = argv[index];
        if (argument == "--")
            return;
        for (const std::string &name : names) {
            if (argument == name && index + 1 < argc) {
                // Advancing the index here keeps the value from being examined as an option
                // itself.
                ConcealArgument(argv[++index]);
                break;
            }
            if (argument.size() > name.size() && argument.compare(0, name.size(), name) == 0
                && argument[name.size()] == '=') {
                ConcealArgument(argv[index], name + "=");
                break;
            }
        }
    }
}

std::optional<std::string> ReadSecretLine(const std::string &prompt)
{
    // Typed on a terminal, the secret is not echoed onto the screen.
    termios saved {};
    const bool terminal = ::isatty(STDIN_FILENO) && ::tcgetattr(STDIN_FILENO, &saved) == 0;
    if (terminal) {
        termios quiet = saved;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
        std::cerr << prompt << std::flush;
    }
    std::string line;
    const bool read = static_cast<bool>(std::getline(std::cin, line));
    if (terminal) {
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
        // The user's Enter was not echoed either, so the line break is written here.
        std::cerr << std::endl;
    }
    // An empty line is still an answer and comes back as an empty string.
    if (!read && line.empty())
        return std::nullopt;
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return line;
}

std::string ReadSecretsFromStandardInput(const std::vector<SecretOption> &secrets)
{
    for (const SecretOption &secret : secrets) {
        if (*secret.value != ReadFromStandardInput)
            continue;
        std::string prompt = secret.name + ": ";
        prompt[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(prompt[0])));
        const auto line = ReadSecretLine(prompt);
        if (!line)
            return secret.name;
        *secret.value = *line;
    }
    return {};
}

} // namespace Platform
