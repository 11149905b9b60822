#pragma once

#include <QObject>

#include <functional>
#include <memory>

class QSocketNotifier;

namespace Platform {

// SIGINT (Ctrl+C), SIGTERM (what the updater and the system send) and SIGHUP (the terminal closed),
// each turned into one call on the event loop of the thread that made the object, so that a program
// ends the way it does when the user quits it: state saved, the last log lines written. The signal
// handler only writes the signal's number to a socket that the loop reads. One per process; the
// signals' default actions come back when it goes.
class TerminationSignals : public QObject {
    Q_OBJECT
public:
    explicit TerminationSignals(std::function<void(int signal)> onTermination);
    ~TerminationSignals() override;

    // "SIGINT", "SIGTERM", "SIGHUP"; "signal <n>" for any other.
    static QByteArray Name(int signal);

private:
    void Read();

    std::function<void(int)> onTermination;
    std::unique_ptr<QSocketNotifier> notifier;
};

} // namespace Platform
