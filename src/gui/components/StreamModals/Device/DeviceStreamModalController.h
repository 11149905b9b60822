#pragma once

#include "components/StreamModals/SourcePreview/SourcePreviewRegistration.h"
#include "components/StreamModals/StreamSettings/StreamSettingsController.h"

#include <Corvanta/DeviceSettingsEntity.h>
#include <Corvanta/DeviceStreamSettings.h>
#include <Corvanta/StreamSettings.h>
#include <Corvanta/VideoColorCharacteristics.h>

#include <QList>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <string>

class LiveRoom;
class ViewContext;
class QMediaDevices;
class SourcePreview;
namespace Corvanta {
class OutgoingStreamManager;
}

// The "Stream Device" dialog (and its "Stream Elgato" form for capture cards of that brand): a camera
// and a microphone, previewed while the dialog is open and published into the room as a stream of
// their own with the chosen resolution, frame rate, colour and maximum bit rate. The choices of the
// last start are kept for the next opening and can be exported to and imported from files.
class DeviceStreamModalController : public StreamSettingsController {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QList<OptionItem *> videoSources READ GetVideoSources NOTIFY VideoSourcesChanged)
    Q_PROPERTY(QList<OptionItem *> audioSources READ GetAudioSources NOTIFY AudioSourcesChanged)
    Q_PROPERTY(int specialization READ GetSpecialization CONSTANT)
    Q_PROPERTY(int videoSourceSelected READ GetVideoSourceSelected WRITE SetVideoSourceSelected NOTIFY
                   VideoSourceSelectedChanged)
    Q_PROPERTY(int audioSourceSelected READ GetAudioSourceSelected WRITE SetAudioSourceSelected NOTIFY
                   AudioSourceSelectedChanged)
    Q_PROPERTY(bool startStreamEnabled READ IsStartStreamEnabled NOTIFY StartStreamEnabledChanged)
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

    Q_INVOKABLE void closeModal();
    Q_INVOKABLE void resetSettings();
    Q_INVOKABLE void execute();

    // The saved settings of the dialog's form; the defaults replace the selection first, quietly.
    bool LoadSettings(const std::string &path) override;
    void SaveSettings(const std::string &path) const override;

signals:
    void StartStreamEnabledChanged();
    void VideoSourceSelectedChanged();
    void AudioSourceSelectedChanged();
    void DefaultFrameRateChanged();
    void VideoSourcesChanged();
    void AudioSourcesChanged();

public slots:
    void componentComplete() override;

protected:
    QString SettingsFileFilter() const override;
    // A preset starts from the shown colour with its unspecified values filled in.
    Corvanta::VideoColorCharacteristics ColorBeforePreset() const override { return GetEffectiveColorCharacteristics(); }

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
    Corvanta::VideoColorCharacteristics GetEffectiveColorCharacteristics() const;
    QString NameOfSelected(const QList<OptionItem *> &list, int value) const;
    void ReportFailedStart();

    std::weak_ptr<LiveRoom> room;
    std::weak_ptr<ViewContext> window;
    bool initialized = false;
    int specialization = Generic;
    const double defaultFrameRate = 30.0;
    const int defaultResolution = 720;
    const int defaultPixelFormat = 1;
    const Corvanta::VideoColorCharacteristics defaultColorCharacteristics =
        Corvanta::VideoColorCharacteristics::BT709();
    const int defaultAudioChannelLayout = 2;
    const int defaultBitRate = 3000;
    OptionList videoSources;
    OptionList audioSources;
    QPointer<QMediaDevices> mediaDevices;
    QPointer<SourcePreview> preview;
    SourcePreviewRegistration previewRegistration;
    std::string captureId;
    // The window's engine streams that run the preview's capture, to end it with.
    std::shared_ptr<Corvanta::OutgoingStreamManager> previewStreams;
    // The devices and the kind of the current selection; the format's choices are the base's.
    Corvanta::DeviceStreamParameters held;
};
