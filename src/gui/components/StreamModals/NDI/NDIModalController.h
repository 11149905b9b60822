#pragma once

#include "components/StreamModals/SourcePreview/SourcePreviewRegistration.h"
#include "utils/OptionList.h"

#include <QList>
#include <QPointer>
#include <QQuickItem>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class LiveRoom;
class ViewContext;
class OptionItem;
class SourcePreview;
namespace Corvanta {
class NDIStreamSettings;
struct NDISource;
struct VideoColorCharacteristics;
} // namespace Corvanta

Q_MOC_INCLUDE("utils/OptionItem.h")

// The "Stream NDI" dialog: the NDI sources found on the local network, a live preview of the chosen
// one, its receive bandwidth and the stream's quality choices. START publishes the source into the
// room; the choices of that start come back at the next opening and can be exported and imported.
class NDIModalController : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool startStreamEnabled READ IsStartStreamEnabled NOTIFY StartStreamEnabledChanged)
    Q_PROPERTY(QList<OptionItem *> sourcesAvailable READ GetSourcesAvailable NOTIFY SourcesChanged)
    Q_PROPERTY(QList<OptionItem *> bandwidthList READ GetBandwidthList CONSTANT)
    Q_PROPERTY(QList<OptionItem *> resolutionList READ GetResolutionList CONSTANT)
    Q_PROPERTY(QList<OptionItem *> frameRateList READ GetFrameRateList CONSTANT)
    Q_PROPERTY(QList<OptionItem *> pixelFormatList READ GetPixelFormatList CONSTANT)
    Q_PROPERTY(QList<OptionItem *> videoRangeList READ GetVideoRangeList CONSTANT)
    Q_PROPERTY(QList<OptionItem *> audioChannelLayoutList READ GetAudioChannelLayoutList CONSTANT)
    Q_PROPERTY(QString sourceSelected READ GetSourceSelected WRITE SetSourceSelected NOTIFY SourceChanged)
    Q_PROPERTY(int bandwidthSelected READ GetBandwidthSelected WRITE SetBandwidthSelected NOTIFY BandwidthChanged)
    Q_PROPERTY(int resolutionSelected READ GetResolutionSelected WRITE SetResolutionSelected NOTIFY ResolutionChanged)
    Q_PROPERTY(double frameRateSelected READ GetFrameRateSelected WRITE SetFrameRateSelected NOTIFY FrameRateChanged)
    Q_PROPERTY(QString frameRateSelectedString READ GetFrameRateSelectedString NOTIFY FrameRateChanged)
    Q_PROPERTY(int pixelFormatSelected READ GetPixelFormatSelected WRITE SetPixelFormatSelected NOTIFY
                   PixelFormatChanged)
    Q_PROPERTY(int videoRangeSelected READ GetVideoRangeSelected WRITE SetVideoRangeSelected NOTIFY
                   ColorCharacteristicsChanged)
    Q_PROPERTY(bool enableThreadloomScaling READ GetEnableThreadloomScaling WRITE SetEnableThreadloomScaling NOTIFY
                   EnableThreadloomScalingChanged)
    Q_PROPERTY(bool enhanceQuality READ GetEnhanceQuality WRITE SetEnhanceQuality NOTIFY
                   EnableQualityEnhancementChanged)
    Q_PROPERTY(int audioChannelLayout READ GetAudioChannelLayout WRITE SetAudioChannelLayout NOTIFY
                   AudioChannelLayoutChanged)
    Q_PROPERTY(int bitRate READ GetBitRate WRITE SetBitRate NOTIFY BitRateChanged)
    Q_PROPERTY(int minBitRate READ GetMinBitRate CONSTANT)
    Q_PROPERTY(int maxBitRate READ GetMaxBitRate CONSTANT)
    // The help centre's article on which colour formats each platform carries.
    Q_PROPERTY(QString colorFidelityArticleLink READ GetColorFidelityArticleLink CONSTANT)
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
    QList<OptionItem *> GetBandwidthList();
    QList<OptionItem *> GetResolutionList() const { return resolutionList; }
    QList<OptionItem *> GetFrameRateList() const { return frameRateList; }
    QList<OptionItem *> GetPixelFormatList();
    QList<OptionItem *> GetVideoRangeList();
    QList<OptionItem *> GetAudioChannelLayoutList();
    QString GetSourceSelected() const { return QString::fromStdString(selectedSource); }
    void SetSourceSelected(const QString &name);
    int GetBandwidthSelected() const { return bandwidth; }
    void SetBandwidthSelected(int value);
    int GetResolutionSelected() const { return resolution; }
    void SetResolutionSelected(int value);
    double GetFrameRateSelected() const { return frameRate; }
    void SetFrameRateSelected(double value);
    QString GetFrameRateSelectedString() const;
    int GetPixelFormatSelected() const { return pixelFormat; }
    void SetPixelFormatSelected(int value);
    int GetVideoRangeSelected() const;
    void SetVideoRangeSelected(int value);
    bool GetEnableThreadloomScaling() const { return threadloomScaling; }
    void SetEnableThreadloomScaling(bool value);
    bool GetEnhanceQuality() const { return qualityEnhancement; }
    void SetEnhanceQuality(bool value);
    int GetAudioChannelLayout() const { return audioChannelLayout; }
    void SetAudioChannelLayout(int value);
    int GetBitRate() const { return bitRate; }
    void SetBitRate(int kbps);
    int GetMinBitRate() const;
    int GetMaxBitRate() const;
    QString GetColorFidelityArticleLink() const;

    Q_INVOKABLE void selectDefaultFrameRateOption(bool isDefault) { defaultFrameRate = isDefault; }
    Q_INVOKABLE void importSettings();
    Q_INVOKABLE void exportSettings();
    Q_INVOKABLE void execute();
    Q_INVOKABLE void resetSettings();
    Q_INVOKABLE void closeModal();

    // The dialog's settings files; the empty path is the store's remembered settings of the last start.
    bool LoadSettings(const std::string &path);
    void SaveSettings(const std::string &path) const;

signals:
    void StartStreamEnabledChanged();
    void SourcesChanged();
    void SourceChanged();
    void BandwidthChanged();
    void ResolutionChanged();
    void FrameRateChanged();
    void PixelFormatChanged();
    void ColorCharacteristicsChanged();
    void EnableThreadloomScalingChanged();
    void EnableQualityEnhancementChanged();
    void AudioChannelLayoutChanged();
    void BitRateChanged();

public slots:
    void componentComplete() override;
    void OnMetadataChanged();
    void OnSettingsChanged();

private:
    friend class TestNDIModalController;

    void StartSourceDiscovery();
    void StopSourceDiscovery();
    void OnSourcesDiscovered(const QStringList &names);
    void StartPreview();
    void StopPreview();
    void ReloadPreview();
    Corvanta::VideoColorCharacteristics GetColorCharacteristics() const;
    void SetColorCharacteristics(const Corvanta::VideoColorCharacteristics &colour);
    void UpdateBitRate(int kbps);
    Corvanta::NDIStreamSettings MakeStreamSettings(int height) const;

    std::weak_ptr<LiveRoom> room;
    std::weak_ptr<ViewContext> window;
    QPointer<SourcePreview> preview;
    SourcePreviewRegistration previewRegistration;
    std::function<void(const std::vector<Corvanta::NDISource> &)> discoveryCallback;
    uint64_t discoveryHandle = UINT64_MAX;
    std::string selectedSource;
    QString rememberedSourceName;
    int bandwidth = 1;
    int sourceResolution = 1080;
    int resolution = 1080;
    bool qualityEnhancement = false;
    double sourceFrameRate = 0;
    double frameRate = 0;
    bool defaultFrameRate = false;
    int pixelFormat = 1;
    bool threadloomScaling = true;
    int audioChannelLayout = 2;
    int bitRate = 5000;
    bool settingsLoaded = false;
    bool bitRateSetByUser = false;
    bool inMetadata = false;
    bool reloadPending = false;
    OptionList sources;
    OptionList bandwidthList;
    OptionList resolutionList;
    OptionList frameRateList;
    OptionList pixelFormatList;
    OptionList videoRangeList;
    OptionList audioChannelLayoutList;
};
