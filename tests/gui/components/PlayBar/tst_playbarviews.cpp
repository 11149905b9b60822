#include "PlayBarFixture.h"
#include "QmlViewFixture.h"

#include <QQmlProperty>
#include <QSignalSpy>

namespace {

// The capture keeps its volume in single precision, and the bar shows what it reads back from there.
constexpr double PlayBarVolumeTolerance = 1e-6;
constexpr double PlayBarHandleTolerancePx = 1e-4;

// Both play bars over one wide stream, and a stand-in for a shared application's remote input.
const QByteArray PlayBarsHost = R"(
import QtQuick
import gui

Item {
    id: host

    width: 1000
    height: 400

    QtObject {
        id: remoteInput

        objectName: "remoteInput"
        property bool canControl: false
        property bool hasRemoteControllers: false
        property bool mayControl: true
        property bool hasControl: false
        property bool canSetPermissions: false
        property bool allowNonOwnerControl: false
        property bool canRequestControl: false
    }

    PlayBar {
        objectName: "classicBar"
        y: 200
        width: implicitWidth
        height: implicitHeight
        parentWindow: host
    }

    PlayBarV3 {
        objectName: "compactBar"
        y: 360
        width: host.width
    }
}
)";

// Mouse events land on whole pixels: the point for a local x, and the local x the item then receives.
std::pair<QPoint, double> PointerAt(QQuickItem *item, double x, double yOffset = 0)
{
    const QPoint point = item->mapToScene(QPointF(x, item->height() / 2 + yOffset)).toPoint();
    return {point, item->mapFromScene(QPointF(point)).x()};
}

double Read(QObject *object, const char *name)
{
    return QQmlProperty::read(object, QString::fromLatin1(name)).toDouble();
}

struct ViewsFixture {
    ViewsFixture()
    {
        if (!files.file || !views.Load(PlayBarsHost))
            return;
        classic = views.Find<PlayBarController>("classicBar");
        compact = views.Find<PlayBarController>("compactBar");
        for (auto *bar : {classic, compact}) {
            bar->SetStreamRoom(files.join.room);
            bar->SetStream(files.file);
        }
    }

    PlayBarController *Bar(const QString &name) const { return name == "classic" ? classic : compact; }

    PlayBarFixture files;
    QmlViewFixture views;
    PlayBarController *classic = nullptr;
    PlayBarController *compact = nullptr;
};

} // namespace

class TestPlayBarViews : public QObject {
    Q_OBJECT

private slots:
    // A level that moves resizes its bar; the bars themselves stay, made once for the channel count
    // (bars made anew at every level cost a stream's meter a scene rebuild a few times a second). Bars
    // out of sight stay as they are whatever the levels do, and show the level of the moment again.
    void levelBarsFollowLevelsWithoutBeingMadeAgain()
    {
        QmlViewFixture views;
        QVERIFY(views.Load(R"(
import QtQuick
import gui

Item {
    objectName: "playBar"

    PlayBarLevelBars {
        objectName: "bars"
        levelWidth: 100
        sectionSize: 10
        controller: QtObject {
            objectName: "meter"
            property var audioLevels: [0.5, 0.25]
            readonly property int audioChannelCount: audioLevels.length
        }
    }
}
)"));
        auto *bars = views.Find("bars");
        QVERIFY(bars);
        const auto shown = [bars] {
            QList<QQuickItem *> items;
            for (QQuickItem *child : bars->childItems())
                if (child->width() > 0 && QByteArray(child->metaObject()->className()).contains("Rectangle"))
                    items << child;
            return items;
        };
        const QList<QQuickItem *> before = shown();
        QCOMPARE(before.size(), 2);
        QCOMPARE(before[0]->width(), 50.0);
        QObject *meter = bars->property("controller").value<QObject *>();
        meter->setProperty("audioLevels", QVariantList{0.75, 0.0});
        QCOMPARE(shown(), before);
        QCOMPARE(before[0]->width(), 75.0);
        QCOMPARE(before[1]->opacity(), 0.0);
        meter->setProperty("audioLevels", QVariantList{0.1, 0.2, 0.3});
        QCOMPARE(shown().size(), 3);

        auto *playBar = views.Find("playBar");
        playBar->setVisible(false);
        const QList<QQuickItem *> hidden = shown();
        const qreal hiddenWidth = hidden[0]->width();
        QSignalSpy resized(hidden[0], &QQuickItem::widthChanged);
        for (const double level : {0.9, 0.4, 0.6})
            meter->setProperty("audioLevels", QVariantList{level, level, level});
        QCOMPARE(resized.count(), 0);
        QCOMPARE(hidden[0]->width(), hiddenWidth);
        playBar->setVisible(true);
        QCOMPARE(hidden[0]->width(), 60.0);
        QCOMPARE(hidden[0]->opacity(), 1.0);
    }

    // Un-muting gives back what the bar's slider last reported; silence or nothing gives the default.
    void muteRestoresTheLastSliderVolume_data()
    {
        QTest::addColumn<QString>("bar");
        QTest::addColumn<double>("sliderAt");
        QTest::addColumn<bool>("restoresDefault");
        QTest::newRow("compact, slider untouched") << "compact" << -1.0 << true;
        QTest::newRow("compact, slider at a fifth") << "compact" << 0.2 << false;
        QTest::newRow("classic, slider at a quarter") << "classic" << 0.25 << false;
        QTest::newRow("classic, slider at silence") << "classic" << 0.0 << true;
    }
    void muteRestoresTheLastSliderVolume()
    {
        QFETCH(QString, bar);
        QFETCH(double, sliderAt);
        QFETCH(bool, restoresDefault);
        ViewsFixture fixture;
        QVERIFY(fixture.compact);
        auto *controller = fixture.Bar(bar);
        double expected = controller->GetDefaultVolumePosition();
        auto *mute = fixture.views.Find("muteButton", controller);
        QTRY_VERIFY(mute->isVisible());
        if (sliderAt >= 0) {
            auto *scale = fixture.views.Find("scaleMouseArea", controller);
            // The classic pointer ranges over all eleven sections of the scale.
            const double range = bar == "classic" ? 121.0 : scale->width();
            QQuickTest::qWaitForPolish(fixture.views.window.get());
            const auto [point, x] = PointerAt(scale, range * sliderAt);
            QTest::mouseClick(fixture.views.window.get(), Qt::LeftButton, {}, point);
            QTRY_VERIFY(qAbs(controller->GetCurrentVolume() - x / range) < PlayBarVolumeTolerance);
            if (!restoresDefault)
                expected = x / range;
        }
        if (controller->GetCurrentVolume() != 0.0) {
            fixture.views.Click(mute);
            QTRY_COMPARE(controller->GetCurrentVolume(), 0.0);
        }
        fixture.views.Click(mute);
        QTRY_VERIFY(qAbs(controller->GetCurrentVolume() - expected) < PlayBarVolumeTolerance);
    }

    // Where the pointer lands on each scale, and the handle that follows the volume read back.
    void volumeSliderPositions_data()
    {
        QTest::addColumn<QString>("bar");
        QTest::addColumn<double>("clickX");
        QTest::addColumn<double>("volume");
        QTest::addColumn<double>("handleX");
        // The last tick stands at 110 px of the 121 px the pointer ranges over.
        QTest::newRow("classic, last tick") << "classic" << 110.0 << 110.0 / 121.0 << 9 + 110 * 110.0 / 121.0;
        // 230 px wide: a 155 px scale from x = 4; the handle is centred on the position.
        QTest::newRow("compact, a fifth") << "compact" << 31.0 << 0.2 << 2 + 31.0;
    }
    void volumeSliderPositions()
    {
        QFETCH(QString, bar);
        QFETCH(double, clickX);
        QFETCH(double, volume);
        QFETCH(double, handleX);
        ViewsFixture fixture;
        QVERIFY(fixture.compact);
        auto *controller = fixture.Bar(bar);
        auto *scale = fixture.views.Find("scaleMouseArea", controller);
        QTRY_VERIFY(scale && scale->isVisible());
        QQuickTest::qWaitForPolish(fixture.views.window.get());
        const auto [point, x] = PointerAt(scale, clickX);
        QCOMPARE(x, clickX);
        QTest::mouseClick(fixture.views.window.get(), Qt::LeftButton, {}, point);
        QTRY_VERIFY(qAbs(controller->GetCurrentVolume() - volume) < PlayBarVolumeTolerance);
        QTRY_VERIFY(qAbs(fixture.views.Find("sliderHandle", controller)->x() - handleX) < PlayBarHandleTolerancePx);
    }

    // The classic bar seeks at the press and along the drag; the compact one once, at the release,
    // and not at all when the release is outside the bar.
    void scrubbersSeek_data()
    {
        QTest::addColumn<QString>("bar");
        QTest::addColumn<double>("releaseY");
        QTest::addColumn<bool>("seeksAtPress");
        QTest::addColumn<bool>("seeksAtRelease");
        QTest::newRow("classic") << "classic" << 0.0 << true << true;
        QTest::newRow("compact") << "compact" << 0.0 << false << true;
        QTest::newRow("compact, released outside") << "compact" << -40.0 << false << false;
    }
    void scrubbersSeek()
    {
        QFETCH(QString, bar);
        QFETCH(double, releaseY);
        QFETCH(bool, seeksAtPress);
        QFETCH(bool, seeksAtRelease);
        ViewsFixture fixture;
        QVERIFY(fixture.compact);
        auto *controller = fixture.Bar(bar);
        controller->activeStreamPause();
        controller->activeStreamSeek(0.0);
        QTRY_VERIFY(controller->IsPaused());
        QTRY_COMPARE(controller->GetVideoProgress(), 0.0);
        auto *area = fixture.views.Find("scrubberMouseArea", controller);
        auto *window = fixture.views.window.get();
        QQuickTest::qWaitForPolish(window);
        // The time labels beside the classic scrubber change its width as the time changes.
        const double pressWidth = area->width();
        const auto [pressAt, pressX] = PointerAt(area, pressWidth * 0.25);
        QTest::mousePress(window, Qt::LeftButton, {}, pressAt);
        QTRY_COMPARE(controller->GetCurrentTime(),
                     seeksAtPress ? controller->getTimeForProgress(pressX / pressWidth) : QStringLiteral("00:00"));
        QQuickTest::qWaitForPolish(window);
        const double width = area->width();
        const auto [releaseAt, releaseX] = PointerAt(area, width * 0.75, releaseY);
        QTest::mouseMove(window, releaseAt);
        QTest::mouseRelease(window, Qt::LeftButton, {}, releaseAt);
        QTRY_COMPARE(controller->GetCurrentTime(),
                     seeksAtRelease ? controller->getTimeForProgress(releaseX / width) : QStringLiteral("00:00"));
        // One seek at most from the compact bar: its time changes only at the end.
        QCOMPARE(controller->GetVideoProgress() > 0, seeksAtRelease);
    }

    // The time under the pointer, with the owner's picture above it, kept 10 px inside the bar.
    void hoverShowsTimeAndPreviewInsideTheBar()
    {
        ViewsFixture fixture;
        QVERIFY(fixture.compact);
        auto *area = fixture.views.Find("scrubberMouseArea", fixture.compact);
        auto *label = fixture.views.Find("hoverTimePopup", fixture.compact);
        QQuickTest::qWaitForPolish(fixture.views.window.get());
        const auto hover = [&](double x) {
            QTest::mouseMove(fixture.views.window.get(), area->mapToScene(QPointF(x, area->height() / 2)).toPoint());
        };
        hover(area->width() / 2);
        QTRY_VERIFY(label->isVisible());
        QCOMPARE(fixture.compact->GetPreviewProgress(), 0.5);
        QCOMPARE(QQmlProperty::read(label, "text").toString(), QStringLiteral("00:30"));
        QVERIFY(fixture.compact->HasPreview());
        QTRY_COMPARE(Read(label, "opacity"), 1.0);
        hover(3);
        QTRY_COMPARE(label->x(), 10.0);
        hover(area->width() - 1);
        QTRY_COMPARE(label->x() + label->width(), area->width() - 10);
        QTest::mouseMove(fixture.views.window.get(), QPoint(5, 5));
        QTRY_VERIFY(!label->isVisible());
    }

    void classicBarSizeByLayout_data()
    {
        QTest::addColumn<bool>("bound");
        QTest::addColumn<bool>("small");
        QTest::addColumn<bool>("drawing");
        QTest::addColumn<QSizeF>("size");
        QTest::newRow("regular") << true << false << false << QSizeF(362, 67);
        QTest::newRow("drawing") << true << false << true << QSizeF(356, 34);
        QTest::newRow("small") << true << true << false << QSizeF(182, 40);
        QTest::newRow("small and drawing") << true << true << true << QSizeF(77, 40);
        QTest::newRow("nothing to play") << false << false << false << QSizeF(356, 50);
    }
    void classicBarSizeByLayout()
    {
        QFETCH(bool, bound);
        QFETCH(bool, small);
        QFETCH(bool, drawing);
        QFETCH(QSizeF, size);
        ViewsFixture fixture;
        QVERIFY(fixture.classic);
        if (!bound)
            fixture.classic->SetStream(nullptr);
        fixture.classic->setProperty("isSmall", small);
        fixture.classic->setProperty("isDrawing", drawing);
        QCOMPARE(QSizeF(fixture.classic->implicitWidth(), fixture.classic->implicitHeight()), size);
        // Everything stays inside the bar's 12 + 3 px margins.
        QQuickTest::qWaitForPolish(fixture.views.window.get());
        for (const char *name : {"fullScreenButton", "totalTimeLabel"}) {
            auto *item = fixture.views.Find(name, fixture.classic);
            if (item && item->isVisible())
                QVERIFY2(item->mapToItem(fixture.classic, QPointF(item->width(), 0)).x() <= size.width() - 15, name);
        }
    }

    // A small bar's mute button opens the volume pop-up in place of the panel, until its back button.
    void smallBarOpensTheVolumePopup()
    {
        ViewsFixture fixture;
        QVERIFY(fixture.classic);
        fixture.classic->setProperty("isSmall", true);
        auto *panel = fixture.views.Find("playBarPanel", fixture.classic);
        auto *popup = fixture.views.Find("volumePopup", fixture.classic);
        auto *mute = fixture.views.Find("muteButton", fixture.classic);
        QTRY_VERIFY(mute->isVisible());
        const double volume = fixture.classic->GetCurrentVolume();
        fixture.views.Click(mute);
        QTRY_VERIFY(popup->isVisible());
        QVERIFY(!panel->isVisible());
        QCOMPARE(fixture.classic->GetCurrentVolume(), volume);
        fixture.views.Click(fixture.views.Find("volumePopupBackButton", fixture.classic));
        QTRY_VERIFY(panel->isVisible());
        QVERIFY(!popup->isVisible());
    }

    // A shared application's bar: the menu opens on hover, taking control asks first, giving it back
    // does not.
    void remoteControlRow()
    {
        ViewsFixture fixture;
        QVERIFY(fixture.classic);
        auto *input = fixture.views.Find<QObject>("remoteInput");
        fixture.classic->setProperty("remoteAppInput", QVariant::fromValue(input));
        input->setProperty("canControl", true);
        auto *row = fixture.views.Find("remoteControlBar", fixture.classic);
        QTRY_VERIFY(row->isVisible());
        QVERIFY(!fixture.views.Find("playBarPanel", fixture.classic)->isVisible());
        auto *button = fixture.views.Find("remoteControlButton", fixture.classic);
        QQuickTest::qWaitForPolish(fixture.views.window.get());
        QTest::mouseMove(fixture.views.window.get(), button->mapToScene(QPointF(2, 2)).toPoint());
        QTRY_VERIFY(QQmlProperty::read(fixture.views.Find<QObject>("remoteControlMenu", fixture.classic), "opened").toBool());

        fixture.views.Click(button);
        auto *confirmation = fixture.views.Find<QObject>("remoteControlConfirmation", fixture.classic);
        QTRY_VERIFY(QQmlProperty::read(confirmation, "opened").toBool());
        QVERIFY(!input->property("hasControl").toBool());
        QMetaObject::invokeMethod(confirmation, "confirm");
        QVERIFY(input->property("hasControl").toBool());
        fixture.views.Click(button);
        QVERIFY(!input->property("hasControl").toBool());
    }

    // The compact bar's playback buttons stand centred unless that brings them within 10 px of the
    // group on the right.
    void compactButtonsKeepClearOfTheRightGroup_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<bool>("centred");
        QTest::newRow("wide") << 1000.0 << true;
        QTest::newRow("narrow") << 560.0 << false;
    }
    void compactButtonsKeepClearOfTheRightGroup()
    {
        QFETCH(double, width);
        QFETCH(bool, centred);
        ViewsFixture fixture;
        QVERIFY(fixture.compact);
        fixture.compact->setWidth(width);
        auto *buttons = fixture.views.Find("playbackButtons", fixture.compact);
        auto *time = fixture.views.Find("timeItem", fixture.compact);
        QTRY_VERIFY(buttons->isVisible());
        QQuickTest::qWaitForPolish(fixture.views.window.get());
        const double rightGroupX = time->parentItem()->x();
        const double expected = centred ? (width - buttons->width()) / 2 : rightGroupX - buttons->width() - 10;
        QCOMPARE(buttons->x(), expected);
        QVERIFY(buttons->x() + buttons->width() <= rightGroupX - 10);
    }
};

QTEST_MAIN(TestPlayBarViews)
#include "tst_playbarviews.moc"
