/*
 * Runs the built client with many command lines and compares what it prints and how it exits. Each
 * test slot takes its rows from a data function, apart from the output check for secrets, which
 * loops over its own two command lines. Runs that end by themselves go through RunCli; streams go
 * through RunUntilConnectedThenSignal, which stops them once they are connected. The video made in
 * initTestCase is shared by them all, so it has to exist before the first row is built.
 */
#include "CliProcess.h"
#include "TestMediaFile.h"

#include <CLI/Error.hpp>
#include <Corvanta/BuildInfo.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

// The console client as a user meets it: outputs, exit codes and the order of its checks, and the
// streams it keeps running until it is stopped from outside.
class tst_CliCommandLine : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void answersAndFailures_data();
    void answersAndFailures();
    void streamsRunUntilStopped_data();
    void streamsRunUntilStopped();
    void secretsStayOutOfOutput();
    void secretsLeaveTheProcessList_data();
    void secretsLeaveTheProcessList();

private:
    // The directory and everything in it are deleted together with the test object.
    QTemporaryDir media;
    // Full path of the generated video. It appears in the expected output too, since the client
    // prints the path it was given.
    QString clip;
};

namespace {

const QString Version = QStringLiteral("%1 (%2)").arg(Corvanta::Build::Version, Corvanta::Build::Revision);
// The address the client is expected to print when a command line names no server of its own.
const QString SignalingUrl = QStringLiteral("wss://app.corvanta.example/websockets");

// An expected text: exact, or, with a leading "~", a part the text contains.
void CompareText(const QString &actual, const QString &expected)
{
    // A lone "~" leaves an empty part, which any text contains, so it accepts all output. A failed
    // comparison returns only from this helper; the caller goes on, and one row can report wrong
    // output, wrong errors and a wrong exit code together.
    if (expected.startsWith(u'~'))
        QVERIFY2(actual.contains(expected.mid(1)), qPrintable(actual));
    else
        QCOMPARE(actual, expected);
}

} // namespace

// Runs before the data functions, so their rows can already use the clip's path. If a check fails
// here, Qt Test runs none of the other slots.
void tst_CliCommandLine::initTestCase()
{
    QVERIFY(media.isValid());
    // The extension chooses the container, here AVI.
    clip = media.filePath("clip.avi");
    // Ten seconds: the streams these tests stop from outside are stopped before the file's end.
    QVERIFY(WriteTestVideo(clip, 320, 240, 250, 25));
    QFile whole(clip);
    QVERIFY(whole.open(QIODevice::ReadOnly));
    QFile truncated(media.filePath("truncated.avi"));
    QVERIFY(truncated.open(QIODevice::WriteOnly));
    // Keeps only the first 1500 bytes: the file begins like a video but breaks off. It is closed,
    // and so completely written, when this function returns.
    truncated.write(whole.read(1500));
    QFile text(media.filePath("notes.txt"));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("These are notes, not a video.\n");
}

// Each row is a command line with its exit code, standard output and standard error. Many rows
// carry a second wrong value on purpose: the message that wins shows which check comes first.
void tst_CliCommandLine::answersAndFailures_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");

    const QString versionLine = "Corvanta command-line client version " + Version + "\n";
    QTest::newRow("version") << QStringList{"version"} << 0 << versionLine << "";
    // The part begins with a line break, so the TLS line must follow another line and cannot come
    // first.
    QTest::newRow("verbose version") << QStringList{"-v", "version"} << 0
                                     << "~\nQt OpenSSL version: using " << "";
    // Here the version line and the TLS line have to be adjacent, with nothing printed between
    // them.
    QTest::newRow("version verbose") << QStringList{"version", "--verbose"} << 0
                                     << "~" + versionLine + "Qt OpenSSL version: using " << "";
    // Help that was asked for goes to standard output with code 0. The rows below get help because
    // something is missing: on standard error, with code 1.
    QTest::newRow("help") << QStringList{"--help"} << 0 << "~Print this help message and exit" << "";
    QTest::newRow("no command") << QStringList{} << 1 << "" << "~Subcommands:\n  version";
    QTest::newRow("list alone") << QStringList{"list"} << 1 << "" << "~List NDI sources";
    QTest::newRow("stream alone") << QStringList{"stream"} << 1 << "" << "~Stream an NDI source";

    // Checks after parsing, in their order: room type first, then the stream values.
    QTest::newRow("room type conference") << QStringList{"stream", "--room-type", "conference", "url", "--stream-url", "x"}
                                          << 1 << "" << "Invalid room type\n";
    // Both the room type and the height are wrong here. Only the room type is reported, which
    // shows that it is checked first and that its case matters.
    QTest::newRow("room type case") << QStringList{"stream", "--room-type", "Atelier", "--target-height", "1000", "url",
                                                   "--stream-url", "x"}
                                    << 1 << "" << "Invalid room type\n";
    // The height's message names the source it was given for.
    QTest::newRow("height with url") << QStringList{"stream", "url", "--stream-url", "x", "--target-height", "1000"}
                                     << 1 << "" << "Invalid URL target height\n";
    // The height stands before the source name here and after it in the row above; both places
    // lead to the same check.
    QTest::newRow("height with file") << QStringList{"stream", "--target-height", "1000", "file", "--file-path", clip}
                                      << 1 << "" << "Invalid file target height\n";
    QTest::newRow("height with screen") << QStringList{"stream", "--target-height", "1000", "screen"} << 1 << ""
                                        << "Invalid screenshare target height\n";
    QTest::newRow("height with lodestar") << QStringList{"stream", "--target-height", "1", "lodestar", "--source-id", "s"}
                                          << 1 << "" << "Invalid Lodestar target height\n";
    QTest::newRow("height with ndi") << QStringList{"stream", "--target-height", "0", "ndi", "--source-id", "s"} << 1
                                     << "" << "Invalid NDI target height\n";
    // No source is named, yet the height is reported rather than the help text that "stream" alone
    // gives, so the height is checked before the missing source is noticed.
    QTest::newRow("height without a source") << QStringList{"stream", "--target-height", "1000"} << 1 << ""
                                             << "Invalid target height\n";
    // Depth and chroma are both wrong and depth is reported. The next row leaves the depth out,
    // and the same chroma value is then the one refused.
    QTest::newRow("depth before chroma") << QStringList{"stream", "--color-depth", "12", "--chroma-subsampling", "4:1:1",
                                                        "url", "--stream-url", "x"}
                                         << 1 << "" << "Invalid color depth\n";
    QTest::newRow("chroma") << QStringList{"stream", "--chroma-subsampling", "4:1:1", "url", "--stream-url", "x"} << 1
                            << "" << "Invalid chroma subsampling ratio\n";
    // Names are matched with their case: a capital S is enough for a refusal.
    QTest::newRow("layout case") << QStringList{"stream", "--audio-channel-layout", "Stereo", "url", "--stream-url", "x"}
                                 << 1 << "" << "Invalid audio channel layout\n";

    // The library's own errors win over every check of the client.
    QTest::newRow("missing file") << QStringList{"stream", "--room-type", "conference", "file", "--file-path",
                                                 "/no/such/file"}
                                  << int(CLI::ExitCodes::ValidationError) << "" << "~--file-path";
    // The path exists but is a directory, so existence alone does not satisfy the option.
    QTest::newRow("directory as file") << QStringList{"stream", "file", "--file-path", QDir::tempPath()}
                                       << int(CLI::ExitCodes::ValidationError) << "" << "~--file-path";
    QTest::newRow("file path required") << QStringList{"stream", "file"} << int(CLI::ExitCodes::RequiredError) << ""
                                        << "~--file-path";
    // The port itself is valid; what fails is giving it without a host name.
    QTest::newRow("port needs hostname") << QStringList{"stream", "--port", "80", "url", "--stream-url", "x"}
                                         << int(CLI::ExitCodes::RequiresError) << "" << "~--hostname";
    // A port is a number from 1 to 65535, checked by the parser before anything else of the client.
    for (const char *port : {"70000", "65536", "0", "-1", "80a", "0x50", "+80", ""})
        QTest::newRow(qPrintable(QString("port %1").arg(port)))
            << QStringList{"stream", "--room-type", "conference", "--hostname", "h", "--port", port, "url", "--stream-url", "x"}
            << int(CLI::ExitCodes::ValidationError) << "" << "~--port";
    // These ports pass the parser, so the run goes on to the client's first own check and fails at
    // the room type. That proves the port was accepted without any connection being made.
    for (const char *port : {"1", "65535", "8443"})
        QTest::newRow(qPrintable(QString("port %1").arg(port)))
            << QStringList{"stream", "--room-type", "conference", "--hostname", "h", "--port", port, "url", "--stream-url", "x"}
            << 1 << "" << "Invalid room type\n";
    QTest::newRow("app name needs id") << QStringList{"stream", "--remote-app-name", "Edit", "url", "--stream-url", "x"}
                                       << int(CLI::ExitCodes::RequiresError) << "" << "~--remote-app-id";
    // Text that is no number fails in the parser with its own code, while a number such as 1000
    // gets past it and is refused by the client with code 1.
    QTest::newRow("height not a number") << QStringList{"stream", "--target-height", "tall", "url", "--stream-url", "x"}
                                         << int(CLI::ExitCodes::ConversionError) << "" << "~--target-height";
    // Two names after "list" are accepted, as the row "list devices" shows; the third is left over
    // and reported as an extra.
    QTest::newRow("third subcommand") << QStringList{"list", "ndi", "lodestar", "devices"}
                                      << int(CLI::ExitCodes::ExtrasError) << "" << "~devices";
    // The option belongs to "stream"; put before another command it is unknown and counts as an
    // extra.
    QTest::newRow("stream option under version") << QStringList{"--room-id", "r", "version"}
                                                 << int(CLI::ExitCodes::ExtrasError) << "" << "~--room-id";

    // Devices differ from machine to machine, so any output will do. Only the exit code and the
    // empty error output are fixed.
    QTest::newRow("list devices") << QStringList{"list", "devices", "ndi"} << 0 << "~" << "";
    // The third column joins the first two, as in "STAGE-CAM (Camera 2)", and is the form that
    // --source-id takes in the stream rows. The text is compared exactly, so these two sources, in
    // this order, must be the only ones found.
    const QString ndi = "EDIT-BAY-1 | Program Out | EDIT-BAY-1 (Program Out)\n"
                        "STAGE-CAM | Camera 2 | STAGE-CAM (Camera 2)\n";
    QTest::newRow("list ndi") << QStringList{"list", "ndi"} << 0 << ndi << "";
    const QString lodestar = "ls-program | Timeline 1 - Program\n"
                             "\tResolution:               1920\u00d71080\n"
                             "\tFrame rate:               23.976 fps\n"
                             "\tPixel format:             V210\n"
                             "\tColor space:              BT.709\n"
                             "\tTransfer characteristic:  BT.709\n"
                             "\tLuma/chroma matrix:       BT.709\n"
                             "\tVideo range:              Legal (Video)\n"
                             "\tAudio sample rate:        48000Hz\n"
                             "\tAudio channel layout:     Stereo\n"
                             "\n";
    // Compared as a part, so other sources may be listed before or after this one.
    QTest::newRow("list lodestar") << QStringList{"list", "lodestar"} << 0 << "~" + lodestar << "";

    // Shared by three rows: a cut-off video, a text file and a missing path fail alike. Their
    // expected output is empty, so nothing is announced until the metadata has been read.
    const QString failedMetadata = "Failed to start stream: Failed to read video metadata\n";
    QTest::newRow("truncated file") << QStringList{"stream", "file", "--file-path", media.filePath("truncated.avi")} << 1
                                    << "" << failedMetadata;
    QTest::newRow("not media") << QStringList{"stream", "file", "--file-path", media.filePath("notes.txt")} << 1 << ""
                               << failedMetadata;
    // A local path that does not exist, so the row needs no network to fail.
    QTest::newRow("unreachable url") << QStringList{"stream", "url", "--stream-url", "/no/such/stream.mp4"} << 1 << ""
                                     << failedMetadata;
    // The clip is readable, so the start is announced. The key is refused after that, and no
    // "Connecting" line may appear.
    QTest::newRow("unknown stream key")
        << QStringList{"stream", "--stream-key", "sk-nobody", "--room-id", "room-studio", "url", "--stream-url", clip}
        << 1 << "Starting file stream from \"clip.avi\" at " + clip + "\n" << "Failed to start stream: Unknown stream key\n";
    // sk-studio-absent belongs to a user who never comes into the room.
    QTest::newRow("owner never came")
        << QStringList{"stream", "--stream-key", "sk-studio-absent", "--room-id", "room-studio",
                       "--owner-presence-timeout", "1", "url", "--stream-url", clip}
        << 1 << "~Connected to room\nStream owner has not been seen for 1 seconds\nTerminating...\n"
        << "Stream owner never joined the room -- exiting\n";
    // Unlike the unknown key above, an unknown room is noticed only after the connecting line has
    // been printed.
    QTest::newRow("unknown room") << QStringList{"stream", "--room-type", "janus", "--room-id", "no-such-room", "url",
                                                 "--stream-url", clip}
                                  << 1
                                  << "Starting file stream from \"clip.avi\" at " + clip +
                                         "\nConnecting to Janus video room with ID no-such-room using signaling URL " +
                                         SignalingUrl + "\n"
                                  << "Failed to start stream: Failed to connect to room\n";
    // RunCli closes the standard input without writing to it, so "-" finds no key. The empty
    // output shows that the key is read before the stream is announced.
    QTest::newRow("stream key asked of an empty input")
        << QStringList{"stream", "--stream-key", "-", "--room-id", "room-studio", "url", "--stream-url", clip} << 1 << ""
        << "No stream key on standard input\n";
    // Differs only in case from the listed "EDIT-BAY-1 (Program Out)": source names have to match
    // exactly.
    QTest::newRow("unknown ndi source") << QStringList{"stream", "ndi", "--source-id", "edit-bay-1 (program out)"} << 1
                                        << "" << "Failed to start stream: NDI source not found\n";
    QTest::newRow("invalid screen") << QStringList{"stream", "screen", "--screen-id", "7"} << 1 << ""
                                    << "Failed to start stream: Invalid screen ID\n";
}

void tst_CliCommandLine::answersAndFailures()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, err);
    // Also true when DISPLAY is not set at all. The skip ends this row only; the others still run.
    if (QTest::currentDataTag() == QByteArrayLiteral("invalid screen") && qEnvironmentVariableIsEmpty("DISPLAY"))
        QSKIP("Screens are listed from an X server");
    const CliRun run = RunCli(arguments);
    CompareText(run.out, out);
    CompareText(run.err, err);
    // Compared last, so that a wrong code is reported after the texts that help to explain it.
    QCOMPARE(run.exitCode, exitCode);
}

// The lines are the whole expected output up to the connection, in order. The test itself adds
// what follows the signal. An empty environment key means that none is added.
void tst_CliCommandLine::streamsRunUntilStopped_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("environmentKey");
    QTest::addColumn<int>("signal");
    QTest::addColumn<QStringList>("lines");

    const QString started = "Starting file stream from \"clip.avi\" at " + clip;
    QTest::newRow("url into podium, interrupted")
        << QStringList{"stream", "--room-type", "podium", "--room-id", "room-studio", "url", "--stream-url", clip} << ""
        << SIGINT
        << QStringList{started, "Connecting to Podium room with ID room-studio using signaling URL " + SignalingUrl,
                       "Connected to room"};
    // The same stream as above, stopped by SIGHUP instead of SIGINT: losing the terminal must end
    // it just as cleanly.
    QTest::newRow("url into podium, its terminal closed")
        << QStringList{"stream", "--room-type", "podium", "--room-id", "room-studio", "url", "--stream-url", clip} << ""
        << SIGHUP
        << QStringList{started, "Connecting to Podium room with ID room-studio using signaling URL " + SignalingUrl,
                       "Connected to room"};
    // The source is named by the third column of the NDI listing. The height of 2160 is one the
    // client accepts, in contrast to the refused values above.
    QTest::newRow("ndi into janus, terminated")
        << QStringList{"stream", "--room-type", "janus", "--room-id", "room-studio", "--target-height", "2160", "ndi",
                       "--source-id", "STAGE-CAM (Camera 2)"}
        << "" << SIGTERM
        << QStringList{"Starting NDI stream: STAGE-CAM (Camera 2)",
                       "Connecting to Janus video room with ID room-studio using signaling URL " + SignalingUrl,
                       "Connected to room"};
    // The source is described twice: first as found, then as it will be streamed. 1280×720 becomes
    // 720p and UYVY becomes 8-bit 4:2:2, while the requested 60 frames do not replace the source's
    // 29.97. The sample rate has a space before Hz here, unlike in the listing.
    QTest::newRow("lodestar into podium")
        << QStringList{"stream", "--room-type", "podium", "--room-id", "room-studio", "lodestar", "--source-id",
                       "ls-source", "--frame-rate", "60"}
        << "" << SIGINT
        << QStringList{"Found Lodestar source: ls-source | Source Viewer",
                       "\tResolution:               1280\u00d7720",
                       "\tFrame rate:               29.97 fps",
                       "\tPixel format:             UYVY",
                       "\tColor space:              BT.2020",
                       "\tTransfer characteristic:  PQ",
                       "\tLuma/chroma matrix:       BT.2020 NCL",
                       "\tVideo range:              Legal (Video)",
                       "\tAudio sample rate:        44100 Hz",
                       "\tAudio channel layout:     5.1",
                       "Starting Lodestar stream: ls-source",
                       "\tResolution:               720p",
                       "\tFrame rate:               29.97 fps",
                       "\tPixel format:             8-bit 4:2:2",
                       "\tColor space:              BT.2020",
                       "\tTransfer characteristic:  PQ",
                       "\tLuma/chroma matrix:       BT.2020 NCL",
                       "\tVideo range:              Legal (Video)",
                       "\tAudio sample rate:        44100 Hz",
                       "\tAudio channel layout:     5.1",
                       "Connecting to Podium room with ID room-studio using signaling URL " + SignalingUrl,
                       "Connected to room"};
    // Expected when no room type is given. This line also names the host, which the Podium and
    // Janus lines do not.
    const QString atelier = "Connecting to Atelier room with ID room-studio on host app.corvanta.example using "
                            "signaling URL " + SignalingUrl;
    // Two different keys are supplied. The printed user tells which was used: u-ada belongs to the
    // option, u-absent would mean the environment.
    QTest::newRow("atelier, key option wins over the environment")
        << QStringList{"stream", "--room-id", "room-studio", "--stream-key", "sk-studio-ada", "url", "--stream-url", clip}
        << "sk-studio-absent" << SIGINT
        << QStringList{started, atelier, "Stream key info: user ID = u-ada, device ID = edit-bay-1", "Connected to room"};
    // The same environment key as in the row above, now without an option to override it, so the
    // user becomes u-absent.
    QTest::newRow("atelier, key from the environment")
        << QStringList{"stream", "--room-id", "room-studio", "url", "--stream-url", clip} << "sk-studio-absent" << SIGTERM
        << QStringList{started, atelier, "Stream key info: user ID = u-absent, device ID = edit-bay-2",
                       "Connected to room"};
}

void tst_CliCommandLine::streamsRunUntilStopped()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, environmentKey);
    QFETCH(int, signal);
    QFETCH(QStringList, lines);
    auto environment = QProcessEnvironment::systemEnvironment();
    // The key is added to a copy of the environment and reaches only the child process.
    if (!environmentKey.isEmpty())
        environment.insert("CORVANTA_STREAM_KEY", environmentKey);
    const StoppedRun run = RunUntilConnectedThenSignal(arguments, environment, signal);
    QVERIFY2(run.connected, qPrintable(run.out + run.err));
    // The final empty string makes join end the text with a line break: "Connected to room" is
    // followed by "Terminating..." and one newline, and nothing may come after it.
    QCOMPARE(run.out, (lines + QStringList{"Terminating...", ""}).join('\n'));
    QCOMPARE(run.err, QString());
    // A process killed by the signal would not count as a normal exit. This and code 0 show that
    // the client caught the signal and ended by itself.
    QVERIFY(run.normalExit);
    QCOMPARE(run.exitCode, 0);
}

void tst_CliCommandLine::secretsStayOutOfOutput()
{
    // The key comes from the environment, the token and the pin from the command line; with every
    // log line on, none of them is printed.
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert("CORVANTA_STREAM_KEY", "sk-studio-ada");
    // The first command line uses the key from the environment to enter the room; the second
    // brings the token and the pin. The environment key is set for both.
    for (const QStringList &arguments :
         {QStringList{"-v", "stream", "--room-id", "room-studio", "url", "--stream-url", clip},
          QStringList{"-v", "stream", "--room-type", "janus", "--room-id", "room-studio", "--signaling-token",
                      "token-7f3a", "--room-pin", "pin-4411", "url", "--stream-url", clip}}) {
        // The run has to reach the room, or the secrets might be missing from the output merely
        // because they were never used.
        const StoppedRun run = RunUntilConnectedThenSignal(arguments, environment, SIGTERM);
        QVERIFY2(run.connected, qPrintable(run.out + run.err));
        const QString all = run.out + run.err;
        // All three are looked for after both runs, in standard output and standard error
        // together.
        for (const char *secret : {"sk-studio-ada", "token-7f3a", "pin-4411"})
            QVERIFY2(!all.contains(QLatin1String(secret)), secret);
    }
}

// Each row gives the secrets that must be gone from the command line, and the user the stream key
// belongs to. An empty owner means that the row uses no stream key.
void tst_CliCommandLine::secretsLeaveTheProcessList_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QStringList>("secrets");
    QTest::addColumn<QString>("keyOwner");
    QTest::newRow("token and pin") << QStringList{"stream", "--room-type", "janus", "--room-id", "room-studio",
                                                  "--signaling-token", "token-7f3a", "--room-pin", "pin-4411", "url",
                                                  "--stream-url", clip}
                                   << QByteArray() << QStringList{"token-7f3a", "pin-4411"} << "";
    // Option and key form one argument here, so hiding only an argument that follows --stream-key
    // would leave the key visible.
    QTest::newRow("key joined to its option")
        << QStringList{"stream", "--room-id", "room-studio", "--stream-key=sk-studio-ada", "url", "--stream-url", clip}
        << QByteArray() << QStringList{"sk-studio-ada"} << "u-ada";
    // The key never appears among the arguments, only "-" does. The row shows that a key read from
    // standard input works and ends at the line break.
    QTest::newRow("key from standard input")
        << QStringList{"stream", "--room-id", "room-studio", "--stream-key", "-", "url", "--stream-url", clip}
        << QByteArray("sk-studio-ada\n") << QStringList{"sk-studio-ada"} << "u-ada";
}

// What every user of the machine can read of the running client: its command line, without the
// secrets it was given; the rest of it stays as it was.
void tst_CliCommandLine::secretsLeaveTheProcessList()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(QStringList, secrets);
    QFETCH(QString, keyOwner);
    QByteArray commandLine;
    const StoppedRun run = RunUntilConnectedThenSignal(arguments, QProcessEnvironment::systemEnvironment(), SIGTERM,
                                                       input, [&commandLine](QProcess &process) {
        // Linux shows the arguments of a running process here, separated by zero bytes. It is read
        // while the client is connected, so the secrets must be gone by then.
        QFile file(QStringLiteral("/proc/%1/cmdline").arg(process.processId()));
        // If the file cannot be opened, commandLine stays empty and the check for --room-id below
        // fails, so a failed read cannot pass for hidden secrets.
        if (file.open(QIODevice::ReadOnly))
            commandLine = file.readAll();
    });
    QVERIFY2(run.connected, qPrintable(run.out + run.err));
    QVERIFY(commandLine.contains("--room-id\0room-studio"));
    // Ordinary arguments must survive: wiping the whole command line would hide the secrets too,
    // but fails here.
    QVERIFY(commandLine.contains(clip.toUtf8()));
    for (const QString &secret : secrets)
        QVERIFY2(!commandLine.contains(secret.toUtf8()), qPrintable(secret));
    // Shows that the client took the key in before removing it: for "sk-studio-ada" the output
    // must name u-ada.
    if (!keyOwner.isEmpty())
        QVERIFY2(run.out.contains("Stream key info: user ID = " + keyOwner), qPrintable(run.out));
}

// Needs no display, as the client runs in a process of its own; only the screen row depends on an
// X server.
QTEST_GUILESS_MAIN(tst_CliCommandLine)
#include "tst_clicommandline.moc"
