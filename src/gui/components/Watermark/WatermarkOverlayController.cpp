/*
 * Ties the two watermark controllers to one view of a stream and reports the size of the picture
 * they must cover. Changes of the item's geometry, of the stream's source size and of the scale
 * mode all end in VideoSizeChanged, which makes QML read GetVideoSize again. SetStreamRoom looks
 * up the child controllers, and SetStream hands its stream only to children already found, so the
 * room has to be bound first. The access flags come from the room's details, through
 * OnRoomAccessChanged.
 */
#include "WatermarkOverlayController.h"

#include "ForensicWatermarkController.h"
#include "WatermarkController.h"
#include "room/RoomAccess.h"
#include "room/StreamItem.h"
#include "room/StreamRoom.h"
#include "utils/WindowUtils.h"

WatermarkOverlayController::WatermarkOverlayController(QQuickItem *parent) : QQuickItem(parent)
{
    connect(this, &QQuickItem::xChanged, this, &WatermarkOverlayController::VideoSizeChanged);
    connect(this, &QQuickItem::yChanged, this, &WatermarkOverlayController::VideoSizeChanged);
    connect(this, &QQuickItem::widthChanged, this, &WatermarkOverlayController::VideoSizeChanged);
    connect(this, &QQuickItem::heightChanged, this, &WatermarkOverlayController::VideoSizeChanged);
    connect(this, &WatermarkOverlayController::VideoScaleModeChanged, this,
            &WatermarkOverlayController::VideoSizeChanged);
}

WatermarkOverlayController::~WatermarkOverlayController() = default;

void WatermarkOverlayController::SetStreamRoom(const std::shared_ptr<StreamRoom> &value)
{
    // Without this, a room bound earlier would go on calling the slots here. One already destroyed
    // took its connections with it.
    if (const auto previous = room.lock()) {
        disconnect(previous.get(), nullptr, this, nullptr);
        disconnect(&previous->GetDetails(), nullptr, this, nullptr);
    }
    room = value;
    // A null room leaves the children and their flags as they were.
    if (!value)
        return;
    // Looked up until found, then kept, so the child's signal is connected once and not again for
    // each later room.
    if (!watermark) {
        watermark = findChild<WatermarkController *>(QStringLiteral("watermarkController"));
        if (watermark) {
            watermark->SetStreamRoom(value);
            connect(watermark, &WatermarkController::WatermarkActiveChanged, this,
                    &WatermarkOverlayController::WatermarkActiveChanged);
        }
    }
    if (!forensicWatermark) {
        forensicWatermark = findChild<ForensicWatermarkController *>(QStringLiteral("forensicWatermarkController"));
        if (forensicWatermark) {
            forensicWatermark->SetForensicWatermark(value->GetServices().GetForensicWatermark());
            connect(forensicWatermark, &ForensicWatermarkController::WatermarkActiveChanged, this,
                    &WatermarkOverlayController::WatermarkActiveChanged);
        }
    }
    connect(&value->GetDetails(), &RoomDetails::RoomAccessChanged, this, &WatermarkOverlayController::OnRoomAccessChanged);
    // The signal tells only of later changes; access that is already there has to be read now.
    OnRoomAccessChanged();
}

void WatermarkOverlayController::SetStream(const std::shared_ptr<StreamItem> &value)
{
    // Binding the same stream again would double the connections made below.
    if (value == stream)
        return;
    if (stream)
        disconnect(stream.get(), nullptr, this, nullptr);
    stream = value;
    if (stream) {
        connect(stream.get(), &StreamItem::SourceWidthChanged, this, &WatermarkOverlayController::VideoSizeChanged);
        connect(stream.get(), &StreamItem::SourceHeightChanged, this, &WatermarkOverlayController::VideoSizeChanged);
    }
    emit VideoSizeChanged();
    if (watermark)
        watermark->SetStream(stream);
    if (forensicWatermark)
        forensicWatermark->SetStream(stream);
}

void WatermarkOverlayController::SetVideoScaleMode(int mode)
{
    if (mode == videoScaleMode)
        return;
    videoScaleMode = mode;
    emit VideoScaleModeChanged();
}

bool WatermarkOverlayController::IsWatermarkActive() const
{
    return (watermark && watermark->IsWatermarkActive())
           || (forensicWatermark && forensicWatermark->IsWatermarkActive());
}

QSizeF WatermarkOverlayController::GetVideoSize() const
{
    // The default QSizeF is -1 by -1, which QML can tell from a real size.
    if (!stream)
        return {};
    // In mode 0 (fit), a 1920 by 1080 source in an 800 by 800 item gives 800 by 450.
    return FitSizeInRect(QSizeF(stream->GetSourceSize()), QRectF(x(), y(), width(), height()), videoScaleMode).size();
}

void WatermarkOverlayController::OnRoomAccessChanged()
{
    const auto locked = room.lock();
    const auto access = locked ? locked->GetDetails().GetRoomAccess() : nullptr;
    // With the room gone, or its access not known yet, both watermarks keep their last flags.
    if (!access)
        return;
    if (watermark)
        watermark->SetWatermarkEnabled(access->IsRoomWatermarkEnabled());
    if (forensicWatermark) {
        forensicWatermark->SetWatermarkEnabled(access->IsRoomForensicWatermarkEnabled());
        // This slot runs again for the same access object, and a plain connect would then call the
        // setter once more per change each time.
        connect(access.get(), &RoomAccess::RoomForensicWatermarkChanged, forensicWatermark,
                &ForensicWatermarkController::SetWatermarkEnabled, Qt::UniqueConnection);
    }
}
