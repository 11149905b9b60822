/*
 * Declares the item that QML binds to for the screen-share dialog: each choice sits in a field
 * behind a property with a change signal, while the tiles and the selected source live in a shared
 * list model. Setup has an order: Bind supplies the window and the room, then the QML engine calls
 * componentComplete. The document acts through the three invokable methods. MakeParameters joins
 * the current choices with one source into the parameters of a stream.
 */
#pragma once

#include <Corvanta/ScreenshareSettings.h>
#include <Corvanta/StreamSettings.h>

#include <QList>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

class LiveRoom;
class ViewContext;
class OptionItem;
class QMediaDevices;
class ScreensharePreviewItemController;
class ScreensharePreviewListModel;
struct ScreenshareSourceInfo;

// The property types are only forward declared here, but moc needs them complete to register
// pointers to them. These includes go into the generated moc source, so users of this header do
// not compile them.
Q_MOC_INCLUDE("utils/OptionItem.h")
Q_MOC_INCLUDE("components/StreamModals/Screenshare/ScreensharePreviewItemController.h")

// The "Screenshare" dialog: a grid of live thumbnails of every screen and window, the video and audio
// settings of the stream, and START, which publishes the chosen source into the room. The choices are
// kept for the next opening.
class ScreenshareModalController : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QList<ScreensharePreviewItemController *> previews READ GetPreviews NOTIFY PreviewsChanged)
    Q_PROPERTY(QList<OptionItem *> resolutionsList MEMBER resolutionsList CONSTANT)
    Q_PROPERTY(int resolution READ GetResolution WRITE SetResolution NOTIFY ResolutionChanged)
    Q_PROPERTY(QList<OptionItem *> frameRatesList MEMBER frameRatesList CONSTANT)
    Q_PROPERTY(double frameRate READ GetFrameRate WRITE SetFrameRate NOTIFY FrameRateChanged)
    Q_PROPERTY(bool wideColorAvailable READ IsWideColorAvailable CONSTANT)
    Q_PROPERTY(bool enableWideColor READ GetEnableWideColor WRITE SetEnableWideColor NOTIFY EnableWideColorChanged)
    Q_PROPERTY(bool hdrAvailable READ IsHDRAvailable CONSTANT)
    Q_PROPERTY(bool enableHDR READ GetEnableHDR WRITE SetEnableHDR NOTIFY EnableHDRChanged)
    Q_PROPERTY(bool enableThreadloom READ GetEnableThreadloom WRITE SetEnableThreadloom NOTIFY EnableThreadloomChanged)
    Q_PROPERTY(bool enhanceQuality READ GetEnhanceQuality WRITE SetEnhanceQuality NOTIFY
                   EnableQualityEnhancementChanged)
    Q_PROPERTY(QList<OptionItem *> audioSources READ GetAudioSources NOTIFY AudioSourcesChanged)
    Q_PROPERTY(int selectedAudioSourceIndex READ GetSelectedAudioSourceIndex WRITE SetSelectedAudioSourceIndex NOTIFY
                   SelectedAudioSourceIndexChanged)
    Q_PROPERTY(QList<OptionItem *> audioChannelLayoutList READ GetAudioChannelLayoutList CONSTANT)
    Q_PROPERTY(int audioChannelLayoutSelected READ GetAudioChannelLayout WRITE SetAudioChannelLayout NOTIFY
                   AudioChannelLayoutChanged)
    Q_PROPERTY(int minBitRate READ GetMinBitRate CONSTANT)
    Q_PROPERTY(int maxBitRate READ GetMaxBitRate CONSTANT)
    Q_PROPERTY(int bitRate READ GetBitRate WRITE SetBitRate NOTIFY BitRateChanged)
    Q_PROPERTY(bool startStreamEnabled READ IsStartStreamEnabled NOTIFY StartStreamEnabledChanged)
public:
    explicit ScreenshareModalController(QQuickItem *parent = nullptr);
    ~ScreenshareModalController() override;

    // Creates the dialog under `parent` (the live-room view) and opens it; null when the window, its
    // QML engine, the document or the room is missing.
    static ScreenshareModalController *Open(std::weak_ptr<ViewContext> window, QQuickItem *parent);
    // What Open sets before the dialog completes (also for dialogs made without a window).
    void Bind(std::weak_ptr<ViewContext> mainWindow, std::weak_ptr<LiveRoom> liveRoom);

    QList<ScreensharePreviewItemController *> GetPreviews() const;
    // Gives out shared ownership: a caller that keeps the pointer keeps the list alive, and with
    // it the tiles, which are its QObject children.
    std::shared_ptr<ScreensharePreviewListModel> GetSourceList() const { return sourceList; }
    int GetResolution() const { return static_cast<int>(resolution); }
    void SetResolution(int value);
    double GetFrameRate() const { return frameRate; }
    void SetFrameRate(double value);
    // A fixed answer behind a CONSTANT property, so a binding reads it once. The enableWideColor
    // flag is stored separately and does not change it; IsHDRAvailable and enableHDR are paired
    // the same way.
    bool IsWideColorAvailable() const { return false; }
    bool GetEnableWideColor() const { return enableWideColor; }
    void SetEnableWideColor(bool value);
    bool IsHDRAvailable() const { return false; }
    bool GetEnableHDR() const { return enableHDR; }
    void SetEnableHDR(bool value);
    bool GetEnableThreadloom() const { return enableThreadloom; }
    void SetEnableThreadloom(bool value);
    bool GetEnhanceQuality() const { return enhanceQuality; }
    void SetEnhanceQuality(bool value);
    QList<OptionItem *> GetAudioSources() const { return audioSources; }
    int GetSelectedAudioSourceIndex() const { return selectedAudioSource; }
    void SetSelectedAudioSourceIndex(int value);
    // The property is CONSTANT, so QML does not expect another list later: repeated reads have to
    // give the same entries.
    QList<OptionItem *> GetAudioChannelLayoutList();
    int GetAudioChannelLayout() const { return static_cast<int>(audioChannelLayout); }
    void SetAudioChannelLayout(int value);
    int GetMinBitRate() const;
    int GetMaxBitRate() const;
    int GetBitRate() const { return bitRate; }
    void SetBitRate(int value);
    // There is no stored flag behind this, so StartStreamEnabledChanged has to be emitted by
    // whatever changes the answer, or the button keeps its old state.
    bool IsStartStreamEnabled() const;

    // The stream's parameters for the current choices and that source.
    Corvanta::ScreenshareParameters MakeParameters(const ScreenshareSourceInfo &source) const;
    void RefreshAudioSources();
    void UpdateDefaultBitRate();

    // QML calls these three by name, so renaming one breaks the document at run time and not at
    // compile time.
    Q_INVOKABLE void execute();
    Q_INVOKABLE void resetSettings();
    Q_INVOKABLE void closeModal();

signals:
    void PreviewsChanged();
    void ResolutionChanged();
    void FrameRateChanged();
    void EnableWideColorChanged();
    void EnableHDRChanged();
    void EnableThreadloomChanged();
    // Notifies enhanceQuality although the names differ. In QML the handler still follows the
    // property: onEnhanceQualityChanged.
    void EnableQualityEnhancementChanged();
    void SelectedAudioSourceIndexChanged();
    void AudioSourcesChanged();
    void AudioChannelLayoutChanged();
    void BitRateChanged();
    void StartStreamEnabledChanged();

public slots:
    // Called by the QML engine once the document's properties are set, so the window and room must
    // be bound before creation is completed.
    void componentComplete() override;

protected:
    // Qt delivers the events of all timers of this object here; the id in the event tells the
    // refresh timer from others.
    void timerEvent(QTimerEvent *event) override;

private:
    QString NameOfAudioSource(int value) const;
    void ReportFailedStart();

    // Weak, like the window: an open dialog must not keep a room alive that was left, so each use
    // has to lock the pointer and cope with null.
    std::weak_ptr<LiveRoom> room;
    std::weak_ptr<ViewContext> window;
    // Must be held by a shared_ptr: LoadSources uses weak_from_this, which is empty for an object
    // without one, and each answer would then be dropped silently.
    std::shared_ptr<ScreensharePreviewListModel> sourceList;
    QMediaDevices *mediaDevices = nullptr;
    // No started timer has the id -1, so it stands for none running.
    int refreshTimerId = -1;
    Corvanta::StreamVideoResolution resolution = Corvanta::StreamVideoResolution::R1080;
    double frameRate = 60.0;
    bool enableWideColor = false;
    bool enableHDR = false;
    bool enableThreadloom = true;
    bool enhanceQuality = true;
    int selectedAudioSource = -1;
    Corvanta::StreamAudioChannelLayout audioChannelLayout = Corvanta::StreamAudioChannelLayout::Default;
    int bitRate = 0;
    // QML reads this field directly (MEMBER) and gets no change signal (CONSTANT), so it must be
    // filled before the document's bindings first read it. The same holds for frameRatesList.
    QList<OptionItem *> resolutionsList;
    QList<OptionItem *> frameRatesList;
    // The getter copies the list but not the items, so a view can hold these pointers until
    // AudioSourcesChanged makes it read again.
    QList<OptionItem *> audioSources;
    QList<OptionItem *> audioChannelLayouts;
};
