#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <string>

class DigitCodeInputController;
class LoadableStateBase;
class ViewContext;
template<typename T>
class LoadableState;
Q_MOC_INCLUDE("utils/LoadableState.h")

// The code entry of a room that asks for a second factor: the code from the user's authenticator is
// checked for that room as soon as its last digit is typed.
class TwoFactorAuthController : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(LoadableStateBase *mfaState READ GetMfaState CONSTANT)
public:
    TwoFactorAuthController();

    // The view under `parent` in the window's scene; null without a window, its engine or the document.
    static TwoFactorAuthController *CreateView(std::shared_ptr<ViewContext> window, QPointer<QQuickItem> parent,
                                               std::string roomHash);

    LoadableStateBase *GetMfaState() const;

    // Checks the code again; with an incomplete code it only clears the error shown.
    Q_INVOKABLE void verify();
    Q_INVOKABLE void cancel();

signals:
    void CodeVerified();
    void OnCancelled();

protected:
    void componentComplete() override;

private:
    // Clears the last answer and, once the code is complete, has it checked for the room.
    void CheckCode(const QString &code);

    LoadableState<bool> *mfaState;
    QPointer<DigitCodeInputController> codeTextInput;
    std::string roomHash;
};
