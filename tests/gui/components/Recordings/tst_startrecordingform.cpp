/*
 * Loads a small QML scene holding a controller and a form that is not yet made, then checks that
 * values travel both ways between them. A test sets the controller up where it needs to, calls
 * OpenForm to activate the loader, and then looks at the form's items by object name and at the
 * controller's values. The form also writes back: cut names, picked entries and rounded thumbnail
 * counts end up in the controller. The scene is made anew in init and dropped in cleanup.
 */
#include "QmlViewFixture.h"
#include "TypeText.h"

#include "components/Recordings/StartRecordingModalController.h"

#include <QQmlProperty>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>

namespace {

// The form is made only when the test activates the loader, so that the controller can be set up as
// the dialog would find it.
const QByteArray Host = R"(
import QtQuick
import gui

Item {
    width: 400
    height: 600

    StartRecordingModalController {
        id: controllerItem
        objectName: "controller"
    }
    Loader {
        objectName: "formLoader"
        active: false
        sourceComponent: StartRecordingModalContent {
            objectName: "form"
            width: 314
            controller: controllerItem
        }
    }
}
)";

// Pairs by index with Choices: entry 3 is the audio layout's combo box here and its property
// there. The data rows pick a box by this index, so both arrays must keep the same order and
// length.
const char *const ComboBoxes[] = {"resolutionComboBox", "frameRateComboBox", "colorFormatComboBox",
                                  "audioChannelLayoutComboBox", "recordingLayoutComboBox"};
// Property names, looked up at run time. A misspelt one still compiles and reads as an invalid
// variant, which toInt() turns into 0.
const char *const Choices[] = {"resolution", "frameRate", "colorFormat", "audioChannelLayout", "recordingLayout"};

} // namespace

class TestStartRecordingForm : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void openingShowsTheControllersValues();
    void nameCounterAndLimit();
    void nameFromTheController_data();
    void nameFromTheController();
    void pickingAnEntryWritesOnlyItsChoice_data();
    void pickingAnEntryWritesOnlyItsChoice();
    void disabledEntriesCannotBePicked();
    void unknownCodeLeavesTheFieldEmpty();
    void thumbnailCountBecomesTheGridsSquare_data();
    void thumbnailCountBecomesTheGridsSquare();
    void previewFollowsTheLayout_data();
    void previewFollowsTheLayout();

private:
    QQuickItem *OpenForm();
    QQuickItem *Find(const char *name) const { return fixture->Find(name); }

    // Holds the scene; the controller pointer below points into it, so it may be used only between
    // init and cleanup.
    std::unique_ptr<QmlViewFixture> fixture;
    StartRecordingModalController *controller = nullptr;
};

// Qt Test calls this before every test function and before every data row, so what one row sets on
// the controller does not reach the next.
void TestStartRecordingForm::init()
{
    fixture = std::make_unique<QmlViewFixture>();
    QVERIFY(fixture->Load(Host));
    controller = fixture->Find<StartRecordingModalController>("controller");
    QVERIFY(controller);
}

void TestStartRecordingForm::cleanup()
{
    fixture.reset();
    controller = nullptr;
}

// A Loader builds its item synchronously by default, so the form can be found as soon as "active"
// is set. Whatever the controller holds at this call is what the form finds on creation. The
// result is null if no form was made, which the tests check.
QQuickItem *TestStartRecordingForm::OpenForm()
{
    Find("formLoader")->setProperty("active", true);
    return Find("form");
}

void TestStartRecordingForm::openingShowsTheControllersValues()
{
    QQuickItem *form = OpenForm();
    QVERIFY(form);
    QCOMPARE(Find("recordingNameInput")->property("text").toString(), controller->GetRecordingName());
    // These are the entries for the controller's default codes: 1 for resolution and frame rate,
    // the second entry of each list, and 0, the first entry, for the other three.
    QCOMPARE(Find("resolutionComboBox")->property("currentText").toString(), QString("1080p"));
    QCOMPARE(Find("frameRateComboBox")->property("currentText").toString(), QString("30"));
    QCOMPARE(Find("colorFormatComboBox")->property("currentText").toString(), QString("SDR"));
    QCOMPARE(Find("audioChannelLayoutComboBox")->property("currentText").toString(), QString("Stereo"));
    QCOMPARE(Find("recordingLayoutComboBox")->property("currentText").toString(), QString("Active speaker view"));
    QVERIFY(Find("activeSpeakerViewLayout")->isVisible());
    // The hidden size row takes no height: four field rows, the preview and four spacings.
    QQuickItem *nameBox = Find("recordingNameBox");
    // With a name box 40 high, for example, this makes 160 + 171 + 36 = 367. A hidden row that
    // still took part in the layout would add its own height and a fifth gap of 9.
    QCOMPARE(form->implicitHeight(), 4 * nameBox->implicitHeight() + 171 + 4 * 9);
}

void TestStartRecordingForm::nameCounterAndLimit()
{
    QQuickItem *form = OpenForm();
    QVERIFY(form);
    QQuickItem *counter = fixture->Find("characterCount", Find("recordingNameBox"));
    // The default name "MM-dd-yy | hh:mm AP" has 8 + 3 + 5 + 1 + 2 = 19 characters.
    QCOMPARE(counter->property("text").toString(), QString("19/60"));

    QQuickItem *input = Find("recordingNameInput");
    // Typed keys go to the item with the focus, so this has to come before TypeText.
    input->forceActiveFocus();
    // 59 letters leave room for just one more: the typed "b" becomes the 60th character and the
    // "c" is dropped.
    input->setProperty("text", QString(59, 'a'));
    QCOMPARE(controller->GetRecordingName(), QString(59, 'a'));
    TypeText(input->window(), "bc");
    QCOMPARE(controller->GetRecordingName(), QString(59, 'a') + "b");
    QCOMPARE(counter->property("text").toString(), QString("60/60"));

    input->setProperty("text", QString());
    QCOMPARE(controller->GetRecordingName(), QString());
    QCOMPARE(counter->property("text").toString(), QString("0/60"));
    QVERIFY(!controller->IsStartRecordingEnabled());
}

void TestStartRecordingForm::nameFromTheController_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("counter");
    // A null "after" means that no second name is set; an empty string could not say this, as it
    // is a name of its own. A form opened with an empty name shows no counter text, whereas
    // clearing the name later gives "0/60".
    QTest::newRow("empty at opening") << "" << QString() << "" << "";
    QTest::newRow("changed while open") << "Take 1" << "Take 22" << "Take 22" << "7/60";
    QTest::newRow("longer than the limit") << QString(70, 'x') << QString() << QString(60, 'x') << "60/60";
}

void TestStartRecordingForm::nameFromTheController()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(QString, shown);
    QFETCH(QString, counter);
    controller->SetRecordingName(before);
    QVERIFY(OpenForm());
    if (!after.isNull())
        controller->SetRecordingName(after);
    QCOMPARE(Find("recordingNameInput")->property("text").toString(), shown);
    // The controller must hold the cut name too: of the 70 letters set before opening, 60 are left
    // in the field and in the controller.
    QCOMPARE(controller->GetRecordingName(), shown);
    QCOMPARE(fixture->Find("characterCount", Find("recordingNameBox"))->property("text").toString(), counter);
}

void TestStartRecordingForm::pickingAnEntryWritesOnlyItsChoice_data()
{
    // "box" indexes ComboBoxes and Choices, "index" is the entry's place in the list and "value"
    // the code to be stored. The rows pick entries that differ from the defaults, so a write that
    // never came would be noticed.
    QTest::addColumn<int>("box");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("value");
    QTest::newRow("resolution 720p") << 0 << 0 << 0;
    QTest::newRow("frame rate 60") << 1 << 2 << 2;
    QTest::newRow("audio 7.1") << 3 << 2 << 2;
    QTest::newRow("layout grid") << 4 << 1 << 1;
    QTest::newRow("layout stream only") << 4 << 2 << 2;
}

void TestStartRecordingForm::pickingAnEntryWritesOnlyItsChoice()
{
    QFETCH(int, box);
    QFETCH(int, index);
    QFETCH(int, value);
    QVERIFY(OpenForm());
    // All five choices are read before the pick and only the picked one is replaced, so a write
    // that spills into another choice fails the comparison. For "layout grid", 1, 1, 0, 0, 0
    // becomes 1, 1, 0, 0, 1.
    QList<int> expected;
    for (const char *choice : Choices)
        expected << controller->property(choice).toInt();
    expected[box] = value;

    // As the combo box does on the user's choice.
    QQuickItem *comboBox = Find(ComboBoxes[box]);
    // Setting currentIndex from code does not emit activated, which a combo box keeps for the
    // user's choice, so the signal is raised by hand once the index is in place.
    comboBox->setProperty("currentIndex", index);
    QMetaObject::invokeMethod(comboBox, "activated", Q_ARG(int, index));
    QList<int> stored;
    for (const char *choice : Choices)
        stored << controller->property(choice).toInt();
    QCOMPARE(stored, expected);
    QCOMPARE(comboBox->property("currentIndex").toInt(), index);
}

// Clicked in the open list: the disabled entry leaves the choice as it was, an enabled one takes it.
void TestStartRecordingForm::disabledEntriesCannotBePicked()
{
    QVERIFY(OpenForm());
    QQuickItem *comboBox = Find("resolutionComboBox");
    auto *popup = comboBox->property("popup").value<QObject *>();
    QMetaObject::invokeMethod(popup, "open");
    // "opened" turns true only when the popup has finished opening; a click sent earlier could
    // miss its entry.
    QTRY_VERIFY(popup->property("opened").toBool());
    auto *list = popup->property("contentItem").value<QQuickItem *>();
    auto *contentItem = list->property("contentItem").value<QQuickItem *>();
    QList<QQuickItem *> entries;
    // A list's content item can have children that are not entries, such as a highlight, so only
    // those with modelData are taken. Their order among the children need not be their order on
    // screen, hence the sort by y.
    for (QQuickItem *child : contentItem->childItems())
        if (child->property("modelData").isValid())
            entries << child;
    std::sort(entries.begin(), entries.end(), [](QQuickItem *a, QQuickItem *b) { return a->y() < b->y(); });
    QCOMPARE(entries.size(), 3);
    QVERIFY(!entries[2]->isEnabled());

    QSignalSpy changed(controller, &StartRecordingModalController::ResolutionChanged);
    fixture->Click(entries[2]);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(controller->GetResolution(), 1);
    // The list is still open after the click on the disabled entry. This click also proves that
    // clicks reach the entries, so the silence before it was not a missed click.
    fixture->Click(entries[0]);
    QCOMPARE(controller->GetResolution(), 0);
}

void TestStartRecordingForm::unknownCodeLeavesTheFieldEmpty()
{
    // The setter takes any code, and 7 belongs to no entry, so the box must fall back to index -1
    // and not to some entry.
    controller->SetResolution(7);
    QVERIFY(OpenForm());
    QCOMPARE(Find("resolutionComboBox")->property("currentIndex").toInt(), -1);
    QCOMPARE(Find("resolutionComboBox")->property("displayText").toString(), QString());
    // The stored code is kept, and a code that an entry carries selects it again.
    QCOMPARE(controller->GetResolution(), 7);
    controller->SetResolution(0);
    QCOMPARE(Find("resolutionComboBox")->property("currentText").toString(), QString("720p"));
}

void TestStartRecordingForm::thumbnailCountBecomesTheGridsSquare_data()
{
    // The nearest of 4, 9, 16 and 25 is expected: 12 is 3 away from 9 and 4 from 16, while 13 is 4
    // away from 9 and 3 from 16. Counts below 4 give 4, and counts above 25 give 25.
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("side");
    QTest::newRow("25 stays") << 25 << 5;
    QTest::newRow("10 is 9") << 10 << 3;
    QTest::newRow("12 is 9") << 12 << 3;
    QTest::newRow("13 is 16") << 13 << 4;
    QTest::newRow("20 is 16") << 20 << 4;
    QTest::newRow("21 is 25") << 21 << 5;
    QTest::newRow("6 is 4") << 6 << 2;
    QTest::newRow("7 is 9") << 7 << 3;
    QTest::newRow("0 is 4") << 0 << 2;
    QTest::newRow("negative is 4") << -5 << 2;
    QTest::newRow("100 is 25") << 100 << 5;
}

void TestStartRecordingForm::thumbnailCountBecomesTheGridsSquare()
{
    QFETCH(int, count);
    QFETCH(int, side);
    controller->SetRecordingLayout(1);
    controller->SetMaxThumbnailCount(count);
    // Made after the setters and before the form, so it counts only what the form writes on
    // opening: one signal when 10 becomes 9, none when 25 stays.
    QSignalSpy written(controller, &StartRecordingModalController::MaxThumbnailCountChanged);
    QVERIFY(OpenForm());
    QCOMPARE(controller->GetMaxThumbnailCount(), side * side);
    QCOMPARE(written.count(), side * side == count ? 0 : 1);
    QQuickItem *grid = Find("gridViewLayout");
    QVERIFY(grid->isVisible());
    QCOMPARE(grid->property("columns").toInt(), side);
    QCOMPARE(grid->property("rows").toInt(), side);
    QCOMPARE(fixture->Find<QObject>("gridTiles")->property("count").toInt(), side * side);
}

void TestStartRecordingForm::previewFollowsTheLayout_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<QString>("shown");
    QTest::newRow("active speaker") << 0 << "activeSpeakerViewLayout";
    QTest::newRow("grid") << 1 << "gridViewLayout";
    QTest::newRow("stream only") << 2 << "streamOnlyLayout";
    QTest::newRow("unknown code") << 3 << "";
    QTest::newRow("negative code") << -1 << "";
}

void TestStartRecordingForm::previewFollowsTheLayout()
{
    QFETCH(int, layout);
    QFETCH(QString, shown);
    QVERIFY(OpenForm());
    // Set after opening, so the preview has to react to a change and not just start out right.
    controller->SetRecordingLayout(layout);
    // Collecting every visible sketch, instead of asking for the expected one, also catches two
    // shown at once or one shown for an unknown code.
    QStringList visible;
    for (const char *sketch : {"activeSpeakerViewLayout", "gridViewLayout", "streamOnlyLayout"})
        if (Find(sketch)->isVisible())
            visible << sketch;
    QCOMPARE(visible, shown.isEmpty() ? QStringList() : QStringList{shown});
}

// The .moc include below is needed because the Q_OBJECT class is declared in a .cpp; without it
// the class's meta-object code would be missing at link time.
QTEST_MAIN(TestStartRecordingForm)
#include "tst_startrecordingform.moc"
