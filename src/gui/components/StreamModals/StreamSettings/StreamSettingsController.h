#pragma once

#include "StreamColorSettings.h"
#include "utils/StreamSettingsOptions.h"

#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <string>

// The choices that every stream dialog which publishes a source shares: the picture's resolution,
// frame rate and pixel format, the audio channel layout, the maximum bit rate with its limits, the
// quality enhancement, the colour of StreamColorSettings, and the export and import of the dialog's
// settings file.
//
// The bit rate follows the core's default for the pixel format and resolution until the user sets one.
// A bit rate loaded from a settings file holds for a while (HoldBitRate): against the defaults, and,
// where the dialog asks for it, against the user too.
class StreamSettingsController : public StreamColorSettings {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QList<OptionItem *> resolutionList READ GetResolutionList NOTIFY ResolutionListChanged)
    Q_PROPERTY(QList<OptionItem *> frameRateList READ GetFrameRateList NOTIFY FrameRateListChanged)
    Q_PROPERTY(QList<OptionItem *> pixelFormatList READ GetPixelFormatList NOTIFY PixelFormatListChanged)
    Q_PROPERTY(QList<OptionItem *> audioChannelLayoutList READ GetAudioChannelLayoutList NOTIFY
                   AudioChannelLayoutListChanged)
    Q_PROPERTY(int resolutionSelected READ GetResolutionSelected WRITE SetResolutionSelected NOTIFY ResolutionChanged)
    Q_PROPERTY(double frameRateSelected READ GetFrameRateSelected WRITE SetFrameRateSelected NOTIFY FrameRateChanged)
    Q_PROPERTY(QString frameRateSelectedString READ GetFrameRateSelectedString NOTIFY FrameRateChanged)
    Q_PROPERTY(int pixelFormatSelected READ GetPixelFormatSelected WRITE SetPixelFormatSelected NOTIFY
                   PixelFormatChanged)
    Q_PROPERTY(int audioChannelLayoutSelected READ GetAudioChannelLayoutSelected WRITE
                   SetAudioChannelLayoutSelected NOTIFY AudioChannelLayoutSelectedChanged)
    Q_PROPERTY(bool enhanceQuality READ GetEnhanceQuality WRITE SetEnhanceQuality NOTIFY
                   EnableQualityEnhancementChanged)
    Q_PROPERTY(int bitRate READ GetBitRate WRITE SetBitRate NOTIFY BitRateChanged)
    Q_PROPERTY(int minBitRate READ GetMinBitRate CONSTANT)
    Q_PROPERTY(int maxBitRate READ GetMaxBitRate CONSTANT)
    // The help centre's article on which colour formats each platform carries.
    Q_PROPERTY(QString colorFidelityArticleLink READ GetColorFidelityArticleLink CONSTANT)
public:
    ~StreamSettingsController() override;

    QList<OptionItem *> GetResolutionList() const { return resolutionList; }
    QList<OptionItem *> GetFrameRateList() const { return frameRateList; }
    QList<OptionItem *> GetPixelFormatList() const { return pixelFormatList; }
    QList<OptionItem *> GetAudioChannelLayoutList() const { return audioChannelLayoutList; }

    int GetResolutionSelected() const { return resolutionSelected; }
    virtual void SetResolutionSelected(int resolution);
    double GetFrameRateSelected() const { return frameRateSelected; }
    virtual void SetFrameRateSelected(double frameRate);
    // The shorter of two decimals and the shortest exact form; the source's rate while none is chosen.
    QString GetFrameRateSelectedString() const;
    int GetPixelFormatSelected() const { return pixelFormatSelected; }
    void SetPixelFormatSelected(int format);
    virtual int GetAudioChannelLayoutSelected() const { return audioChannelLayoutSelected; }
    void SetAudioChannelLayoutSelected(int layout);
    bool GetEnhanceQuality() const { return enhanceQuality; }
    void SetEnhanceQuality(bool enhance);
    int GetBitRate() const { return bitRate; }
    // The user's own bit rate: from then on the format no longer chooses it.
    virtual void SetBitRate(int kbps);
    int GetMinBitRate() const;
    int GetMaxBitRate() const;
    QString GetColorFidelityArticleLink() const;

    // The entries given, then "Mono", "Stereo", "5.1" and "7.1".
    static QList<OptionItem *> MakeAudioChannelLayoutList(StreamSettingsOptions::Entries leading = {});
    // Whether an entry of the list has that value.
    static bool Offers(const QList<OptionItem *> &list, int value);

    // The frame rate list's first entry ("Default for source") was the user's last choice.
    Q_INVOKABLE void selectDefaultFrameRateOption(bool isDefault) { defaultFrameRateChosen = isDefault; }
    Q_INVOKABLE void importSettings();
    Q_INVOKABLE void exportSettings();
    // The dialog's settings file; the empty path is the store's own copy, which the next opening loads.
    // Loading is false when nothing usable is there.
    virtual bool LoadSettings(const std::string &path) = 0;
    virtual void SaveSettings(const std::string &path) const = 0;

signals:
    void ResolutionListChanged();
    void ResolutionChanged();
    void FrameRateListChanged();
    void FrameRateChanged();
    void PixelFormatListChanged();
    void PixelFormatChanged();
    void AudioChannelLayoutListChanged();
    void AudioChannelLayoutSelectedChanged();
    void EnableQualityEnhancementChanged();
    void BitRateChanged();

protected:
    StreamSettingsController(QQuickItem *parent, ColorStore store, const char *logCategory);

    // "*.cvc-<kind>", the filter of the file dialogs.
    virtual QString SettingsFileFilter() const = 0;
    void StoreResolution(int resolution);
    void StoreFrameRate(double frameRate);
    virtual void StorePixelFormat(int format);
    virtual void StoreAudioChannelLayout(int layout);
    // A rate that differs from the held one is stored within the limits, unless a loaded rate holds.
    void ApplyBitRate(int kbps);
    // The default rate for the format, unless the user has chosen one.
    void ApplyDefaultBitRate();
    virtual std::optional<int> DefaultBitRate() const;
    void HoldBitRate(bool hold) { bitRateHeld = hold; }
    // The user's own rate and a held one both end; the format chooses again.
    void ReleaseBitRate();
    bool IsBitRateSetByUser() const { return bitRateSetByUser; }
    bool IsBitRateHeld() const { return bitRateHeld; }
    bool IsDefaultFrameRateChosen() const { return defaultFrameRateChosen; }
    // Choices set quietly (at opening, from a file): every shared choice is announced, so that the
    // views read them all again.
    void AnnounceSharedChoices();

    int resolutionSelected = 1080;
    double frameRateSelected = 0.0;
    // What the frame rate text shows while no rate is chosen.
    double sourceFrameRate = 0.0;
    int pixelFormatSelected = 1;
    int audioChannelLayoutSelected = 2;
    int bitRate = 1000;
    // Whether a held bit rate also holds against the user's own.
    bool bitRateHoldBindsUser = false;
    OptionList resolutionList;
    OptionList frameRateList;
    OptionList pixelFormatList;
    OptionList audioChannelLayoutList;

private:
    bool enhanceQuality = false;
    bool bitRateSetByUser = false;
    bool bitRateHeld = false;
    bool defaultFrameRateChosen = false;
};
