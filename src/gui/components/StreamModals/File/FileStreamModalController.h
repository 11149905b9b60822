#pragma once

#include "utils/OptionList.h"

#include <Corvanta/FileStreamSettings.h>
#include <Corvanta/VideoColorCharacteristics.h>
#include <Corvanta/VideoFileMetadata.h>

#include <QList>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>
#include <string>

class LiveRoom;
class ViewContext;
class OptionItem;
class SourcePreview;

Q_MOC_INCLUDE("utils/OptionItem.h")

// The "Stream File" and "Stream URL" dialogs: a local video file or a public URL, probed on a worker
// thread so that the choices can start from the media's own values, and published into the room as a
// content stream. The last started stream's settings of each kind come back at the next opening and
// can be exported to and imported from files.
class FileStreamModalController : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QList<OptionItem *> resolutionList READ GetResolutionList NOTIFY ResolutionListChanged)
    Q_PROPERTY(QList<OptionItem *> frameRateList READ GetFrameRateList NOTIFY FrameRateListChanged)
    Q_PROPERTY(QList<OptionItem *> pixelFormatList READ GetPixelFormatList NOTIFY PixelFormatListChanged)
    Q_PROPERTY(QList<OptionItem *> audioChannelLayoutList READ GetAudioChannelLayoutList NOTIFY
                   AudioChannelLayoutListChanged)
    Q_PROPERTY(QList<OptionItem *> audioSampleRateList READ GetAudioSampleRateList NOTIFY AudioSampleRateListChanged)
    Q_PROPERTY(QList<OptionItem *> playbackPrivilegesList READ GetPlaybackPrivilegesList CONSTANT)
    Q_PROPERTY(QString fileLocation READ GetFileLocation WRITE SetFileLocationPath NOTIFY FileLocationChanged)
    Q_PROPERTY(bool isURL READ IsURL CONSTANT)
    Q_PROPERTY(bool displayFileName READ IsDisplayingFileName CONSTANT)
    Q_PROPERTY(bool startStreamEnabled READ IsStartStreamEnabled NOTIFY StartStreamEnabledChanged)
    Q_PROPERTY(bool isStreamOnlyMode READ IsStreamOnlyMode CONSTANT)
    Q_PROPERTY(int resolutionSelected READ GetResolutionSelected WRITE SetResolutionSelected NOTIFY ResolutionChanged)
    Q_PROPERTY(double frameRateSelected READ GetFrameRateSelected WRITE SetFrameRateSelected NOTIFY FrameRateChanged)
    Q_PROPERTY(QString frameRateSelectedString READ GetFrameRateSelectedString NOTIFY FrameRateChanged)
    Q_PROPERTY(int pixelFormatSelected READ GetPixelFormatSelected WRITE SetPixelFormatSelected NOTIFY
                   PixelFormatChanged)
    Q_PROPERTY(bool enableThreadloomScaling READ IsThreadloomScalingEnabled WRITE SetThreadloomScalingEnabled NOTIFY
                   EnableThreadloomScalingChanged)
    Q_PROPERTY(int audioSampleRateSelected READ GetAudioSampleRateSelected WRITE SetAudioSampleRateSelected NOTIFY
                   AudioSampleRateSelectedChanged)
    Q_PROPERTY(int audioChannelLayoutSelected READ GetAudioChannelLayoutSelected WRITE
                   SetAudioChannelLayoutSelected NOTIFY AudioChannelLayoutSelectedChanged)
    Q_PROPERTY(int bitRate READ GetBitRate WRITE SetBitRateFromUser NOTIFY BitRateChanged)
    Q_PROPERTY(int minBitRate READ GetMinBitRate CONSTANT)
    Q_PROPERTY(int maxBitRate READ GetMaxBitRate CONSTANT)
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
    int GetResolutionSelected() const { return resolution; }
    void SetResolutionSelected(int value);
    double GetFrameRateSelected() const { return frameRate; }
    void SetFrameRateSelected(double value);
    QString GetFrameRateSelectedString() const;
    int GetPixelFormatSelected() const { return static_cast<int>(pixelFormat); }
    void SetPixelFormatSelected(int value);
    bool IsThreadloomScalingEnabled() const { return hardwareDecoding; }
    void SetThreadloomScalingEnabled(bool enabled);
    int GetAudioSampleRateSelected() const { return audioSampleRate; }
    void SetAudioSampleRateSelected(int rate);
    int GetAudioChannelLayoutSelected() const { return audioChannelLayout; }
    void SetAudioChannelLayoutSelected(int layout);
    int GetBitRate() const { return bitRate; }
    // The user's own bit rate: from then on the format no longer chooses it.
    void SetBitRateFromUser(int kbps);
    int GetMinBitRate() const;
    int GetMaxBitRate() const;
    int GetPlaybackPrivilegesSelected() const { return playbackPrivileges; }
    void SetPlaybackPrivilegesSelected(int privileges);
    QString GetURLHelpArticleLink() const;
    bool IsReadingSource() const { return readingSource; }
    QString GetSourceProblem() const { return sourceProblem; }
    QList<OptionItem *> GetResolutionList() const { return resolutionList; }
    QList<OptionItem *> GetFrameRateList() const { return frameRateList; }
    QList<OptionItem *> GetPixelFormatList() const { return pixelFormatList; }
    QList<OptionItem *> GetAudioChannelLayoutList() const { return audioChannelLayoutList; }
    QList<OptionItem *> GetAudioSampleRateList() const { return audioSampleRateList; }
    QList<OptionItem *> GetPlaybackPrivilegesList() const { return playbackPrivilegesList; }

    Q_INVOKABLE void selectDefaultFrameRateOption(bool isDefault) { defaultFrameRateOption = isDefault; }
    Q_INVOKABLE void readVideoFileMetadata(bool setValues = true);
    Q_INVOKABLE void importSettings();
    Q_INVOKABLE void exportSettings();
    Q_INVOKABLE void execute();
    Q_INVOKABLE void resetSettings();
    Q_INVOKABLE void closeModal();

    // The dialog's settings file: the store's own last-used settings under the empty path.
    void LoadSettings(const std::string &path);
    void SaveSettings(const std::string &path) const;

signals:
    void StartStreamEnabledChanged();
    void FileLocationChanged();
    void ResolutionListChanged();
    void ResolutionChanged();
    void FrameRateListChanged();
    void FrameRateChanged();
    void PixelFormatListChanged();
    void PixelFormatChanged();
    void EnableThreadloomScalingChanged();
    void AudioChannelLayoutListChanged();
    void AudioChannelLayoutSelectedChanged();
    void AudioSampleRateListChanged();
    void AudioSampleRateSelectedChanged();
    void BitRateChanged();
    void PlaybackPrivilegesSelectedChanged();
    void ReadingSourceChanged();
    void SourceProblemChanged();

public slots:
    void componentComplete() override;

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
    template<typename Entity>
    void ApplySettingsEntity(const Entity &entity);
    template<typename Entity>
    Entity MakeSettingsEntity() const;
    void UpdateDefaultBitRate();
    void SetBitRate(int kbps);
    void SetAudioChannelLayout(int layout);
    void SetPlaybackPrivileges(int privileges);
    void SetColorCharacteristics(const Corvanta::VideoColorCharacteristics &colour);
    bool HasEntryWithValue(const QList<OptionItem *> &list, int value) const;
    std::string StreamDisplayName() const;
    QString SettingsFileFilter() const;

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
    int resolution = 1080;
    double sourceFrameRate = 24.0;
    double frameRate = 24.0;
    bool defaultFrameRateOption = false;
    Corvanta::StreamPixelFormat pixelFormat = Corvanta::StreamPixelFormat::YUV420P8;
    int sourcePixelFormat = 1;
    Corvanta::VideoColorCharacteristics colorCharacteristics = Corvanta::VideoColorCharacteristics::BT709();
    bool hasAudio = false;
    int audioSampleRate = 48000;
    int sourceAudioSampleRate = 48000;
    int audioChannelLayout = 2;
    int sourceAudioChannelLayout = 2;
    bool hardwareDecoding = true;
    int bitRate = 5000;
    bool settingsImported = false;
    bool bitRateSetByUser = false;
    int playbackPrivileges = 0;
    OptionList resolutionList;
    OptionList frameRateList;
    OptionList pixelFormatList;
    OptionList audioChannelLayoutList;
    OptionList audioSampleRateList;
    OptionList playbackPrivilegesList;
};
