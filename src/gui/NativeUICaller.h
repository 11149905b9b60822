#pragma once

#include <Corvanta/Backend/Auth0Service.h>

#include <QObject>

#include <memory>

// The client's sign-in delegate, registered with the core at start-up. It keeps the core's
// default behaviour for every request; the sign-in views drive the web pages themselves.
class NativeUICaller : public QObject, public Corvanta::Backend::Auth0Delegate {
    Q_OBJECT
public:
    static std::shared_ptr<NativeUICaller> Instance();

private:
    NativeUICaller() = default;
};
