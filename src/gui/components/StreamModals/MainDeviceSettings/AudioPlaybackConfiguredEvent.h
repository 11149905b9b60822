/*
 * Packs a room id, an audio output name and a surround flag into a named analytics event.
 */
#pragma once

#include <Corvanta/Mixpanel/Event.h>

#include <QString>

#include <string>

namespace Corvanta::Mixpanel {

// Sent when the participant confirms the device settings: which output the room plays through.
class AudioPlaybackConfiguredEvent : public Event {
public:
    struct Fields {
        std::string roomId;
        std::string audioOutputName;
        bool enableSurroundSound = false;
    };

    explicit AudioPlaybackConfiguredEvent(Fields fields) : fields(std::move(fields)) {}

    std::string GetName() const override { return "audio_playback_configured"; }
    // The keys are written out apart from the field names, so renaming a field leaves the reported
    // data unchanged, while editing a key alters it for whoever reads the events.
    QJsonObject GetProperties() const override
    {
        return {{"room_id", QString::fromStdString(fields.roomId)},
                {"audio_output_name", QString::fromStdString(fields.audioOutputName)},
                {"enable_surround_sound", fields.enableSurroundSound}};
    }

private:
    Fields fields;
};

} // namespace Corvanta::Mixpanel
