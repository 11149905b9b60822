#pragma once

#include <QList>
#include <QQuickItem>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <memory>

class LiveRoom;
class ViewContext;
class OptionItem;
Q_MOC_INCLUDE("utils/OptionItem.h")
namespace Corvanta {
struct RecordingSettingsEntity;
}

// The native side of the start-recording dialog, the root of both its documents: the settings of the
// recording to be made, the lists the form picks them from, and the request that goes to the room.
// The room opens it, keeps it and removes it; the dialog only asks for its closing.
class StartRecordingModalController : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QList<OptionItem *> recordingLayoutList MEMBER recordingLayoutList CONSTANT)
    Q_PROPERTY(QList<OptionItem *> resolutionList MEMBER resolutionList CONSTANT)
    Q_PROPERTY(QList<OptionItem *> frameRateList MEMBER frameRateList CONSTANT)
    Q_PROPERTY(QList<OptionItem *> colorFormatList MEMBER colorFormatList CONSTANT)
    Q_PROPERTY(QList<OptionItem *> audioChannelLayoutList MEMBER audioChannelLayoutList CONSTANT)
    Q_PROPERTY(QString recordingName READ GetRecordingName WRITE SetRecordingName NOTIFY RecordingNameChanged)
    Q_PROPERTY(int resolution READ GetResolution WRITE SetResolution NOTIFY ResolutionChanged)
    Q_PROPERTY(int frameRate READ GetFrameRate WRITE SetFrameRate NOTIFY FrameRateChanged)
    Q_PROPERTY(int colorFormat READ GetColorFormat WRITE SetColorFormat NOTIFY ColorFormatChanged)
    Q_PROPERTY(int audioChannelLayout READ GetAudioChannelLayout WRITE SetAudioChannelLayout
                   NOTIFY AudioChannelLayoutChanged)
    Q_PROPERTY(int recordingLayout READ GetRecordingLayout WRITE SetRecordingLayout NOTIFY RecordingLayoutChanged)
    Q_PROPERTY(int maxThumbnailCount READ GetMaxThumbnailCount WRITE SetMaxThumbnailCount
                   NOTIFY MaxThumbnailCountChanged)
    Q_PROPERTY(bool startRecordingEnabled READ IsStartRecordingEnabled NOTIFY StartRecordingEnabledChanged)
public:
    explicit StartRecordingModalController(QQuickItem *parent = nullptr);
    ~StartRecordingModalController() override;

    // The dialog with the full form, or the one that asks for the name alone, opened under `parent`;
    // null when no dialog was opened (no window, parent, scene or room).
    static StartRecordingModalController *Open(const std::shared_ptr<ViewContext> &window, QQuickItem *parent);
    static StartRecordingModalController *OpenLegacy(const std::shared_ptr<ViewContext> &window, QQuickItem *parent);
    static StartRecordingModalController *OpenFromUrl(const std::shared_ptr<ViewContext> &window, QQuickItem *parent,
                                                      const QUrl &document);

    QString GetRecordingName() const { return recordingName; }
    void SetRecordingName(const QString &name);
    int GetResolution() const { return resolution; }
    void SetResolution(int value);
    int GetFrameRate() const { return frameRate; }
    void SetFrameRate(int value);
    int GetColorFormat() const { return colorFormat; }
    void SetColorFormat(int value);
    int GetAudioChannelLayout() const { return audioChannelLayout; }
    void SetAudioChannelLayout(int value);
    int GetRecordingLayout() const { return recordingLayout; }
    void SetRecordingLayout(int value);
    int GetMaxThumbnailCount() const { return maxThumbnailCount; }
    void SetMaxThumbnailCount(int value);
    // A name of blanks only cannot be recorded.
    bool IsStartRecordingEnabled() const;

    // The request as the current choices make it; the name goes as typed.
    Corvanta::RecordingSettingsEntity MakeRequest() const;

    // Sends the request to the room, when there still is one and the name may be recorded; the dialog
    // stays until the room removes it.
    Q_INVOKABLE void execute();
    // Asks the room to remove the dialog.
    Q_INVOKABLE void closeModal();

signals:
    void StartRecordingEnabledChanged();
    void RecordingNameChanged();
    void ResolutionChanged();
    void FrameRateChanged();
    void ColorFormatChanged();
    void AudioChannelLayoutChanged();
    void RecordingLayoutChanged();
    void MaxThumbnailCountChanged();

protected slots:
    // The combo boxes take their entries from the choices again once the whole document exists.
    void componentComplete() override;

private:
    // Stores an integer choice; true when it changed.
    static bool StoreChoice(int &stored, int value);

    std::weak_ptr<LiveRoom> room;
    // Held only so that the dialog names the window it belongs to.
    std::weak_ptr<ViewContext> window;
    QString recordingName;
    int recordingLayout = 0;
    int resolution = 1;
    int frameRate = 1;
    int colorFormat = 0;
    int audioChannelLayout = 0;
    int maxThumbnailCount = 25;
    QList<OptionItem *> recordingLayoutList;
    QList<OptionItem *> resolutionList;
    QList<OptionItem *> frameRateList;
    QList<OptionItem *> colorFormatList;
    QList<OptionItem *> audioChannelLayoutList;
};
