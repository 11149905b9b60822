/*
 * Creates a thumbnail tile from its QML document and runs a slow capture for it on demand. Create
 * fills in the source before it completes the object, because componentComplete needs the window
 * to find the room's capture service. SetIsCaptureEnabled then takes or releases a frame provider,
 * whose pictures reach the video item through HandleFrame. Until componentComplete has found that
 * item, requests to capture are ignored.
 */
#include "ScreensharePreviewItemController.h"

#include "components/VideoFrame/VideoFrameController.h"
#include "modules/Renderer/QmlScene.h"
#include "modules/Renderer/VulkanWindow/VulkanWindow.h"
#include "room/LiveRoom.h"
#include "room/ViewContext.h"

#include <Corvanta/Logger.h>
#include <Corvanta/ScreenCapturePreview.h>

#include <QQmlComponent>
#include <QQmlEngine>

namespace {

const QString ScreensharePreviewItemDocument =
    QStringLiteral("qrc:/corvanta/gui/components/StreamModals/Screenshare/ScreensharePreviewItem.qml");

// Thumbnails are small and slow: enough to recognise a screen or a window.
constexpr int ScreensharePreviewItemCaptureSize = 256;
constexpr double ScreensharePreviewItemFrameRate = 1.0;

} // namespace

ScreensharePreviewItemController::ScreensharePreviewItemController(QQuickItem *parent) : QQuickItem(parent) {}

ScreensharePreviewItemController::~ScreensharePreviewItemController() = default;

ScreensharePreviewItemController *ScreensharePreviewItemController::Create(std::weak_ptr<ViewContext> window,
                                                                           ScreenshareSourceInfo source,
                                                                           QObject *parent, QQuickItem *parentItem)
{
    const auto shown = SceneWindowOf(window);
    if (!shown)
        return nullptr;
    const auto engine = shown->GetQmlEngine().lock();
    if (!engine)
        return nullptr;
    const auto component = LoadQmlComponent(*engine, QUrl(ScreensharePreviewItemDocument));
    if (!component) {
        LOG(Corvanta::Logger::Error, "QML", "Component not ready");
        return nullptr;
    }
    // Creation is split in two so that the fields below are set before componentComplete runs and
    // before bindings read the CONSTANT properties, which have no signal to correct an early read.
    QObject *object = component->beginCreate(engine->rootContext());
    auto *tile = qobject_cast<ScreensharePreviewItemController *>(object);
    if (!tile) {
        // A begun creation has to be completed even when the root has the wrong type. Deleting
        // null is harmless, so this also covers a failed beginCreate.
        component->completeCreate();
        delete object;
        return nullptr;
    }
    // The QObject parent owns the tile, while the parent item only places it in the scene. A tile
    // can thus leave the view without being destroyed.
    tile->setParent(parent);
    tile->setParentItem(parentItem);
    tile->window = window;
    tile->sourceId = source.id;
    tile->name = QString::fromStdString(source.name);
    tile->isWindow = source.isWindow;
    component->completeCreate();
    return tile;
}

void ScreensharePreviewItemController::componentComplete()
{
    QQuickItem::componentComplete();
    const auto context = window.lock();
    const auto shown = context ? context->GetSceneWindow() : nullptr;
    if (!shown)
        return;
    const auto room = context->GetRoom().lock();
    if (!room)
        return;
    videoFrame = findChild<VideoFrameController *>(QStringLiteral("videoFrameController"), Qt::FindChildrenRecursively);
    if (!videoFrame) {
        LOG(Corvanta::Logger::Error, "QML", "Error loading QML");
        return;
    }
    videoFrame->AttachToWindow(shown.get(), false);
    // Stays hidden until HandleFrame gets the first picture, so no empty surface shows while the
    // capture starts.
    videoFrame->setVisible(false);
    videoFrame->SetVideoEnabled(false);
    capturePreview = room->GetPreviews().GetScreenCapture();
}

void ScreensharePreviewItemController::SetIsSelected(bool selected)
{
    // This check also ends the round trip with the list model, which sets the flag on tiles and
    // listens to the signal it causes.
    if (selected == isSelected)
        return;
    isSelected = selected;
    emit IsSelectedChanged(isSelected);
}

void ScreensharePreviewItemController::SetIsCaptureEnabled(bool enabled)
{
    // Without a video item the request is dropped entirely: the property stays false and no signal
    // goes out.
    if (!videoFrame || enabled == isCaptureEnabled)
        return;
    isCaptureEnabled = enabled;
    if (!enabled && frameProvider) {
        // Releasing the provider ends its capture; a picture it announced just before is dropped.
        ++captureGeneration;
        frameProvider.reset();
        videoFrame->setVisible(false);
        videoFrame->SetVideoEnabled(false);
    }
    if (enabled && !frameProvider && capturePreview) {
        frameProvider = capturePreview->StartCapture(
            sourceId, QSize(ScreensharePreviewItemCaptureSize, ScreensharePreviewItemCaptureSize),
            ScreensharePreviewItemFrameRate, isWindow);
        // Starting and stopping both raise the number. With a first capture numbered 1, stopping
        // makes it 2 and restarting makes it 3; a late picture of capture 1 then fails the
        // comparison, although a provider exists again.
        const uint64_t generation = ++captureGeneration;
        // With the tile as context object, Qt drops the connection when the tile is destroyed.
        connect(frameProvider.get(), &Corvanta::ScreenCapturePreviewFrameProvider::CurrentFrameChanged, this,
                [this, generation](const std::shared_ptr<Corvanta::VideoFrameBuffer> &frame) {
                    if (generation == captureGeneration && frameProvider)
                        HandleFrame(frame);
                });
    }
    emit IsCaptureEnabledChanged(isCaptureEnabled);
}

void ScreensharePreviewItemController::HandleFrame(const std::shared_ptr<Corvanta::VideoFrameBuffer> &frame)
{
    // The QPointer turns null if the video item is destroyed before the tile.
    if (!videoFrame)
        return;
    if (!videoFrame->isVisible()) {
        videoFrame->setVisible(true);
        videoFrame->SetVideoEnabled(true);
    }
    videoFrame->SetFrame(frame);
}
