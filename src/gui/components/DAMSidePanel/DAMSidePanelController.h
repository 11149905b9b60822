#pragma once

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <memory>

class StreamRoom;
namespace Corvanta {
class DAMIntegrationService;
}

// The asset-library side panel: the room whose library streams it offers and the integration it browses.
class DAMSidePanelController : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool opened MEMBER opened NOTIFY openedChanged)
    Q_PROPERTY(QString currentIntegrationType MEMBER currentIntegrationType NOTIFY currentIntegrationTypeChanged)

public:
    explicit DAMSidePanelController(QQuickItem *parent = nullptr);
    ~DAMSidePanelController() override;

    void SetStreamRoom(std::weak_ptr<StreamRoom> room);
    // Index 0 is the Box service, 1 the Frame.io service.
    void SetIntegrationService(const std::shared_ptr<Corvanta::DAMIntegrationService> &service, int index);
    std::shared_ptr<Corvanta::DAMIntegrationService> GetIntegrationService(int index) const;
    Q_INVOKABLE void setCurrentIntegrationService(const QString &integrationType);

signals:
    void openedChanged();
    void AccountStateChanged();
    void currentIntegrationTypeChanged();

private:
    std::weak_ptr<StreamRoom> room;
    std::shared_ptr<Corvanta::DAMIntegrationService> boxService;
    std::shared_ptr<Corvanta::DAMIntegrationService> frameIOService;
    QString currentIntegrationType;
    bool opened = false;
};
