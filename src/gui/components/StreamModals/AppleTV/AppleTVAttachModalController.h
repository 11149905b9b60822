#pragma once

#include "AppleTVModal.h"
#include "utils/LoadableState.h"

#include <QQuickItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <cstdint>
#include <memory>
#include <string>

class ViewContext;

// The dialog that links an Apple TV to a room by the code the TV shows. The service takes the code and
// a room admin approves later; the dialog closes once the code was taken. Its owner removes it when it
// asks through CloseAppleTVModal.
class AppleTVAttachModalController : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(LoadableStateBase *attachState READ GetAttachState CONSTANT)
    Q_PROPERTY(QString deviceCode READ GetDeviceCode WRITE SetDeviceCode NOTIFY DeviceCodeChanged)
    Q_PROPERTY(bool deviceCodeReusable READ IsDeviceCodeReusable WRITE SetDeviceCodeReusable NOTIFY
                   DeviceCodeReusableChanged)
    Q_PROPERTY(bool attachEnabled READ IsAttachEnabled NOTIFY AttachEnabledChanged)
public:
    // How the attach call names the room.
    enum AttachMode : std::int32_t {
        RoomById = 0,    // the room chosen on the dashboard
        CurrentRoom = 1, // the room the client is in
    };

    explicit AppleTVAttachModalController(QQuickItem *parent = nullptr);
    ~AppleTVAttachModalController() override = default;

    // Builds the dialog in the main window's scene inside `container` and opens it; null when the window,
    // its scene, the container or the document is missing.
    static AppleTVAttachModalController *Open(const std::weak_ptr<ViewContext> &window, QQuickItem *container,
                                              const std::string &roomId, std::int32_t attachMode);

    Q_INVOKABLE void attachDevice();
    Q_INVOKABLE void closeModal();

    LoadableStateBase *GetAttachState() const { return attachState; }
    QString GetDeviceCode() const { return deviceCode; }
    // Stores the code without white space at its ends.
    void SetDeviceCode(const QString &code);
    bool IsDeviceCodeReusable() const { return deviceCodeReusable; }
    void SetDeviceCodeReusable(bool reusable);
    bool IsAttachEnabled() const;

    // Set by the opener before the dialog completes.
    void SetRoom(const std::string &id, std::int32_t mode)
    {
        roomId = id;
        attachMode = mode;
    }

signals:
    void CloseAppleTVModal(AppleTVModal modal);
    void DeviceCodeChanged(const QString &code);
    void AttachEnabledChanged();
    void DeviceCodeReusableChanged();

protected slots:
    void componentComplete() override;

private:
    void OnAccepted();
    void OnError(const QString &errorMessage);

    QString deviceCode;
    LoadableState<bool> *attachState;
    std::string roomId;
    std::int32_t attachMode = CurrentRoom;
    bool deviceCodeReusable = false;
};
