/*
 * Turns each loss report from the output manager into one warning toast request and hands it to
 * the callback given at construction.
 */
#include "SpeakerLossNotice.h"

#include <Corvanta/Stream/AudioPlaybackDeviceManager.h>

SpeakerLossNotice::SpeakerLossNotice(Corvanta::Stream::AudioPlaybackDeviceManager &outputs, ShowToast showToast,
                                     QObject *parent)
    : QObject(parent), show(std::move(showToast))
{
    // Queued from the audio thread; a loss still queued when this object goes is dropped with it.
    connect(&outputs, &Corvanta::Stream::AudioPlaybackDeviceManager::SelectedDeviceLost, this,
            [this](const std::string &deviceName) {
                // Calling an empty std::function throws std::bad_function_call, so a notice built
                // without a callback stays silent instead.
                if (show)
                    show(RequestFor(deviceName));
            });
}

ToastRequest SpeakerLossNotice::RequestFor(const std::string &deviceName)
{
    // A device called Desk appears in quotes, while an empty name gives "The speaker is no longer
    // available."
    const std::string name = deviceName.empty() ? std::string("The speaker") : '"' + deviceName + '"';
    return {Toast::Type::Warning, "Speaker disconnected",
            name + " is no longer available. Sound now plays through the default speaker.", false};
}
