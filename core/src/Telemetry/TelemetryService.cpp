#include "Corvanta/TelemetryService.h"

#include "Corvanta/Configuration.h"
#include "Corvanta/ConfigurationKeys.h"
#include "Corvanta/Diagnostics.h"
#include "Corvanta/Logger.h"
#include "Corvanta/Mixpanel/Event.h"
#include "Corvanta/PrivateFiles.h"
#include "Corvanta/SavedFiles.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>

namespace Corvanta {

std::shared_ptr<TelemetryService> TelemetryService::Instance()
{
    static std::shared_ptr<TelemetryService> instance(new TelemetryService);
    return instance;
}

void TelemetryService::Init()
{
    std::lock_guard lock(mutex);
    initialised = true;
}

std::string TelemetryService::GetEventsFilePath() const
{
    return Configuration::GetFileLocation() + "/telemetry/events.jsonl";
}

void TelemetryService::Track(const Mixpanel::Event &event)
{
    if (Configuration::GetPropertyBool(Settings::DisableTelemetry, false))
        return;
    QJsonObject properties = event.GetProperties();
    std::lock_guard lock(mutex);
    if (!initialised) {
        LOG(Logger::Warning, "Telemetry", "Event %s tracked before Init; dropped", event.GetName().c_str());
        return;
    }
    // The room of the session fills in for events that name none; an event's own room wins.
    if (!roomId.empty() && !properties.contains("room_id"))
        properties.insert("room_id", QString::fromStdString(roomId));
    if (!roomName.empty() && !properties.contains("room_name"))
        properties.insert("room_name", QString::fromStdString(roomName));
    const QJsonObject line{
        {"event", QString::fromStdString(event.GetName())},
        {"properties", properties},
        {"time", QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs)},
        {"appType", QString::fromStdString(Diagnostics::GetAppType())},
    };
    // The events name rooms and what the user did in them: only the user may read them.
    const QString path = QString::fromStdString(GetEventsFilePath());
    QFile file(path);
    if (!PrivateFiles::EnsureDataFolder(QFileInfo(path).absolutePath())) {
        SavedFiles::LogFailure("Telemetry", "An event", path, QStringLiteral("its folder cannot be made the user's own"));
        return;
    }
    if (!PrivateFiles::Open(file, QIODevice::WriteOnly | QIODevice::Append)) {
        SavedFiles::LogFailure("Telemetry", "An event", path, file.errorString());
        return;
    }
    // A line whole or none: a reader of the file never meets half an event. Nothing of the user's is
    // lost with an event, so only the log hears of it.
    QString error;
    if (!SavedFiles::AppendWhole(file, QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n', &error))
        SavedFiles::LogFailure("Telemetry", "An event", path, error);
}

void TelemetryService::Close()
{
    std::lock_guard lock(mutex);
    initialised = false;
}

void TelemetryService::SetRoomInfo(const std::string &id, const std::string &name)
{
    std::lock_guard lock(mutex);
    roomId = id;
    roomName = name;
}

} // namespace Corvanta
