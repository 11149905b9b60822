#include "CorvantaApp.h"
#include "utils/ClientPalette.h"

#include <QFile>
#include <QFileDialog>
#include <QListView>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// What a file picker shows: its picture, and where in it the picker, its folder's path and its first
// listed file are.
struct PickerShot {
    QImage image;
    QRect picker;
    QRect path;
    QRect firstRow;
};

double Lightness(QRgb pixel)
{
    return qGray(pixel) / 255.0;
}

// The lightest and the most common lightness of a part of the picture, in tenths.
std::pair<double, double> LightestAndMostCommon(const QImage &image, const QRect &area)
{
    int counts[11] = {};
    double lightest = 0;
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const double lightness = Lightness(image.pixel(x, y));
            lightest = std::max(lightest, lightness);
            ++counts[int(lightness * 10 + 0.5)];
        }
    return {lightest, (std::max_element(std::begin(counts), std::end(counts)) - std::begin(counts)) / 10.0};
}

// Delegates of a list are items of it, not its QObject children.
QQuickItem *FindItem(QQuickItem *root, const std::function<bool(QQuickItem *)> &matches)
{
    if (!root || matches(root))
        return root;
    for (QQuickItem *child : root->childItems())
        if (QQuickItem *found = FindItem(child, matches))
            return found;
    return nullptr;
}

// A folder with a few files, so that the pickers list something.
std::unique_ptr<QTemporaryDir> FolderWithFiles()
{
    auto folder = std::make_unique<QTemporaryDir>();
    for (const char *name : {"clip-a.mov", "clip-b.mov", "notes.txt"}) {
        QFile file(folder->filePath(QString::fromLatin1(name)));
        file.open(QIODevice::WriteOnly);
    }
    return folder;
}

// The Qt Quick file dialog, as the stream dialogs and the chat open it: a pop-up in a scene window of
// the client, which has the client's palette like every one.
PickerShot QuickPicker(const QString &folder)
{
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(QStringLiteral("import QtQuick\nimport QtQuick.Dialogs\n"
                                     "Window { width: 900; height: 700; visible: true\n"
                                     "    FileDialog { objectName: \"picker\"; currentFolder: \"%1\" } }")
                          .arg(QUrl::fromLocalFile(folder).toString())
                          .toUtf8(),
                      QUrl());
    std::unique_ptr<QQuickWindow> window(qobject_cast<QQuickWindow *>(component.create()));
    if (!window) {
        qWarning() << component.errorString();
        return {};
    }
    ApplyClientPalette(*window);
    if (!QTest::qWaitForWindowExposed(window.get())) {
        qWarning() << "not exposed";
        return {};
    }
    QObject *picker = window->findChild<QObject *>(QStringLiteral("picker"));
    QMetaObject::invokeMethod(picker, "open");
    QQuickItem *row = nullptr;
    QTest::qWaitFor([&] {
        row = FindItem(window->contentItem(),
                       [](QQuickItem *item) { return item->objectName() == QLatin1String("fileDialogDelegate0"); });
        return row && row->isVisible() && row->width() > 0;
    });
    if (!row) {
        qWarning() << "no first row";
        return {};
    }
    QQuickItem *dialog = row;
    while (dialog->parentItem() && dialog->parentItem() != window->contentItem()
           && dialog->parentItem()->parentItem() != window->contentItem())
        dialog = dialog->parentItem();
    const auto sceneRect = [](QQuickItem *item) {
        return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())).toAlignedRect();
    };
    QQuickItem *path = FindItem(window->contentItem(),
                                [](QQuickItem *item) { return item->inherits("QQuickFolderBreadcrumbBar"); });
    if (!path)
        return {};
    // The list picks its first file and its rows take the scene's palette as they settle; the picture
    // is of the settled list.
    const auto settled = [row] {
        const auto *palette = row->property("palette").value<QObject *>();
        return row->property("highlighted").toBool() && palette
               && Lightness(palette->property("light").value<QColor>().rgb()) <= 0.3;
    };
    QTest::qWaitFor(settled);
    return {window->grabWindow(), sceneRect(dialog), sceneRect(path), sceneRect(row)};
}

// The widget file dialog, as the stream-settings files open it, with its first file selected.
PickerShot WidgetPicker(const QString &folder)
{
    QFileDialog dialog(nullptr, QStringLiteral("Open File"), folder);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.resize(900, 600);
    dialog.show();
    if (!QTest::qWaitForWindowExposed(&dialog))
        return {};
    auto *list = dialog.findChild<QListView *>(QStringLiteral("listView"));
    QModelIndex first;
    QTest::qWaitFor([&] {
        first = list->model()->index(0, 0, list->rootIndex());
        return first.isValid();
    });
    if (!first.isValid())
        return {};
    list->setCurrentIndex(first);
    QRect row = list->visualRect(first);
    row.setWidth(list->viewport()->width());
    row.moveTopLeft(list->viewport()->mapTo(&dialog, row.topLeft()));
    auto *path = dialog.findChild<QWidget *>(QStringLiteral("lookInCombo"));
    return {dialog.grab().toImage(), dialog.rect(), QRect(path->mapTo(&dialog, QPoint(0, 0)), path->size()), row};
}

} // namespace

// The client is dark; what the toolkit draws for it with its own styles must be too.
class TestClientPalette : public QObject {
    Q_OBJECT
private slots:
    void filePickersAreDark_data();
    void filePickersAreDark();
};

void TestClientPalette::filePickersAreDark_data()
{
    QTest::addColumn<std::function<PickerShot(const QString &)>>("open");
    QTest::newRow("Qt Quick file dialog") << std::function<PickerShot(const QString &)>(&QuickPicker);
    QTest::newRow("widget file dialog") << std::function<PickerShot(const QString &)>(&WidgetPicker);
}

// Mostly dark; the folder's path and the first file, which the picker shows selected, read light on dark.
void TestClientPalette::filePickersAreDark()
{
    QFETCH(std::function<PickerShot(const QString &)>, open);
    const auto folder = FolderWithFiles();
    const PickerShot shot = open(folder->path());
    QVERIFY(!shot.image.isNull());
    QVERIFY(!shot.picker.isEmpty() && !shot.path.isEmpty() && !shot.firstRow.isEmpty());
    if (const QByteArray folder = qgetenv("CORVANTA_SCREENSHOT_DIR"); !folder.isEmpty())
        shot.image.save(QString::fromLocal8Bit(folder) + '/'
                        + QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-') + ".png");

    const auto [pickerLightest, pickerCommon] = LightestAndMostCommon(shot.image, shot.picker);
    QVERIFY2(pickerCommon <= 0.2, qPrintable(QStringLiteral("the picker is mostly %1 light").arg(pickerCommon)));
    for (const auto &[part, area] : {std::pair{"path", shot.path}, std::pair{"first row", shot.firstRow}}) {
        const auto [lightest, common] = LightestAndMostCommon(shot.image, area);
        QVERIFY2(common <= 0.3, qPrintable(QStringLiteral("the %1 is mostly %2 light").arg(part).arg(common)));
        QVERIFY2(lightest >= 0.8, qPrintable(QStringLiteral("the %1's text is only %2 light").arg(part).arg(lightest)));
    }
}

int main(int argc, char **argv)
{
    // The palette is the client's; the pictures need no GPU.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    CorvantaApp app(argc, argv);
    TestClientPalette test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_clientpalette.moc"
