/*
 * Fetches one stream's connection figures from its room's statistics client and publishes them as
 * QML properties. SetStream finds the client through the stream's room; for a remote participant a
 * timer then repeats the request. Answers arrive separately, as a signal of the client, and are
 * matched to the stream by its identifier string before the setters take them over. Each setter
 * goes through Store, so QML hears only of figures that changed.
 */
#include "ConnectivityPanelController.h"

#include "room/StreamItem.h"
#include "room/StreamRoom.h"

#include <Corvanta/Backend/ConnectivityStatsClient.h>

#include <QTimerEvent>

#include <locale>
#include <sstream>

namespace {

// Writes before it signals, so that a handler reading the property gets the new value. An equal
// value is dropped: a repeated answer with the same figures causes no QML updates.
template<typename Value, typename Signal>
void Store(ConnectivityPanelController *owner, Value &member, const Value &value, Signal changed)
{
    if (member == value)
        return;
    member = value;
    emit(owner->*changed)();
}

} // namespace

ConnectivityPanelController::ConnectivityPanelController(QQuickItem *parent) : QQuickItem(parent)
{
    // Placeholder for the text figures until an answer arrives; the numeric ones start at -1 in
    // their declarations.
    const QString none = QStringLiteral("--");
    SetConnectionType(none);
    SetCpuType(none);
    SetOperatingSystem(none);
    SetPlatformVersion(none);
    SetApplicationVersion(none);
    SetCpuAppUsage(none);
    SetCpuSystemUsage(none);
}

ConnectivityPanelController::~ConnectivityPanelController()
{
    if (refreshTimerId != -1)
        killTimer(refreshTimerId);
}

void ConnectivityPanelController::SetStream(std::weak_ptr<StreamItem> value)
{
    // Stored before the client is set, because SetConnectivityStatsClient reads the stream to
    // decide whether to start the timer.
    stream = std::move(value);
    std::shared_ptr<Corvanta::Backend::ConnectivityStatsClient> found;
    if (const auto item = stream.lock())
        if (const auto room = item->GetRoom().lock())
            found = room->GetServices().GetConnectivityStatsClient();
    // If the stream or its room is already gone, this passes null, which detaches the panel from
    // its former client.
    SetConnectivityStatsClient(std::move(found));
}

// Only a remote participant's figures are asked for: the local participant's own come through the
// client unasked, and other streams have no participant behind them.
void ConnectivityPanelController::SetConnectivityStatsClient(
    std::shared_ptr<Corvanta::Backend::ConnectivityStatsClient> value)
{
    if (value == client)
        return;
    // With neither signal nor slot named, this drops each connection from the old client to this
    // panel, so its late answers no longer arrive.
    if (client)
        disconnect(client.get(), nullptr, this, nullptr);
    client = std::move(value);
    if (!client)
        return;
    connect(client.get(), &Corvanta::Backend::ConnectivityStatsClient::ParticipantStatsReceived, this,
            &ConnectivityPanelController::OnParticipantStatsReceived);
    const auto item = stream.lock();
    if (!item || !item->IsParticipant() || item->IsLocalParticipant())
        return;
    if (refreshTimerId != -1)
        killTimer(refreshTimerId);
    // A coarse timer may be off by about 5 percent, here 4.75 to 5.25 seconds, which lets the
    // system group wake-ups. The request after it fills the panel at once instead of one interval
    // later.
    refreshTimerId = startTimer(RefreshIntervalMs, Qt::CoarseTimer);
    RequestParticipantStats();
}

void ConnectivityPanelController::RequestParticipantStats()
{
    // The stream is locked anew for each request, as it may have ended since the last one; then
    // nothing is asked.
    const auto item = stream.lock();
    if (item && client)
        client->ReceiveParticipantsStats(item->GetStreamIdentifier().ToString(true));
}

void ConnectivityPanelController::timerEvent(QTimerEvent *event)
{
    // The timer goes on while the panel is hidden, but its ticks ask for nothing. A panel shown
    // again therefore waits for the next tick, up to about five seconds.
    if (event->timerId() == refreshTimerId && isVisible())
        RequestParticipantStats();
}

void ConnectivityPanelController::OnParticipantStatsReceived(std::string streamId,
                                                             Corvanta::Backend::ConnectivityStats stats)
{
    const auto item = stream.lock();
    // Answers for other streams can come through the same client. The identifier must be formatted
    // as in RequestParticipantStats, with the same argument to ToString, or no answer would match.
    if (!item || streamId != item->GetStreamIdentifier().ToString(true))
        return;
    SetDownloadBitrate(stats.downloadBitrate);
    SetUploadBitrate(stats.uploadBitrate);
    SetRoundTripTime(stats.roundTripTime);
    SetJitter(stats.jitter);
    SetConnectionType(QString::fromStdString(stats.connectionType));
    SetPlatformVersion(QString::fromStdString(stats.platformVersion));
    SetApplicationVersion(QString::fromStdString(stats.applicationVersion));
    SetOperatingSystem(QString::fromStdString(stats.operatingSystem));
    SetCpuAppUsage(QString::fromStdString(stats.cpuAppUsage));
    SetCpuType(QString::fromStdString(stats.cpuType));
    SetCpuSystemUsage(QString::fromStdString(stats.cpuSystemUsage));
}

QString ConnectivityPanelController::convertBpsToMbpsValue(double bitsPerSecond) const
{
    std::ostringstream text;
    // The classic locale fixes the decimal point whatever the user's language settings are.
    text.imbue(std::locale::classic());
    // With fixed notation the precision counts decimals, so 500000 gives "0.500". Without it, it
    // would count significant digits and 12345678 would give "12.3".
    text.setf(std::ios::fixed);
    text.precision(3);
    text << bitsPerSecond / 1000000.0;
    return QString::fromStdString(text.str());
}

void ConnectivityPanelController::SetConnectionType(const QString &value)
{
    Store(this, connectionType, value, &ConnectivityPanelController::ConnectionTypeChanged);
}

void ConnectivityPanelController::SetCpuType(const QString &value)
{
    Store(this, cpuType, value, &ConnectivityPanelController::CpuTypeChanged);
}

void ConnectivityPanelController::SetOperatingSystem(const QString &value)
{
    Store(this, operatingSystem, value, &ConnectivityPanelController::OperatingSystemChanged);
}

void ConnectivityPanelController::SetPlatformVersion(const QString &value)
{
    Store(this, platformVersion, value, &ConnectivityPanelController::PlatformVersionChanged);
}

void ConnectivityPanelController::SetApplicationVersion(const QString &value)
{
    Store(this, applicationVersion, value, &ConnectivityPanelController::ApplicationVersionChanged);
}

void ConnectivityPanelController::SetCpuAppUsage(const QString &value)
{
    Store(this, cpuAppUsage, value, &ConnectivityPanelController::CpuAppUsageChanged);
}

void ConnectivityPanelController::SetCpuSystemUsage(const QString &value)
{
    Store(this, cpuSystemUsage, value, &ConnectivityPanelController::CpuSystemUsageChanged);
}

void ConnectivityPanelController::SetUploadBitrate(double value)
{
    Store(this, uploadBitrate, value, &ConnectivityPanelController::UploadBitrateChanged);
}

void ConnectivityPanelController::SetDownloadBitrate(double value)
{
    Store(this, downloadBitrate, value, &ConnectivityPanelController::DownloadBitrateChanged);
}

void ConnectivityPanelController::SetRoundTripTime(int value)
{
    Store(this, roundTripTime, value, &ConnectivityPanelController::RoundTripTimeChanged);
}

void ConnectivityPanelController::SetJitter(int value)
{
    Store(this, jitter, value, &ConnectivityPanelController::JitterChanged);
}
