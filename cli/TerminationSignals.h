#pragma once

#include <QObject>

#include <functional>
#include <memory>

class QSocketNotifier;

// SIGINT and SIGTERM, turned into one call on the main thread's event loop: a signal handler may do
// next to nothing, so it only writes a byte that the loop then reads.
class TerminationSignals : public QObject {
    Q_OBJECT
public:
    explicit TerminationSignals(std::function<void()> onTermination);
    ~TerminationSignals() override;

private:
    std::function<void()> onTermination;
    std::unique_ptr<QSocketNotifier> notifier;
};
