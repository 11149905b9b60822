/*
 * Both answers rest on qVersion(), the Qt loaded at run time.
 */
#include "LinkedLibraries.h"

#include <QStringList>
#include <QtGlobal>

QString LinkedLibraries::GetQtVersion()
{
    return QString::fromLatin1(qVersion());
}

QString LinkedLibraries::GetQtSourceUrl()
{
    const QString version = GetQtVersion();
    // Major and minor number only: 6.5.3 gives the series 6.5.
    const QString series = version.section(QLatin1Char('.'), 0, 1);
    return QStringLiteral("https://download.qt.io/archive/qt/%1/%2/single/qt-everywhere-src-%2.tar.xz")
        .arg(series, version);
}
