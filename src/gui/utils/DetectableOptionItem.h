#pragma once

#include <QStandardItemModel>
#include <QString>
#include <QtQml/qqmlregistration.h>

// An entry of an option list whose source reports a value of its own: isDetected marks the entry that
// matches what was detected. Lists hold items without a parent; whoever keeps the list deletes them.
class DetectableOptionItem : public QStandardItemModel {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(int value MEMBER value CONSTANT)
    Q_PROPERTY(bool isDetected MEMBER isDetected CONSTANT)
public:
    DetectableOptionItem(QString name, int value, bool isDetected);

    const QString &GetName() const { return name; }
    int GetValue() const { return value; }
    bool IsDetected() const { return isDetected; }
    // Only while the list is being built, before QML has read the item.
    void SetDetected(bool detected) { isDetected = detected; }

private:
    QString name;
    int value = 0;
    bool isDetected = false;
};
