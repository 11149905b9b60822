/*
 * Loads small QML scenes around a LandingView and checks them through object names and properties.
 * The tests feed the image's colour function, compare how the window's width is split between
 * content column and image, and step the colour animation through its palette by hand. Each test
 * function builds its own fixture, so no scene carries over to the next.
 */
#include "QmlViewFixture.h"

#include <QTest>

namespace {

// Without a header the property is set to null rather than to an empty component, so no object
// named header exists and a lookup for it finds nothing.
QByteArray Host(int width, int height, bool withHeader)
{
    return QByteArrayLiteral("import QtQuick\nimport gui\nItem {\n    width: ") + QByteArray::number(width)
           + "\n    height: " + QByteArray::number(height) + R"(
    LandingView {
        headerContent: )" + (withHeader ? "Component { Rectangle { objectName: \"header\"; height: 48 } }" : "null")
           + R"(
        bodyContent: Component { Rectangle { objectName: "body"; height: 400 } }
    }
}
)";
}

} // namespace

class TestLandingView : public QObject {
    Q_OBJECT
public:
    // QTEST_MAIN calls initMain() before it creates the application object, so the variable is set
    // before Qt Quick picks its renderer.
    static void initMain() { qputenv("QT_QUICK_BACKEND", "software"); }

private slots:
    void interpolatesColoursRoundingHalvesUp_data();
    void interpolatesColoursRoundingHalvesUp();
    void contentColumnKeepsItsWidthAndTheImageTakesTheRest_data();
    void contentColumnKeepsItsWidthAndTheImageTakesTheRest();
    void colourWalksRoundThePalette();
};

void TestLandingView::interpolatesColoursRoundingHalvesUp_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<double>("t");
    QTest::addColumn<QString>("expected");
    QTest::newRow("start is the first colour in lower case") << "#FC0303" << "#FC8903" << 0.0 << "#fc0303";
    // Green goes from 0x03 (3) to 0x89 (137); the middle is 70, which is 0x46.
    QTest::newRow("halfway") << "#FC0303" << "#FC8903" << 0.5 << "#fc4603";
    QTest::newRow("end") << "#FC0303" << "#FC8903" << 1.0 << "#fc8903";
    QTest::newRow("half rounds up going up") << "#000000" << "#010101" << 0.5 << "#010101";
    // Half of 3 is 1.5 and must become 2; rounding halves down, or cutting the fraction off, would
    // give 1.
    QTest::newRow("half rounds up going down") << "#030303" << "#000000" << 0.5 << "#020202";
    // A channel of 5 must be written as 05, or the string would shrink to three digits.
    QTest::newRow("small channels keep two digits") << "#000000" << "#0a0a0a" << 0.5 << "#050505";
    QTest::newRow("without #, either case") << "fc03f2" << "FC0303" << 1.0 << "#fc0303";
}

void TestLandingView::interpolatesColoursRoundingHalvesUp()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(double, t);
    QFETCH(QString, expected);
    QmlViewFixture fixture;
    QVERIFY(fixture.Load(Host(1200, 800, true)));
    auto *image = fixture.Find("landingImage");
    QVERIFY(image);
    QVariant result;
    // A QML function with untyped parameters takes and returns QVariant, so the arguments are
    // wrapped to match its signature.
    QVERIFY(QMetaObject::invokeMethod(image, "interpolateColor", Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, from),
                                      Q_ARG(QVariant, to), Q_ARG(QVariant, t)));
    QCOMPARE(result.toString(), expected);
}

void TestLandingView::contentColumnKeepsItsWidthAndTheImageTakesTheRest_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("withHeader");
    QTest::addColumn<bool>("imageShown");
    QTest::newRow("wide, with header") << 1600 << true << true;
    // With a column of 600 the image gets 958 - 600 - 192 = 166; at 700 the same sum is negative
    // and the image is left out.
    QTest::newRow("half of a full-HD screen") << 958 << true << true;
    QTest::newRow("narrow, body only") << 700 << false << false;
}

void TestLandingView::contentColumnKeepsItsWidthAndTheImageTakesTheRest()
{
    QFETCH(int, width);
    QFETCH(bool, withHeader);
    QFETCH(bool, imageShown);
    QmlViewFixture fixture;
    QVERIFY(fixture.Load(Host(width, 700, withHeader)));
    QQuickTest::qWaitForPolish(fixture.window.get());
    auto *column = fixture.Find("landingContentColumn");
    auto *image = fixture.Find("landingImage");
    QVERIFY(column && image);

    QVERIFY(column->width() >= 600);
    QCOMPARE(fixture.Find("header") != nullptr, withHeader);
    QVERIFY(fixture.Find("body"));
    // The image keeps a margin from the window's edge, or is left out where only a sliver would fit.
    QCOMPARE(image->isVisible(), imageShown);
    if (!imageShown) {
        QVERIFY(column->x() + column->width() <= width);
        return;
    }
    QCOMPARE(image->x(), 48.0);
    // The gaps add up to 192, so a window of 1600 with a column of 600 leaves 808.
    QCOMPARE(image->width(), width - column->width() - 48 - 96 - 48);
    // The square's side is the smaller side of the image.
    // The repeater stacks its four triangles before itself among the image's items.
    const auto items = image->childItems();
    QCOMPARE(items.size(), 5);
    QCOMPARE(items.first()->width(), std::min(image->width(), image->height()));
}

void TestLandingView::colourWalksRoundThePalette()
{
    QmlViewFixture fixture;
    QVERIFY(fixture.Load(Host(1200, 800, true)));
    auto *image = fixture.Find("landingImage");
    QVERIFY(image);
    auto *animation = image->findChild<QObject *>(QStringLiteral("colorAnimation"));
    QVERIFY(animation);
    QCOMPARE(image->property("fromColor").value<QColor>(), QColor("#FC0303"));
    // Each end of a run starts the next transition; seven of them come back to the first colour.
    for (int run = 1; run <= 7; ++run) {
        // complete() jumps the running animation to its end, so no run has to be waited for. It
        // works again in the next round because the end of one run has already started another.
        QMetaObject::invokeMethod(animation, "complete");
        QCOMPARE(image->property("currentColorIndex").toInt(), run % 7);
    }
    QCOMPARE(image->property("fromColor").value<QColor>(), QColor("#FC0303"));
    QCOMPARE(image->property("toColor").value<QColor>(), QColor("#FC8903"));
    QCOMPARE(image->property("progress").toReal(), 0.0);
}

QTEST_MAIN(TestLandingView)
#include "tst_landingview.moc"
