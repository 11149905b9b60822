#pragma once

#include "MainViewerLayoutType.h"

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <string>

class StreamItem;
class StreamRoom;

// The main viewer's layout logic: which layout it uses, which stream is locked into the big area,
// and from that the primary stream and the active speaker that the views and the room follow.
class MainViewerLayoutController : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int maxThumbnailsCount READ GetMaxThumbnailsCount WRITE SetMaxThumbnailsCount
                   NOTIFY maxThumbnailsCountChanged)
    Q_PROPERTY(int mainViewerLayout READ GetMainViewerLayoutValue NOTIFY mainViewerLayoutChanged)
    Q_PROPERTY(bool isActiveSpeakerLayout READ IsActiveSpeakerLayout NOTIFY isActiveSpeakerLayoutChanged)
    Q_PROPERTY(int contributorsCount READ GetContributorsCount NOTIFY contributorsCountChanged)
    Q_PROPERTY(bool isDrawMode MEMBER drawMode NOTIFY isDrawModeChanged)
    Q_PROPERTY(bool isFullScreenStreamMode READ IsFullScreenStreamMode CONSTANT)
    Q_PROPERTY(bool isRecordingMode READ IsRecordingMode NOTIFY isRecordingModeChanged)

public:
    explicit MainViewerLayoutController(QQuickItem *parent = nullptr);
    ~MainViewerLayoutController() override;

    void SetStreamRoom(const std::shared_ptr<StreamRoom> &room);

    int GetMaxThumbnailsCount() const { return maxThumbnailsCount; }
    void SetMaxThumbnailsCount(int count);
    MainViewerLayout GetMainViewerLayout() const { return layout; }
    int GetMainViewerLayoutValue() const { return static_cast<int>(layout); }
    void SetMainViewerLayout(MainViewerLayout value, const std::string &streamId);
    bool IsActiveSpeakerLayout() const { return layout != MainViewerLayout::Grid; }
    int GetContributorsCount() const { return contributorsCount; }
    bool IsFullScreenStreamMode() const { return false; }
    bool IsRecordingMode() const { return recordingMode; }

    std::string GetActiveSpeaker() const { return activeSpeaker; }
    std::string GetPrimaryStream() const { return primaryStream; }
    std::string GetLockedStream() const { return lockedStream; }
    void SetStreamLocked(const std::string &id, bool toggle, bool apply);
    void UnlockStream(const std::shared_ptr<StreamItem> &stream);
    void UpdateStreams(const std::string &removedId);

signals:
    void ActiveSpeakerChanged(std::string activeSpeaker, std::string previousActiveSpeaker);
    void PrimaryStreamChanged(std::string primaryStream, std::string previousPrimaryStream);
    void isActiveSpeakerLayoutChanged(bool isActiveSpeakerLayout);
    void maxThumbnailsCountChanged(int maxThumbnailsCount);
    void mainViewerLayoutChanged();
    void contributorsCountChanged();
    void isDrawModeChanged();
    void isRecordingModeChanged();

private:
    void Evaluate(const std::string &removedId);

    std::weak_ptr<StreamRoom> room;
    MainViewerLayout layout = MainViewerLayout::ActiveSpeaker;
    int maxThumbnailsCount = 0;
    int contributorsCount = 0;
    bool drawMode = false;
    bool recordingMode = false;
    std::string lockedStream;
    std::string primaryStream;
    std::string activeSpeaker;
};
