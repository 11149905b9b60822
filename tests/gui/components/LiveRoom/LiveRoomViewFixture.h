/*
 * Sets up a room in a shown window for the length of a scope and takes it down again. The
 * constructor prepares the room but does not enter it, so a test can add streams before Enter(),
 * after it, or both. A static pointer leads the message handler, a plain function, to the living
 * fixture; two fixtures therefore must not overlap.
 */
#pragma once

#include "ShownMainWindow.h"

#include "components/LiveRoom/LiveRoomViewController.h"
#include "room/LiveRoom.h"
#include "room/RoomAccess.h"
#include "room/StreamItem.h"
#include "windows/MainWindow/MainWindowRoomHost.h"

#include <Corvanta/StreamCapture.h>
#include <Corvanta/StreamIdentifier.h>

#include <QPointer>
#include <QStringList>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

// The live room of a shown main window, entered as the client enters it, with streams the test adds
// by hand. Everything Qt warns about while the fixture lives is collected.
struct LiveRoomViewFixture {
    explicit LiveRoomViewFixture(MainWindow &shown, RoomMode mode = RoomMode::Conference, int layout = 0,
                                 std::shared_ptr<RoomAccess> access = std::make_shared<RoomAccess>(true, false))
        : window(shown)
    {
        // Set before the handler is installed, so the first message already finds its fixture.
        Instance() = this;
        previousHandler = qInstallMessageHandler(&CollectWarning);
        room = window.CreateRoom();
        room->GetDetails().SetUserId("me");
        room->GetDetails().SetRoomOptions({RoomKind::Service, mode, layout, 9});
        room->GetDetails().SetRoomAccess(std::move(access));
    }
    // The view goes before the room it shows, and the handler is taken out before the pointer it
    // reads is cleared.
    ~LiveRoomViewFixture()
    {
        room->UnloadLiveRoomView();
        window.TerminateLiveRoom();
        // Objects released with deleteLater() would otherwise stay until the event loop runs;
        // deleting them now lets a test check right after the fixture's end that the view's
        // effects are gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        qInstallMessageHandler(previousHandler);
        Instance() = nullptr;
    }

    LiveRoomViewController *Enter()
    {
        room->EnterLiveRoom();
        return MainWindowRoomHost::Of(*room)->GetLiveRoomViewController();
    }

    // Built from the owner alone, so a test can work out the id of a camera without keeping the
    // stream; one owner has one camera id.
    static std::string CameraId(const std::string &owner)
    {
        return Corvanta::StreamIdentifier(Corvanta::StreamType::Participant, owner, "camera").ToString(true);
    }

    // With publisher false the member only watches and does not count as a contributor.
    std::shared_ptr<StreamItem> AddRemoteCamera(const std::string &owner, bool publisher = true)
    {
        auto stream = std::make_shared<StreamItem>(room, CameraId(owner), Corvanta::StreamType::Participant,
                                                   Corvanta::StreamDirection::Incoming, owner, publisher, nullptr);
        room->AddStream(stream);
        return stream;
    }

    std::shared_ptr<StreamItem> AddRemoteScreenShare(const std::string &owner)
    {
        return AddRemotePublished(Corvanta::StreamType::Screenshare, owner, "screen");
    }

    // A member's capture card: a stream that publishes but makes no one a contributor.
    std::shared_ptr<StreamItem> AddRemoteCard(const std::string &owner)
    {
        return AddRemotePublished(Corvanta::StreamType::DeckLink, owner, "card");
    }

    std::shared_ptr<StreamItem> AddRemotePublished(Corvanta::StreamType type, const std::string &owner,
                                                   const std::string &coreId)
    {
        const std::string id = Corvanta::StreamIdentifier(type, owner, coreId).ToString(true);
        auto stream = std::make_shared<StreamItem>(room, id, type, Corvanta::StreamDirection::Incoming, owner, true,
                                                   nullptr);
        room->AddStream(stream);
        return stream;
    }

    std::shared_ptr<StreamItem> AddLocalCamera()
    {
        // Kept so that a test can switch the camera off and on through the capture; the newest is
        // at the back.
        captures.push_back(std::make_shared<Corvanta::StreamCapture>(0));
        auto stream = std::make_shared<StreamItem>(room, CameraId("me"), Corvanta::StreamType::Participant,
                                                   Corvanta::StreamDirection::Outgoing, "me", true, captures.back());
        room->AddStream(stream);
        return stream;
    }

    // Null while the room has no view, and when no child has both the name and the type.
    template<typename T>
    T *Child(const char *name) const
    {
        const auto view = MainWindowRoomHost::Of(*room)->GetLiveRoomViewController();
        return view ? view->findChild<T *>(QString::fromLatin1(name)) : nullptr;
    }

    // Returns a copy made under the lock, since Qt may call the handler from other threads.
    QStringList Warnings() const
    {
        std::lock_guard lock(warningMutex);
        return warnings;
    }

    MainWindow &window;
    std::shared_ptr<LiveRoom> room;
    std::vector<std::shared_ptr<Corvanta::StreamCapture>> captures;

private:
    static LiveRoomViewFixture *&Instance()
    {
        static LiveRoomViewFixture *instance = nullptr;
        return instance;
    }
    static void CollectWarning(QtMsgType type, const QMessageLogContext &context, const QString &text)
    {
        if (type != QtDebugMsg && type != QtInfoMsg && Instance()) {
            std::lock_guard lock(Instance()->warningMutex);
            Instance()->warnings << text;
        }
        // The message is passed on after the lock is released, so the lock is not held during the
        // other handler's output.
        if (Instance() && Instance()->previousHandler)
            Instance()->previousHandler(type, context, text);
    }

    QtMessageHandler previousHandler = nullptr;
    mutable std::mutex warningMutex;
    QStringList warnings;
};
