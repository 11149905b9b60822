/*
 * Carries SIGTERM from the signal handler into the event loop through a socket pair. The handler
 * writes one byte, the notifier sees the other end become readable, and ReadSignal takes the byte
 * and emits TerminationRequested. The pair is global because a signal handler is given no object.
 */
#include "TerminationSignalHandler.h"

#include <Corvanta/Logger.h>

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// [0] is written by the signal handler, [1] read on the GUI thread.
int signalPipe[2] = {-1, -1};

void OnTerminationSignal(int)
{
    // The interrupted code may be about to read errno, which write can change.
    const int savedErrno = errno;
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(signalPipe[0], &byte, 1);
    errno = savedErrno;
}

} // namespace

TerminationSignalHandler::TerminationSignalHandler(QObject *parent) : QObject(parent)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0) {
        LOG(Corvanta::Logger::Error, "App", "SIGTERM will end the client without saving its state");
        return;
    }
    notifier = new QSocketNotifier(signalPipe[1], QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &TerminationSignalHandler::ReadSignal);

    // Installed last, so that the handler finds an open pair.
    struct sigaction action {};
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
}

TerminationSignalHandler::~TerminationSignalHandler()
{
    // Without a notifier no handler was installed. Otherwise the default action returns before the
    // descriptors close, so that a late signal does not write to a closed one.
    if (!notifier)
        return;
    ::signal(SIGTERM, SIG_DFL);
    ::close(signalPipe[0]);
    ::close(signalPipe[1]);
    signalPipe[0] = signalPipe[1] = -1;
}

void TerminationSignalHandler::ReadSignal()
{
    char byte = 0;
    [[maybe_unused]] const auto read = ::read(signalPipe[1], &byte, 1);
    LOG(Corvanta::Logger::Info, "App", "Asked to quit (SIGTERM)");
    emit TerminationRequested();
}
