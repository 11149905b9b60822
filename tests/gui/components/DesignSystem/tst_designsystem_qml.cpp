// Runs the design-system component tests of qml/ (one TestCase document per component family) with
// the client's QML module available as `import gui`.
#include "DesignSystemTestSetup.h"

#include <QObject>
#include <QtQuickTest>

class DesignSystemTestSetup : public QObject
{
    Q_OBJECT

public slots:
    void applicationAvailable()
    {
        // Pointer tests need hover on controls, which headless platforms switch off by default.
        qputenv("QT_QUICK_CONTROLS_HOVER_ENABLED", "1");
        registerMissingNeighbourStandIns();
    }
    void qmlEngineAvailable(QQmlEngine *engine) { prepareDesignSystemEngine(engine); }
};

QUICK_TEST_MAIN_WITH_SETUP(tst_designsystem_qml, DesignSystemTestSetup)

#include "tst_designsystem_qml.moc"
