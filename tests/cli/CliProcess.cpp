/*
 * Starts the built client as a child process and gathers its output, errors and exit code. Both
 * runners go through StartCli and wait with a time limit, so a client that hangs cannot hang the
 * tests for good.
 */
#include "CliProcess.h"

#include <QDeadlineTimer>

#include <signal.h>

void StartCli(QProcess &process, const QStringList &arguments, const QProcessEnvironment &environment)
{
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(CORVANTA_CLI_PATH), arguments);
    process.waitForStarted();
}

CliRun RunCli(const QStringList &arguments, const QProcessEnvironment &environment)
{
    QProcess process;
    StartCli(process, arguments, environment);
    process.closeWriteChannel();
    // Bounded by the slowest command's own schedule (the five-second NDI listing), not waited out.
    process.waitForFinished(30000);
    // The exit code means nothing after a crash, so such a run reports -1, which no expected code
    // matches.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

StoppedRun RunUntilConnectedThenSignal(const QStringList &arguments, const QProcessEnvironment &environment,
                                       int signal, const QByteArray &input,
                                       const std::function<void(QProcess &)> &whileConnected)
{
    QProcess process;
    StartCli(process, arguments, environment);
    if (!input.isEmpty())
        process.write(input);
    // The channel closes only after the queued input is written, so the client reads the input and
    // then the end of it.
    process.closeWriteChannel();
    QByteArray out;
    const QDeadlineTimer deadline(15000);
    StoppedRun run;
    // The text is searched before the deadline is checked, and in everything read so far, so a
    // line split over two reads still counts.
    while (!(run.connected = out.contains("Connected to room\n")) && !deadline.hasExpired() &&
           process.state() == QProcess::Running) {
        process.waitForReadyRead(int(deadline.remainingTime()));
        out += process.readAllStandardOutput();
    }
    if (run.connected && whileConnected)
        whileConnected(process);
    ::kill(pid_t(process.processId()), signal);
    process.waitForFinished(15000);
    // The loop has already taken the earlier output from the process; only the remainder is left
    // to append.
    run.out = QString::fromUtf8(out + process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    run.normalExit = process.exitStatus() == QProcess::NormalExit;
    run.exitCode = process.exitCode();
    return run;
}
