#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// What the licences view must name as this build's: the libraries' versions as the program runs them.
class LinkedLibraries : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString qtVersion READ GetQtVersion CONSTANT)
    // Where the source of exactly that Qt release can be downloaded.
    Q_PROPERTY(QString qtSourceUrl READ GetQtSourceUrl CONSTANT)
public:
    using QObject::QObject;

    static QString GetQtVersion();
    static QString GetQtSourceUrl();
};
