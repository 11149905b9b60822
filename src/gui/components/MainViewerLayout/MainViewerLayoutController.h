/*
 * Declares the layout item that QML drives through properties and C++ through ids and layout
 * values. Property writes count as the user's own choices and are saved, while C++ callers can
 * pass Origin::Room to leave the settings alone. Three ids carry the state: the lock is a wish,
 * and the speaker and primary are the results last announced.
 */
#pragma once

#include "MainViewerLayoutType.h"

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <string>

class StreamItem;
class StreamRoom;
namespace Corvanta {
class VideoRoom;
}

// The main viewer's layout and, once a second, its choice of the room's active speaker and of the
// stream the large frame shows (the primary stream), honouring a stream held there (the locked one).
class MainViewerLayoutController : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isActiveSpeakerLayout READ IsActiveSpeakerLayout NOTIFY isActiveSpeakerLayoutChanged)
    Q_PROPERTY(bool isRecordingMode READ IsRecordingMode NOTIFY IsRecordingModeChanged)
    Q_PROPERTY(bool isPrimaryStreamLayout READ IsPrimaryStreamLayout NOTIFY IsPrimaryStreamLayoutChanged)
    Q_PROPERTY(int mainViewerLayout READ GetMainViewerLayoutValue WRITE SetMainViewerLayoutValue
                   NOTIFY mainViewerLayoutChanged)
    Q_PROPERTY(int maxThumbnailsCount READ GetMaxThumbnailsCount WRITE SetMaxThumbnailsCount
                   NOTIFY maxThumbnailsCountChanged)
    Q_PROPERTY(int contributorsCount READ GetContributorsCount NOTIFY ContributorsCountChanged)

public:
    // Also the longest a change that nothing else reports normally waits before the selection
    // follows it.
    static constexpr int RefreshIntervalMs = 1000;
    // Whether a change is the user's own and so kept in the settings, or one the room imposes.
    enum class Origin { User, Room };

    explicit MainViewerLayoutController(QQuickItem *parent = nullptr);
    ~MainViewerLayoutController() override;

    // Binds the first room for good; the engine answers who speaks (without one, nobody does).
    void SetStreamRoom(const std::shared_ptr<StreamRoom> &room, std::shared_ptr<Corvanta::VideoRoom> engine);
    // `streamId` matters only for ActiveSpeaker, where a non-empty one becomes the lock; the other
    // layouts clear the lock whatever it says.
    void SetMainViewerLayout(MainViewerLayout layout, const std::string &streamId, Origin origin = Origin::User);
    void SetMaxThumbnailsCount(int count) { SetMaxThumbnailsCount(count, Origin::User); }
    void SetMaxThumbnailsCount(int count, Origin origin);
    // `toggle` releases the stream if it is already locked; `select` also makes it speaker and
    // primary immediately. Ignored in Grid.
    void SetStreamLocked(const std::string &streamId, bool toggle, bool select);
    // Null and streams without content are ignored; the selection itself is left to the next
    // refresh.
    void LockContentStream(const std::shared_ptr<StreamItem> &stream);
    // Moves the lock on if the departed stream held it, then selects again in any case.
    void UpdateStreams(const std::string &departedId);

    // An empty id from these getters means that no stream is marked, shown as primary or locked.
    std::string GetActiveSpeaker() const { return activeSpeaker; }
    std::string GetPrimaryStream() const { return primaryStream; }
    std::string GetLockedStream() const { return lockedStream; }
    MainViewerLayout GetMainViewerLayout() const { return layout; }
    int GetMaxThumbnailsCount() const { return maxThumbnailsCount; }
    bool IsActiveSpeakerLayout() const;
    bool IsRecordingMode() const;
    bool IsPrimaryStreamLayout() const;
    int GetContributorsCount() const;

signals:
    void isActiveSpeakerLayoutChanged(bool isActiveSpeakerLayout);
    void IsRecordingModeChanged();
    void IsPrimaryStreamLayoutChanged();
    void mainViewerLayoutChanged(int mainViewerLayout);
    void maxThumbnailsCountChanged(int maxThumbnailsCount);
    void ContributorsCountChanged();
    // The previous id is empty when nobody was marked before, and the new one is empty when the
    // mark is removed. The primary stream's signal works the same way.
    void ActiveSpeakerChanged(std::string activeSpeaker, std::string previousActiveSpeaker);
    void PrimaryStreamChanged(std::string primaryStream, std::string previousPrimaryStream);

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    int GetMainViewerLayoutValue() const { return static_cast<int>(layout); }
    // The empty id means that a switch to ActiveSpeaker keeps an existing lock.
    void SetMainViewerLayoutValue(int value) { SetMainViewerLayout(static_cast<MainViewerLayout>(value), {}); }
    void SetActiveSpeaker(const std::string &id);
    void SetPrimaryStream(const std::string &id);
    void RefreshSelection();

    // Does not keep the room alive, so methods lock it for each use; the engine below is shared
    // and lives at least as long as this reference.
    std::weak_ptr<StreamRoom> room;
    std::shared_ptr<Corvanta::VideoRoom> engine;
    MainViewerLayout layout = MainViewerLayout::AutoAdjusted;
    int maxThumbnailsCount = 9;
    // -1 means no timer has been started, and the destructor then has none to stop.
    int refreshTimerId = -1;
    std::string activeSpeaker;
    std::string primaryStream;
    // May name a stream that cannot be shown at present: under ActiveSpeaker a locked stream that
    // is popped out takes the frame again once it returns.
    std::string lockedStream;
    // The value seen by the last refresh, kept so that a change in the room's content can be
    // noticed. False matches the starting state, AutoAdjusted without a room.
    bool publishedActiveSpeakerLayout = false;
};
