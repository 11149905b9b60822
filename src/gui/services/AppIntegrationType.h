#pragma once

#include <QString>

// The editing applications that rooms integrate with; the monitor, the tool bar and the app-integrations
// window number them alike.
enum class AppIntegrationType : int {
    DavinciResolve = 0,
    AutodeskFlame = 1,
};

// The application's name as analytics and the window show it; "Unknown" for a value that is no type.
inline QString AppIntegrationTypeToString(int type)
{
    switch (type) {
    case static_cast<int>(AppIntegrationType::DavinciResolve):
        return QStringLiteral("DaVinci Resolve");
    case static_cast<int>(AppIntegrationType::AutodeskFlame):
        return QStringLiteral("Autodesk Flame");
    default:
        return QStringLiteral("Unknown");
    }
}
