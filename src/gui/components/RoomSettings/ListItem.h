#pragma once

#include <QStandardItemModel>
#include <QString>
#include <QtQml/qqmlregistration.h>

// One option of a picker: the text shown and the option's number or string. Fixed when made.
class ListItem : public QStandardItemModel {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(int value MEMBER value CONSTANT)
    Q_PROPERTY(QString stringValue MEMBER stringValue CONSTANT)
public:
    ListItem(QString name, int value, QString stringValue);

    QString GetName() const { return name; }
    int GetValue() const { return value; }
    QString GetStringValue() const { return stringValue; }

private:
    QString name;
    int value = 0;
    QString stringValue;
};
