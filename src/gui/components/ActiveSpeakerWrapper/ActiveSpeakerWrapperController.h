#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <string>

class LiveRoom;
class StreamController;

// The big area of the main viewer that shows one stream. It draws nothing of its own: the shown tile
// draws its pictures into this item's rectangle as well as into its own.
Q_MOC_INCLUDE("components/Stream/StreamController.h")

class ActiveSpeakerWrapperController : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(StreamController *streamController READ GetStreamController NOTIFY StreamControllerChanged)

public:
    explicit ActiveSpeakerWrapperController(QQuickItem *parent = nullptr);
    ~ActiveSpeakerWrapperController() override;

    void SetMainDeviceStateController(std::weak_ptr<LiveRoom> room);
    StreamController *GetStreamController() const;
    void SetStreamController(StreamController *controller);
    void ResetIfShowingStream(const std::string &id);

signals:
    void StreamControllerChanged();
    void MainDeviceStateControllerChanged();

private:
    std::weak_ptr<LiveRoom> room;
    QPointer<StreamController> streamController;
};
