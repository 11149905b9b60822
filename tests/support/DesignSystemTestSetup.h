#pragma once

#include <QFile>
#include <QQmlEngine>
#include <QUrl>

// Items of other components that design-system atoms place (the video item). While those components
// are not part of the module yet, stand-ins of the same interface are registered, before any engine
// imports the module.
inline void registerMissingNeighbourStandIns()
{
    const struct { const char *resource; const char *standIn; const char *name; } neighbours[] = {
        {":/corvanta/gui/components/VideoFrame/VideoFrameRenderer.qml",
         "qrc:/design-system-tests/stubs/VideoFrameRenderer.qml", "VideoFrameRenderer"},
    };
    for (const auto &neighbour : neighbours) {
        if (!QFile::exists(QString::fromLatin1(neighbour.resource)))
            qmlRegisterType(QUrl(QString::fromLatin1(neighbour.standIn)), "gui", 1, 0, neighbour.name);
    }
}

inline void prepareDesignSystemEngine(QQmlEngine *engine)
{
    engine->addImportPath(QStringLiteral("qrc:/corvanta"));
}
