/*
 * Runs the command-line client from its arguments to its exit code. The main function parses the
 * options, deals with the secrets and checks the room type; RunCommand then creates the Qt
 * application and either lists sources or starts a stream. Asynchronous work comes back as a
 * future, to which a chain is attached that prints a failure and asks to quit, while the event
 * loop keeps the program going. The order matters: JoinInfoOf copies the options, so the secrets
 * must be in them by then, and stream values are checked before they become codes.
 */
#include "CommandLine.h"
#include "ConsoleApp.h"
#include "ConsoleOutput.h"
#include "JoinInfo.h"
#include "TlsVersionLine.h"

#include <Corvanta/Async.h>
#include <Corvanta/BuildInfo.h>
#include <Corvanta/Configuration.h>
#include <Corvanta/Console.h>
#include <Corvanta/Logger.h>
#include <Corvanta/RemoteInputHandler.h>
#include <Corvanta/SavedFiles.h>
#include <Platform/ComApartment.h>
#include <Platform/CommandLineSecrets.h>
#include <Platform/XTestInputInjector.h>
#include <Platform/TerminationSignals.h>

#include <QCoreApplication>
#include <QThreadPool>

#include <iostream>
#include <optional>
#include <stdexcept>

namespace {

// How long the end of the program waits for work still running on core threads.
constexpr int ShutdownGraceMs = 3000;

const std::string VersionText = std::string(Corvanta::Build::Version) + " (" + Corvanta::Build::Revision + ")";

// Names match exactly and in lower case: "janus" gives a code, "Janus" gives nullopt, which main
// reports as an invalid room type.
std::optional<int> RoomTypeCode(const std::string &roomType)
{
    if (roomType == "atelier")
        return RoomType::Atelier;
    if (roomType == "podium")
        return RoomType::Podium;
    if (roomType == "janus")
        return RoomType::Janus;
    return std::nullopt;
}

// The user, device and stream ids stay empty here; they are filled in while the stream is started.
JoinInfo JoinInfoOf(const CommandLineOptions &options, int roomType)
{
    JoinInfo info;
    info.roomType = roomType;
    info.hostname = options.hostname;
    info.port = options.port;
    info.signalingUrl = options.signalingUrl;
    info.signalingToken = options.signalingToken;
    info.streamKey = options.streamKey;
    info.roomId = options.roomId;
    info.roomPin = options.roomPin;
    info.sidecar = options.sidecar;
    info.ownerPresenceTimeout = options.ownerPresenceTimeout;
    info.remoteAppId = options.remoteAppId;
    info.remoteAppName = options.remoteAppName;
    info.displayName = options.displayName;
    return info;
}

// The source kind in the words of the stream's messages; empty when `stream` names no source.
std::string SourceKindName(const CommandTree &tree)
{
    // Only the subcommand that was given counts as parsed, so the order of these tests does not
    // decide between sources.
    if (tree.streamFile->parsed())
        return "file";
    if (tree.streamUrl->parsed())
        return "URL";
    if (tree.streamScreen->parsed())
        return "screenshare";
    if (tree.streamLodestar->parsed())
        return "Lodestar";
    if (tree.streamNdi->parsed())
        return "NDI";
    return {};
}

// The first failed check of the stream values, in the order they are checked; empty when all pass.
std::string StreamValueError(const CommandLineOptions &options, const std::string &sourceKind)
{
    const int height = options.targetHeight;
    // With a file source, a height of 900 gives "Invalid file target height"; without any source
    // the kind is left out of the message.
    if (height != 480 && height != 720 && height != 1080 && height != 1440 && height != 2160)
        return sourceKind.empty() ? "Invalid target height" : "Invalid " + sourceKind + " target height";
    if (options.colorDepth != 8 && options.colorDepth != 10)
        return "Invalid color depth";
    const auto &chroma = options.chromaSubsampling;
    if (chroma != "4:2:0" && chroma != "4:2:2" && chroma != "4:4:4")
        return "Invalid chroma subsampling ratio";
    const auto &layout = options.audioChannelLayout;
    if (layout != "default" && layout != "mono" && layout != "stereo" && layout != "5.1" && layout != "7.1")
        return "Invalid audio channel layout";
    return {};
}

// Expects values that StreamValueError has passed, since anything other than "4:2:0" and "4:2:2"
// counts as 4:4:4. In 10-bit, 4:2:2 becomes 2 + 3 = 5.
int PixelFormatCode(const CommandLineOptions &options)
{
    const int subsampling = options.chromaSubsampling == "4:2:0" ? 1 : options.chromaSubsampling == "4:2:2" ? 2 : 3;
    return options.colorDepth == 10 ? subsampling + 3 : subsampling;
}

int ChannelLayoutCode(const std::string &layout)
{
    if (layout == "mono")
        return 1;
    if (layout == "stereo")
        return 2;
    if (layout == "5.1")
        return 6;
    if (layout == "7.1")
        return 8;
    // Reached by "default", the one accepted layout without a code of its own.
    return -1;
}

void AttachListingChain(QFuture<void> listing)
{
    // The handlers are tried in order: the first takes exceptions derived from std::exception, and
    // the second takes whatever else was thrown. A failure that one of them has handled does not
    // reach the next. A listing that has already finished runs its step at once, before the event
    // loop has started.
    listing.then([] { QuitLater(0); })
        .onFailed([](const std::exception &failure) {
            PrintErrorLine(std::string("Failed: ") + failure.what());
            QuitLater(1);
        })
        .onFailed([] {
            PrintErrorLine("Failed");
            QuitLater(1);
        });
}

// Has no step for success, unlike the listing chain: a stream that has started goes on until
// something else ends the program.
void AttachStreamChain(QFuture<void> start)
{
    start.onFailed([](const std::exception &failure) {
             PrintErrorLine(std::string("Failed to start stream: ") + failure.what());
             QuitLater(1);
         })
        .onFailed([] {
            PrintErrorLine("Failed to start stream");
            QuitLater(1);
        });
}

// Starts the chosen stream; false when `stream` names no source.
bool StartStream(ConsoleApp &app, const CommandTree &tree, const CommandLineOptions &options, const JoinInfo &join)
{
    VideoStreamSettings video;
    // The height itself serves as the resolution code, so 1080 becomes R1080. The cast checks
    // nothing and relies on StreamValueError having passed the height.
    video.resolution = static_cast<Corvanta::StreamVideoResolution>(options.targetHeight);
    video.frameRate = options.frameRate;
    video.pixelFormat = PixelFormatCode(options);
    video.colorCharacteristics = Corvanta::VideoColorCharacteristics::BT709();
    AudioStreamSettings audio;
    audio.channelLayout = ChannelLayoutCode(options.audioChannelLayout);

    // Only the screenshare takes a bit rate from the options. The other sources pass -1, for which
    // the start methods choose a default.
    if (tree.streamFile->parsed())
        AttachStreamChain(app.StartFileStream(join, options.filePath, video, audio, -1));
    else if (tree.streamUrl->parsed())
        AttachStreamChain(app.StartFileStream(join, options.streamUrl, video, audio, -1));
    else if (tree.streamScreen->parsed())
        AttachStreamChain(app.FindAndStartScreenshare(join, options.screenId, video, options.audioInput, audio,
                                                      options.bitRate, options.hideCursor,
                                                      options.enableRemoteControl, options.disableBrowserHotkeys));
    else if (tree.streamLodestar->parsed())
        AttachStreamChain(app.FindAndStartLodestarStream(join, options.lodestarSourceId, video, audio, -1));
    else if (tree.streamNdi->parsed())
        AttachStreamChain(app.FindAndStartNDIStream(join, options.ndiSourceId, video, audio, -1));
    else
        return false;
    return true;
}

// Everything from the application object on; `main` has checked the command line.
int RunCommand(int argc, char *argv[], const CommandTree &tree, const CommandLineOptions &options,
               const JoinInfo &join)
{
    QCoreApplication application(argc, argv);
    // Remote control that the room grants is carried out on this X display (tests record it instead).
    Corvanta::RemoteInputHandler::Instance()->SetInjector(std::make_shared<Platform::XTestInputInjector>());
    // Declared after the application and before the signal object, so it is destroyed between
    // them: the signal callback refers to it and must be gone first.
    ConsoleApp app;
    // Installed before anything starts: a stream can connect, and be interrupted, before the loop runs.
    Platform::TerminationSignals termination([&app](int signal) {
        LOG(Corvanta::Logger::Info, "App", "Asked to quit (%s)", Platform::TerminationSignals::Name(signal).constData());
        app.Shutdown();
    });
    if (tree.list->parsed()) {
        if (tree.listDevices->parsed()) {
            // Finishes before it returns, so no event loop is needed.
            Corvanta::Console::ListDevices();
            return 0;
        }
        if (tree.listLodestar->parsed()) {
            AttachListingChain(app.ListLodestarSources());
        } else if (tree.listNdi->parsed()) {
            AttachListingChain(app.ListNDISources());
        } else {
            PrintErrorLine(tree.list->help());
            return 1;
        }
    } else if (!tree.stream->parsed()) {
        // Neither list nor stream was given, so the help of the whole program is shown, through
        // the parent of the stream subcommand.
        PrintErrorLine(tree.stream->get_parent()->help());
        return 1;
    } else {
        // Comes before StartStream, which converts these values without checking them. A wrong
        // value is therefore reported even when the source is missing too.
        if (const std::string error = StreamValueError(options, SourceKindName(tree)); !error.empty()) {
            PrintErrorLine(error);
            return 1;
        }
        if (!StartStream(app, tree, options, join)) {
            PrintErrorLine(tree.stream->help());
            return 1;
        }
    }
    const int exitCode = application.exec();
    // A connection still being made on a core thread when the user interrupts must finish before the
    // process's statics go, or it would touch them as they are destroyed.
    Corvanta::Async::CoreThreadPool()->waitForDone(ShutdownGraceMs);
    // The two pools are waited for one after the other, up to 3000 ms each, so the end may take
    // about six seconds. The exit code stays the same if a wait runs out.
    QThreadPool::globalInstance()->waitForDone(ShutdownGraceMs);
    return exitCode;
}

} // namespace

int main(int argc, char *argv[])
{
    if (const long result = Platform::InitializeComApartment(); result != 0) {
        std::cerr << "Failed to initialise the component apartment: " << result << std::endl;
        return 1;
    }
    CLI::App cli{"Corvanta command-line client " + VersionText};
    CommandLineOptions options;
    const CommandTree tree = DefineCommandLine(cli, options);
    // Logging stays off until the options are known; only then can the verbose option turn on the
    // console's log.
    Corvanta::Logger::SetConsoleLogLevel(Corvanta::Logger::Off);
    Corvanta::Logger::SetFileLogLevel(Corvanta::Logger::Off);
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError &error) {
        // A request for help also arrives as a ParseError; exit prints the fitting text and
        // returns 0 for help and a nonzero code for a real error.
        return cli.exit(error);
    }
    // Other users of the machine read a process's command line: the secrets on it go at once.
    Platform::ConcealOptionValues(argc, argv, {"--stream-key", "--signaling-token", "--room-pin"});
    if (options.verbose)
        Corvanta::Logger::SetConsoleLogLevel(Corvanta::Logger::Debug);
    Corvanta::Configuration::SetShouldWriteToDisk(options.storeConfig);
    // The console has no toasts: a file that could not be saved (a full disk) is said where its user reads.
    Corvanta::SavedFiles::SetFailureListener([](const Corvanta::SavedFiles::Failure &failure) {
        PrintErrorLine(failure.path + " could not be saved (" + failure.reason + "); it keeps what it held before.");
    });
    // Checked for every command, so a wrong room type also stops a listing or the version text.
    const auto roomType = RoomTypeCode(options.roomType);
    if (!roomType) {
        PrintErrorLine("Invalid room type");
        return 1;
    }
    // Only a stream joins a room, so the other commands never wait for input. The secrets are
    // written into the options, which JoinInfoOf copies afterwards.
    if (tree.stream->parsed()) {
        const std::string missing = Platform::ReadSecretsFromStandardInput({{&options.streamKey, "stream key"},
                                                                            {&options.signalingToken, "signaling token"},
                                                                            {&options.roomPin, "room pin"}});
        if (!missing.empty()) {
            PrintErrorLine("No " + missing + " on standard input");
            return 1;
        }
    }
    const JoinInfo join = JoinInfoOf(options, *roomType);
    // Answered before a Qt application exists, as printing the version needs no event loop.
    if (tree.version->parsed()) {
        PrintLine("Corvanta command-line client version " + VersionText);
        if (options.verbose)
            PrintLine(TlsVersionLine());
        return 0;
    }
    LOG(Corvanta::Logger::Info, "App", "Corvanta command-line client version %s", VersionText.c_str());
    // From here on Qt's own messages go to the logger and follow its levels, so they do not mix
    // with the console's lines unless logging is on.
    qInstallMessageHandler(Corvanta::Logger::LogQtMessage);
    return RunCommand(argc, argv, tree, options, join);
}
