/*
 * Maps toast types to fixed English headings; Info shares the default branch with unknown values.
 */
#include "Toast.h"

namespace Toast {

const char *TypeName(Type type)
{
    switch (type) {
    case Type::Error:
        return "Error";
    case Type::Warning:
        return "Warning";
    case Type::Success:
        return "Success";
    default:
        return "Info";
    }
}

} // namespace Toast
