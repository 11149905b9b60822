#pragma once

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTest>
#include <QtQuickTest/quicktest.h>

#include <memory>

// A window holding one host document that places the views under test, as the live room does. The
// host is written inline by the test, so every test shows the ids and anchors its views rely on.
class QmlViewFixture {
public:
    QmlViewFixture() { engine.addImportPath(QStringLiteral("qrc:/corvanta")); }
    ~QmlViewFixture()
    {
        delete root;
        window.reset();
    }

    // What the QML engine says about a document (a failed binding, an unknown property, a type error),
    // as opposed to the platform's own remarks (slow font look-ups on a busy machine, for example).
    static QRegularExpression DocumentWarnings()
    {
        return QRegularExpression(QStringLiteral("^(qrc:|file:|<Unknown File>|QQml)"));
    }

    // Returns the host's root item, shown in a window of the host's size; null with the errors printed.
    QQuickItem *Load(const QByteArray &document)
    {
        QQmlComponent component(&engine);
        component.setData(document, QUrl(QStringLiteral("file:///test/Host.qml")));
        root = qobject_cast<QQuickItem *>(component.create());
        if (!root) {
            qWarning("%s", qPrintable(component.errorString()));
            return nullptr;
        }
        window = std::make_unique<QQuickWindow>();
        window->resize(int(root->width()), int(root->height()));
        window->setColor(QColor(15, 15, 15));
        root->setParentItem(window->contentItem());
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get()))
            return nullptr;
        return root;
    }

    // Searches object children and visual children: delegates of repeaters and lists are only the latter.
    template<typename T = QQuickItem>
    T *Find(const char *objectName, QObject *from = nullptr) const
    {
        QObject *found = FindObject(from ? from : root, QString::fromLatin1(objectName));
        return qobject_cast<T *>(found);
    }

    // A left click at the item's centre, or at `offset` from its top-left corner.
    // Layouts place what an earlier click unfolded only at the next polish: wait for it first.
    void Click(QQuickItem *item, QPointF offset = {-1, -1}) const
    {
        QQuickTest::qWaitForPolish(window.get());
        if (offset.x() < 0)
            offset = QPointF(item->width() / 2, item->height() / 2);
        // Spaced out in time, so that two clicks on one spot are never taken for a double click.
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, item->mapToScene(offset).toPoint(), 600);
    }

    QImage Grab() const
    {
        QCoreApplication::processEvents();
        return window->grabWindow();
    }

    static QObject *FindObject(QObject *from, const QString &objectName)
    {
        if (!from)
            return nullptr;
        if (from->objectName() == objectName)
            return from;
        QObjectList next = from->children();
        if (auto *item = qobject_cast<QQuickItem *>(from))
            for (QQuickItem *child : item->childItems())
                if (!next.contains(child))
                    next.append(child);
        for (QObject *child : next)
            if (QObject *found = FindObject(child, objectName))
                return found;
        return nullptr;
    }

    QQmlEngine engine;
    std::unique_ptr<QQuickWindow> window;
    QQuickItem *root = nullptr;
};
