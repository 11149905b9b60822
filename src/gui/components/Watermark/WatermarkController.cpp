/*
 * Supplies the visible watermark's texts: user, email, room and current time. The room is held
 * weakly and its details' change signals are passed on, while each getter reads the value afresh
 * and returns an empty string once the room is gone. A timer, running only while the watermark is
 * enabled, makes the views read the time again.
 */
#include "WatermarkController.h"

#include "room/StreamItem.h"
#include "room/StreamRoom.h"

#include <QDateTime>
#include <QLocale>
#include <QTimerEvent>

namespace {

constexpr int WatermarkControllerRefreshMs = 1000;

} // namespace

WatermarkController::WatermarkController(QQuickItem *parent) : QQuickItem(parent) {}

WatermarkController::~WatermarkController()
{
    // An id of -1 means that no timer runs.
    if (timestampTimerId >= 0)
        killTimer(timestampTimerId);
}

void WatermarkController::SetStreamRoom(const std::shared_ptr<StreamRoom> &value)
{
    // Null is ignored, so the previous room and its connections stay.
    if (!value)
        return;
    if (const auto previous = room.lock()) {
        disconnect(previous.get(), nullptr, this, nullptr);
        // The details are a sender of their own; disconnecting from the room alone would leave the
        // old room's name and email signals connected.
        disconnect(&previous->GetDetails(), nullptr, this, nullptr);
    }
    room = value;
    connect(&value->GetDetails(), &RoomDetails::UserDisplayNameChanged, this, &WatermarkController::UserDisplayNameChanged);
    connect(&value->GetDetails(), &RoomDetails::UserEmailChanged, this, &WatermarkController::UserEmailChanged);
    connect(&value->GetDetails(), &RoomDetails::RoomNameChanged, this, &WatermarkController::RoomNameChanged);
    // The new room's texts may differ without any signal from its details, so the views are told
    // to read all three.
    emit UserDisplayNameChanged();
    emit UserEmailChanged();
    emit RoomNameChanged();
}

void WatermarkController::SetStream(const std::shared_ptr<StreamItem> &value)
{
    if (value == stream)
        return;
    stream = value;
    emit WatermarkActiveChanged();
}

void WatermarkController::SetWatermarkEnabled(bool enabled)
{
    // Besides sparing a signal, this keeps a second enable from starting another timer and losing
    // the first one's id.
    if (enabled == watermarkEnabled)
        return;
    watermarkEnabled = enabled;
    if (enabled) {
        timestampTimerId = startTimer(WatermarkControllerRefreshMs, Qt::CoarseTimer);
    } else if (timestampTimerId >= 0) {
        killTimer(timestampTimerId);
        timestampTimerId = -1;
    }
    emit WatermarkActiveChanged();
}

bool WatermarkController::IsWatermarkActive() const
{
    // Being enabled is not enough: the stream must carry content, so the timer may run while
    // nothing is shown.
    return stream && stream->IsContentStream() && watermarkEnabled;
}

QString WatermarkController::GetUserDisplayName() const
{
    const auto locked = room.lock();
    return locked ? QString::fromStdString(locked->GetUserDisplayName()) : QString();
}

QString WatermarkController::GetUserEmail() const
{
    const auto locked = room.lock();
    return locked ? QString::fromStdString(locked->GetDetails().GetUserEmail()) : QString();
}

QString WatermarkController::GetRoomName() const
{
    const auto locked = room.lock();
    return locked ? QString::fromStdString(locked->GetDetails().GetRoomName()) : QString();
}

QString WatermarkController::GetTimestamp() const
{
    return FormatTimestamp(QDateTime::currentDateTime());
}

QString WatermarkController::FormatTimestamp(const QDateTime &time)
{
    // The locale is fixed, so the text does not follow the system's language. With AP the hour
    // runs on twelve without a leading zero: 14:07 becomes 2:07 PM, followed by the time zone.
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(time, QStringLiteral("MMM d, yyyy, h:mm AP t"));
}

void WatermarkController::timerEvent(QTimerEvent *event)
{
    // Nothing is stored on a tick; the signal makes the views call GetTimestamp, which reads the
    // clock.
    if (event->timerId() == timestampTimerId)
        emit TimestampChanged();
    QQuickItem::timerEvent(event);
}
