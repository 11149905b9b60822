#pragma once

#include "AppleTVModal.h"
#include "utils/LoadableState.h"

#include <QQuickItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <string>

class ViewContext;

// The room admin's side of linking an Apple TV: asks whether the requesting device may join, and sends
// the answer. It asks its owner to close it once the service took the answer; a failure leaves it open.
class AppleTVRequestModalController : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString deviceName READ GetDeviceName CONSTANT)
    Q_PROPERTY(LoadableStateBase *approveState READ GetApproveState CONSTANT)
public:
    explicit AppleTVRequestModalController(QQuickItem *parent = nullptr);
    ~AppleTVRequestModalController() override = default;

    // Builds the dialog for one request (the identifier and the device name as the service announced
    // them) in `container` and opens it; null when the window, its scene, the container or the document
    // is missing.
    static AppleTVRequestModalController *Open(const std::weak_ptr<ViewContext> &window, QQuickItem *container,
                                               const std::string &requestId, const std::string &deviceName);

    Q_INVOKABLE void approveRequest(bool isApproved);
    Q_INVOKABLE void closeModal();

    QString GetDeviceName() const { return QString::fromStdString(deviceName); }
    LoadableStateBase *GetApproveState() const { return approveState; }

    // Set by the opener before the dialog completes.
    void SetRequest(const std::string &id, const std::string &name)
    {
        requestId = id;
        deviceName = name;
    }

signals:
    void CloseAppleTVModal(AppleTVModal modal);

protected slots:
    void componentComplete() override;

private:
    void OnError(const QString &errorMessage);

    LoadableState<bool> *approveState;
    std::string deviceName;
    std::string requestId;
};
