#pragma once

#include "services/DeepLink.h"
#include "windows/MainWindow/MainWindow.h"

#include <Corvanta/Testing.h>

#include <QDesktopServices>
#include <QObject>
#include <QTest>
#include <QUrl>

// Stands in for the desktop's browser: keeps the pages the client asked it to open.
class BrowserProbe : public QObject {
    Q_OBJECT
public:
    BrowserProbe()
    {
        for (const char *scheme : {"http", "https"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "open");
    }
    ~BrowserProbe() override
    {
        for (const char *scheme : {"http", "https"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }

    QList<QUrl> opened;

public slots:
    void open(const QUrl &url) { opened << url; }
};

// What a user does in the browser: submits the demo sign-in page the client opened, and the browser
// hands the callback link to the client. False when the page refused or gave no link that parses.
inline bool CompleteSignInPage(const BrowserProbe &browser, MainWindow &window, const std::string &email,
                               const std::string &password)
{
    if (!QTest::qWaitFor([&] { return !browser.opened.isEmpty(); }, 10000))
        return false;
    const auto result = Corvanta::Testing::SubmitSignInPage(browser.opened.last().toString().toStdString(), email,
                                                            password);
    const auto link = ParseDeepLink(result.callbackLink);
    return link && window.OpenDeepLink(*link);
}
