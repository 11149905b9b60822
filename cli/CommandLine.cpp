/*
 * Builds the program's command line on a CLI11 app: global flags, the `version`, `list` and
 * `stream` subcommands, and the subcommands below the last two. Nothing is parsed here. Each
 * option is bound to a field of the options object, which CLI11 fills when the caller parses,
 * while the returned tree keeps the subcommand nodes so that the caller can find out which were
 * chosen. Defaults have to be in the fields before that parse, since an option that is not given
 * leaves its field as it was.
 */
#include "CommandLine.h"

#include <Corvanta/Backend/BackendAPIService.h>

namespace {

// A port is a whole number from 1 to 65535, written in plain decimal digits.
const CLI::Validator PortNumber(
    [](std::string &value) -> std::string {
        // The length limit keeps std::stoi below from overflowing, and the digit test keeps it
        // from throwing or taking a sign or a space. "00080" passes as 80, while "000080" is
        // refused for its length.
        const bool digits = !value.empty() && value.size() <= 5
                            && value.find_first_not_of("0123456789") == std::string::npos;
        // The digit test must come first, as it guards the conversions. "70000" gets past it and
        // fails on the range, as "0" does.
        if (!digits || std::stoi(value) < 1 || std::stoi(value) > 65535)
            return "Value " + value + " is not a port number (1 to 65535)";
        // To CLI11 an empty string means that the value is valid; other text is the error shown.
        return {};
    },
    "PORT");

void DefineStreamOptions(CLI::App &stream, CommandLineOptions &options)
{
    stream.add_option("--room-type", options.roomType, "Corvanta room type (atelier, podium, janus)");
    auto *hostname = stream.add_option("--hostname", options.hostname, "Corvanta server hostname");
    // The preset host name does not satisfy `needs`: a port is refused unless --hostname is itself
    // given.
    stream.add_option("--port", options.port, "Corvanta server port")->needs(hostname)->check(PortNumber);
    stream.add_option("--signaling-url", options.signalingUrl, "Corvanta room signaling URL");
    // The secrets may come from the environment, or from standard input when given as "-", so that they
    // need not stand in the process list; the command line wins over the environment.
    stream.add_option("--signaling-token", options.signalingToken, "Token for signaling auth")
        ->envname("CORVANTA_SIGNALING_TOKEN");
    stream.add_option("--stream-key", options.streamKey, "Stream auth key")->envname("CORVANTA_STREAM_KEY");
    stream.add_option("--room-id", options.roomId, "Video room ID");
    stream.add_option("--room-pin", options.roomPin, "Video room password")->envname("CORVANTA_ROOM_PIN");
    stream.add_flag("--sidecar", options.sidecar, "Whether the client is running as a room sidecar");
    // The 20 here is only help text; the value in effect without the option is what the field
    // already holds.
    stream.add_option("--owner-presence-timeout", options.ownerPresenceTimeout,
                      "Seconds after which client will exit if stream owner is not present (default 20)");
    auto *remoteAppId = stream.add_option("--remote-app-id", options.remoteAppId, "Corvanta remote app ID");
    stream.add_option("--remote-app-name", options.remoteAppName, "Corvanta remote app name")->needs(remoteAppId);
    stream.add_option("--display-name", options.displayName, "Stream display name");
    stream.add_option("--target-height", options.targetHeight, "Resolution target height");
    stream.add_option("--frame-rate", options.frameRate, "Frame rate");
    stream.add_option("--color-depth", options.colorDepth, "Color depth (8, 10)");
    stream.add_option("--chroma-subsampling", options.chromaSubsampling, "Chroma subsampling (4:2:0, 4:2:2, 4:4:4)");
    stream.add_option("--audio-channel-layout", options.audioChannelLayout,
                      "Audio channel layout (default, mono, stereo, 5.1, 7.1)");
    stream.add_option("--bitrate", options.bitRate, "Bitrate");
}

} // namespace

// Both arguments must outlive the parse, because the app keeps references to the fields. The app
// owns the subcommands, so the tree's pointers last only as long as it does.
CommandTree DefineCommandLine(CLI::App &app, CommandLineOptions &options)
{
    const std::string host = Corvanta::Backend::BackendAPIService::DefaultHost;
    options.hostname = host;
    // Built from the default host before parsing, so a --hostname on the command line does not
    // alter it.
    options.signalingUrl = "wss://" + host + "/websockets";

    // With a minimum of 0, a command line without a subcommand parses too.
    app.require_subcommand(0, 2);
    // Subcommands copy this setting when they are created, so it has to come before them. It lets
    // `stream file --file-path a.mp4 --frame-rate 30 --verbose` work: `file` passes the options it
    // does not know up to `stream` and then to the app.
    app.fallthrough();
    app.add_flag("--verbose,-v", options.verbose, "Enable verbose output");
    app.add_flag("--store-config", options.storeConfig, "Enable configuration persistence");

    CommandTree tree;
    tree.version = app.add_subcommand("version", "Print version");
    tree.list = app.add_subcommand("list", "List sources, etc.");
    tree.listDevices = tree.list->add_subcommand("devices", "List available devices");
    tree.listLodestar = tree.list->add_subcommand("lodestar", "List Lodestar sources");
    tree.listNdi = tree.list->add_subcommand("ndi", "List NDI sources");

    tree.stream = app.add_subcommand("stream", "Start a stream");
    DefineStreamOptions(*tree.stream, options);
    tree.streamFile = tree.stream->add_subcommand("file", "Stream a local file");
    // Required only once `file` is chosen, so `stream url` does not ask for it. The path must name
    // an existing file at parse time; a directory is refused.
    tree.streamFile->add_option("--file-path", options.filePath, "File path")->required()->check(CLI::ExistingFile);
    tree.streamUrl = tree.stream->add_subcommand("url", "Stream from a URL");
    tree.streamUrl->add_option("--stream-url", options.streamUrl, "Stream URL")->required();
    tree.streamScreen = tree.stream->add_subcommand("screen", "Share screen");
    tree.streamScreen->add_option("--screen-id", options.screenId, "Screen ID");
    tree.streamScreen->add_option("--audio-input", options.audioInput, "Audio input ID (see list-devices subcommand)");
    tree.streamScreen->add_flag("--enable-remote-control", options.enableRemoteControl, "Enable remote control");
    tree.streamScreen->add_flag("--hide-cursor", options.hideCursor, "Hide mouse cursor");
    tree.streamScreen->add_flag("--disable-browser-hotkeys", options.disableBrowserHotkeys, "Disable browser hotkeys");
    tree.streamLodestar = tree.stream->add_subcommand("lodestar", "Stream an Lodestar source");
    tree.streamLodestar->add_option("--source-id", options.lodestarSourceId, "Lodestar Source ID")->required();
    tree.streamNdi = tree.stream->add_subcommand("ndi", "Stream an NDI source");
    // The same option name as under `lodestar` does not clash, since each subcommand looks up its
    // own options first and fills its own field.
    tree.streamNdi->add_option("--source-id", options.ndiSourceId, "NDI Source ID")->required();
    return tree;
}
