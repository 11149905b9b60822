#pragma once

#include <QString>
#include <QTest>
#include <QWindow>

// Types `text` into the window's focused item, one key press per character: QTest offers a typed
// sequence for widgets only.
inline void TypeText(QWindow *window, const QString &text)
{
    for (const QChar character : text) {
        const char latin = character.toLatin1();
        QVERIFY2(latin != 0, "only Latin-1 text can be typed");
        QTest::keyClick(window, latin);
    }
}
