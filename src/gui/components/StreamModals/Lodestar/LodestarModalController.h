#pragma once

#include "components/StreamModals/SourcePreview/SourcePreviewRegistration.h"

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <memory>

class LiveRoom;
class LodestarSettingsController;
class ViewContext;

namespace Corvanta {
class LodestarStreamSettings;
class OutgoingStreamManager;
}

// The dialog that publishes an editing application's playback into the room: the settings of its
// LodestarSettingsController beside a preview of the chosen source, restarted whenever a setting that
// shapes the preview changes. START publishes the stream and keeps its settings for the next opening.
class LodestarModalController : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int specialization READ GetSpecialization CONSTANT)
    Q_PROPERTY(bool startStreamEnabled READ IsStartStreamEnabled NOTIFY StartStreamEnabledChanged)
public:
    explicit LodestarModalController(QQuickItem *parent = nullptr);
    ~LodestarModalController() override;

    // Creates the dialog under `parent` (the live-room view) for that application (0 any, 1 Avid Media
    // Composer, 2 Premiere Pro) and opens it; null when the window, its QML engine, the document or the
    // room is missing.
    static LodestarModalController *Open(const std::shared_ptr<ViewContext> &window, QQuickItem *parent,
                                         int specialization);

    int GetSpecialization() const { return specialization; }
    bool IsStartStreamEnabled() const;
    LodestarSettingsController *GetSettingsController() const;

    Q_INVOKABLE void execute();
    Q_INVOKABLE void resetSettings();
    Q_INVOKABLE void closeModal();

public slots:
    void OnSettingsChanged();

signals:
    void StartStreamEnabledChanged();

private:
    void SetSpecialization(int value) { specialization = value; }
    void Wire(const std::shared_ptr<ViewContext> &window);
    void ReloadSourcePreview();
    void StartPreview();
    void StopPreview();
    // The parameters of the preview (480 lines, the selected bit rate as floor and ceiling) or of the
    // published stream.
    Corvanta::LodestarStreamSettings MakeSettings(int applicationKind, bool forPreview) const;
    void LogStart(const char *format, double frameRate) const;

    int specialization = 0;
    std::weak_ptr<ViewContext> mainWindow;
    std::weak_ptr<LiveRoom> room;
    SourcePreviewRegistration previewRegistration;
    // The window's engine streams that run the preview's capture, to end it with.
    std::shared_ptr<Corvanta::OutgoingStreamManager> previewStreams;
    QPointer<LodestarSettingsController> settingsController;
};
