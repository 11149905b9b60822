#pragma once

#include <QCoreApplication>
#include <QKeyEvent>
#include <QString>
#include <QTest>
#include <QWindow>

// Types `text` into the window's focused item, one key press and release per character: QTest offers a
// typed sequence for widgets only. The keys are delivered at once and the event loop does not run in
// between (QTest::keyClick runs it after every key), so an answer that the last key starts cannot
// arrive before the caller looks at the state the typing left; waiting for it is the caller's move.
inline void TypeText(QWindow *window, const QString &text)
{
    for (const QChar character : text) {
        const char latin = character.toLatin1();
        QVERIFY2(latin != 0, "only Latin-1 text can be typed");
        const Qt::Key key = QTest::asciiToKey(latin);
        const Qt::KeyboardModifiers modifiers =
            character.isUpper() ? Qt::KeyboardModifiers(Qt::ShiftModifier) : Qt::KeyboardModifiers(Qt::NoModifier);
        QKeyEvent press(QEvent::KeyPress, key, modifiers, QString(character));
        QCoreApplication::sendEvent(window, &press);
        QKeyEvent release(QEvent::KeyRelease, key, modifiers, QString(character));
        QCoreApplication::sendEvent(window, &release);
    }
}
