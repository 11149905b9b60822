#pragma once

#include <QQmlNetworkAccessManagerFactory>

// The network access of the updater's QML (the release notes): every request gives up when its
// server does not answer or stops sending, or when the answer grows beyond a document's size, and a
// warning says which.
class UpdaterNetworkAccess : public QQmlNetworkAccessManagerFactory {
public:
    QNetworkAccessManager *create(QObject *parent) override;
};
