#pragma once

#include <QQmlNetworkAccessManagerFactory>

// The network access of the updater's QML (the release notes): every request gives up when its
// server does not answer, stops sending or takes too long in all, when the answer grows beyond a
// document's size or when a redirect leaves https and this machine, and a warning says which.
class UpdaterNetworkAccess : public QQmlNetworkAccessManagerFactory {
public:
    QNetworkAccessManager *create(QObject *parent) override;
};
