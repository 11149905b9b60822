/*
 * Backs the settings page with the stored configuration. The constructor reads the codec choices
 * into cached members, and the getters in the header answer from them. A codec setter goes through
 * StoreCodec, which writes the cache and the configuration, and signals only if that reports a
 * change. The two switches keep no cache: they read the debug mode and the configuration on each
 * call.
 */
#include "SettingsViewController.h"

#include "SettingsKeys.h"
#include "services/AppServices.h"
#include "utils/OptionItem.h"
#include "utils/StreamSettingsOptions.h"

#include <Corvanta/Configuration.h>

namespace {

// The core's codec numbers: video 1 VP8, 2 VP9, 3 AV1, 4 H.264, 5 H.265; audio 1 Opus, 2 LPCM.
constexpr int DefaultUserCameraVideoCodec = 1;
// The defaults count only while nothing is stored under the key. Each must be a number that the
// matching list in the constructor offers: 2 is VP9 there.
constexpr int DefaultContentStreamVideoCodec = 2;
constexpr int DefaultContentStreamAudioCodec = 1;

// Stores the choice under `key` when it differs from the cached one; true when it did.
bool StoreCodec(int &cached, int codec, const std::string &key)
{
    // With 2 cached, choosing 2 again writes nothing and gives false, so no signal follows;
    // choosing 4 caches and stores 4 and gives true.
    if (codec == cached)
        return false;
    cached = codec;
    Corvanta::Configuration::SetPropertyInt(key, codec, "");
    return true;
}

} // namespace

SettingsViewController::SettingsViewController(QQuickItem *parent) : QQuickItem(parent)
{
    // The lists are CONSTANT properties without a change signal, so they must be complete before a
    // binding first reads them.
    userCameraVideoCodecs = StreamSettingsOptions::MakeOptionItems({{QStringLiteral("VP8"), 1},
                                                                    {QStringLiteral("H.264 (AVC)"), 4}});
    contentStreamVideoCodecs = StreamSettingsOptions::MakeOptionItems({{QStringLiteral("VP9"), 2},
                                                                       {QStringLiteral("AV1"), 3},
                                                                       {QStringLiteral("H.264 (AVC)"), 4},
                                                                       {QStringLiteral("H.265 (HEVC)"), 5}});
    contentStreamAudioCodecs = StreamSettingsOptions::MakeOptionItems({{QStringLiteral("Opus"), 1},
                                                                       {QStringLiteral("LPCM"), 2}});
    using Corvanta::Configuration::GetPropertyInt;
    userCameraVideoCodec = GetPropertyInt(Corvanta::Settings::UserCameraVideoCodec, DefaultUserCameraVideoCodec, "");
    contentStreamVideoCodec =
        GetPropertyInt(Corvanta::Settings::ContentStreamVideoCodec, DefaultContentStreamVideoCodec, "");
    contentStreamAudioCodec =
        GetPropertyInt(Corvanta::Settings::ContentStreamAudioCodec, DefaultContentStreamAudioCodec, "");
}

SettingsViewController::~SettingsViewController()
{
    // The lists hold plain pointers that this object owns, so the items are deleted here.
    qDeleteAll(userCameraVideoCodecs);
    qDeleteAll(contentStreamVideoCodecs);
    qDeleteAll(contentStreamAudioCodecs);
}

void SettingsViewController::SetUserCameraVideoCodec(int codec)
{
    if (StoreCodec(userCameraVideoCodec, codec, Corvanta::Settings::UserCameraVideoCodec))
        emit UserCameraVideoCodecChanged();
}

void SettingsViewController::SetContentStreamVideoCodec(int codec)
{
    if (StoreCodec(contentStreamVideoCodec, codec, Corvanta::Settings::ContentStreamVideoCodec))
        emit ContentStreamVideoCodecChanged();
}

void SettingsViewController::SetContentStreamAudioCodec(int codec)
{
    if (StoreCodec(contentStreamAudioCodec, codec, Corvanta::Settings::ContentStreamAudioCodec))
        emit ContentStreamAudioCodecChanged();
}

bool SettingsViewController::IsDebugInfoEnabled() const
{
    // Without services this is false, whatever was asked for before.
    return app && app->IsDebugMode();
}

void SettingsViewController::SetDebugInfoEnabled(bool enabled)
{
    // Compares with the live debug mode, not with a remembered value.
    if (enabled == IsDebugInfoEnabled())
        return;
    if (app)
        app->SetDebugMode(enabled);
    // Sent even without services: a switch turned on then reads false again and falls back to off.
    emit DebugInfoStateChanged();
}

bool SettingsViewController::IsRecordingAgentTestingEnabled() const
{
    // Read from the configuration each time; false if nothing is stored.
    return Corvanta::Configuration::GetPropertyBool(Corvanta::Settings::EnableRecordingAgentTesting, false, "");
}

void SettingsViewController::SetRecordingAgentTestingEnabled(bool enabled)
{
    if (enabled == IsRecordingAgentTestingEnabled())
        return;
    // Stored before the signal, because bindings that react to it call the getter, which reads the
    // configuration.
    Corvanta::Configuration::SetPropertyBool(Corvanta::Settings::EnableRecordingAgentTesting, enabled, "");
    emit RecordingAgentTestingStateChanged();
}

void SettingsViewController::componentComplete()
{
    QQuickItem::componentComplete();
    // Bindings made before the values were read see them now.
    emit UserCameraVideoCodecChanged();
    emit ContentStreamVideoCodecChanged();
    emit ContentStreamAudioCodecChanged();
    // SetAppServices sends no signal itself, so this one also lets the switch pick up services
    // that were handed in before completion.
    emit DebugInfoStateChanged();
    emit RecordingAgentTestingStateChanged();
}
