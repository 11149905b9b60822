#pragma once

#include <QtGlobal>
#include <functional>
#include <string>

class QMessageLogContext;
class QString;

namespace Corvanta::Logger {

// 1 failures, 2 tolerated surprises, 3 notable events, 4 diagnostic detail, 5 per-message traces.
// A sink whose level is 0 writes nothing.
enum Level : int {
    Off = 0,
    Error = 1,
    Warning = 2,
    Info = 3,
    Debug = 4,
    Trace = 5,
};

void SetConsoleLogLevel(int level);
void SetFileLogLevel(int level);
int GetConsoleLogLevel();
int GetFileLogLevel();

// The file sink writes to <app data>/logs/corvanta.log and rotates it at MaxFileSize.
std::string GetLogFilePath();
inline constexpr qint64 MaxFileSize = 8 * 1024 * 1024;
void Flush();

// Whether a line of this level reaches a sink or an observer: for work done only for a log line,
// such as redacting a message that is logged at level 5.
bool IsEnabled(int level);

void Log(int level, const std::string &category, const char *format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 3, 4)))
#endif
    ;

// A link, request or message with its secrets replaced by "[redacted]": the values of query, form and
// JSON fields that carry tokens, codes, sign-in state, passwords, keys, pins and invite ids, the path
// segment after accept_invite, accept_special_invite, reset-password and verify, and the password of
// an address's user part. Every log line that shows a link or a request passes it through this.
// Text without secrets comes back unchanged.
std::string Redacted(const std::string &text);

// Installed as Qt's message handler so that Qt's own warnings land in the same log (redacted: Qt names
// the addresses it fails to load).
void LogQtMessage(QtMsgType type, const QMessageLogContext &context, const QString &message);

// Every line that passes either sink's level, also when both sinks are off; for tests that check
// what was logged. Returns an id for RemoveObserver.
using Observer = std::function<void(int level, const std::string &category, const std::string &message)>;
int AddObserver(Observer observer);
void RemoveObserver(int id);

} // namespace Corvanta::Logger

#define LOG(level, category, ...) ::Corvanta::Logger::Log(static_cast<int>(level), (category), __VA_ARGS__)
