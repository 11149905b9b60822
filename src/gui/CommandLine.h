#pragma once

#include <memory>
#include <optional>
#include <string>

// What the graphical client's command line asked for.
struct CommandLineOptions {
    enum class Road { Normal, Version, ListDevices, Record };

    Road road = Road::Normal;
    std::string uri;
    bool verbose = false;
    bool noStoreConfig = false;
    int width = 0;
    int height = 0;

    // Options of `record`.
    std::string hostname;
    std::string port = "443";
    std::string signalingUrl;
    std::string streamKey;
    std::string roomId;
    int audioOutput = -2;
    std::string layout;
    int maxVisibleStreams = 25;
};

// The record layout number of a `--layout` name: grid 1, thumbnails-top 2, primary-stream 3;
// nothing for any other text (compared exactly).
std::optional<int> RecordLayoutNumber(const std::string &layout);

class CommandLine {
public:
    CommandLine();
    ~CommandLine();

    // Parses the arguments and blanks the secrets among them in place; a stream key or link given as
    // "-" is read from standard input. Returns the exit code when the process must end here (help: 0, a
    // parse error: the parser's code, with its message printed; no line on standard input where one was
    // asked for: 1); nothing when start-up goes on.
    std::optional<int> Parse(int argc, char **argv);

    const CommandLineOptions &Options() const { return options; }

private:
    void ConcealSecrets(int argc, char **argv) const;

    struct Parser;
    std::unique_ptr<Parser> parser;
    CommandLineOptions options;
};
