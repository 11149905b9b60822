// The gallery puts every design-system component on one page: it must load and render without a
// single warning, which catches components that break only in combination or with real data.
#include "DesignSystemTestSetup.h"

#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QtTest>

class TestDesignGallery : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerMissingNeighbourStandIns(); }
    void loadsAndRendersWithoutWarnings();
};

void TestDesignGallery::loadsAndRendersWithoutWarnings()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    QQmlApplicationEngine engine;
    prepareDesignSystemEngine(&engine);
    engine.load(QUrl(QStringLiteral("qrc:/design-gallery/Gallery.qml")));
    QCOMPARE(engine.rootObjects().size(), 1);
    auto *window = qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst());
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QTest::qWait(300);
    const QImage page = window->grabWindow();
    QVERIFY(!page.isNull());
    QCOMPARE(page.size(), window->size() * window->devicePixelRatio());
}

QTEST_MAIN(TestDesignGallery)
#include "tst_designgallery.moc"
