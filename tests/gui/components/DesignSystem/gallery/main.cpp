// Developer gallery of the design system. `corvanta-design-gallery --screenshot file.png` renders the
// page once and saves it (used to look at the design under Xvfb); without arguments it stays open.
#include "DesignSystemTestSetup.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTimer>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption screenshot(QStringLiteral("screenshot"), QStringLiteral("Save the page to <file> and quit."),
                                        QStringLiteral("file"));
    parser.addOption(screenshot);
    parser.process(app);

    registerMissingNeighbourStandIns();
    QQmlApplicationEngine engine;
    prepareDesignSystemEngine(&engine);
    engine.load(QUrl(QStringLiteral("qrc:/design-gallery/Gallery.qml")));
    if (engine.rootObjects().isEmpty())
        return 1;

    if (parser.isSet(screenshot)) {
        auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
        QTimer::singleShot(3000, window, [window, file = parser.value(screenshot)] {
            const bool saved = window->grabWindow().save(file);
            QCoreApplication::exit(saved ? 0 : 2);
        });
    }
    return app.exec();
}
