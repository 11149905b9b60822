#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <memory>

class LoadableStateBase;
class ViewContext;
template<typename T>
class LoadableState;
Q_MOC_INCLUDE("utils/LoadableState.h")

// The prompt of a room that asks for a second factor the user has not set up: asks the service to
// e-mail the activation steps.
class TwoFactorAuthSetupController : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(LoadableStateBase *mfaState READ GetMfaState CONSTANT)
public:
    TwoFactorAuthSetupController();

    // The view under `parent` in the window's scene; null without a window, its engine or the document.
    static TwoFactorAuthSetupController *CreateView(std::shared_ptr<ViewContext> window, QPointer<QQuickItem> parent);

    LoadableStateBase *GetMfaState() const;

    Q_INVOKABLE void setupMfa();
    Q_INVOKABLE void cancel();

signals:
    void SetupComplete();
    void OnCancelled();

protected:
    void componentComplete() override;

private:
    LoadableState<bool> *mfaState;
};
