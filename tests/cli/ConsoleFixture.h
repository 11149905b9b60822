#pragma once

#include "ConsoleApp.h"
#include "ConsoleOutput.h"

#include <QMutex>
#include <QStringList>

#include <memory>

// One ConsoleApp as main makes it, with what it prints collected instead of written, and the room it
// joined left when the test ends.
class ConsoleFixture {
public:
    explicit ConsoleFixture(std::chrono::milliseconds ownerPresenceUnit = std::chrono::seconds(1),
                            std::chrono::milliseconds sourceLookupTime = std::chrono::seconds(1))
        : app(std::make_unique<ConsoleApp>(ownerPresenceUnit, sourceLookupTime))
    {
        SetLineSink([this](bool isError, const std::string &line) {
            QMutexLocker lock(&mutex);
            (isError ? err : out).append(QString::fromStdString(line));
        });
    }
    ~ConsoleFixture()
    {
        app.reset();
        SetLineSink({});
    }

    QStringList Out() const
    {
        QMutexLocker lock(&mutex);
        return out;
    }
    QStringList Err() const
    {
        QMutexLocker lock(&mutex);
        return err;
    }

    std::unique_ptr<ConsoleApp> app;

private:
    mutable QMutex mutex;
    QStringList out;
    QStringList err;
};
