#include "PushToTalkHandler.h"

#include "SettingsKeys.h"
#include "room/StreamItem.h"
#include "utils/ThreadHandOff.h"

#include <Corvanta/Configuration.h>
#include <Corvanta/VideoRoom.h>

#include <QCoreApplication>
#include <QKeyEvent>

PushToTalkHandler::PushToTalkHandler(std::weak_ptr<MainWindow> window) : mainWindow(std::move(window))
{
    SetPushToTalkKey(Corvanta::Configuration::GetPropertyString(Corvanta::Settings::DevicePushToTalkKey, {}, {}));
    if (auto *application = QCoreApplication::instance())
        application->installEventFilter(this);
    Corvanta::VideoRoom::Instance()->AddRoomStatusListener(this);
}

PushToTalkHandler::~PushToTalkHandler()
{
    // Waits for a notification in progress: none reaches this object once it is gone.
    Corvanta::VideoRoom::Instance()->RemoveRoomStatusListener(this);
}

void PushToTalkHandler::SetStreamRoom(std::shared_ptr<StreamItem> newStream)
{
    stream = std::move(newStream);
}

void PushToTalkHandler::SetPushToTalkKey(const std::string &key)
{
    bool ok = false;
    const int code = QString::fromStdString(key).toInt(&ok);
    pushToTalkKey = ok ? code : 0;
    SetTalking(false);
}

void PushToTalkHandler::MutedByAdmin()
{
    RunOnThreadOf(
        this,
        [this] {
            talking = false;
            if (stream)
                stream->SetAudioCaptureEnabled(false);
        },
        HandOffTiming::Later);
}

bool PushToTalkHandler::eventFilter(QObject *watched, QEvent *event)
{
    const auto type = event->type();
    if (pushToTalkKey != 0 && (type == QEvent::KeyPress || type == QEvent::KeyRelease)) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == pushToTalkKey && !key->isAutoRepeat())
            SetTalking(type == QEvent::KeyPress);
    }
    return QObject::eventFilter(watched, event);
}

void PushToTalkHandler::SetTalking(bool on)
{
    if (talking == on)
        return;
    talking = on;
    if (stream)
        stream->SetAudioCaptureEnabled(on);
}
