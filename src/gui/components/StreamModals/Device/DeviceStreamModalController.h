#pragma once

#include "components/StreamModals/SourcePreview/SourcePreviewRegistration.h"
#include "utils/OptionList.h"

#include <Corvanta/DeviceSettingsEntity.h>
#include <Corvanta/DeviceStreamSettings.h>
#include <Corvanta/StreamSettings.h>
#include <Corvanta/VideoColorCharacteristics.h>

#include <QList>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <string>

class LiveRoom;
class ViewContext;
class OptionItem;
class QMediaDevices;
class SourcePreview;

Q_MOC_INCLUDE("utils/OptionItem.h")

// The "Stream Device" dialog (and its "Stream Elgato" form for capture cards of that brand): a camera
// and a microphone, previewed while the dialog is open and published into the room as a stream of
// their own with the chosen resolution, frame rate, colour and maximum bit rate. The choices of the
// last start are kept for the next opening and can be exported to and imported from files.
// It passes 60 methods only through the accessors and change signals of the properties its QML reads by name.
class DeviceStreamModalController : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QList<OptionItem *> videoSources READ GetVideoSources NOTIFY VideoSourcesChanged)
    Q_PROPERTY(QList<OptionItem *> audioSources READ GetAudioSources NOTIFY AudioSourcesChanged)
    Q_PROPERTY(QList<OptionItem *> pixelFormatList MEMBER pixelFormatList CONSTANT)
    Q_PROPERTY(QList<OptionItem *> resolutionList MEMBER resolutionList CONSTANT)
    Q_PROPERTY(QList<OptionItem *> frameRateList MEMBER frameRateList CONSTANT)
    Q_PROPERTY(QList<OptionItem *> audioChannelLayoutList MEMBER audioChannelLayoutList NOTIFY
                   AudioChannelLayoutListChanged)
    Q_PROPERTY(QList<OptionItem *> videoRangeList MEMBER videoRangeList CONSTANT)
    Q_PROPERTY(QList<OptionItem *> predefinedColorCodePointsList MEMBER predefinedColorCodePointsList CONSTANT)
    Q_PROPERTY(QList<OptionItem *> colorSpacePrimariesList MEMBER colorSpacePrimariesList CONSTANT)
    Q_PROPERTY(QList<OptionItem *> transferCharacteristicsList MEMBER transferCharacteristicsList CONSTANT)
    Q_PROPERTY(int specialization READ GetSpecialization CONSTANT)
    Q_PROPERTY(int videoSourceSelected READ GetVideoSourceSelected WRITE SetVideoSourceSelected NOTIFY
                   VideoSourceSelectedChanged)
    Q_PROPERTY(int audioSourceSelected READ GetAudioSourceSelected WRITE SetAudioSourceSelected NOTIFY
                   AudioSourceSelectedChanged)
    Q_PROPERTY(bool startStreamEnabled READ IsStartStreamEnabled NOTIFY StartStreamEnabledChanged)
    Q_PROPERTY(int resolutionSelected READ GetResolutionSelected WRITE SetResolutionSelected NOTIFY ResolutionChanged)
    Q_PROPERTY(double frameRateSelected READ GetFrameRateSelected WRITE SetFrameRateSelected NOTIFY FrameRateChanged)
    Q_PROPERTY(QString frameRateSelectedString READ GetFrameRateSelectedString NOTIFY FrameRateChanged)
    Q_PROPERTY(int pixelFormatSelected READ GetPixelFormatSelected WRITE SetPixelFormatSelected NOTIFY
                   PixelFormatChanged)
    Q_PROPERTY(int predefinedColorCodePointsSelected READ GetPredefinedColorCodePointsSelected WRITE
                   SetPredefinedColorCodePointsSelected NOTIFY ColorCharacteristicsSelectedChanged)
    Q_PROPERTY(int colorSpacePrimariesSelected READ GetColorSpacePrimariesSelected WRITE
                   SetColorSpacePrimariesSelected NOTIFY ColorCharacteristicsSelectedChanged)
    Q_PROPERTY(int transferCharacteristicSelected READ GetTransferCharacteristicSelected WRITE
                   SetTransferCharacteristicSelected NOTIFY ColorCharacteristicsSelectedChanged)
    Q_PROPERTY(int videoRangeSelected READ GetVideoRangeSelected WRITE SetVideoRangeSelected NOTIFY
                   ColorCharacteristicsSelectedChanged)
    Q_PROPERTY(int audioChannelLayoutSelected READ GetAudioChannelLayoutSelected WRITE
                   SetAudioChannelLayoutSelected NOTIFY AudioChannelLayoutSelectedChanged)
    Q_PROPERTY(int bitRate READ GetBitRate WRITE SetBitRate NOTIFY BitRateChanged)
    Q_PROPERTY(int minBitRate READ GetMinBitRate CONSTANT)
    Q_PROPERTY(int maxBitRate READ GetMaxBitRate CONSTANT)
    // The help centre's article on which colour formats each platform carries.
    Q_PROPERTY(QString colorFidelityArticleLink READ GetColorFidelityArticleLink CONSTANT)
public:
    // The dialog's two forms; any other value behaves as Generic.
    enum Specialization { Generic = 0, Elgato = 1 };

    explicit DeviceStreamModalController(QQuickItem *parent = nullptr);
    ~DeviceStreamModalController() override;

    // Creates the dialog under `container` (the live-room view) and opens it; null when the window,
    // its QML engine, the document or the room is missing.
    static DeviceStreamModalController *Open(const std::shared_ptr<ViewContext> &window, QQuickItem *container,
                                             int specialization);
    // What Open sets before the dialog completes.
    void Bind(std::weak_ptr<ViewContext> mainWindow, std::weak_ptr<LiveRoom> liveRoom, int kind);

    QList<OptionItem *> GetVideoSources() const { return videoSources; }
    QList<OptionItem *> GetAudioSources() const { return audioSources; }
    int GetSpecialization() const { return specialization; }
    int GetVideoSourceSelected() const { return held.videoDevice; }
    void SetVideoSourceSelected(int index) { SelectVideoSource(index, false); }
    int GetAudioSourceSelected() const { return held.media.audioInputDevice; }
    void SetAudioSourceSelected(int index) { SelectAudioSource(index, false); }
    bool IsStartStreamEnabled() const;
    int GetResolutionSelected() const;
    void SetResolutionSelected(int resolution);
    double GetFrameRateSelected() const { return held.media.frameRate; }
    void SetFrameRateSelected(double frameRate);
    QString GetFrameRateSelectedString() const;
    int GetPixelFormatSelected() const;
    void SetPixelFormatSelected(int format);
    int GetPredefinedColorCodePointsSelected() const { return colorPreset; }
    void SetPredefinedColorCodePointsSelected(int preset);
    int GetColorSpacePrimariesSelected() const;
    void SetColorSpacePrimariesSelected(int primaries);
    int GetTransferCharacteristicSelected() const;
    void SetTransferCharacteristicSelected(int transfer);
    int GetVideoRangeSelected() const;
    void SetVideoRangeSelected(int range);
    int GetAudioChannelLayoutSelected() const;
    void SetAudioChannelLayoutSelected(int layout);
    int GetBitRate() const { return held.media.bitRate; }
    void SetBitRate(int kbps);
    int GetMinBitRate() const;
    int GetMaxBitRate() const;
    QString GetColorFidelityArticleLink() const;

    Q_INVOKABLE void closeModal();
    Q_INVOKABLE void resetSettings();
    Q_INVOKABLE void importSettings();
    Q_INVOKABLE void exportSettings();
    Q_INVOKABLE void execute();

    // The dialog's settings file: the store's own saved settings under the empty path.
    void LoadSettings(const std::string &path);
    void SaveSettings(const std::string &path) const;

signals:
    void StartStreamEnabledChanged();
    void VideoSourceSelectedChanged();
    void AudioSourceSelectedChanged();
    void ResolutionChanged();
    void FrameRateChanged();
    void DefaultFrameRateChanged();
    void PixelFormatChanged();
    void BitRateChanged();
    void VideoSourcesChanged();
    void AudioSourcesChanged();
    void AudioChannelLayoutSelectedChanged();
    void AudioChannelLayoutListChanged();
    void ColorCharacteristicsSelectedChanged();

public slots:
    void componentComplete() override;

private:
    bool IsElgato() const { return specialization == Elgato; }
    // The held settings with the colour to publish and the bit rates in bit/s.
    Corvanta::DeviceStreamSettings SettingsToSend(bool withPreviewColour) const;
    void SelectVideoSource(int index, bool force);
    void SelectAudioSource(int index, bool force);
    void RefreshVideoSources();
    void RefreshAudioSources();
    int GetCapturedVideoSourceIndex() const;
    int GetCapturedAudioSourceIndex() const;
    template<typename Entity>
    void ApplySavedSettings(const Entity &entity);
    template<typename Entity>
    Entity MakeSavedSettings() const;
    void StartPreview();
    void StopPreview();
    void ReloadPreview();
    // Settings loaded quietly (at opening, from a file): every shown choice is announced again.
    void AnnounceAllChoices();
    void ApplyBitRate(int kbps);
    int DefaultBitRate() const;
    Corvanta::VideoColorCharacteristics GetColorCharacteristics() const;
    Corvanta::VideoColorCharacteristics GetEffectiveColorCharacteristics() const;
    void SetColorCharacteristics(const Corvanta::VideoColorCharacteristics &colour);
    void ApplyColorPreset(const Corvanta::VideoColorCharacteristics &colour);
    void HoldColorPreset(int preset);
    QString NameOfSelected(const QList<OptionItem *> &list, int value) const;
    void ReportFailedStart();

    std::weak_ptr<LiveRoom> room;
    std::weak_ptr<ViewContext> window;
    bool initialized = false;
    int specialization = Generic;
    const double defaultFrameRate = 30.0;
    const int defaultResolution = 720;
    const int defaultPixelFormat = 1;
    int colorPreset = 1;
    const Corvanta::VideoColorCharacteristics defaultColorCharacteristics =
        Corvanta::VideoColorCharacteristics::BT709();
    const int defaultAudioChannelLayout = 2;
    const int defaultBitRate = 3000;
    bool bitRateLoadedFromFile = false;
    bool bitRateSetByUser = false;
    OptionList videoSources;
    OptionList resolutionList;
    OptionList frameRateList;
    OptionList pixelFormatList;
    OptionList predefinedColorCodePointsList;
    OptionList colorSpacePrimariesList;
    OptionList transferCharacteristicsList;
    OptionList videoRangeList;
    OptionList audioSources;
    OptionList audioChannelLayoutList;
    QPointer<QMediaDevices> mediaDevices;
    QPointer<SourcePreview> preview;
    SourcePreviewRegistration previewRegistration;
    std::string captureId;
    // The current selection; its bit rates in kbit/s.
    Corvanta::DeviceStreamParameters held;
};
