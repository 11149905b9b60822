// The installer download of the updater against a loopback server that serves an installer of many
// gigabytes: the core's download (streamed to a file and hashed on the way) beside a download that
// keeps the body in memory until it ends, as the updater once did. Each runs in a child process, so
// that its peak memory is its own.

#include <Corvanta/Configuration.h>
#include <Corvanta/ConfigurationKeys.h>
#include <Corvanta/Logger.h>
#include <Corvanta/UpdateController.h>

#include <LoopbackHttpServer.h>
#include <StallingHttpServer.h>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QTemporaryDir>

#include <atomic>
#include <cstdio>
#include <cstring>

namespace {

constexpr qint64 Block = 1 << 20;

// The installer's bytes: one megabyte of a pattern, over and over.
const QByteArray &Pattern()
{
    // Built on the first call and shared afterwards, so callers can hold the reference for the
    // life of the process.
    static const QByteArray pattern = [] {
        QByteArray bytes(Block, Qt::Uninitialized);
        // The second term shifts the sequence by one every 4096 bytes: byte 0 is 0, while byte
        // 4096 is (28672 + 1) & 0xff = 1.
        for (qint64 i = 0; i < Block; ++i)
            bytes[i] = char((i * 7 + i / 4096) & 0xff);
        return bytes;
    }();
    return pattern;
}

// Writes the installer's bytes for any offset, copying up to the end of a block at a time. Offset
// 1048570 with length 10 copies 6 bytes from the pattern's end, then 4 from its start. The result
// must stay in step with DigestOf, or the announced digest no longer matches the served bytes.
void Fill(char *buffer, qint64 offset, qint64 length)
{
    const QByteArray &pattern = Pattern();
    while (length > 0) {
        const qint64 at = offset % Block;
        const qint64 part = std::min(length, Block - at);
        std::memcpy(buffer, pattern.constData() + at, size_t(part));
        buffer += part;
        offset += part;
        length -= part;
    }
}

// Hashes the same content without ever holding it whole. The last piece is cut to size: 1.5 MiB is
// hashed as 1048576 bytes, then 524288.
QByteArray DigestOf(qint64 size)
{
    QCryptographicHash digest(QCryptographicHash::Sha256);
    for (qint64 offset = 0; offset < size; offset += Block)
        digest.addData(QByteArrayView(Pattern()).first(std::min(Block, size - offset)));
    return digest.result().toHex();
}

// VmHWM is the highest resident size the process has reached, so reading it after the download
// still shows the peak. Returns -1 if the figure cannot be read.
qint64 PeakRssKib()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    return -1;
}

// One download in this process; prints "<seconds> <peak KiB> <ok>".
int Child(const QString &mode, qint64 size)
{
    // The variables are set before the first call into Corvanta, and the directory is removed when
    // Child returns.
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath("config")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath("data")));
    Corvanta::Logger::SetConsoleLogLevel(0);
    Corvanta::Logger::SetFileLogLevel(0);
    StallingHttpServer installer({.size = size, .content = Fill});
    // Worked out before the timer starts, so this hashing is not part of the measured time; the
    // peer mode has no feed to put it in.
    const QByteArray digest = mode == "ours" ? DigestOf(size) : QByteArray();
    QElapsedTimer timer;
    timer.start();
    std::atomic<bool> ok = false;
    if (mode == "ours") {
        LoopbackHttpServer feed;
        feed.SetResponse("/feed.json", {200, QStringLiteral(R"({"version":"99.0","installer":{"url":"%1","sha256":"%2","size":%3}})")
                                                 .arg(installer.Url("/installer").toString(), QString::fromLatin1(digest))
                                                 .arg(size).toUtf8(), {}});
        // The feed's address has to be in place before the check below asks for an update.
        Corvanta::Configuration::SetPropertyString(Corvanta::Settings::UpdateFeedURL, feed.Url("/feed.json").toString().toStdString());
        auto updates = Corvanta::UpdateController::Instance();
        auto check = updates->CheckForUpdate();
        while (!check.isFinished())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // Drops the time the update check took, leaving the download alone in the figure.
        timer.restart();
        std::atomic<bool> finished = false;
        // Both signals are connected before the download starts so that neither is missed. A
        // failure also ends the wait but leaves ok false. Without a receiver object the handlers
        // run in the emitting thread, hence the atomic flags.
        QObject::connect(updates.get(), &Corvanta::UpdateController::DownloadFinished, [&] { ok = finished = true; });
        QObject::connect(updates.get(), &Corvanta::UpdateController::DownloadFailed, [&] { finished = true; });
        updates->DownloadInstaller(Corvanta::UpdateController::Unpackaged);
        while (!finished)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    } else {
        // The peer: the whole body in the reply until it ends, then hashed and written.
        QNetworkAccessManager network;
        QNetworkReply *reply = network.get(QNetworkRequest(installer.Url("/installer")));
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        const QByteArray body = reply->readAll();
        // The digest is discarded: the call only adds the cost of hashing to the time. In this
        // mode ok rests on the body's length alone.
        QCryptographicHash::hash(body, QCryptographicHash::Sha256);
        ok = body.size() == size;
        delete reply;
    }
    // Report splits this line at the spaces, so the order and number of fields must match there.
    std::printf("%.1f %lld %d\n", timer.nsecsElapsed() / 1e9, PeakRssKib(), int(ok.load()));
    return 0;
}

// Starts this same program again with --child and waits without a time limit. The child's error
// output goes straight to the terminal, so only the figures arrive on the pipe. A child that
// printed nothing yields fewer than three fields and is reported as failed.
void Report(const char *name, qint64 size, const QString &mode)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {"--child", mode, "--bytes", QString::number(size)});
    child.waitForFinished(-1);
    const QList<QByteArray> figures = child.readAllStandardOutput().trimmed().split(' ');
    if (figures.size() < 3) {
        std::printf("%-36s %6.2f GiB  failed\n", name, size / double(1 << 30));
        return;
    }
    const double seconds = figures[0].toDouble();
    // The rate is MiB over seconds: 6 GiB in 12 s is 6144 / 12 = 512 MiB/s. A time that rounds to
    // 0.0 prints a rate of 0 instead of dividing by it.
    std::printf("%-36s %6.2f GiB %8.1f s %9.0f MiB/s %10.0f MiB peak %s\n", name, size / double(1 << 30), seconds,
                seconds > 0 ? size / double(1 << 20) / seconds : 0.0, figures[1].toLongLong() / 1024.0,
                figures[2] == "1" ? "verified" : "FAILED");
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addOption({"gib", "Size of the installer the core downloads.", "N", "6"});
    parser.addOption({"peer-gib", "Size for the download held in memory.", "N", "1"});
    parser.addOption({"child", "Internal: run one download.", "mode"});
    parser.addOption({"bytes", "Internal: size of that download.", "N"});
    parser.addHelpOption();
    parser.process(app);
    // The child leaves here, before any Report call, so it never starts children of its own.
    if (parser.isSet("child"))
        return Child(parser.value("child"), parser.value("bytes").toLongLong());

    const qint64 gib = qint64(1) << 30;
    const qint64 peerSize = qint64(parser.value("peer-gib").toDouble() * gib);
    // The first two runs share one size and compare directly; the third shows whether the streamed
    // download's peak grows with the installer. Sizes may be fractions: 0.5 gives 536870912 bytes.
    Report("streamed to a file (ours)", peerSize, "ours");
    Report("held in memory (peer)", peerSize, "peer");
    Report("streamed to a file (ours)", qint64(parser.value("gib").toDouble() * gib), "ours");
    return 0;
}
