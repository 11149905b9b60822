#pragma once

#include "ShownMainWindow.h"

#include "components/ToastNotifications/ToastNotifier.h"

#include <Corvanta/Async.h>
#include <Corvanta/Backend/AccountService.h>
#include <Corvanta/Testing.h>

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickItem>
#include <QTest>
#include <QThreadPool>

#include <optional>
#include <string>

// Pop-ups that the dashboard opens over the application's main window, driven against the demo service.
namespace PopupTestSupport {

// The demo account with unused room credits and rights in the demo rooms.
inline const std::string EditorEmail = "editor@corvanta.example";

// The demo data as a JSON object, for a test to change before loading it.
inline QJsonObject DemoData()
{
    QFile file(QStringLiteral(CORVANTA_SOURCE_DIR "/core/demo/demo.json"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

inline void LoadDemoData(const QJsonObject &data)
{
    Corvanta::Testing::LoadDemoDataJson(QJsonDocument(data).toJson(QJsonDocument::Compact).toStdString());
}

// Sets `key` of the entry with that id in the data's array `section`.
inline void SetEntry(QJsonObject &data, const char *section, const QString &id, const char *key,
                     const QJsonValue &value)
{
    QJsonArray entries = data[section].toArray();
    for (int index = 0; index < entries.size(); ++index) {
        QJsonObject entry = entries[index].toObject();
        if (entry["id"].toString() != id)
            continue;
        entry[key] = value;
        entries[index] = entry;
    }
    data[section] = entries;
}

inline void SignInByCode(const std::string &email)
{
    auto accounts = Corvanta::Backend::AccountService::Instance();
    accounts->StartPasswordless(email).waitForFinished();
    accounts->LogInPasswordless(email, Corvanta::Testing::LastMailedCode(email)).waitForFinished();
}

// The application's own main window, so that the pop-ups' toasts reach it; shown, scene ready.
inline std::shared_ptr<MainWindow> ShowApplicationWindow()
{
    auto window = CorvantaApp::Instance()->CreateMainWindow();
    window->ApplyMinimumSize();
    window->resize(1280, 720);
    window->show();
    return ShownMainWindow::WaitForScene(*window) ? window : nullptr;
}

// Everything the core was asked so far has answered, and the first continuations have run.
inline void DrainCore()
{
    Corvanta::Async::CoreThreadPool()->waitForDone();
    QCoreApplication::processEvents();
}

// As DrainCore, for answers whose continuations start further requests or continuations of their own.
inline void SettleAnswers()
{
    for (int pass = 0; pass < 4; ++pass)
        DrainCore();
}

struct ShownToast {
    QString heading;
    QString message;
};

inline std::optional<ShownToast> CurrentToast(const MainWindow &window)
{
    QQuickItem *toast = window.GetToastNotifier()->GetCurrent();
    if (!toast)
        return std::nullopt;
    const auto text = [toast](const char *name) {
        auto *item = toast->findChild<QQuickItem *>(QString::fromLatin1(name));
        return item ? item->property("text").toString() : QString();
    };
    return ShownToast{text("toastHeading"), text("toastMessage")};
}

inline bool DismissToasts(MainWindow &window)
{
    window.GetToastNotifier()->DismissCurrent();
    return QTest::qWaitFor([&] { return !window.GetToastNotifier()->GetCurrent(); }, 5000);
}

// Every test of a room pop-up starts from the demo's own data, answered at once, with the editor signed
// in afresh and no toast left over from the test before.
inline bool StartAsEditor(MainWindow &window)
{
    if (!Corvanta::Testing::LoadDemoData(CORVANTA_SOURCE_DIR "/core/demo/demo.json"))
        return false;
    Corvanta::Testing::SetLatencyMs(0);
    Corvanta::Testing::ResetSignIn();
    SignInByCode(EditorEmail);
    return DismissToasts(window);
}

inline QQuickItem *Named(QObject *root, const char *name)
{
    return root ? root->findChild<QQuickItem *>(QString::fromLatin1(name)) : nullptr;
}

// Items below `root` in the visual tree with that object name, depth first: delegates made by a
// repeater or a view have no QObject parent to be found through.
inline QList<QQuickItem *> VisualItems(QQuickItem *root, const QString &objectName)
{
    QList<QQuickItem *> found;
    if (!root)
        return found;
    for (QQuickItem *child : root->childItems()) {
        if (child->objectName() == objectName)
            found << child;
        found << VisualItems(child, objectName);
    }
    return found;
}

// A left click at the item's centre, delivered to the window as the user's would be.
inline void ClickItem(MainWindow &window, QQuickItem *item)
{
    QVERIFY(item);
    QVERIFY2(item->isVisible() && item->isEnabled(), qPrintable(item->objectName()));
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(&window, Qt::LeftButton, {}, centre.toPoint());
}

} // namespace PopupTestSupport
