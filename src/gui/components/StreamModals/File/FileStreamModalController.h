#pragma once

#include "components/StreamModals/StreamSettings/StreamSettingsController.h"

#include <Corvanta/FileStreamSettings.h>
#include <Corvanta/VideoColorCharacteristics.h>
#include <Corvanta/VideoFileMetadata.h>

#include <QList>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>
#include <string>

class LiveRoom;
class ViewContext;
class SourcePreview;

// The "Stream File" and "Stream URL" dialogs: a local video file or a public URL, probed on a worker
// thread so that the choices can start from the media's own values, and published into the room as a
// content stream. The last started stream's settings of each kind come back at the next opening and
// can be exported to and imported from files; an imported bit rate holds until the next probe, unless
// the user sets another.
class FileStreamModalController : public StreamSettingsController {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QList<OptionItem *> audioSampleRateList READ GetAudioSampleRateList NOTIFY AudioSampleRateListChanged)
    Q_PROPERTY(QList<OptionItem *> playbackPrivilegesList READ GetPlaybackPrivilegesList CONSTANT)
    Q_PROPERTY(QString fileLocation READ GetFileLocation WRITE SetFileLocationPath NOTIFY FileLocationChanged)
    Q_PROPERTY(bool isURL READ IsURL CONSTANT)
    Q_PROPERTY(bool displayFileName READ IsDisplayingFileName CONSTANT)
    Q_PROPERTY(bool startStreamEnabled READ IsStartStreamEnabled NOTIFY StartStreamEnabledChanged)
    Q_PROPERTY(bool isStreamOnlyMode READ IsStreamOnlyMode CONSTANT)
    Q_PROPERTY(int audioSampleRateSelected READ GetAudioSampleRateSelected WRITE SetAudioSampleRateSelected NOTIFY
                   AudioSampleRateSelectedChanged)
    Q_PROPERTY(int playbackPrivilegesSelected READ GetPlaybackPrivilegesSelected WRITE
                   SetPlaybackPrivilegesSelected NOTIFY PlaybackPrivilegesSelectedChanged)
    // The help centre's article on which URLs and formats can be streamed.
    Q_PROPERTY(QString urlHelpArticleLink READ GetURLHelpArticleLink CONSTANT)
    // The chosen location is being read; once read, why it cannot be streamed (empty when it can).
    Q_PROPERTY(bool readingSource READ IsReadingSource NOTIFY ReadingSourceChanged)
    Q_PROPERTY(QString sourceProblem READ GetSourceProblem NOTIFY SourceProblemChanged)
public:
    explicit FileStreamModalController(QQuickItem *parent = nullptr);
    ~FileStreamModalController() override;

    // Creates the dialog under `parent` (the live-room view) and opens it; null when the window, its
    // QML engine, the document or the room is missing.
    static FileStreamModalController *Open(const std::shared_ptr<ViewContext> &window, QQuickItem *parent, bool isURL,
                                           bool displayFileName, const std::string &location,
                                           const std::string &displayName);
    // What Open sets before the dialog completes.
    void Bind(std::weak_ptr<ViewContext> mainWindow, std::weak_ptr<LiveRoom> liveRoom, bool url, bool showName,
              const std::string &location, const std::string &name);

    QString GetFileLocation() const { return QString::fromStdString(fileLocation.path); }
    void SetFileLocationPath(const QString &path) { SetFileLocation(path, {}); }
    bool IsURL() const { return isURL; }
    bool IsDisplayingFileName() const { return displayFileName; }
    bool IsStartStreamEnabled() const { return startStreamEnabled; }
    bool IsStreamOnlyMode() const;
    int GetAudioSampleRateSelected() const { return audioSampleRate; }
    void SetAudioSampleRateSelected(int rate);
    int GetPlaybackPrivilegesSelected() const { return playbackPrivileges; }
    void SetPlaybackPrivilegesSelected(int privileges);
    QString GetURLHelpArticleLink() const;
    bool IsReadingSource() const { return readingSource; }
    QString GetSourceProblem() const { return sourceProblem; }
    QList<OptionItem *> GetAudioSampleRateList() const { return audioSampleRateList; }
    QList<OptionItem *> GetPlaybackPrivilegesList() const { return playbackPrivilegesList; }

    Q_INVOKABLE void readVideoFileMetadata(bool setValues = true);
    Q_INVOKABLE void execute();
    Q_INVOKABLE void resetSettings();
    Q_INVOKABLE void closeModal();

    // The location and its choices, then the location is read again without taking its values.
    bool LoadSettings(const std::string &path) override;
    void SaveSettings(const std::string &path) const override;

signals:
    void StartStreamEnabledChanged();
    void FileLocationChanged();
    void AudioSampleRateListChanged();
    void AudioSampleRateSelectedChanged();
    void PlaybackPrivilegesSelectedChanged();
    void ReadingSourceChanged();
    void SourceProblemChanged();

public slots:
    void componentComplete() override;

protected:
    QString SettingsFileFilter() const override;
    // -1 is the source's own layout.
    void StoreAudioChannelLayout(int layout) override;

private:
    // What one read of the location found, and why it found nothing where the probe says.
    struct SourceRead {
        std::optional<Corvanta::VideoFileMetadata> metadata;
        std::string failure;
    };

    void OnVideoFileMetadataRead(const SourceRead &answer, bool setValues);
    void SetSourceState(bool reading, const QString &problem);
    void UpdateFromMetadata(const std::optional<Corvanta::VideoFileMetadata> &metadata, bool setValues);
    void ShowInPreview(const std::optional<Corvanta::VideoFileMetadata> &metadata);
    int NearestResolutionEntry(int width, int height) const;
    void SetFileLocation(const QString &path, const QString &bookmark);
    // False when the entity names no location.
    template<typename Entity>
    bool ApplySettingsEntity(const Entity &entity);
    template<typename Entity>
    Entity MakeSettingsEntity() const;
    void SetPlaybackPrivileges(int privileges);
    std::string StreamDisplayName() const;

    std::weak_ptr<LiveRoom> room;
    std::weak_ptr<ViewContext> window;
    QPointer<SourcePreview> sourcePreview;
    Corvanta::FileLocation fileLocation;
    std::string displayName;
    bool isURL = false;
    bool displayFileName = false;
    bool startStreamEnabled = false;
    bool readingSource = false;
    QString sourceProblem;
    int sourceReads = 0;
    int sourceResolution = 1080;
    int sourcePixelFormat = 1;
    bool hasAudio = false;
    int audioSampleRate = 48000;
    int sourceAudioSampleRate = 48000;
    int sourceAudioChannelLayout = 2;
    int playbackPrivileges = 0;
    OptionList audioSampleRateList;
    OptionList playbackPrivilegesList;
};
