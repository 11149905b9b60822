#pragma once

#include <QProcess>
#include <QStringList>

#include <functional>

// The built corvanta-cli, run as a user runs it.
struct CliRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs to the end; the process ends by itself in every case these tests start this way.
CliRun RunCli(const QStringList &arguments, const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment());
// Started and left running, for the tests that stop it from outside.
void StartCli(QProcess &process, const QStringList &arguments,
              const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment());
// Runs a stream start, with `input` on its standard input, until it reports the room connection, then
// lets `whileConnected` look at the running program, sends the signal and waits for the end;
// `connected` is false when the connection was never reported.
struct StoppedRun : CliRun {
    bool connected = false;
    bool normalExit = false;
};
StoppedRun RunUntilConnectedThenSignal(const QStringList &arguments, const QProcessEnvironment &environment,
                                       int signal, const QByteArray &input = {},
                                       const std::function<void(QProcess &)> &whileConnected = {});
