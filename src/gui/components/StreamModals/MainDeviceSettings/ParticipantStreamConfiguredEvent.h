/*
 * Packs the confirmed capture choices into a named analytics event. The sender fills Fields once,
 * and GetProperties turns them into JSON when asked, with the noise suppression level written as a
 * word.
 */
#pragma once

#include <Corvanta/Mixpanel/Event.h>

#include <QString>

#include <string>

namespace Corvanta::Mixpanel {

// Sent when the participant confirms the device settings: what the room's own stream captures.
class ParticipantStreamConfiguredEvent : public Event {
public:
    // The settings controller fills this by position, so the order of the members matters:
    // swapping the two input names would still compile but report each under the other's key.
    struct Fields {
        std::string roomId;
        std::string videoInputName;
        std::string audioInputName;
        int noiseSuppressionLevel = 1;
        bool blurBackground = false;
    };

    explicit ParticipantStreamConfiguredEvent(Fields fields) : fields(std::move(fields)) {}

    std::string GetName() const override { return "participant_stream_configured"; }
    QJsonObject GetProperties() const override
    {
        // Blur stays a JSON boolean, while a level of 2 is sent as "High".
        return {{"room_id", QString::fromStdString(fields.roomId)},
                {"video_input_name", QString::fromStdString(fields.videoInputName)},
                {"audio_input_name", QString::fromStdString(fields.audioInputName)},
                {"noise_suppression_level", LevelText(fields.noiseSuppressionLevel)},
                {"blur_background", fields.blurBackground}};
    }

    static QString LevelText(int level)
    {
        // -1 is suppression switched off. A value outside -1 to 3, such as 4, is reported as
        // "Unknown" rather than dropped.
        switch (level) {
        case -1:
            return QStringLiteral("None");
        case 0:
            return QStringLiteral("Low");
        case 1:
            return QStringLiteral("Medium");
        case 2:
            return QStringLiteral("High");
        case 3:
            return QStringLiteral("Maximum");
        default:
            return QStringLiteral("Unknown");
        }
    }

private:
    Fields fields;
};

} // namespace Corvanta::Mixpanel
