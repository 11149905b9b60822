#pragma once

#include "Corvanta/Logger.h"

#include <QDebug>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>
#include <cstdio>
#include <string>
#include <sys/prctl.h>
#include <unistd.h>

// A Janus server of the test's own, in a network namespace of the test's own: nothing the test does
// reaches another machine or another test, and no server outside is ever used.
//
// Janus gathers no ICE candidate on a loopback device, so the namespace holds, besides `lo`, one
// device that is not a loopback device with an address of the loopback range (127.0.0.2); Janus and
// the clients offer only that address.
namespace JanusTest {

#define CORVANTA_JANUS_TEST_ADDRESS "127.0.0.2"
inline constexpr const char *NamespaceAddress = CORVANTA_JANUS_TEST_ADDRESS;
inline constexpr const char *ServerUrl = "ws://127.0.0.1:8188";

// Starts the program again inside a private network namespace (as root `unshare -n`, otherwise
// `unshare -rn`), with the extra device up; returns only inside it.
inline void EnterPrivateNetwork(int argc, char **argv)
{
    if (qEnvironmentVariableIsSet("CORVANTA_PRIVATE_NETWORK"))
        return;
    qputenv("CORVANTA_PRIVATE_NETWORK", "1");
    qputenv("CORVANTA_ICE_ADDRESSES", NamespaceAddress);
    static const char setUp[] = "ip link set lo up && "
                                "{ ip link add jl0 type ifb 2>/dev/null || ip link add jl0 type veth peer name jl1; } && "
                                "ip addr add " CORVANTA_JANUS_TEST_ADDRESS "/32 dev jl0 && ip link set jl0 up && "
                                "exec \"$0\" \"$@\"";
    std::vector<char *> arguments{const_cast<char *>("unshare"), const_cast<char *>(geteuid() == 0 ? "-n" : "-rn"),
                                  const_cast<char *>("--"), const_cast<char *>("/bin/sh"), const_cast<char *>("-c"),
                                  const_cast<char *>(setUp)};
    for (int i = 0; i < argc; ++i)
        arguments.push_back(argv[i]);
    arguments.push_back(nullptr);
    execvp("unshare", arguments.data());
    std::perror("unshare");
    std::_Exit(1);
}

inline constexpr int DefaultKeyFrameSeconds = 2;

// Rooms the server has from its start, each with a pin or none, and a secret (for its moderators) or none.
struct StaticRoom {
    int number = 0;
    QString pin;
    QString videoCodecs = "vp8";
    QString secret;
    // How often the server asks each publisher for a key picture of its own accord.
    int keyFrameSeconds = DefaultKeyFrameSeconds;
};

class Server {
public:
    ~Server() { Stop(); }
    // How long the server keeps the session of a client whose connection dropped without a goodbye,
    // for the client to take it up again, as servers set up for that do; 0 (ours): it ends at once.
    // Read by the next Start.
    int reclaimSessionSeconds = 0;

    // Writes its configuration from the repository's (the VideoRoom's static rooms its own) and waits
    // until the WebSocket transport listens.
    bool Start(const std::vector<StaticRoom> &rooms = {})
    {
        const QDir source(QStringLiteral(CORVANTA_SOURCE_DIR "/janus"));
        for (const QString &name : {QStringLiteral("janus.jcfg"), QStringLiteral("janus.transport.websockets.jcfg")}) {
            QFile::remove(folder.filePath(name));
            if (!QFile::copy(source.filePath(name), folder.filePath(name)))
                return false;
        }
        if (reclaimSessionSeconds > 0 && !KeepDroppedSessions(folder.filePath("janus.jcfg")))
            return false;
        QFile videoRoom(folder.filePath("janus.plugin.videoroom.jcfg"));
        if (!videoRoom.open(QIODevice::WriteOnly))
            return false;
        QString text = "general: {\n}\n";
        for (const auto &room : rooms) {
            text += QStringLiteral("room-%1: {\n\tdescription = \"Room %1\"\n\tpublishers = 16\n\tfir_freq = %3\n"
                                   "\tnotify_joining = true\n\tvideocodec = \"%2\"\n")
                        .arg(room.number)
                        .arg(room.videoCodecs)
                        .arg(room.keyFrameSeconds);
            if (!room.pin.isEmpty())
                text += QStringLiteral("\tpin = \"%1\"\n").arg(room.pin);
            if (!room.secret.isEmpty())
                text += QStringLiteral("\tsecret = \"%1\"\n").arg(room.secret);
            text += "}\n";
        }
        videoRoom.write(text.toUtf8());
        videoRoom.close();
        return Launch();
    }

    // The server ends as by Ctrl+C; its clients see their connection close.
    void Stop()
    {
        if (process.state() == QProcess::NotRunning)
            return;
        ::kill(static_cast<pid_t>(process.processId()), SIGCONT);
        process.terminate();
        if (!process.waitForFinished(5000)) {
            process.kill();
            process.waitForFinished(5000);
        }
    }
    // Stops the server at the end of a test; where the test failed, what the server said goes to the
    // test's output first.
    void Finish(bool failed)
    {
        if (failed)
            qWarning().noquote() << Output();
        Stop();
    }
    // The server stops answering without closing anything, as a hung machine does. True once every
    // thread of it has stopped: the signal reaches them one by one, and on a busy machine a thread that
    // has not stopped yet still answers what the test sends next.
    bool Pause()
    {
        const auto pid = static_cast<pid_t>(process.processId());
        if (::kill(pid, SIGSTOP) != 0)
            return false;
        const QDeadlineTimer deadline(5000);
        while (!AllThreadsStopped(pid)) {
            if (deadline.hasExpired())
                return false;
            QThread::msleep(1);
        }
        return true;
    }
    void Resume() { ::kill(static_cast<pid_t>(process.processId()), SIGCONT); }
    QString Output() { return QString::fromUtf8(process.readAllStandardOutput()); }

private:
    static bool AllThreadsStopped(pid_t pid)
    {
        const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
        const QStringList threads = tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        if (threads.isEmpty())
            return false;
        for (const QString &thread : threads) {
            QFile stat(tasks.filePath(thread + "/stat"));
            if (!stat.open(QIODevice::ReadOnly))
                continue; // a thread that has ended meanwhile
            // "pid (name) state ...": the name may hold spaces and parentheses.
            const QByteArray text = stat.readAll();
            const qsizetype nameEnd = text.lastIndexOf(')');
            if (nameEnd < 0 || nameEnd + 2 >= text.size())
                return false;
            const char state = text.at(nameEnd + 2);
            if (state != 'T' && state != 't')
                return false;
        }
        return true;
    }

    bool KeepDroppedSessions(const QString &path) const
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadWrite))
            return false;
        QByteArray text = file.readAll();
        const QByteArray general = "general: {\n";
        if (!text.contains(general))
            return false;
        text.replace(general, general + "\treclaim_session_timeout = " + QByteArray::number(reclaimSessionSeconds) + "\n");
        file.resize(0);
        file.seek(0);
        return file.write(text) == text.size();
    }

    bool Launch()
    {
        process.setProcessChannelMode(QProcess::MergedChannels);
        // The server goes with the test, even when the test is killed.
        process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
        process.start("janus", {"-F", folder.path(), "-C", folder.filePath("janus.jcfg"), "-o", "-E", NamespaceAddress,
                                "-d", "4"});
        if (!process.waitForStarted(10000))
            return false;
        QByteArray output;
        // The transport says when it listens; a server that ends before that has failed.
        for (int i = 0; i < 200 && process.state() == QProcess::Running; ++i) {
            process.waitForReadyRead(100);
            output += process.readAllStandardOutput();
            if (output.contains("WebSockets thread started"))
                return true;
        }
        std::fprintf(stderr, "Janus did not start:\n%s\n", output.constData());
        return false;
    }

    QTemporaryDir folder;
    QProcess process;
};

} // namespace JanusTest

// A Qt Test main whose test runs inside a private network namespace with its own Janus servers.
#define JANUS_TEST_MAIN(TestObject)                                                                                    \
    int main(int argc, char **argv)                                                                                    \
    {                                                                                                                  \
        JanusTest::EnterPrivateNetwork(argc, argv);                                                                    \
        QCoreApplication app(argc, argv);                                                                              \
        if (const int level = qEnvironmentVariableIntValue("CORVANTA_TEST_LOG"); level > 0)                            \
            Corvanta::Logger::SetConsoleLogLevel(level);                                                               \
        TestObject test;                                                                                               \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                     \
        return QTest::qExec(&test, argc, argv);                                                                        \
    }
