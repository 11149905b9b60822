/*
 * Declares a QML element whose properties mirror the latest figures received for one stream.
 * SetStream is the entry point: it leads to the client, whose answers reach
 * OnParticipantStatsReceived and from there the public setters. The stream is held weakly and the
 * client strongly, so the panel never prolongs the life of a stream but can rely on its client
 * between answers.
 */
#pragma once

#include <Corvanta/Backend/ConnectivityStats.h>

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <string>

class StreamItem;
namespace Corvanta::Backend {
class ConnectivityStatsClient;
}

// The figures that the owner of one participant stream reports about its connection and machine, as
// the room's statistics client answers them; asked for every few seconds while the panel shows.
class ConnectivityPanelController : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString connectionType READ GetConnectionType WRITE SetConnectionType NOTIFY ConnectionTypeChanged)
    Q_PROPERTY(QString cpuType READ GetCpuType WRITE SetCpuType NOTIFY CpuTypeChanged)
    Q_PROPERTY(QString operatingSystem READ GetOperatingSystem WRITE SetOperatingSystem NOTIFY OperatingSystemChanged)
    Q_PROPERTY(QString platformVersion READ GetPlatformVersion WRITE SetPlatformVersion NOTIFY PlatformVersionChanged)
    Q_PROPERTY(QString applicationVersion READ GetApplicationVersion WRITE SetApplicationVersion
                   NOTIFY ApplicationVersionChanged)
    Q_PROPERTY(QString cpuAppUsage READ GetCpuAppUsage WRITE SetCpuAppUsage NOTIFY CpuAppUsageChanged)
    Q_PROPERTY(QString cpuSystemUsage READ GetCpuSystemUsage WRITE SetCpuSystemUsage NOTIFY CpuSystemUsageChanged)
    Q_PROPERTY(double uploadBitrate READ GetUploadBitrate WRITE SetUploadBitrate NOTIFY UploadBitrateChanged)
    Q_PROPERTY(double downloadBitrate READ GetDownloadBitrate WRITE SetDownloadBitrate NOTIFY DownloadBitrateChanged)
    Q_PROPERTY(int roundTripTime READ GetRoundTripTime WRITE SetRoundTripTime NOTIFY RoundTripTimeChanged)
    Q_PROPERTY(int jitter READ GetJitter WRITE SetJitter NOTIFY JitterChanged)

public:
    // Milliseconds between two requests. The first goes out at once, so a visible panel asks at
    // about 0, 5 and 10 seconds.
    static constexpr int RefreshIntervalMs = 5000;

    explicit ConnectivityPanelController(QQuickItem *parent = nullptr);
    ~ConnectivityPanelController() override;

    // Takes a weak pointer that may already be expired; the panel then has no client and asks for
    // nothing.
    void SetStream(std::weak_ptr<StreamItem> stream);
    // Megabits per second with three decimals, a point and no grouping: 12345678 gives "12.346".
    Q_INVOKABLE QString convertBpsToMbpsValue(double bitsPerSecond) const;

    // The text getters return "--" from construction until a setter replaces it, so QML can show
    // them without a check for empty text.
    QString GetConnectionType() const { return connectionType; }
    void SetConnectionType(const QString &value);
    QString GetCpuType() const { return cpuType; }
    void SetCpuType(const QString &value);
    QString GetOperatingSystem() const { return operatingSystem; }
    void SetOperatingSystem(const QString &value);
    QString GetPlatformVersion() const { return platformVersion; }
    void SetPlatformVersion(const QString &value);
    QString GetApplicationVersion() const { return applicationVersion; }
    void SetApplicationVersion(const QString &value);
    QString GetCpuAppUsage() const { return cpuAppUsage; }
    void SetCpuAppUsage(const QString &value);
    QString GetCpuSystemUsage() const { return cpuSystemUsage; }
    void SetCpuSystemUsage(const QString &value);
    // The numeric getters return -1 until a first value is set, which QML can tell from a measured
    // 0.
    double GetUploadBitrate() const { return uploadBitrate; }
    void SetUploadBitrate(double value);
    double GetDownloadBitrate() const { return downloadBitrate; }
    void SetDownloadBitrate(double value);
    int GetRoundTripTime() const { return roundTripTime; }
    void SetRoundTripTime(int value);
    int GetJitter() const { return jitter; }
    void SetJitter(int value);

    // The refresh timer's id, -1 while none runs.
    int GetRefreshTimerId() const { return refreshTimerId; }
    // Sends one request and returns without a result; the figures follow later through the
    // client's signal. Does nothing without a live stream and a client.
    void RequestParticipantStats();

signals:
    // Like the other change signals, emitted only when the stored value differs from the new one.
    void ConnectionTypeChanged();
    void CpuTypeChanged();
    void OperatingSystemChanged();
    void PlatformVersionChanged();
    void ApplicationVersionChanged();
    void CpuSystemUsageChanged();
    void CpuAppUsageChanged();
    void UploadBitrateChanged();
    void DownloadBitrateChanged();
    void RoundTripTimeChanged();
    void JitterChanged();

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    // Expects `stream` to be set already. A null client is allowed and only detaches the old one.
    void SetConnectivityStatsClient(std::shared_ptr<Corvanta::Backend::ConnectivityStatsClient> client);
    void OnParticipantStatsReceived(std::string streamId, Corvanta::Backend::ConnectivityStats stats);

    int refreshTimerId = -1;
    // Shared ownership keeps the client, and so the connection to its signal, alive while the
    // panel follows it.
    std::shared_ptr<Corvanta::Backend::ConnectivityStatsClient> client;
    // Locked at each use; an expired stream makes requests and answers do nothing.
    std::weak_ptr<StreamItem> stream;
    QString connectionType;
    QString cpuType;
    QString operatingSystem;
    QString platformVersion;
    QString applicationVersion;
    QString cpuAppUsage;
    QString cpuSystemUsage;
    double uploadBitrate = -1.0;
    double downloadBitrate = -1.0;
    int roundTripTime = -1;
    int jitter = -1;
};
