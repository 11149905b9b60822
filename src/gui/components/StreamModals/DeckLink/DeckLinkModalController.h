#pragma once

#include "components/StreamModals/DeckLink/DeckLinkSettingsController.h"
#include "components/StreamModals/SourcePreview/SourcePreview.h"
#include "components/StreamModals/SourcePreview/SourcePreviewRegistration.h"

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <string>

class LiveRoom;
class ViewContext;
namespace Corvanta {
class OutgoingStreamManager;
}

// The "Stream DeckLink" dialog: previews the chosen capture card's input while the settings are edited
// and, on START, publishes it into the room, records the start and keeps the settings for next time.
class DeckLinkModalController : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool startStreamEnabled READ IsStartStreamEnabled NOTIFY StartStreamEnabledChanged)
public:
    explicit DeckLinkModalController(QQuickItem *parent = nullptr);
    ~DeckLinkModalController() override;

    // Creates the dialog under `parent` (the live-room view) and opens it; null when the window, its
    // QML engine, the document or the room is missing.
    static DeckLinkModalController *Open(const std::shared_ptr<ViewContext> &window, QQuickItem *parent);

    bool IsStartStreamEnabled() const;
    DeckLinkSettingsController *GetSettings() const { return settings; }
    SourcePreview *GetSourcePreview() const { return sourcePreview; }

    Q_INVOKABLE void execute();
    Q_INVOKABLE void resetSettings();
    Q_INVOKABLE void closeModal();

public slots:
    void OnDeviceListChanged();
    void OnMetadataChanged();
    void OnSettingsChanged();

signals:
    void StartStreamEnabledChanged();

private:
    void Wire(const std::shared_ptr<ViewContext> &window);
    void StartPreview();
    void StopPreview();
    void ReloadSourcePreview();

    std::weak_ptr<ViewContext> window;
    std::weak_ptr<LiveRoom> room;
    QPointer<SourcePreview> sourcePreview;
    SourcePreviewRegistration previewRegistration;
    std::string runningCaptureId;
    // The window's engine streams that run the capture, to end it with.
    std::shared_ptr<Corvanta::OutgoingStreamManager> previewStreams;
    QPointer<DeckLinkSettingsController> settings;
    // Set while the settings came from no remembered ones: the card's detected signal then leads.
    bool usingDefaultSettings = false;
};
