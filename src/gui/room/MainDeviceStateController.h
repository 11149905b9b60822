/*
 * Declares the object through which QML reads and switches the participant's devices. The getters
 * compute their answers from a weakly held room, a shared stream item and the configuration, and a
 * binding reads them again when the property's NOTIFY signal comes. The room and the stream are
 * supplied through SetRoom and SetMainDeviceStream; until a stream is set, microphone, camera and
 * speaker answer none and not enabled.
 */
#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <memory>

class MainDeviceRoom;
class StreamItem;

// One object for the state of the local participant's own devices in a live room: the tool bar's
// and the stream windows' device buttons read and switch the microphone, camera and speaker through
// it, and the noise-suppression and background-blur settings.
class MainDeviceStateController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isViewOnlyMode READ IsViewOnlyMode NOTIFY IsViewOnlyModeChanged)
    Q_PROPERTY(bool isMicNone READ IsMicNone NOTIFY IsMicNoneChanged)
    Q_PROPERTY(bool isMicEnabled READ IsMicEnabled WRITE SetMicEnabled NOTIFY IsMicEnabledChanged)
    Q_PROPERTY(bool isNoiseSuppressionEnabled READ IsNoiseSuppressionEnabled WRITE SetNoiseSuppressionEnabled
                   NOTIFY NoiseSuppressionEnabledChanged)
    Q_PROPERTY(bool isCamNone READ IsCamNone NOTIFY IsCamNoneChanged)
    Q_PROPERTY(bool isCamEnabled READ IsCamEnabled WRITE SetCamEnabled NOTIFY IsCamEnabledChanged)
    Q_PROPERTY(bool isBackgroundBlurEnabled READ IsBackgroundBlurEnabled WRITE SetBackgroundBlurEnabled
                   NOTIFY BackgroundBlurEnabledChanged)
    Q_PROPERTY(bool isSpeakerNone READ IsSpeakerNone NOTIFY IsSpeakerNoneChanged)
    Q_PROPERTY(bool isSpeakerEnabled READ IsSpeakerEnabled WRITE SetSpeakerEnabled NOTIFY IsSpeakerEnabledChanged)
    Q_PROPERTY(bool isDeviceSettingsOpened READ IsDeviceSettingsOpened NOTIFY IsDeviceSettingsOpenedChanged)
public:
    explicit MainDeviceStateController(QObject *parent = nullptr);
    ~MainDeviceStateController() override;

    void SetRoom(std::weak_ptr<MainDeviceRoom> room);
    // Null is allowed and takes the devices away: the three None getters then answer true.
    void SetMainDeviceStream(const std::shared_ptr<StreamItem> &stream);

    bool IsViewOnlyMode() const;
    bool IsMicNone() const;
    // True needs both an audio source and the switch turned on.
    bool IsMicEnabled() const;
    // Does nothing without a stream; otherwise switches it and saves the choice.
    void SetMicEnabled(bool enabled);
    bool IsNoiseSuppressionEnabled() const;
    void SetNoiseSuppressionEnabled(bool enabled);
    bool IsCamNone() const;
    bool IsCamEnabled() const;
    void SetCamEnabled(bool enabled);
    bool IsBackgroundBlurEnabled() const;
    void SetBackgroundBlurEnabled(bool enabled);
    bool IsSpeakerNone() const;
    bool IsSpeakerEnabled() const;
    void SetSpeakerEnabled(bool enabled);
    // Whether the room's device settings dialog is open.
    bool IsDeviceSettingsOpened() const;

    // Does nothing when the room is gone.
    Q_INVOKABLE void showDeviceSettingsModal();

signals:
    void IsViewOnlyModeChanged();
    void IsMicNoneChanged();
    void IsMicEnabledChanged();
    void NoiseSuppressionEnabledChanged();
    void IsCamNoneChanged();
    void IsCamEnabledChanged();
    void BackgroundBlurEnabledChanged();
    void IsSpeakerNoneChanged();
    void IsSpeakerEnabledChanged();
    void IsDeviceSettingsOpenedChanged();

private:
    void OnMainDeviceSettingsOpenedChanged();

    // Weak, so this object does not keep the room alive; each use locks it first and copes with
    // null.
    std::weak_ptr<MainDeviceRoom> room;
    // Shared, so the item stays alive while its signals are connected here; null until one is set.
    std::shared_ptr<StreamItem> mainDeviceStream;
};
