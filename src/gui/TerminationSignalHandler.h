#pragma once

#include <QObject>

class QSocketNotifier;

// Turns SIGTERM (what the updater sends before it replaces the client) into a signal on the GUI
// thread, so that the client quits as if the user had closed it and saves its state on the way.
// The signal handler only writes to a pipe; everything else runs in the event loop. One per process.
class TerminationSignalHandler : public QObject {
    Q_OBJECT
public:
    explicit TerminationSignalHandler(QObject *parent = nullptr);
    ~TerminationSignalHandler() override;

signals:
    void TerminationRequested();

private:
    void ReadSignal();

    QSocketNotifier *notifier = nullptr;
};
