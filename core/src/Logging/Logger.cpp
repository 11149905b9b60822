#include "Corvanta/Logger.h"

#include "Corvanta/PrivateFiles.h"
#include "Files/AppFolders.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QThread>

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <vector>

namespace Corvanta::Logger {
namespace {

std::atomic<int> consoleLevel{0};
std::atomic<int> fileLevel{0};

struct FileSink {
    std::mutex mutex;
    QFile file;
    bool openFailed = false;
    std::map<int, Observer> observers;
    int nextObserverId = 1;
};

FileSink &Sink()
{
    // Never destroyed: static objects may still log while the process unwinds.
    static auto *sink = new FileSink;
    return *sink;
}

const char *LevelName(int level)
{
    switch (level) {
    case Error: return "ERROR";
    case Warning: return "WARN ";
    case Info: return "INFO ";
    case Debug: return "DEBUG";
    case Trace: return "TRACE";
    default: return "?????";
    }
}

// Keeps one previous file beside the current one; the caller holds the sink mutex.
void RotateIfNeeded(FileSink &sink)
{
    if (sink.file.isOpen() && sink.file.size() < MaxFileSize)
        return;
    const QString path = QString::fromStdString(GetLogFilePath());
    if (sink.file.isOpen()) {
        sink.file.close();
        QFile::remove(path + ".1");
        QFile::rename(path, path + ".1");
    }
    static std::once_flag flushAtExit;
    std::call_once(flushAtExit, [] { std::atexit(Flush); });
    // The log names rooms, people and files: it lives where only the user may look. A folder that
    // is not the user's own gets no log at all.
    sink.file.setFileName(path);
    sink.openFailed = !PrivateFiles::EnsureDataFolder(QFileInfo(path).absolutePath())
                      || !PrivateFiles::Open(sink.file, QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text);
}

std::string Format(const char *format, va_list args)
{
    va_list copy;
    va_copy(copy, args);
    char buffer[512];
    const int needed = std::vsnprintf(buffer, sizeof buffer, format, args);
    std::string text;
    if (needed < 0) {
        text = format;
    } else if (static_cast<size_t>(needed) < sizeof buffer) {
        text.assign(buffer, static_cast<size_t>(needed));
    } else {
        text.resize(static_cast<size_t>(needed) + 1);
        std::vsnprintf(text.data(), text.size(), format, copy);
        text.resize(static_cast<size_t>(needed));
    }
    va_end(copy);
    return text;
}

// Whether a line of this level reaches a sink or an observer, before anything is formatted for it.
bool WouldLog(int level)
{
    if (level <= 0)
        return false;
    if (level <= consoleLevel || level <= fileLevel)
        return true;
    auto &sink = Sink();
    std::lock_guard lock(sink.mutex);
    return !sink.observers.empty();
}

} // namespace

bool IsEnabled(int level)
{
    return WouldLog(level);
}

void SetConsoleLogLevel(int level) { consoleLevel = level; }
void SetFileLogLevel(int level) { fileLevel = level; }
int GetConsoleLogLevel() { return consoleLevel; }
int GetFileLogLevel() { return fileLevel; }

std::string GetLogFilePath()
{
    return (AppFolder(QStandardPaths::GenericDataLocation) + "/logs/corvanta.log").toStdString();
}

void Flush()
{
    auto &sink = Sink();
    std::lock_guard lock(sink.mutex);
    if (sink.file.isOpen())
        sink.file.flush();
}

void Log(int level, const std::string &category, const char *format, ...)
{
    if (!WouldLog(level))
        return;
    auto &sink = Sink();
    const bool toConsole = level <= consoleLevel;
    const bool toFile = level <= fileLevel;

    va_list args;
    va_start(args, format);
    const std::string message = Format(format, args);
    va_end(args);

    const QByteArray stamp = QDateTime::currentDateTime().toString(Qt::ISODateWithMs).toUtf8();
    char prefix[160];
    std::snprintf(prefix, sizeof prefix, "%s %s [%s] (%p) ", stamp.constData(), LevelName(level),
                  category.c_str(), static_cast<void *>(QThread::currentThread()));
    const std::string line = std::string(prefix) + message + '\n';

    std::lock_guard lock(sink.mutex);
    if (toConsole) {
        std::fputs(line.c_str(), stderr);
        std::fflush(stderr);
    }
    if (toFile) {
        RotateIfNeeded(sink);
        if (!sink.openFailed) {
            sink.file.write(line.data(), static_cast<qint64>(line.size()));
            // Failures are rare and must survive a crash that follows them.
            if (level <= Warning)
                sink.file.flush();
        }
    }
    // Observers must not log themselves: they run under the sink's lock to keep lines in order.
    for (const auto &[id, observer] : sink.observers)
        observer(level, category, message);
}

void LogQtMessage(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    int level = Debug;
    switch (type) {
    case QtDebugMsg: level = Debug; break;
    case QtInfoMsg: level = Info; break;
    case QtWarningMsg: level = Warning; break;
    case QtCriticalMsg:
    case QtFatalMsg: level = Error; break;
    }
    if (WouldLog(level))
        Log(level, "Qt", "%s", Redacted(message.toStdString()).c_str());
    if (type == QtFatalMsg) {
        // The program ends here: whoever started it learns why, even with the console's log switched off.
        if (Error > consoleLevel)
            std::fprintf(stderr, "%s\n", Redacted(message.toStdString()).c_str());
        Flush();
        std::abort();
    }
}

int AddObserver(Observer observer)
{
    auto &sink = Sink();
    std::lock_guard lock(sink.mutex);
    const int id = sink.nextObserverId++;
    sink.observers.emplace(id, std::move(observer));
    return id;
}

void RemoveObserver(int id)
{
    auto &sink = Sink();
    std::lock_guard lock(sink.mutex);
    sink.observers.erase(id);
}

} // namespace Corvanta::Logger
