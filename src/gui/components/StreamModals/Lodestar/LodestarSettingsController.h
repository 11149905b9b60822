#pragma once

#include "components/StreamModals/StreamSettings/StreamSettingsController.h"
#include "utils/OptionList.h"

#include "LodestarSourceItem.h"
#include "LodestarSourceList.h"

#include <Corvanta/LodestarStreamSettings.h>
#include <Corvanta/VideoColorCharacteristics.h>

#include <QList>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class SourcePreview;
namespace Corvanta {
class OutgoingStreamManager;
}

// The settings of one stream from an editing application: the discovered sources, the format the
// stream is sent in, and its switches. The source's own metadata fills the choices in until the user
// overrides them (writing 0, or -1 for the sound, follows the source again); the frames that arrive
// are checked against the choices, and the settings go to and come from "*.cvc-lodestar" files. A
// settings file's bit rate holds, also against the user, until the source has reported once.
class LodestarSettingsController : public StreamSettingsController {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QList<LodestarSourceItem *> sources READ GetSources NOTIFY SourcesListChanged)
    Q_PROPERTY(int specialization READ GetSpecialization NOTIFY SpecializationChanged)
    Q_PROPERTY(QString sourceIdSelected READ GetSourceIdSelected WRITE SetSourceIdSelected NOTIFY SourceIdChanged)
    Q_PROPERTY(bool canSelectVideoRange READ CanSelectVideoRange NOTIFY CanSelectVideoRangeChanged)
    Q_PROPERTY(bool optimizeTransport READ GetOptimizeTransport WRITE SetOptimizeTransport NOTIFY
                   OptimizeTransportChanged)
    Q_PROPERTY(bool enableFrameSync READ GetEnableFrameSync WRITE SetEnableFrameSync NOTIFY EnableFrameSyncChanged)
    Q_PROPERTY(bool settingsOverriddenByUser READ GetSettingsOverriddenByUser WRITE SetSettingsOverriddenByUser
                   NOTIFY SettingsOverriddenByUserChanged)
    Q_PROPERTY(bool showUpdateSettingsMessage READ GetShowUpdateSettingsMessage WRITE SetShowUpdateSettingsMessage
                   NOTIFY ShowUpdateSettingsMessageChanged)
    // The service's help centre ("https://" and its host), which the view's two articles lie on.
    Q_PROPERTY(QString helpCenterRoot READ GetHelpCenterRoot CONSTANT)
public:
    explicit LodestarSettingsController(QQuickItem *parent = nullptr);
    ~LodestarSettingsController() override;

    void SetSpecialization(int value);
    int GetSpecialization() const { return specialization; }
    // The preview of the chosen source, whose observer reports what the source delivers.
    void SetSourcePreview(SourcePreview *preview);
    SourcePreview *GetSourcePreview() const;
    // Discovers the sources and observes the preview's frames in the engine's outgoing streams given,
    // which the controller keeps; without them nothing is listed or observed.
    void Initialize(std::shared_ptr<Corvanta::OutgoingStreamManager> streams);
    void StartFrameMetadataObserver();
    void StopFrameMetadataObserver();
    bool IsUpdatingFromMetadata() const { return updatingFromMetadata; }
    void MarkSettingsChangePending() { settingsChangePending = true; }
    void SaveSettings(const std::string &path) const override;
    bool LoadSettings(const std::string &path) override;
    void ResetToSourceDefaults();

    QList<LodestarSourceItem *> GetSources() const { return sourceList.GetItems(); }
    // The discovered sources; the core's reports reach it while the dialog is initialised.
    LodestarSourceList &GetSourceList() { return sourceList; }
    QString GetSourceIdSelected() const { return sourceIdSelected; }
    void SetSourceIdSelected(const QString &id);
    void SetResolutionSelected(int resolution) override;
    void SetFrameRateSelected(double frameRate) override;
    // The chosen preset while the list offers it, else 0.
    int GetPredefinedColorCodePointsSelected() const override;
    bool CanSelectVideoRange() const;
    // The colour the stream is sent with: the chosen preset's, or the custom one.
    Corvanta::VideoColorCharacteristics GetColorCharacteristics() const override;
    // The chosen layout while the list offers it, else the source's.
    int GetAudioChannelLayoutSelected() const override;
    bool GetOptimizeTransport() const { return optimizeTransport; }
    void SetOptimizeTransport(bool optimize);
    bool GetEnableFrameSync() const { return enableFrameSync; }
    void SetEnableFrameSync(bool enable);
    bool GetSettingsOverriddenByUser() const { return settingsOverriddenByUser; }
    void SetSettingsOverriddenByUser(bool overridden);
    bool GetShowUpdateSettingsMessage() const { return showUpdateSettingsMessage; }
    void SetShowUpdateSettingsMessage(bool show);

    QString GetHelpCenterRoot() const;

    // What the core's frame report does once it is on the controller's thread.
    void OnFrameMetadata(const Corvanta::LodestarMetadata &frames);

public slots:
    void OnMetadataChanged();
    void OnContentIDChanged();

signals:
    void SpecializationChanged();
    void SourcesListChanged();
    void FrameMetadataChanged();
    void SourceIdChanged();
    void OptimizeTransportChanged();
    void EnableFrameSyncChanged();
    void StartStreamEnabledChanged();
    void SettingsChanged();
    void SettingsOverriddenByUserChanged();
    void ShowUpdateSettingsMessageChanged();
    void CanSelectVideoRangeChanged();

protected:
    QString SettingsFileFilter() const override;
    // 0 follows the source's format again; -1 its sound.
    void StorePixelFormat(int format) override;
    void StoreAudioChannelLayout(int layout) override;
    void StoreColorCharacteristics(const Corvanta::VideoColorCharacteristics &colour) override;
    bool IsVideoRangeChoosable() const override { return CanSelectVideoRange(); }

private:
    void SetColorInternal(Corvanta::VideoColorCharacteristics colour);
    void ApplySourceDefaultColor();
    void UpdateColor(const Corvanta::VideoColorCharacteristics &colour);
    void UpdateAudio(const Corvanta::LodestarMetadata &metadata);
    void ClearUserOverrides();

    int specialization = 0;
    QString sourceIdSelected;
    uint32_t lastContentId = Corvanta::LodestarMetadata::NoContentId;
    int sourceResolution = 0;
    bool resolutionFollowsSource = true;
    bool frameRateFollowsSource = true;
    int sourcePixelFormat = 1;
    bool pixelFormatFollowsSource = true;
    Corvanta::VideoColorCharacteristics sourceColor;
    Corvanta::VideoColorCharacteristics sourceDefaultColor = Corvanta::VideoColorCharacteristics::BT709();
    Corvanta::VideoColorCharacteristics customColor = Corvanta::VideoColorCharacteristics::BT709();
    int sourceAudioChannelLayout = -1;
    bool audioChannelLayoutFollowsSource = true;
    bool optimizeTransport = false;
    bool enableFrameSync = false;
    bool updatingFromMetadata = false;
    bool settingsChangePending = false;
    bool settingsOverriddenByUser = false;
    bool showUpdateSettingsMessage = false;
    QPointer<SourcePreview> sourcePreview;
    // The capture whose frames are observed; empty while none is.
    std::shared_ptr<Corvanta::OutgoingStreamManager> streams;
    std::string frameObserverCaptureId;
    QString preferredSourceId;
    Corvanta::LodestarMetadata frameMetadata;
    LodestarSourceList sourceList;
};
