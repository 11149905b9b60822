/*
 * Drives the digit code field with key presses, mouse clicks and clipboard text inside the main
 * window, then checks the code and the signals that result. One window serves the whole run, while
 * init() puts a fresh, focused field into its scene before each test and cleanup() deletes it
 * again. The data-driven input test feeds its rows through Apply(), which turns step strings into
 * key presses, and compares the final text as well as the full sequence of changes. The remaining
 * tests cover accepting by Enter or Return, disabled and unfocused fields, overlong text, code
 * length, the paste menu and the box outlines.
 */
#include "QmlViewFixture.h"
#include "ShownMainWindow.h"
#include "TypeText.h"

#include "components/DigitCodeInput/DigitCodeInputController.h"
#include "modules/Renderer/QmlScene.h"

#include <QClipboard>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>

using namespace ShownMainWindow;

namespace {

const QUrl document(QStringLiteral("qrc:/corvanta/gui/components/DigitCodeInput/DigitCodeInput.qml"));

// Delegates of the repeater are visual children only.
QQuickItem *FindItem(QObject *from, const QString &name)
{
    // The cast yields null for an object that is not an item; the callers below take null as a
    // missing box.
    return qobject_cast<QQuickItem *>(QmlViewFixture::FindObject(from, name));
}

int BoxCount(QObject *field)
{
    int count = 0;
    // Boxes are found by consecutive names, so the count ends at the first missing index: with
    // digitBox0 to digitBox3 present it returns 4.
    while (FindItem(field, "digitBox" + QString::number(count)))
        ++count;
    return count;
}

} // namespace

// The field as the views embed it: its document in the main window's scene, keys typed into the window.
class TestDigitCodeInput : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void input_data();
    void input();
    void enterAcceptsOnlyACompleteCode_data();
    void enterAcceptsOnlyACompleteCode();
    void keysPassOnWhileDisabledOrUnfocused();
    void writingTheCodeKeepsTheLastCharacterOfAnOverlongText();
    void changingTheLengthKeepsTheCode();
    void rightClickOffersPaste();
    void outlinesTheBoxOfTheNextDigit();

private:
    // One step of a row: "type:<text>" types the characters, "key:<name>" presses one key,
    // "paste:<text>" puts the text on the clipboard and presses Ctrl+V, "insert:<text>" Shift+Insert.
    void Apply(const QString &step);

    std::shared_ptr<MainWindow> window;
    // QPointer turns null as soon as the field is destroyed, so no stale pointer is carried from
    // one test into the next.
    QPointer<DigitCodeInputController> field;
};

void TestDigitCodeInput::initTestCase()
{
    // Comes before the window is made, because Qt Quick needs its graphics API chosen before the
    // first window uses it.
    CorvantaApp::SelectGraphicsApi();
    // Qt Test runs none of the test functions after a skip in initTestCase().
    if (!VulkanAvailable())
        QSKIP("No Vulkan device on this machine");
    window = MakeReady();
    QVERIFY(window);
    // init() waits for active focus, which an item gets only while its window is active.
    window->requestActivate();
    QTRY_VERIFY(window->isActive());
}

void TestDigitCodeInput::init()
{
    field = CreateSceneController<DigitCodeInputController>(window, document);
    QVERIFY(field);
    field->forceActiveFocus();
    QTRY_VERIFY(field->hasActiveFocus());
}

void TestDigitCodeInput::cleanup()
{
    // Deleting a null pointer does nothing, so this also holds when init() failed before a field
    // existed.
    delete field;
}

void TestDigitCodeInput::Apply(const QString &step)
{
    const QString kind = step.section(':', 0, 0);
    // Without an end index the section runs to the end of the step, so only the first colon
    // separates: "type:1:2" gives the kind "type" and the text "1:2".
    const QString text = step.section(':', 1);
    if (kind == "type") {
        TypeText(window.get(), text);
    } else if (kind == "key") {
        static const QHash<QString, Qt::Key> keys{
            {"Backspace", Qt::Key_Backspace}, {"Enter", Qt::Key_Enter}, {"Return", Qt::Key_Return},
            {"Left", Qt::Key_Left}, {"Delete", Qt::Key_Delete}, {"Tab", Qt::Key_Tab},
            {"Escape", Qt::Key_Escape}, {"Shift", Qt::Key_Shift}};
        // A failed check returns from Apply() only. The row is marked as failed, but the caller
        // goes on with its next step.
        QVERIFY2(keys.contains(text), qPrintable(step));
        QTest::keyClick(window.get(), keys.value(text));
    } else if (kind == "paste" || kind == "insert") {
        // The clipboard is shared by all steps and tests, so the text is set right before the key
        // that reads it.
        QGuiApplication::clipboard()->setText(text);
        if (kind == "paste")
            QTest::keyClick(window.get(), Qt::Key_V, Qt::ControlModifier);
        else
            QTest::keyClick(window.get(), Qt::Key_Insert, Qt::ShiftModifier);
    } else {
        QFAIL(qPrintable("Unknown step " + step));
    }
}

void TestDigitCodeInput::input_data()
{
    QTest::addColumn<QString>("initial");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("expected");
    // Every CodeChanged emission, in order; each one is followed by CodeFilledChanged.
    QTest::addColumn<QStringList>("changes");

    // Typing reports each character separately, so six digits give six emissions.
    QTest::newRow("six digits one by one") << "" << QStringList{"type:123456"} << "123456"
                                           << QStringList{"1", "12", "123", "1234", "12345", "123456"};
    QTest::newRow("letters and signs are skipped") << "" << QStringList{"type:4a-b 2"} << "42"
                                                   << QStringList{"4", "42"};
    // A complete code is emptied before the new digit goes in, which gives two emissions: the
    // empty text, then "7".
    QTest::newRow("a seventh digit starts a new code") << "123456" << QStringList{"type:7"} << "7"
                                                       << QStringList{"", "7"};
    // The emptying does not depend on the key being a digit: the letter adds nothing, yet the old
    // code is gone.
    QTest::newRow("a letter on a complete code empties it") << "123456" << QStringList{"type:x"} << ""
                                                            << QStringList{""};
    QTest::newRow("an arrow on a complete code empties it") << "123456" << QStringList{"key:Left"} << ""
                                                            << QStringList{""};
    QTest::newRow("keys without digits leave a partial code")
        << "12" << QStringList{"key:Left", "key:Delete", "key:Tab", "key:Escape", "key:Shift"} << "12"
        << QStringList{};
    QTest::newRow("backspace removes the last digit") << "123" << QStringList{"key:Backspace"} << "12"
                                                      << QStringList{"12"};
    // Backspace is the exception to the emptying: on a complete code it removes one digit, as it
    // does on a partial one.
    QTest::newRow("backspace on a complete code steps back") << "123456" << QStringList{"key:Backspace"}
                                                             << "12345" << QStringList{"12345"};
    QTest::newRow("backspace on an empty code") << "" << QStringList{"key:Backspace"} << "" << QStringList{};
    QTest::newRow("paste keeps the digits of a broken-up code")
        << "" << QStringList{"paste:12-34 56"} << "123456" << QStringList{"123456"};
    QTest::newRow("paste of eight digits keeps the first six")
        << "" << QStringList{"paste:12345678"} << "123456" << QStringList{"123456"};
    // The pasted digits are appended and cut off at six: "12" and "3456789" would make nine, of
    // which "123456" stays. A paste reports one change, however many digits it adds.
    QTest::newRow("paste completes a partial code") << "12" << QStringList{"paste:3456789"} << "123456"
                                                    << QStringList{"123456"};
    QTest::newRow("paste on a complete code replaces it")
        << "123456" << QStringList{"paste:987654"} << "987654" << QStringList{"", "987654"};
    QTest::newRow("paste without digits on a complete code empties it")
        << "123456" << QStringList{"paste:code"} << "" << QStringList{""};
    // Only a complete code is emptied by input without digits; a partial one stays and nothing is
    // emitted.
    QTest::newRow("paste without digits on a partial code") << "12" << QStringList{"paste:none"} << "12"
                                                            << QStringList{};
    QTest::newRow("Shift+Insert pastes") << "" << QStringList{"insert:654321"} << "654321"
                                         << QStringList{"654321"};
    // Any decimal digit counts, as the authenticator apps of some locales write them.
    QTest::newRow("other scripts' digits are digits")
        << "" << QStringList{QString::fromUtf8("paste:١٢٣")} << QString::fromUtf8("١٢٣")
        << QStringList{QString::fromUtf8("١٢٣")};
}

void TestDigitCodeInput::input()
{
    QFETCH(QString, initial);
    QFETCH(QStringList, steps);
    QFETCH(QString, expected);
    QFETCH(QStringList, changes);

    // Written through the property, as a QML binding would do it. The spies are created afterwards
    // so that this first write does not count as a change.
    field->setProperty("code", initial);
    QCOMPARE(field->GetCode(), initial);
    QSignalSpy codeChanged(field.data(), &DigitCodeInputController::CodeChanged);
    QSignalSpy filledChanged(field.data(), &DigitCodeInputController::CodeFilledChanged);
    QSignalSpy accepted(field.data(), &DigitCodeInputController::accepted);

    for (const QString &step : steps)
        Apply(step);

    QCOMPARE(field->GetCode(), expected);
    QStringList emitted;
    // The signal carries the new code as its first argument, so the list shows the intermediate
    // states too, not only the final one.
    for (const auto &arguments : codeChanged)
        emitted << arguments.at(0).toString();
    QCOMPARE(emitted, changes);
    // CodeFilledChanged comes with each change of the code, even if the filled state stays the
    // same, as it does between "1" and "12".
    QCOMPARE(filledChanged.count(), changes.size());
    QCOMPARE(field->IsCodeFilled(), expected.size() == 6);
    // Completing the code does not accept it; that takes Enter or Return.
    QCOMPARE(accepted.count(), 0);
}

void TestDigitCodeInput::enterAcceptsOnlyACompleteCode_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("key");
    // Counts the signals after two presses of the key, hence 2 for a complete code and 0 for an
    // incomplete one.
    QTest::addColumn<int>("accepted");
    QTest::newRow("Enter, incomplete") << "12345" << int(Qt::Key_Enter) << 0;
    QTest::newRow("Return, incomplete") << "" << int(Qt::Key_Return) << 0;
    QTest::newRow("Enter, complete") << "123456" << int(Qt::Key_Enter) << 2;
    QTest::newRow("Return, complete") << "123456" << int(Qt::Key_Return) << 2;
}

void TestDigitCodeInput::enterAcceptsOnlyACompleteCode()
{
    QFETCH(QString, code);
    QFETCH(int, key);
    QFETCH(int, accepted);
    field->SetCode(code);
    QSignalSpy acceptedSpy(field.data(), &DigitCodeInputController::accepted);
    QTest::keyClick(window.get(), Qt::Key(key));
    // The second press shows that accepting neither clears the code nor prevents accepting it
    // again.
    QTest::keyClick(window.get(), Qt::Key(key));
    QCOMPARE(acceptedSpy.count(), accepted);
    QCOMPARE(field->GetCode(), code);
}

void TestDigitCodeInput::keysPassOnWhileDisabledOrUnfocused()
{
    field->SetCode(QStringLiteral("12"));
    QSignalSpy codeChanged(field.data(), &DigitCodeInputController::CodeChanged);
    const auto press = [&](Qt::Key key, const QString &text) {
        // The event goes straight to the field. Keys sent through the window would not reach a
        // disabled or unfocused item, and its own refusal would stay untested.
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
        // Events start out accepted, so the flag is cleared first; afterwards it is set only if
        // the field took the key.
        event.setAccepted(false);
        QCoreApplication::sendEvent(field.data(), &event);
        return event.isAccepted();
    };
    QVERIFY(press(Qt::Key_3, "3"));
    QCOMPARE(field->GetCode(), QStringLiteral("123"));

    field->setEnabled(false);
    QVERIFY(!press(Qt::Key_4, "4"));
    QVERIFY(!press(Qt::Key_Backspace, {}));
    // Pasting by a direct call must leave the code alone as well while the field is disabled.
    field->paste();
    field->setEnabled(true);

    field->setFocus(false);
    QVERIFY(!field->hasFocus());
    QVERIFY(!press(Qt::Key_5, "5"));
    QCOMPARE(field->GetCode(), QStringLiteral("123"));
    // The one change is the "3" from the start; the refused keys and the paste added none.
    QCOMPARE(codeChanged.count(), 1);
}

void TestDigitCodeInput::writingTheCodeKeepsTheLastCharacterOfAnOverlongText()
{
    QSignalSpy codeChanged(field.data(), &DigitCodeInputController::CodeChanged);
    QSignalSpy filledChanged(field.data(), &DigitCodeInputController::CodeFilledChanged);
    // Text longer than the code is not cut to its first six characters, as a paste is, but reduced
    // to its last one: "12345678" becomes "8".
    field->setProperty("code", QStringLiteral("12345678"));
    QCOMPARE(field->GetCode(), QStringLiteral("8"));
    // Writing the value the field already holds emits nothing, so both counts stay at 1.
    field->setProperty("code", QStringLiteral("8"));
    QCOMPARE(codeChanged.count(), 1);
    QCOMPARE(filledChanged.count(), 1);
}

void TestDigitCodeInput::changingTheLengthKeepsTheCode()
{
    field->SetCode(QStringLiteral("123456"));
    QSignalSpy lengthChanged(field.data(), &DigitCodeInputController::CodeLengthChanged);
    QSignalSpy filledChanged(field.data(), &DigitCodeInputController::CodeFilledChanged);
    field->setProperty("codeLength", 4);
    // The repeated write of the same length must not signal again.
    field->setProperty("codeLength", 4);
    QCOMPARE(lengthChanged.count(), 1);
    QCOMPARE(filledChanged.count(), 0);
    QCOMPARE(field->GetCode(), QStringLiteral("123456"));
    // Six characters do not match a length of four, so the kept code no longer counts as filled.
    QVERIFY(!field->IsCodeFilled());
    // The boxes follow the length.
    QTRY_COMPARE(BoxCount(field), 4);
}

void TestDigitCodeInput::rightClickOffersPaste()
{
    QGuiApplication::clipboard()->setText(QStringLiteral("246810"));
    // Focus is taken away first, so that the active focus checked below can only come from the
    // right click.
    field->setFocus(false);
    // The test click takes window coordinates, so a point inside the field is mapped to the scene.
    const QPoint onField = field->mapToScene(QPointF(10, 10)).toPoint();
    QTest::mouseClick(window.get(), Qt::RightButton, {}, onField);
    QTRY_VERIFY(field->hasActiveFocus());
    auto *menu = field->findChild<QObject *>(QStringLiteral("pasteMenu"));
    QVERIFY(menu);
    QTRY_VERIFY(menu->property("opened").toBool());
    SaveScreenshot(QStringLiteral("digit-code-paste-menu"), window.get());
    auto *item = FindItem(field, QStringLiteral("pasteItem"));
    QVERIFY(item);
    // Emits the item's signal directly, which keeps the check independent of where the menu
    // opened.
    QVERIFY(QMetaObject::invokeMethod(item, "clicked"));
    QCOMPARE(field->GetCode(), QStringLiteral("246810"));
    QTRY_VERIFY(!menu->property("opened").toBool());
}

void TestDigitCodeInput::outlinesTheBoxOfTheNextDigit()
{
    field->SetCode(QStringLiteral("12"));
    const auto outline = [&](int index) {
        auto *box = FindItem(field, "digitBox" + QString::number(index));
        // A missing box gives an invalid colour, which matches neither expected value, so the
        // comparisons below fail instead of dereferencing null.
        return box ? box->property("border").value<QObject *>()->property("color").value<QColor>() : QColor();
    };
    // The code "12" fills the boxes 0 and 1, so the next digit belongs into box 2, which gets the
    // opaque white border.
    QTRY_COMPARE(outline(2), QColor(Qt::white));
    // The other boxes keep a white border with alpha 0x66, that is 102 of 255 or 40 percent.
    QCOMPARE(outline(1), QColor(0xff, 0xff, 0xff, 0x66));
    field->setFocus(false);
    // Without focus no digit is awaited, so box 2 falls back to the dim border.
    QTRY_COMPARE(outline(2), QColor(0xff, 0xff, 0xff, 0x66));
}

QTEST_MAIN(TestDigitCodeInput)
#include "tst_digitcodeinput.moc"
