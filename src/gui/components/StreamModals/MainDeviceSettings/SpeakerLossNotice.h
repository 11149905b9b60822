#pragma once

#include "services/Toast.h"

#include <QObject>

#include <functional>
#include <memory>
#include <string>

namespace Corvanta::Stream {
class AudioPlaybackDeviceManager;
}

// Tells the user, with one toast, that the speaker the room played through has vanished and that the
// room now plays through the default one. The output manager reports the loss on the core's audio
// thread; the toast is shown on this object's thread, and not at all once the object is gone.
class SpeakerLossNotice : public QObject {
    Q_OBJECT
public:
    using ShowToast = std::function<void(const ToastRequest &request)>;

    SpeakerLossNotice(Corvanta::Stream::AudioPlaybackDeviceManager &outputs, ShowToast show, QObject *parent = nullptr);

    static ToastRequest RequestFor(const std::string &deviceName);

private:
    const ShowToast show;
};
