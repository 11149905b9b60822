#pragma once

#include <QList>
#include <QStandardItemModel>
#include <QString>
#include <QtQml/qqmlregistration.h>

// One entry of an option list that a combo box shows: the text, the value stored when it is chosen,
// and whether it can be chosen. Lists hold items without a parent; whoever keeps the list deletes them.
class OptionItem : public QStandardItemModel {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(int value MEMBER value CONSTANT)
    Q_PROPERTY(bool isEnabled MEMBER isEnabled CONSTANT)
public:
    OptionItem(QString name, int value, bool isEnabled);

    const QString &GetName() const { return name; }
    int GetValue() const { return value; }
    bool IsEnabled() const { return isEnabled; }

private:
    QString name;
    int value = 0;
    bool isEnabled = true;
};
