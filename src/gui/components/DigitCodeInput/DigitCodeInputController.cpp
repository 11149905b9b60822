/*
 * Collects a digit code from key presses and pastes. Both end in AppendDigits, which filters the
 * text and hands the result to SetCode, the one place that stores the code and emits its signals.
 * Keys are handled only while the item is enabled and has focus; Return or Enter emits accepted,
 * and only for a complete code.
 */
#include "DigitCodeInputController.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>

DigitCodeInputController::DigitCodeInputController(int codeLength)
    : codeLength(codeLength)
{
}

void DigitCodeInputController::SetCode(const QString &newCode)
{
    // With a length of six, "1234567" is stored as "7", while "123456" is stored whole.
    const QString stored = newCode.size() > codeLength ? newCode.right(1) : newCode;
    if (stored == code)
        return;
    code = stored;
    emit CodeChanged(code);
    emit CodeFilledChanged();
}

void DigitCodeInputController::SetCodeLength(int length)
{
    if (length == codeLength)
        return;
    codeLength = length;
    emit CodeLengthChanged();
}

void DigitCodeInputController::paste()
{
    // Without a GUI application there is no clipboard to read.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return;
    if (const QClipboard *clipboard = QGuiApplication::clipboard())
        AppendDigits(clipboard->text(QClipboard::Clipboard));
}

void DigitCodeInputController::AppendDigits(const QString &text)
{
    if (!isEnabled())
        return;
    // A complete code is emptied first, so typing 7 after "123456" announces an empty code and
    // then "7".
    if (IsCodeFilled())
        SetCode(QString());
    QString next = code;
    for (const QChar character : text) {
        // Digits beyond the length are dropped and other characters skipped: pasting "12-34" into
        // an empty code gives "1234".
        if (next.size() >= codeLength)
            break;
        if (character.isDigit())
            next.append(character);
    }
    SetCode(next);
}

bool DigitCodeInputController::event(QEvent *event)
{
    if (event->type() == QEvent::KeyPress && isEnabled() && hasFocus()) {
        // Every key is taken while the field has focus, so that no shortcut behind it fires.
        HandleKeyPress(*static_cast<QKeyEvent *>(event));
        event->accept();
        return true;
    }
    return QQuickItem::event(event);
}

void DigitCodeInputController::HandleKeyPress(const QKeyEvent &keyEvent)
{
    // Tested before the switch, because the paste shortcut would otherwise be treated as ordinary
    // text.
    if (keyEvent.matches(QKeySequence::Paste)) {
        paste();
        return;
    }
    switch (keyEvent.key()) {
    case Qt::Key_Backspace:
        // An empty code is chopped by zero, as chopped() must not be asked for more than the size;
        // SetCode then sees no change and emits nothing.
        SetCode(code.chopped(code.isEmpty() ? 0 : 1));
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (IsCodeFilled())
            emit accepted();
        break;
    default:
        AppendDigits(keyEvent.text());
        break;
    }
}
