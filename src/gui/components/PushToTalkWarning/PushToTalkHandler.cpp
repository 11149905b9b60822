#include "PushToTalkHandler.h"

#include "PushToTalkWarningController.h"
#include "SettingsKeys.h"
#include "modules/Renderer/VulkanWindow/VulkanWindow.h"
#include "room/LiveRoom.h"
#include "room/StreamItem.h"
#include "room/ViewContext.h"
#include "utils/ThreadHandOff.h"

#include <Corvanta/Configuration.h>
#include <Corvanta/VideoRoom.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QQuickItem>

#include <stdexcept>

PushToTalkHandler::PushToTalkHandler(std::weak_ptr<ViewContext> window) : mainWindow(std::move(window))
{
    const std::string keyText =
        Corvanta::Configuration::GetPropertyString(Corvanta::Settings::DevicePushToTalkKey, {}, {});
    SetPushToTalkKey(keyText);
    const auto shown = mainWindow.lock();
    if (shown && !keys.empty()) {
        const auto room = shown->GetRoom().lock();
        if (room && room->GetDetails().GetRoomMode() == RoomMode::Conference)
            PushToTalkWarningController::Open(shown, keyText);
    }
    if (auto *application = QCoreApplication::instance())
        application->installEventFilter(this);
    // Held, so that the handler leaves the engine it joined also once the window has gone.
    engine = shown ? shown->GetVideoRoom() : nullptr;
    if (engine)
        engine->AddRoomStatusListener(this);
}

PushToTalkHandler::~PushToTalkHandler()
{
    // Waits for a notification in progress: none reaches this object once it is gone.
    if (engine)
        engine->RemoveRoomStatusListener(this);
}

void PushToTalkHandler::SetMainDeviceStream(const std::shared_ptr<StreamItem> &item)
{
    stream = item;
}

void PushToTalkHandler::SetPushToTalkKey(const std::string &keyText)
{
    keys.clear();
    if (keyText.empty())
        return;
    try {
        keys.insert(std::stoi(keyText));
    } catch (const std::invalid_argument &) {
        qWarning("Invalid push to talk Key Value");
    } catch (const std::out_of_range &) {
        qWarning("Out of range push to talk Key Value");
    }
}

void PushToTalkHandler::MutedByAdmin()
{
    RunOnThreadOf(this, [this] { StopTalking(); }, HandOffTiming::Later);
}

void PushToTalkHandler::StopTalking()
{
    talking = false;
    if (stream && stream->HasAudioSource())
        stream->SetAudioCaptureEnabled(false);
}

bool PushToTalkHandler::IsSceneControlFocused() const
{
    const auto window = SceneWindowOf(mainWindow);
    QQuickItem *focused = window ? window->GetActiveFocusItem() : nullptr;
    return focused && focused->hasActiveFocus() && focused->parent() && focused->parent()->isQuickItemType();
}

bool PushToTalkHandler::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    // A release that happens while the application is not active never reaches it: the microphone is
    // switched off as the application loses the keyboard, so that it is never left on unknowingly.
    if (type == QEvent::ApplicationStateChange) {
        if (talking && static_cast<QApplicationStateChangeEvent *>(event)->applicationState() != Qt::ApplicationActive)
            StopTalking();
        return QObject::eventFilter(watched, event);
    }
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease)
        return QObject::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (!keys.count(key))
        return QObject::eventFilter(watched, event);

    if (type == QEvent::KeyPress) {
        // Typing the key into a text field of the scene does not open the microphone.
        if (!talking && !IsSceneControlFocused() && stream && !stream->IsAudioCaptureEnabled(false)
            && stream->HasAudioSource()) {
            talking = true;
            stream->SetAudioCaptureEnabled(true);
        }
    } else if (talking) {
        // Wherever the focus went while the key was held, letting go of it closes the microphone.
        StopTalking();
    }
    return QObject::eventFilter(watched, event);
}
