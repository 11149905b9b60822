#pragma once

#include <QQuickItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QKeyEvent;

// A short numeric code typed or pasted digit by digit (an e-mailed sign-in code, an authenticator's
// code). It keeps only decimal digits, never more than `codeLength`, and input on a complete code
// starts a new one instead of being dropped.
class DigitCodeInputController : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString code READ GetCode WRITE SetCode NOTIFY CodeChanged)
    Q_PROPERTY(int codeLength READ GetCodeLength WRITE SetCodeLength NOTIFY CodeLengthChanged)
    Q_PROPERTY(bool isCodeFilled READ IsCodeFilled NOTIFY CodeFilledChanged)
public:
    explicit DigitCodeInputController(int codeLength = 6);

    QString GetCode() const { return code; }
    // A text longer than a complete code keeps only its last character: the one just typed.
    void SetCode(const QString &newCode);
    int GetCodeLength() const { return codeLength; }
    void SetCodeLength(int length);
    bool IsCodeFilled() const { return code.size() == codeLength; }

    // Appends the clipboard's digits.
    Q_INVOKABLE void paste();

signals:
    void CodeChanged(const QString &code);
    void CodeLengthChanged();
    void CodeFilledChanged();
    void accepted();

protected:
    bool event(QEvent *event) override;

private:
    void AppendDigits(const QString &text);
    void HandleKeyPress(const QKeyEvent &keyEvent);

    QString code;
    int codeLength;
};
