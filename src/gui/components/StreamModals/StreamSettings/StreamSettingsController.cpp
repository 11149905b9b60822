/*
 * Keeps the shared stream choices as plain values and lets a change of resolution or pixel format
 * pull the bit rate along. Setters for pixel format and audio layout check the value and pass it
 * to a Store method, which drops a repeat, stores it and then emits its signal. Format changes go
 * on through ApplyDefaultBitRate to ApplyBitRate, where two flags, one for a rate set by the user
 * and one for a held rate, decide whether the new rate gets in. Export and import only pick a
 * path; the derived dialog reads and writes the file.
 */
#include "StreamSettingsController.h"

#include "services/DeepLink.h"
#include "utils/OptionItem.h"
#include "utils/StreamSettingsOptions.h"

#include <Corvanta/Configuration.h>
#include <Corvanta/StreamUtils.h>

#include <QFileDialog>
#include <QLocale>

#include <algorithm>
#include <utility>

StreamSettingsController::StreamSettingsController(QQuickItem *parent, ColorStore store, const char *category)
    : StreamColorSettings(parent, store, category)
{
}

StreamSettingsController::~StreamSettingsController() = default;

// The picture.

void StreamSettingsController::SetResolutionSelected(int resolution)
{
    StoreResolution(resolution);
}

// The new resolution has to be stored before ApplyDefaultBitRate runs, because DefaultBitRate
// reads the member. BitRateChanged may therefore come before ResolutionChanged, and its handlers
// already see the new resolution.
void StreamSettingsController::StoreResolution(int resolution)
{
    if (resolution == resolutionSelected)
        return;
    resolutionSelected = resolution;
    ApplyDefaultBitRate();
    emit ResolutionChanged();
}

void StreamSettingsController::SetFrameRateSelected(double frameRate)
{
    // The rate is compared as given and clamped afterwards: 75 while 30 is held stores 60. Zero
    // stays allowed because it means that no rate is chosen.
    if (frameRate != frameRateSelected)
        StoreFrameRate(std::clamp(frameRate, 0.0, 60.0));
}

void StreamSettingsController::StoreFrameRate(double frameRate)
{
    frameRateSelected = frameRate;
    emit FrameRateChanged();
}

QString StreamSettingsController::GetFrameRateSelectedString() const
{
    // A rate of 30 gives "30.00" and "30", so "30" is shown; 30000/1001 gives "29.97" and a much
    // longer exact form, so "29.97" is shown. On equal length the exact form is taken.
    const double shown = frameRateSelected == 0.0 ? sourceFrameRate : frameRateSelected;
    const QString twoDecimals = QString::number(shown, 'f', 2);
    const QString shortest = QString::number(shown, 'f', QLocale::FloatingPointShortest);
    return twoDecimals.size() < shortest.size() ? twoDecimals : shortest;
}

void StreamSettingsController::SetPixelFormatSelected(int format)
{
    if (format < 0 || format > 6) {
        RejectChoice("pixel format", format);
        return;
    }
    StorePixelFormat(format);
}

void StreamSettingsController::StorePixelFormat(int format)
{
    if (format == pixelFormatSelected)
        return;
    pixelFormatSelected = format;
    ApplyDefaultBitRate();
    emit PixelFormatChanged();
}

void StreamSettingsController::SetEnhanceQuality(bool enhance)
{
    // The exchange stores the new value and returns the old one, so the signal goes out only on a
    // real change.
    if (std::exchange(enhanceQuality, enhance) != enhance)
        emit EnableQualityEnhancementChanged();
}

// The sound.

void StreamSettingsController::SetAudioChannelLayoutSelected(int layout)
{
    // Wider than the four layouts MakeAudioChannelLayoutList adds itself: -1 and 0 are accepted
    // too, and a dialog can offer such values through the leading entries.
    static constexpr int layouts[] = {-1, 0, 1, 2, 6, 8};
    if (std::find(std::begin(layouts), std::end(layouts), layout) == std::end(layouts)) {
        RejectChoice("audio channel layout", layout);
        return;
    }
    StoreAudioChannelLayout(layout);
}

void StreamSettingsController::StoreAudioChannelLayout(int layout)
{
    if (layout == audioChannelLayoutSelected)
        return;
    audioChannelLayoutSelected = layout;
    emit AudioChannelLayoutSelectedChanged();
}

QList<OptionItem *> StreamSettingsController::MakeAudioChannelLayoutList(StreamSettingsOptions::Entries leading)
{
    for (const int layout : {1, 2, 6, 8})
        leading.push_back({StreamSettingsOptions::GetAudioChannelLayoutName(layout), layout});
    return StreamSettingsOptions::MakeOptionItems(std::move(leading));
}

bool StreamSettingsController::Offers(const QList<OptionItem *> &list, int value)
{
    // False for an empty list. Each entry is dereferenced, so the list must hold no null items.
    return std::any_of(list.begin(), list.end(), [value](const OptionItem *item) { return item->GetValue() == value; });
}

// The bit rate.

int StreamSettingsController::GetMinBitRate() const
{
    return StreamSettingsOptions::GetMinBitRate();
}

int StreamSettingsController::GetMaxBitRate() const
{
    return StreamSettingsOptions::GetMaxBitRate();
}

void StreamSettingsController::SetBitRate(int kbps)
{
    // Raised before ApplyBitRate, which reads it to let the user's rate past a hold. It stays
    // raised even when the rate is unchanged or refused, and from then on the defaults stay out
    // until ReleaseBitRate.
    bitRateSetByUser = true;
    ApplyBitRate(kbps);
}

void StreamSettingsController::ApplyBitRate(int kbps)
{
    if (kbps == bitRate)
        return;
    // ApplyDefaultBitRate stops early once the user flag is set, so here a cleared flag marks a
    // default. During a hold a default is refused, and the user's rate passes unless
    // bitRateHoldBindsUser is set.
    if (bitRateHeld && (bitRateHoldBindsUser || !bitRateSetByUser))
        return;
    bitRate = std::clamp(kbps, GetMinBitRate(), GetMaxBitRate());
    emit BitRateChanged();
}

void StreamSettingsController::ApplyDefaultBitRate()
{
    if (bitRateSetByUser)
        return;
    // Without a default for this format the current bit rate stays.
    if (const auto rate = DefaultBitRate())
        ApplyBitRate(*rate);
}

std::optional<int> StreamSettingsController::DefaultBitRate() const
{
    return Corvanta::StreamUtils::GetDefaultBitRateForFormat(static_cast<Corvanta::StreamPixelFormat>(pixelFormatSelected),
                                                             resolutionSelected);
}

// Emits without comparing anything, so the members must hold their final values before the call.
// The signals of the option lists are not among these.
void StreamSettingsController::AnnounceSharedChoices()
{
    emit ResolutionChanged();
    emit FrameRateChanged();
    emit PixelFormatChanged();
    emit ColorCharacteristicsSelectedChanged();
    emit AllowApproximateGammaChanged();
    emit EnableThreadloomScalingChanged();
    emit EnableQualityEnhancementChanged();
    emit AudioChannelLayoutSelectedChanged();
    emit BitRateChanged();
}

void StreamSettingsController::ReleaseBitRate()
{
    // Only the flags are cleared; the bit rate keeps its value until the next ApplyDefaultBitRate,
    // for instance after a change of resolution.
    bitRateSetByUser = false;
    bitRateHeld = false;
}

QString StreamSettingsController::GetColorFidelityArticleLink() const
{
    return BuildHelpCenterLink().toString() + QStringLiteral("/articles/4416202157331-Color-fidelity-capabilities-matrix");
}

// Settings files, in the core's file location.

void StreamSettingsController::exportSettings()
{
    const QString path = QFileDialog::getSaveFileName(nullptr, tr("Save File"),
                                                      QString::fromStdString(Corvanta::Configuration::GetFileLocation()),
                                                      SettingsFileFilter());
    // A cancelled dialog returns an empty path, which SaveSettings would take for the store's own
    // copy and overwrite it.
    if (!path.isEmpty())
        SaveSettings(path.toStdString());
}

void StreamSettingsController::importSettings()
{
    const QString path = QFileDialog::getOpenFileName(nullptr, tr("Open File"),
                                                      QString::fromStdString(Corvanta::Configuration::GetFileLocation()),
                                                      SettingsFileFilter());
    // The same guard as in export: cancelling must not load the store's own copy over the current
    // choices.
    if (!path.isEmpty())
        LoadSettings(path.toStdString());
}
