#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// One entry of the device settings' camera, microphone or speaker list: a device id (an index in the
// core's list, or a pseudo id of MainDeviceIds) and the name the list shows.
class DeviceInfo : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int id MEMBER id CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
public:
    DeviceInfo(int id, QString name) : id(id), name(std::move(name)) {}

    int GetId() const { return id; }
    QString GetName() const { return name; }

private:
    int id;
    QString name;
};
