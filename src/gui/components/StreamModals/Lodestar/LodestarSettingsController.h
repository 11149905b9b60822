#pragma once

#include "utils/OptionList.h"

#include "LodestarSourceItem.h"

#include <Corvanta/LodestarStreamSettings.h>
#include <Corvanta/VideoColorCharacteristics.h>

#include <QList>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class OptionItem;
class SourcePreview;

Q_MOC_INCLUDE("utils/OptionItem.h")

// The settings of one stream from an editing application: the discovered sources, the format the
// stream is sent in, and four switches. The source's own metadata fills the choices in until the user
// overrides them; the frames that arrive are checked against the choices, and the settings go to and
// come from "*.cvc-lodestar" files.
// It passes 60 methods only through the accessors and change signals of the properties its QML reads by name.
class LodestarSettingsController : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QList<LodestarSourceItem *> sources READ GetSources NOTIFY SourcesListChanged)
    Q_PROPERTY(QList<OptionItem *> videoRangeList MEMBER videoRangeList CONSTANT)
    Q_PROPERTY(QList<OptionItem *> predefinedColorCodePointsList MEMBER predefinedColorCodePointsList NOTIFY
                   PredefinedColorCodePointsListChanged)
    Q_PROPERTY(QList<OptionItem *> colorSpacePrimariesList MEMBER colorSpacePrimariesList CONSTANT)
    Q_PROPERTY(QList<OptionItem *> transferCharacteristicsList MEMBER transferCharacteristicsList CONSTANT)
    Q_PROPERTY(QList<OptionItem *> audioChannelLayoutList MEMBER audioChannelLayoutList NOTIFY
                   AudioChannelLayoutListChanged)
    Q_PROPERTY(QList<OptionItem *> pixelFormatList MEMBER pixelFormatList CONSTANT)
    Q_PROPERTY(QList<OptionItem *> resolutionList MEMBER resolutionList CONSTANT)
    Q_PROPERTY(QList<OptionItem *> frameRateList MEMBER frameRateList CONSTANT)
    Q_PROPERTY(int specialization READ GetSpecialization NOTIFY SpecializationChanged)
    Q_PROPERTY(QString sourceIdSelected READ GetSourceIdSelected WRITE SetSourceIdSelected NOTIFY SourceIdChanged)
    Q_PROPERTY(int resolutionSelected READ GetResolutionSelected WRITE SetResolutionSelected NOTIFY ResolutionChanged)
    Q_PROPERTY(double frameRateSelected READ GetFrameRateSelected WRITE SetFrameRateSelected NOTIFY FrameRateChanged)
    Q_PROPERTY(QString frameRateSelectedString READ GetFrameRateSelectedString NOTIFY FrameRateChanged)
    Q_PROPERTY(int pixelFormatSelected READ GetPixelFormatSelected WRITE SetPixelFormatSelected NOTIFY
                   PixelFormatChanged)
    Q_PROPERTY(int predefinedColorCodePointsSelected READ GetPredefinedColorCodePointsSelected WRITE
                   SetPredefinedColorCodePointsSelected NOTIFY ColorCharacteristicsChanged)
    Q_PROPERTY(int colorSpacePrimariesSelected READ GetColorSpacePrimariesSelected WRITE
                   SetColorSpacePrimariesSelected NOTIFY ColorCharacteristicsChanged)
    Q_PROPERTY(int transferCharacteristicSelected READ GetTransferCharacteristicSelected WRITE
                   SetTransferCharacteristicSelected NOTIFY ColorCharacteristicsChanged)
    Q_PROPERTY(int videoRangeSelected READ GetVideoRangeSelected WRITE SetVideoRangeSelected NOTIFY
                   ColorCharacteristicsChanged)
    Q_PROPERTY(bool canSelectVideoRange READ CanSelectVideoRange NOTIFY CanSelectVideoRangeChanged)
    Q_PROPERTY(bool allowApproximateGamma READ GetAllowApproximateGamma WRITE SetAllowApproximateGamma NOTIFY
                   AllowApproximateGammaChanged)
    Q_PROPERTY(bool enableThreadloomScaling READ GetEnableThreadloomScaling WRITE SetEnableThreadloomScaling NOTIFY
                   EnableThreadloomScalingChanged)
    Q_PROPERTY(int audioChannelLayoutSelected READ GetAudioChannelLayoutSelected WRITE
                   SetAudioChannelLayoutSelected NOTIFY AudioChannelLayoutChanged)
    Q_PROPERTY(int bitRate READ GetBitRate WRITE SetBitRate NOTIFY BitRateChanged)
    Q_PROPERTY(int minBitRate READ GetMinBitRate CONSTANT)
    Q_PROPERTY(int maxBitRate READ GetMaxBitRate CONSTANT)
    Q_PROPERTY(bool optimizeTransport READ GetOptimizeTransport WRITE SetOptimizeTransport NOTIFY
                   OptimizeTransportChanged)
    Q_PROPERTY(bool enableFrameSync READ GetEnableFrameSync WRITE SetEnableFrameSync NOTIFY EnableFrameSyncChanged)
    Q_PROPERTY(bool enhanceQuality READ GetEnhanceQuality WRITE SetEnhanceQuality NOTIFY
                   EnableQualityEnhancementChanged)
    Q_PROPERTY(bool settingsOverriddenByUser READ GetSettingsOverriddenByUser WRITE SetSettingsOverriddenByUser
                   NOTIFY SettingsOverriddenByUserChanged)
    Q_PROPERTY(bool showUpdateSettingsMessage READ GetShowUpdateSettingsMessage WRITE SetShowUpdateSettingsMessage
                   NOTIFY ShowUpdateSettingsMessageChanged)
    // The service's help centre ("https://" and its host), which the view's two articles lie on.
    Q_PROPERTY(QString helpCenterRoot READ GetHelpCenterRoot CONSTANT)
public:
    explicit LodestarSettingsController(QQuickItem *parent = nullptr);
    ~LodestarSettingsController() override;

    void SetSpecialization(int value);
    int GetSpecialization() const { return specialization; }
    // The preview of the chosen source, whose observer reports what the source delivers.
    void SetSourcePreview(SourcePreview *preview);
    SourcePreview *GetSourcePreview() const;
    void Initialize();
    void StartFrameMetadataObserver();
    void StopFrameMetadataObserver();
    bool IsUpdatingFromMetadata() const { return updatingFromMetadata; }
    void MarkSettingsChangePending() { settingsChangePending = true; }
    // An empty path is the store's own copy, which the next opening loads.
    void SaveSettings(const std::string &path) const;
    bool LoadSettings(const std::string &path);
    void ResetToSourceDefaults();

    QList<LodestarSourceItem *> GetSources() const { return sources; }
    // The application kind of a listed source; empty when the id is not listed.
    std::optional<int> GetApplicationKindOf(const QString &sourceId) const;
    QString GetSourceIdSelected() const { return sourceIdSelected; }
    void SetSourceIdSelected(const QString &id);
    int GetResolutionSelected() const { return resolutionSelected; }
    void SetResolutionSelected(int resolution);
    double GetFrameRateSelected() const { return frameRateSelected; }
    void SetFrameRateSelected(double frameRate);
    QString GetFrameRateSelectedString() const;
    int GetPixelFormatSelected() const { return pixelFormatSelected; }
    void SetPixelFormatSelected(int format);
    int GetPredefinedColorCodePointsSelected() const;
    void SetPredefinedColorCodePointsSelected(int preset);
    int GetColorSpacePrimariesSelected() const;
    void SetColorSpacePrimariesSelected(int primaries);
    int GetTransferCharacteristicSelected() const;
    void SetTransferCharacteristicSelected(int transfer);
    int GetVideoRangeSelected() const;
    void SetVideoRangeSelected(int range);
    bool CanSelectVideoRange() const;
    // The colour the stream is sent with: the chosen preset's, or the custom one.
    Corvanta::VideoColorCharacteristics GetColorCharacteristics() const;
    bool GetAllowApproximateGamma() const { return allowApproximateGamma; }
    void SetAllowApproximateGamma(bool allow);
    bool GetEnableThreadloomScaling() const { return enableThreadloomScaling; }
    void SetEnableThreadloomScaling(bool enable);
    int GetAudioChannelLayoutSelected() const;
    void SetAudioChannelLayoutSelected(int layout);
    int GetBitRate() const { return bitRate; }
    void SetBitRate(int kbps);
    int GetMinBitRate() const;
    int GetMaxBitRate() const;
    bool GetOptimizeTransport() const { return optimizeTransport; }
    void SetOptimizeTransport(bool optimize);
    bool GetEnableFrameSync() const { return enableFrameSync; }
    void SetEnableFrameSync(bool enable);
    bool GetEnhanceQuality() const { return enhanceQuality; }
    void SetEnhanceQuality(bool enhance);
    bool GetSettingsOverriddenByUser() const { return settingsOverriddenByUser; }
    void SetSettingsOverriddenByUser(bool overridden);
    bool GetShowUpdateSettingsMessage() const { return showUpdateSettingsMessage; }
    void SetShowUpdateSettingsMessage(bool show);

    QString GetHelpCenterRoot() const;

    Q_INVOKABLE void importSettings();
    Q_INVOKABLE void exportSettings();

    // What the core's reports do once they are on the controller's thread.
    void OnSourcesDiscovered(const std::vector<Corvanta::LodestarSourceInfo> &reported);
    void OnFrameMetadata(const Corvanta::LodestarMetadata &frames);

public slots:
    void OnMetadataChanged();
    void OnContentIDChanged();

signals:
    void SpecializationChanged();
    void SourcesListChanged();
    void FrameMetadataChanged();
    void SourceIdChanged();
    void ResolutionChanged();
    void FrameRateChanged();
    void PixelFormatChanged();
    void ColorCharacteristicsChanged();
    void AllowApproximateGammaChanged();
    void EnableThreadloomScalingChanged();
    void AudioChannelLayoutChanged();
    void BitRateChanged();
    void OptimizeTransportChanged();
    void EnableFrameSyncChanged();
    void EnableQualityEnhancementChanged();
    void StartStreamEnabledChanged();
    void SettingsChanged();
    void SettingsOverriddenByUserChanged();
    void ShowUpdateSettingsMessageChanged();
    void PredefinedColorCodePointsListChanged();
    void AudioChannelLayoutListChanged();
    void CanSelectVideoRangeChanged();

private:
    static constexpr uint64_t NoDiscovery = UINT64_MAX;

    void StartSourceDiscovery();
    void StopSourceDiscovery();
    void SetPixelFormatInternal(int format);
    void SetAudioChannelLayoutInternal(int layout);
    void SetPresetInternal(int preset);
    void SetColorInternal(Corvanta::VideoColorCharacteristics colour);
    void SetBitRateInternal(int kbps);
    void ApplyDefaultBitRate();
    void ApplySourceDefaultColor();
    void UpdateColor(const Corvanta::VideoColorCharacteristics &colour);
    void UpdateAudio(const Corvanta::LodestarMetadata &metadata);
    void ClearUserOverrides();
    void RebuildPresetList();
    void RebuildAudioChannelLayoutList();
    int NearestResolution(int height) const;
    bool IsPresetOffered(int preset) const;

    int specialization = 0;
    std::function<void(const std::vector<Corvanta::LodestarSourceInfo> &)> discoveryCallback;
    uint64_t discoveryHandle = NoDiscovery;
    std::vector<Corvanta::LodestarSourceInfo> sourceRecords;
    QString sourceIdSelected;
    uint32_t lastContentId = Corvanta::LodestarMetadata::NoContentId;
    int sourceResolution = 0;
    int resolutionSelected = 1080;
    bool resolutionFollowsSource = true;
    double sourceFrameRate = 0.0;
    double frameRateSelected = 0.0;
    bool frameRateFollowsSource = true;
    int sourcePixelFormat = 1;
    int pixelFormatSelected = 1;
    bool pixelFormatFollowsSource = true;
    Corvanta::VideoColorCharacteristics sourceColor;
    Corvanta::VideoColorCharacteristics sourceDefaultColor = Corvanta::VideoColorCharacteristics::BT709();
    Corvanta::VideoColorCharacteristics customColor = Corvanta::VideoColorCharacteristics::BT709();
    int presetSelected = 1;
    bool allowApproximateGamma = true;
    bool enableThreadloomScaling = true;
    int sourceAudioChannelLayout = -1;
    int audioChannelLayoutSelected = -1;
    bool audioChannelLayoutFollowsSource = true;
    int bitRate = 1000;
    bool optimizeTransport = false;
    bool enableFrameSync = false;
    bool enhanceQuality = false;
    bool bitRateSetByUser = false;
    bool importLock = false;
    bool updatingFromMetadata = false;
    bool settingsChangePending = false;
    bool settingsOverriddenByUser = false;
    bool showUpdateSettingsMessage = false;
    QPointer<SourcePreview> sourcePreview;
    // The capture whose frames are observed; empty while none is.
    std::string frameObserverCaptureId;
    QString preferredSourceId;
    Corvanta::LodestarMetadata frameMetadata;
    OwnedOptionList<LodestarSourceItem> sources;
    OptionList resolutionList;
    OptionList frameRateList;
    OptionList pixelFormatList;
    OptionList videoRangeList;
    OptionList predefinedColorCodePointsList;
    OptionList colorSpacePrimariesList;
    OptionList transferCharacteristicsList;
    OptionList audioChannelLayoutList;
};
