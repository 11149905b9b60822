#pragma once

#include "components/StreamModals/SourcePreview/SourcePreviewRegistration.h"
#include "components/StreamModals/StreamSettings/StreamSettingsController.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class LiveRoom;
class ViewContext;
class SourcePreview;
namespace Corvanta {
class NDIStreamSettings;
class OutgoingStreamManager;
struct NDISource;
} // namespace Corvanta

// The "Stream NDI" dialog: the NDI sources found on the local network, a live preview of the chosen
// one, its receive bandwidth and the stream's quality choices. START publishes the source into the
// room; the choices of that start come back at the next opening and can be exported and imported.
// A settings file's bit rate holds, also against the user, until the preview reports the source again.
class NDIModalController : public StreamSettingsController {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool startStreamEnabled READ IsStartStreamEnabled NOTIFY StartStreamEnabledChanged)
    Q_PROPERTY(QList<OptionItem *> sourcesAvailable READ GetSourcesAvailable NOTIFY SourcesChanged)
    Q_PROPERTY(QList<OptionItem *> bandwidthList READ GetBandwidthList CONSTANT)
    Q_PROPERTY(QString sourceSelected READ GetSourceSelected WRITE SetSourceSelected NOTIFY SourceChanged)
    Q_PROPERTY(int bandwidthSelected READ GetBandwidthSelected WRITE SetBandwidthSelected NOTIFY BandwidthChanged)
    Q_PROPERTY(int audioChannelLayout READ GetAudioChannelLayoutSelected WRITE SetAudioChannelLayoutSelected NOTIFY
                   AudioChannelLayoutSelectedChanged)
public:
    explicit NDIModalController(QQuickItem *parent = nullptr);
    ~NDIModalController() override;

    // Creates the dialog under `parent` (the live-room view) and opens it; null when the window, its
    // QML engine, the document or the room is missing.
    static NDIModalController *Open(const std::shared_ptr<ViewContext> &window, QQuickItem *parent);
    // What Open sets before the dialog completes.
    void Bind(std::weak_ptr<ViewContext> mainWindow, std::weak_ptr<LiveRoom> liveRoom);
    // What Open does once the dialog is open: follows the preview's reports and colour.
    void AttachSourcePreview(SourcePreview *sourcePreview);

    bool IsStartStreamEnabled() const { return !selectedSource.empty(); }
    QList<OptionItem *> GetSourcesAvailable() const { return sources; }
    QList<OptionItem *> GetBandwidthList() const { return bandwidthList; }
    QString GetSourceSelected() const { return QString::fromStdString(selectedSource); }
    void SetSourceSelected(const QString &name);
    int GetBandwidthSelected() const { return bandwidth; }
    void SetBandwidthSelected(int value);
    // 0 is the source's rate; a rate is kept within 1 … 60.
    void SetFrameRateSelected(double value) override;

    Q_INVOKABLE void execute();
    Q_INVOKABLE void resetSettings();
    Q_INVOKABLE void closeModal();

    bool LoadSettings(const std::string &path) override;
    void SaveSettings(const std::string &path) const override;

signals:
    void StartStreamEnabledChanged();
    void SourcesChanged();
    void SourceChanged();
    void BandwidthChanged();

public slots:
    void componentComplete() override;
    void OnMetadataChanged();
    void OnSettingsChanged();

protected:
    QString SettingsFileFilter() const override;

private:
    friend class TestNDIModalController;

    void StartSourceDiscovery();
    void StopSourceDiscovery();
    void OnSourcesDiscovered(const QStringList &names);
    void StartPreview();
    void StopPreview();
    void ReloadPreview();
    Corvanta::NDIStreamSettings MakeStreamSettings(int height) const;

    std::weak_ptr<LiveRoom> room;
    std::weak_ptr<ViewContext> window;
    QPointer<SourcePreview> preview;
    SourcePreviewRegistration previewRegistration;
    std::function<void(const std::vector<Corvanta::NDISource> &)> discoveryCallback;
    uint64_t discoveryHandle = UINT64_MAX;
    // The window's engine streams that run the discovery and the preview's capture, to end them with.
    std::shared_ptr<Corvanta::OutgoingStreamManager> discoveryStreams;
    std::shared_ptr<Corvanta::OutgoingStreamManager> previewStreams;
    std::string selectedSource;
    QString rememberedSourceName;
    int bandwidth = 1;
    int sourceResolution = 1080;
    bool inMetadata = false;
    bool reloadPending = false;
    OptionList sources;
    OptionList bandwidthList;
};
