/*
 * Declares the QML item behind the settings page, whose properties join the controls to the stored
 * choices. Codec getters return cached members, while the switch getters ask the services or the
 * configuration. Writing a property stores the value and sends its change signal, by which the
 * bindings read it again.
 */
#pragma once

#include <QList>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class AppServices;
class OptionItem;

// The settings window's content: the codecs of the user's camera stream and of content streams, the
// debug-info switch and recording-agent testing. Every choice is stored the moment it is made. The
// debug-info switch is the application's debug mode, from the services its window hands in.
class SettingsViewController : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QList<OptionItem *> userCameraVideoCodecs MEMBER userCameraVideoCodecs CONSTANT)
    Q_PROPERTY(QList<OptionItem *> contentStreamVideoCodecs MEMBER contentStreamVideoCodecs CONSTANT)
    Q_PROPERTY(QList<OptionItem *> contentStreamAudioCodecs MEMBER contentStreamAudioCodecs CONSTANT)
    Q_PROPERTY(int userCameraVideoCodec READ GetUserCameraVideoCodec WRITE SetUserCameraVideoCodec
                   NOTIFY UserCameraVideoCodecChanged)
    Q_PROPERTY(int contentStreamVideoCodec READ GetContentStreamVideoCodec WRITE SetContentStreamVideoCodec
                   NOTIFY ContentStreamVideoCodecChanged)
    Q_PROPERTY(int contentStreamAudioCodec READ GetContentStreamAudioCodec WRITE SetContentStreamAudioCodec
                   NOTIFY ContentStreamAudioCodecChanged)
    Q_PROPERTY(bool enableDebugInfo READ IsDebugInfoEnabled WRITE SetDebugInfoEnabled NOTIFY DebugInfoStateChanged)
    Q_PROPERTY(bool enableRecordingAgentTesting READ IsRecordingAgentTestingEnabled
                   WRITE SetRecordingAgentTestingEnabled NOTIFY RecordingAgentTestingStateChanged)
public:
    explicit SettingsViewController(QQuickItem *parent = nullptr);
    ~SettingsViewController() override;

    // Takes a plain pointer without owning it, so the services must outlive this item or be
    // replaced by null. No signal is sent: a binding that has already read the switch learns of
    // the services at the next DebugInfoStateChanged.
    void SetAppServices(AppServices *services) { app = services; }

    int GetUserCameraVideoCodec() const { return userCameraVideoCodec; }
    void SetUserCameraVideoCodec(int codec);
    int GetContentStreamVideoCodec() const { return contentStreamVideoCodec; }
    void SetContentStreamVideoCodec(int codec);
    int GetContentStreamAudioCodec() const { return contentStreamAudioCodec; }
    void SetContentStreamAudioCodec(int codec);
    bool IsDebugInfoEnabled() const;
    void SetDebugInfoEnabled(bool enabled);
    bool IsRecordingAgentTestingEnabled() const;
    void SetRecordingAgentTestingEnabled(bool enabled);

signals:
    // The setters send these only on a change; componentComplete sends all of them once without
    // one.
    void UserCameraVideoCodecChanged();
    void ContentStreamVideoCodecChanged();
    void ContentStreamAudioCodecChanged();
    void DebugInfoStateChanged();
    void RecordingAgentTestingStateChanged();

protected:
    // Called by the QML engine once the item and its initial properties are set up.
    void componentComplete() override;

private:
    AppServices *app = nullptr;
    // Copies of the stored codec numbers, read once in the constructor. A change made to the
    // configuration elsewhere does not show here. Zero is no codec in the lists and is overwritten
    // before the scene can read it.
    int userCameraVideoCodec = 0;
    int contentStreamVideoCodec = 0;
    int contentStreamAudioCodec = 0;
    // Owned by this item and not to be changed after construction, as QML reads them as constants.
    QList<OptionItem *> userCameraVideoCodecs;
    QList<OptionItem *> contentStreamVideoCodecs;
    QList<OptionItem *> contentStreamAudioCodecs;
};
