#include "CommandLine.h"

#include "services/Version.h"

#include <Corvanta/Logger.h>
#include <Platform/CommandLineSecrets.h>

#include <CLI/CLI.hpp>

#include <iostream>

struct CommandLine::Parser {
    CLI::App app;
    CLI::App *version = nullptr;
    CLI::App *record = nullptr;
    CLI::App *listDevices = nullptr;
};

std::optional<int> RecordLayoutNumber(const std::string &layout)
{
    if (layout == "grid")
        return 1;
    if (layout == "thumbnails-top")
        return 2;
    if (layout == "primary-stream")
        return 3;
    return std::nullopt;
}

CommandLine::CommandLine() : parser(std::make_unique<Parser>())
{
    auto &app = parser->app;
    app.description(std::string(Version::ProductName) + " graphical client " + Version::NumberWithRevision());
    app.name("");
    app.require_subcommand(0, 1);
    // Main-level options such as --verbose may follow a subcommand's name.
    app.fallthrough();

    app.add_option("uri", options.uri, "The URI to open");
    app.add_flag("--verbose,-v", options.verbose, "Enable verbose output");
    app.add_flag("--no-store-config", options.noStoreConfig, "Disable configuration persistence");
    app.add_option("--width", options.width, "Window width");
    app.add_option("--height", options.height, "Window height");

    parser->version = app.add_subcommand("version", "Print version");

    auto *record = app.add_subcommand("record", "Record an Corvanta room");
    auto *hostname = record->add_option("--hostname", options.hostname, "Corvanta server hostname")->required();
    record->add_option("--port", options.port, "Corvanta server port")->capture_default_str()->needs(hostname);
    record->add_option("--signaling-url", options.signalingUrl, "Corvanta room signaling URL")->required();
    // The key may come from the environment, or from standard input when given as "-", so that it need
    // not stand in the process list; the command line wins over the environment.
    record->add_option("--stream-key", options.streamKey, "Stream auth key")->required()->envname("CORVANTA_STREAM_KEY");
    record->add_option("--room-id", options.roomId, "Corvanta room ID")->required();
    record->add_option("--audio-output", options.audioOutput, "Audio output")->capture_default_str();
    record->add_option("--layout", options.layout, "Stream layout (grid, primary-stream, thumbnails-top)")->required();
    record->add_option("--max-visible-streams", options.maxVisibleStreams, "Maximum number of visible streams")->capture_default_str();
    parser->record = record;

    parser->listDevices = app.add_subcommand("list-devices", "List available devices");
}

CommandLine::~CommandLine() = default;

std::optional<int> CommandLine::Parse(int argc, char **argv)
{
    try {
        parser->app.parse(argc, argv);
    } catch (const CLI::ParseError &error) {
        return parser->app.exit(error);
    }
    ConcealSecrets(argc, argv);
    if (parser->version->parsed())
        options.road = CommandLineOptions::Road::Version;
    else if (parser->listDevices->parsed())
        options.road = CommandLineOptions::Road::ListDevices;
    else if (parser->record->parsed())
        options.road = CommandLineOptions::Road::Record;
    else
        options.road = CommandLineOptions::Road::Normal;
    std::vector<Platform::SecretOption> fromInput;
    if (options.road == CommandLineOptions::Road::Normal)
        fromInput = {{&options.uri, "link"}};
    else if (options.road == CommandLineOptions::Road::Record)
        fromInput = {{&options.streamKey, "stream key"}};
    if (const std::string missing = Platform::ReadSecretsFromStandardInput(fromInput); !missing.empty()) {
        std::cerr << "No " << missing << " on standard input" << std::endl;
        return 1;
    }
    return std::nullopt;
}

// Other users of the machine read a process's command line: the stream key goes, and a link keeps
// only what the log would show of it (no invite, token or code).
void CommandLine::ConcealSecrets(int argc, char **argv) const
{
    Platform::ConcealOptionValues(argc, argv, {"--stream-key"});
    if (options.uri.empty())
        return;
    const std::string shown = Corvanta::Logger::Redacted(options.uri);
    if (shown == options.uri)
        return;
    for (int index = 1; index < argc; ++index)
        if (argv[index] == options.uri)
            Platform::ConcealArgument(argv[index], shown);
}
