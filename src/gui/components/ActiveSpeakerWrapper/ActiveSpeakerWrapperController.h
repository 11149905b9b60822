#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <string>

class LiveRoom;
class MainDeviceStateController;
class StreamController;

// The large frame of the main viewer that shows one stream. It draws nothing of its own: the shown
// tile draws its pictures into this item's rectangle as well as into its own. It knows the shown
// stream's shape, so that the frame keeps the stream's aspect ratio.
Q_MOC_INCLUDE("components/Stream/StreamController.h")
Q_MOC_INCLUDE("room/MainDeviceStateController.h")

class ActiveSpeakerWrapperController : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(StreamController *streamController READ GetStreamController NOTIFY StreamControllerChanged)
    Q_PROPERTY(MainDeviceStateController *mainDeviceStateController READ GetMainDeviceStateController
                   NOTIFY MainDeviceStateControllerChanged)
    Q_PROPERTY(bool isContentStream READ IsContentStream NOTIFY IsContentStreamChanged)
    Q_PROPERTY(float aspectRatio READ GetAspectRatio NOTIFY AspectRatioChanged)

public:
    explicit ActiveSpeakerWrapperController(QQuickItem *parent = nullptr);
    ~ActiveSpeakerWrapperController() override;

    void SetMainDeviceStateController(std::weak_ptr<LiveRoom> room);
    MainDeviceStateController *GetMainDeviceStateController() const;
    StreamController *GetStreamController() const;
    void SetStreamController(StreamController *controller);
    void ResetIfShowingStream(const std::string &id);
    bool IsContentStream() const { return contentStream; }
    float GetAspectRatio() const { return aspectRatio; }

signals:
    void StreamControllerChanged();
    void MainDeviceStateControllerChanged();
    void IsContentStreamChanged();
    void AspectRatioChanged();

private:
    void SetIsContentStream(bool value);
    void SetAspectRatio(float value);
    void UpdateAspectRatio();

    std::weak_ptr<LiveRoom> room;
    QPointer<StreamController> streamController;
    bool contentStream = false;
    float aspectRatio = 1.0f;
};
