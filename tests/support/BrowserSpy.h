#pragma once

#include <QDesktopServices>
#include <QList>
#include <QObject>
#include <QUrl>

// Takes the place of the system browser for https addresses while it lives, and keeps what it was asked
// to open.
class BrowserSpy : public QObject {
    Q_OBJECT
public:
    BrowserSpy() { QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "open"); }
    ~BrowserSpy() override { QDesktopServices::unsetUrlHandler(QStringLiteral("https")); }

    QList<QUrl> opened;

public slots:
    void open(const QUrl &url) { opened.append(url); }
};
