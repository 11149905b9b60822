#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <string>

// The kinds of notice a toast gives; documents name them as Toast.Type.Warning.
namespace Toast {
Q_NAMESPACE
QML_ELEMENT

enum class Type : int {
    Error = 0,
    Warning = 1,
    Success = 2,
    Info = 3,
};
Q_ENUM_NS(Type)

// The heading a toast shows when its request gives none; every unknown kind reads as "Info".
const char *TypeName(Type type);

} // namespace Toast

// What a caller asks the main window to show. A value-initialised request is a non-persistent Error
// toast with empty texts.
struct ToastRequest {
    Toast::Type type = Toast::Type::Error;
    std::string heading;
    std::string message;
    bool persistent = false;
};
