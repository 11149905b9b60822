/*
 * Loads the source preview view into a real Vulkan window and compares what it shows with what its
 * native item was told. PreviewWindow writes a small host QML file, waits for it to load, finds
 * the preview in it and initializes it with the window; the tests then set values or hand in
 * pictures and look up child items by name. Layout follows changes with a delay, so sizes and
 * positions are generally read after Settle. The whole suite is skipped on a machine without a
 * Vulkan device.
 */
#include "FireTimer.h"
#include "VulkanTestSupport.h"
#include "components/StreamModals/SourcePreview/SourcePreview.h"
#include "components/VideoFrame/VideoFrameController.h"
#include "modules/Renderer/QmlScene.h"
#include "modules/Renderer/VulkanWindow/VulkanWindow.h"

#include <Corvanta/RGBFrameBuffer.h>
#include <Corvanta/VideoColorCharacteristics.h>

#include <QFile>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QtQuickTest/quicktest.h>

#include <algorithm>

namespace {

// The view as a dialog embeds it, 280 wide, in a window of its own.
struct PreviewWindow {
    // The flag is the name of a boolean property, so "isNDI" becomes the line "isNDI: true" in the
    // host file. The steps depend on one another and the first that fails returns false, which
    // leaves preview null or not initialized; callers must check the result before using it.
    bool Load(const QString &kindFlag)
    {
        const QString path = directory.filePath(QStringLiteral("Host.qml"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        file.write(QStringLiteral(R"(
import QtQuick
import gui

Item {
    width: 320
    height: 760

    SourcePreview {
        x: 20
        y: 20
        width: 280
        %1: true
    }
}
)")
                       .arg(kindFlag)
                       .toUtf8());
        // Closing writes out the buffered text, which has to be on disk before the window reads
        // the file.
        file.close();
        window = std::make_shared<VulkanWindow>(QUrl::fromLocalFile(path));
        window->resize(320, 760);
        window->show();
        // Waits with the event loop running, since there is no item tree to search until the QML
        // is ready. A scene that does not load ends in a timeout and false, not in a hang.
        if (!QTest::qWaitFor([&] { return window->IsQmlReady(); }))
            return false;
        // The locked pointer is released at the end of this statement, so the item found does not
        // stay alive through it. It is borrowed from the window's scene.
        preview = qobject_cast<SourcePreview *>(FindNamedItem(window->GetRootItem().lock().get(),
                                                              QStringLiteral("sourcePreview")));
        if (!preview)
            return false;
        preview->Initialize(window);
        return true;
    }

    // Searches from the preview downwards, so items of the host file are not found.
    QQuickItem *Item(const char *name) const { return FindNamedItem(preview, QString::fromLatin1(name)); }

    // Lets queued changes run first and then waits until the window has no items left to polish,
    // because positioners and layouts place their children in that step.
    void Settle() const
    {
        QCoreApplication::processEvents();
        QQuickTest::qWaitForPolish(preview->window());
    }

    // The captions of the grid's visible boxes, a row a line, "selector" marking the selectors.
    QStringList GridRows() const
    {
        // The rows are built from positions, which are out of date until the layout has run.
        Settle();
        struct Placed {
            qreal y;
            qreal x;
            QString caption;
        };
        std::vector<Placed> placed;
        for (QQuickItem *child : Item("metadataGrid")->childItems()) {
            if (!child->isVisible())
                continue;
            // An item named "...Cell" is a wrapper around alternatives, such as a plain box and a
            // selector. Its first visible child is the box that counts; a cell showing none is
            // left out.
            QQuickItem *box = child;
            if (child->objectName().endsWith(QStringLiteral("Cell"))) {
                const auto inner = child->childItems();
                const auto shown = std::find_if(inner.begin(), inner.end(), [](auto *item) { return item->isVisible(); });
                if (shown == inner.end())
                    continue;
                box = *shown;
            }
            QString caption = box->property("boxTitle").toString();
            // Makes the two forms distinguishable, as they share a caption: "Video range" for the
            // plain box, "Video range selector" for the one that can be changed.
            if (box->objectName().endsWith(QStringLiteral("Selector")))
                caption += QStringLiteral(" selector");
            // The position is taken from the grid's direct child. That of a box inside a cell is
            // relative to the cell and would not tell the row.
            placed.push_back({child->y(), child->x(), caption});
        }
        // Sorts by row and then from left to right, so the result follows what is seen and not the
        // order in which the children were declared.
        std::sort(placed.begin(), placed.end(),
                  [](const Placed &a, const Placed &b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
        QStringList rows;
        // No box sits at -1, so the first one always opens a line and rows.last() is not called on
        // an empty list. Boxes at (0, 0), (0, 132) and (50, 0) give two lines, the first with two
        // captions.
        qreal rowY = -1;
        for (const auto &box : placed) {
            if (box.y != rowY)
                rows << box.caption;
            else
                rows.last() += QStringLiteral(", ") + box.caption;
            rowY = box.y;
        }
        return rows;
    }

    // Members are destroyed in reverse order, so the window goes before the directory that holds
    // its QML file.
    QTemporaryDir directory;
    std::shared_ptr<VulkanWindow> window;
    // Not owned: it belongs to the window's scene and must not be used after the window is gone.
    SourcePreview *preview = nullptr;
};

} // namespace

// The source preview view in a Vulkan window, driven through its native item as the dialogs drive it.
class TestSourcePreviewView : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void placeholderUntilTheSourceShows_data();
    void placeholderUntilTheSourceShows();
    void picturesSwitchTheVideoAndSizeTheArea();
    void gridPerKindOfSource_data();
    void gridPerKindOfSource();
    void selectorsWriteTheTag();
    void levelBarFallsBackToNothing();
};

// Qt Test runs this before the other tests, and a skip here skips them all.
void TestSourcePreviewView::initTestCase()
{
    if (!VulkanTestSupport::HasVulkanDevice())
        QSKIP("No Vulkan device on this machine");
}

// The file kind is left out because it has no video section; gridPerKindOfSource covers it.
void TestSourcePreviewView::placeholderUntilTheSourceShows_data()
{
    QTest::addColumn<QString>("kind");
    for (const char *kind : {"isDevice", "isDeckLink", "isNDI", "isLodestar"})
        QTest::newRow(kind) << QString::fromLatin1(kind);
}

void TestSourcePreviewView::placeholderUntilTheSourceShows()
{
    QFETCH(QString, kind);
    PreviewWindow shown;
    QVERIFY(shown.Load(kind));
    shown.Settle();
    QVERIFY(!shown.preview->IsVideoEnabled());
    QVERIFY(shown.Item("videoSection")->isVisible());
    QCOMPARE(shown.Item("videoArea")->width(), 256.0);
    // Without a picture the area keeps 16:9: 256 * 9 / 16 = 144.
    QCOMPARE(shown.Item("videoArea")->height(), 144.0);
    // Asks merely that the colour is not black, so the placeholder's actual colour can change
    // without breaking the test.
    QCOMPARE(shown.Item("videoBackground")->property("color").value<QColor>() == QColor("black"), false);
    QVERIFY(!shown.Item("metadataGrid")->isVisible());
    QCOMPARE(shown.Item("audioLevelFill")->width(), 0.0);

    // Video on without a detected height: a black area and still no format.
    shown.preview->SetIsVideoEnabled(true);
    shown.Settle();
    QCOMPARE(shown.Item("videoBackground")->property("color").value<QColor>(), QColor("black"));
    QVERIFY(!shown.Item("capturerController")->isVisible());
    QVERIFY(!shown.Item("metadataGrid")->isVisible());
}

void TestSourcePreviewView::picturesSwitchTheVideoAndSizeTheArea()
{
    PreviewWindow shown;
    QVERIFY(shown.Load(QStringLiteral("isDevice")));
    auto *capturer = qobject_cast<VideoFrameController *>(shown.Item("capturerController"));
    QVERIFY(capturer);
    // A null picture is ignored and must not switch the video on.
    shown.preview->HandleVideoFrame(nullptr);
    QVERIFY(!shown.preview->IsVideoEnabled());
    shown.preview->HandleVideoFrame(Corvanta::RGBFrameBuffer::Create(640, 480));
    QVERIFY(shown.preview->IsVideoEnabled());
    QVERIFY(capturer->IsFrameAvailable());
    shown.Settle();
    // The area takes its shape from the picture: 256 * 480 / 640 = 192. This happens before any
    // resolution has been set.
    QCOMPARE(shown.Item("videoArea")->height(), 192.0);

    // The picture alone is not enough to show the capturer and the grid; they also wait for a
    // detected height.
    shown.preview->SetResolution(640, 480);
    shown.Settle();
    QVERIFY(capturer->isVisible());
    QVERIFY(shown.Item("metadataGrid")->isVisible());

    // A picture without a size switches the video off again; the next one on.
    shown.preview->HandleVideoFrame(Corvanta::RGBFrameBuffer::Create(0, 0));
    QVERIFY(!shown.preview->IsVideoEnabled());
    shown.preview->HandleVideoFrame(Corvanta::RGBFrameBuffer::Create(1920, 1080));
    QVERIFY(shown.preview->IsVideoEnabled());
}

// Each expected string is one row of the grid, two boxes wide. Boxes that do not apply take no
// place, so one more or less moves those behind it.
void TestSourcePreviewView::gridPerKindOfSource_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("pixelFormat");
    QTest::addColumn<QStringList>("rows");
    // The capture card is the kind with a display mode and with both selectors, and it shows no
    // audio boxes.
    QTest::newRow("capture card") << "isDeckLink" << "8-bit 4:2:2"
                                  << QStringList{"Resolution, Frame rate", "Display mode, Pixel format",
                                                 "Color space, Transfer char.",
                                                 "YUV matrix selector, Video range selector"};
    QTest::newRow("device") << "isDevice" << ""
                            << QStringList{"Resolution, Frame rate", "Color space, Transfer char.",
                                           "YUV matrix, Video range", "Channel layout, Sample rate"};
    QTest::newRow("editing application without format") << "isLodestar" << ""
                                                          << QStringList{"Resolution, Frame rate",
                                                                         "Color space, Transfer char.",
                                                                         "YUV matrix, Video range",
                                                                         "Channel layout, Sample rate"};
    // The pixel format makes nine boxes instead of eight, which shifts the rest by one and leaves
    // "Sample rate" alone in a fifth row.
    QTest::newRow("editing application with format") << "isLodestar" << "10-bit 4:2:2"
                                                       << QStringList{"Resolution, Frame rate",
                                                                      "Pixel format, Color space",
                                                                      "Transfer char., YUV matrix",
                                                                      "Video range, Channel layout", "Sample rate"};
    // A file keeps its pixel format box even when the text is empty, unlike the editing
    // application above.
    QTest::newRow("file") << "isFile" << ""
                          << QStringList{"Resolution, Frame rate", "Pixel format, Color space",
                                         "Transfer char., YUV matrix", "Video range, Channel layout", "Sample rate"};
    // A format is given here but no box appears for it. The range can be chosen, while the matrix
    // is shown as a plain value.
    QTest::newRow("network") << "isNDI" << "8-bit 4:2:0"
                             << QStringList{"Resolution, Frame rate", "Color space, Transfer char.",
                                            "YUV matrix, Video range selector"};
}

void TestSourcePreviewView::gridPerKindOfSource()
{
    QFETCH(QString, kind);
    QFETCH(QString, pixelFormat);
    QFETCH(QStringList, rows);
    PreviewWindow shown;
    QVERIFY(shown.Load(kind));
    shown.preview->SetPixelFormatName(pixelFormat);
    if (kind == QStringLiteral("isFile")) {
        // A file shows its format without any picture, and no video section at all.
        QVERIFY(!shown.Item("videoSection")->isVisible());
    } else {
        // The grid needs both calls: the picture switches the video on and the resolution supplies
        // the height.
        shown.preview->HandleVideoFrame(Corvanta::RGBFrameBuffer::Create(1920, 1080));
        shown.preview->SetResolution(1920, 1080);
    }
    QCOMPARE(shown.GridRows(), rows);
    // Every cell is half the column, also one alone in the last row, so that "Sample rate" shows whole.
    for (QQuickItem *cell : shown.Item("metadataGrid")->childItems())
        if (cell->isVisible())
            QVERIFY2(cell->width() == 124.0, qPrintable(QStringLiteral("%1: %2").arg(cell->objectName()).arg(cell->width())));
}

void TestSourcePreviewView::selectorsWriteTheTag()
{
    PreviewWindow shown;
    QVERIFY(shown.Load(QStringLiteral("isDeckLink")));
    Corvanta::VideoColorCharacteristics detected;
    detected.matrix = Corvanta::LumaChromaMatrix::BT709;
    detected.range = Corvanta::VideoRange::Legal;
    shown.preview->SetDetectedColorCharacteristics(detected);
    QQuickItem *range = shown.Item("videoRangeSelector");
    QQuickItem *matrix = shown.Item("lumaChromaMatrixSelector");
    QCOMPARE(range->property("currentIndex").toInt(), 0);
    QCOMPARE(matrix->property("currentIndex").toInt(), 0);

    // Emits the selector's own signal with a list index, as picking an entry would. Index 1 is the
    // second range, whose value is 2, so the tag must receive the value and not the index.
    QMetaObject::invokeMethod(range, "activated", Q_ARG(int, 1));
    QCOMPARE(shown.preview->GetTaggedVideoRangeValue(), 2);
    QCOMPARE(range->property("currentIndex").toInt(), 1);
    QCOMPARE(range->property("displayText").toString(), QStringLiteral("Full"));
    QMetaObject::invokeMethod(matrix, "activated", Q_ARG(int, 1));
    // The same index gives 9 here, the value of the second matrix.
    QCOMPARE(shown.preview->GetTaggedLumaChromaMatrixValue(), 9);

    // A new detection replaces the lists; the choices stay selected.
    detected.range = Corvanta::VideoRange::Full;
    shown.preview->SetDetectedColorCharacteristics(detected);
    // Fresh entries are handed out for each read, so the selection has to be found again by value.
    // Both tags were chosen by the user and keep index 1.
    QCOMPARE(range->property("currentIndex").toInt(), 1);
    QCOMPARE(matrix->property("currentIndex").toInt(), 1);

    // A tag outside the list leaves the value line empty.
    shown.preview->SetTaggedVideoRangeValue(0);
    QCOMPARE(range->property("currentIndex").toInt(), -1);
}

void TestSourcePreviewView::levelBarFallsBackToNothing()
{
    PreviewWindow shown;
    QVERIFY(shown.Load(QStringLiteral("isNDI")));
    shown.preview->SetAudioLevel(0.5f);
    shown.Settle();
    QQuickItem *track = shown.Item("audioLevelTrack");
    // The fill is the level's share of the track, so 0.5 covers half of it.
    QCOMPARE(shown.Item("audioLevelFill")->width(), track->width() / 2);

    // The item's timer is found as its child. Setting a level has started it, and it clears the
    // level if no newer one comes within 1000 milliseconds.
    auto *timer = shown.preview->findChild<QTimer *>();
    QVERIFY(timer);
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 1000);
    // Triggers the timeout at once, so the test need not wait out the second.
    FireTimer(*timer);
    QCOMPARE(shown.preview->GetAudioLevel(), 0.0f);
    QCOMPARE(shown.Item("audioLevelFill")->width(), 0.0);
}

QTEST_MAIN(TestSourcePreviewView)
#include "tst_sourcepreviewview.moc"
