#pragma once

#include <QStandardItemModel>
#include <QString>
#include <QtQml/qqmlregistration.h>

// One discovered editing-application source as the source box lists it: its name, its id as the value
// written back, and which application it comes from.
class LodestarSourceItem : public QStandardItemModel {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString value MEMBER value CONSTANT)
public:
    LodestarSourceItem(QString name, QString value, int applicationKind)
        : name(std::move(name)), value(std::move(value)), applicationKind(applicationKind)
    {
    }

    const QString &GetName() const { return name; }
    const QString &GetValue() const { return value; }
    int GetApplicationKind() const { return applicationKind; }

private:
    QString name;
    QString value;
    int applicationKind = 0;
};
