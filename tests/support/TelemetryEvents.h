#pragma once

#include <Corvanta/TelemetryService.h>

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>

// The properties of every analytics event of that name recorded so far, oldest first.
inline QList<QJsonObject> TrackedEvents(const QString &name)
{
    QFile file(QString::fromStdString(Corvanta::TelemetryService::Instance()->GetEventsFilePath()));
    QList<QJsonObject> found;
    if (!file.open(QIODevice::ReadOnly))
        return found;
    for (const QByteArray &line : file.readAll().split('\n')) {
        const QJsonObject event = QJsonDocument::fromJson(line).object();
        if (event["event"].toString() == name)
            found << event["properties"].toObject();
    }
    return found;
}
