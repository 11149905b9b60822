/*
 * Checks that ToolBarCaptures announces a kind only when its capturing state flips, with Any last.
 * The Poll helper answers the capture query from a set of stream type and library pairs and
 * collects the announced kinds in order. Each case feeds one object a series of polls, so every
 * expectation depends on the state left by the poll before.
 */
#include "components/ToolBar/ToolBarCaptures.h"

#include <Corvanta/StreamIdentifier.h>

#include <QTest>

#include <set>
#include <utility>
#include <vector>

using Corvanta::DAMIntegrationType;
using Corvanta::StreamType;

namespace {

using Captured = std::set<std::pair<StreamType, DAMIntegrationType>>;

// The kinds one poll announces, in the order announced.
std::vector<CaptureKind> Poll(ToolBarCaptures &captures, const Captured &captured)
{
    std::vector<CaptureKind> announced;
    captures.Poll([&](StreamType type, DAMIntegrationType library) { return captured.count({type, library}) > 0; },
                  [&](CaptureKind kind) { announced.push_back(kind); });
    return announced;
}

} // namespace

class TestToolBarCaptures : public QObject {
    Q_OBJECT
private slots:
    void announcesOnlyFlips();
    void libraryStreamsAreToldApartByLibrary();
};

void TestToolBarCaptures::announcesOnlyFlips()
{
    ToolBarCaptures captures;
    QVERIFY(Poll(captures, {}).empty());
    QVERIFY(!captures.IsCapturing(CaptureKind::Any));

    // Both pairs carry the Box library, yet Box is not announced below: the library counts only
    // for DAM streams.
    const Captured screenAndFile{{StreamType::Screenshare, DAMIntegrationType::Box},
                                 {StreamType::File, DAMIntegrationType::Box}};
    QCOMPARE(Poll(captures, screenAndFile),
             (std::vector{CaptureKind::ScreenShare, CaptureKind::File, CaptureKind::Any}));
    QVERIFY(Poll(captures, screenAndFile).empty());

    // While another kind still captures, the "any" flag stays and says nothing.
    QCOMPARE(Poll(captures, {{StreamType::Screenshare, DAMIntegrationType::Box}}), std::vector{CaptureKind::File});
    QVERIFY(captures.IsCapturing(CaptureKind::Any));
    QCOMPARE(Poll(captures, {}), (std::vector{CaptureKind::ScreenShare, CaptureKind::Any}));
    QVERIFY(!captures.IsCapturing(CaptureKind::ScreenShare));
}

void TestToolBarCaptures::libraryStreamsAreToldApartByLibrary()
{
    ToolBarCaptures captures;
    QCOMPARE(Poll(captures, {{StreamType::DAM, DAMIntegrationType::FrameIO}}),
             (std::vector{CaptureKind::FrameIO, CaptureKind::Any}));
    QVERIFY(!captures.IsCapturing(CaptureKind::Box));
    // One poll turns Box on and FrameIO off, and both are announced. Something captures before and
    // after, so Any does not flip.
    QCOMPARE(Poll(captures, {{StreamType::DAM, DAMIntegrationType::Box}}),
             (std::vector{CaptureKind::Box, CaptureKind::FrameIO}));
    QVERIFY(captures.IsCapturing(CaptureKind::Any));
}

QTEST_GUILESS_MAIN(TestToolBarCaptures)
#include "tst_toolbarcaptures.moc"
