/*
 * Starts work on other threads, then reaches objects through queued, blocking and by-name calls.
 */
#include "PanelController.h"

#include <QtConcurrent/QtConcurrentRun>
#include <thread>

// A std::thread named in a comment is no offence.
void PanelController::Refresh()
{
    std::thread worker([] {});
    // A std::thread destroyed while still joinable ends the program, so it is detached first.
    worker.detach();
    QtConcurrent::run([] { return 1; });
    QMetaObject::invokeMethod(
        room,
        [this] { Apply(); },
        Qt::QueuedConnection);
    QMetaObject::invokeMethod(this, [this] { Apply(); }, Qt::QueuedConnection);
    QMetaObject::invokeMethod(this, "apply", Qt::BlockingQueuedConnection);
    QMetaObject::invokeMethod(dialog, "open");
    std::this_thread::yield();
}
