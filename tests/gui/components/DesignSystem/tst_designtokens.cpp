// The design tokens read back from a QML engine and compared with the design's exact values: colours,
// gradients, elevation, the 54 font roles, every icon of the catalogue and the shared enumerations.
#include <QColor>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QImage>
#include <QImageReader>
#include <QMetaProperty>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QRegularExpression>
#include <QtTest>

namespace {

// Exposes the singletons of the QML module as properties of one object, so that C++ can fetch them
// by name. The property names are also the first words of the expressions given to evaluate(),
// such as "colors.gradient_1".
const char *const TokensDocument = R"(
import QtQuick
import gui
QtObject {
    property QtObject colors: Colors
    property QtObject fonts: Fonts
    property QtObject elevation: Elevation
    property QtObject icons: IconSources
}
)";

// QFont keeps spacings in 1/64 pixel steps: 0.32 reads back as 0.3125.
constexpr double FontSpacingPrecision = 1.0 / 64;

} // namespace

// One engine and one token object are set up in initTestCase() and shared by all tests. The tests
// only read them, so their order does not matter.
class TestDesignTokens : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void colorTokens_data();
    void colorTokens();
    void gradients_data();
    void gradients();
    void elevation();

    void fontFilesLoad();
    void fontRoles_data();
    void fontRoles();
    void onlyOverlinesAreCapitalised();
    void lineHeightsOnlyWhereTheDesignHasThem();

    void iconCatalogueFollowsItsRules();
    void everyIconRenders();
    void chipsCannotBeReassigned();

    void enumerations_data();
    void enumerations();

private:
    // Returns an invalid QVariant for an undefined result, which lets a test ask whether a token
    // exists at all.
    QVariant evaluate(const QString &expression);
    // Finds one icon group, such as "filled", or returns null if the catalogue has no such group.
    QObject *group(const char *name) const;

    // Declared before the tokens, so it is destroyed after them: objects created by an engine
    // should not outlive it.
    QQmlEngine m_engine;
    std::unique_ptr<QObject> m_tokens;
};

void TestDesignTokens::initTestCase()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    // Must come before setData(), which resolves the imports of the document.
    m_engine.addImportPath(QStringLiteral("qrc:/corvanta"));
    QQmlComponent component(&m_engine);
    component.setData(TokensDocument, QUrl(QStringLiteral("qrc:/tokens-test.qml")));
    // The document and its imports are local resources, so the component is expected to be ready
    // at once; otherwise errorString() names the import or line that failed.
    QVERIFY2(component.isReady(), qPrintable(component.errorString()));
    m_tokens.reset(component.create());
    QVERIFY(m_tokens);
}

void TestDesignTokens::init()
{
    // Qt Test drops the warning patterns when a test function ends, and initTestCase() counts as
    // one, so the pattern is set again for each test.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
}

QVariant TestDesignTokens::evaluate(const QString &expression)
{
    // The token object is the scope, which is why expressions can start with "fonts." or "icons."
    // without an id.
    QQmlExpression qmlExpression(m_engine.rootContext(), m_tokens.get(), expression);
    bool undefined = false;
    const QVariant value = qmlExpression.evaluate(&undefined);
    // The warning is more than a log line: the pattern set in init() turns it into a test failure,
    // so a mistyped expression cannot pass as an undefined value.
    if (qmlExpression.hasError())
        qWarning() << qmlExpression.error().toString();
    return undefined ? QVariant() : value;
}

QObject *TestDesignTokens::group(const char *name) const
{
    auto *icons = m_tokens->property("icons").value<QObject *>();
    return icons ? icons->property(name).value<QObject *>() : nullptr;
}

void TestDesignTokens::colorTokens_data()
{
    QTest::addColumn<QString>("token");
    QTest::addColumn<QString>("expected");

    // The token doubles as the row's tag, so a failure names the colour at fault.
    const auto add = [](const char *token, const char *value) { QTest::newRow(token) << token << value; };
    add("background_dark_100", "#ff0f0f0f");
    // The number in these names is the opacity in percent, written as the alpha byte: 80 percent
    // of 255 is 204, or cc, and 5 percent is 12.75, rounded to 13, or 0d.
    add("background_dark_80", "#cc0f0f0f");
    add("background_dark_60", "#990f0f0f");
    add("background_dark_40", "#660f0f0f");
    add("background_dark_20", "#330f0f0f");
    add("background_light_100", "#fff9fafb");
    add("background_light_80", "#ccf9fafb");
    add("background_light_60", "#99f9fafb");
    add("background_light_40", "#66f9fafb");
    add("background_light_20", "#33f9fafb");
    add("background_light_10", "#1af9fafb");
    add("background_light_5", "#0df9fafb");
    add("background_theme_light", "#1F1F1F");
    add("background_theme_light_stroke", "#2B2B2B");
    add("background_theme_med", "#181818");
    add("background_theme_med_stroke", "#282828");
    add("background_theme_dark", "#0F0F0F");
    add("background_theme_dark_stroke", "#1B1B1B");
    add("text_1", "#ffffffff");
    add("text_2", "#ff0f0f0f");
    // A higher number does not mean fainter text: text_3 to text_5 fall from 80 through 60 to 50
    // percent of the dark colour, while text_6 to text_10 rise from 40 to 80 percent of white.
    add("text_3", "#cc0f0f0f");
    add("text_4", "#990f0f0f");
    add("text_5", "#800f0f0f");
    add("text_6", "#66ffffff");
    add("text_7", "#80ffffff");
    add("text_8", "#99ffffff");
    add("text_9", "#b3ffffff");
    add("text_10", "#ccffffff");
    add("text_disabled", "#484848");
    add("text_disabled_1", "#7f7f7f");
    add("transparent", "#00000000");
    add("display_background", "#F10f0f0f");
    add("comboBox_background", "#252525");
    add("comboBox_hover", "#363635");
    add("toast_error", "#DC2626");
    add("toast_warning", "#D97706");
    add("toast_success", "#059669");
    add("toast_info", "#2563EB");

    // Column 0 holds the name and columns 1 to 10 the steps, so a step number is also its index.
    // The ramps add 4 x 10 = 40 rows.
    const char *const ramps[4][11] = {
        {"warning", "#7F1D1D", "#991B1B", "#B91C1C", "#DC2626", "#EF4444", "#F87171", "#FCA5A5", "#FECACA", "#FEE2E2", "#FEF2F2"},
        {"error", "#78350F", "#92400E", "#B45309", "#D97706", "#F59E0B", "#FBBF24", "#FCD34D", "#FDE68A", "#FEF3C7", "#FFFBEB"},
        {"success", "#064E3B", "#065F46", "#047857", "#059669", "#10B981", "#34D399", "#6EE7B7", "#A7F3D0", "#D1FAE5", "#ECFDF5"},
        {"info", "#1E3A8A", "#1E40AF", "#1D4ED8", "#2563EB", "#3B82F6", "#60A5FA", "#93C5FD", "#BFDBFE", "#DBEAFE", "#EFF6FF"},
    };
    for (const auto &ramp : ramps) {
        for (int step = 1; step <= 10; ++step) {
            // For example "system_info_4", expected to be #2563EB. The temporary name may go after
            // each turn because newRow() keeps its own copy of the tag.
            const QByteArray token = QByteArray("system_") + ramp[0] + '_' + QByteArray::number(step);
            QTest::newRow(token.constData()) << QString::fromLatin1(token) << QString::fromLatin1(ramp[step]);
        }
    }

    const char *const gradientColours[8][2] = {
        {"#3137A8", "#FFCDB9"}, {"#3137A8", "#2FC3FC"}, {"#ED61CB", "#00ABF7"}, {"#CAB6FF", "#9C8CFF"},
        {"#E3675D", "#FFEDA1"}, {"#005EB4", "#ABEA83"}, {"#AA30A1", "#FFC2E0"}, {"#BE4241", "#FFCAB1"},
    };
    for (int n = 0; n < 8; ++n) {
        for (int c = 0; c < 2; ++c) {
            // Tokens count from 1 and the table from 0: n = 3 and c = 1 give gradient_4_color_2,
            // which is #9C8CFF.
            const QString token = QStringLiteral("gradient_%1_color_%2").arg(n + 1).arg(c + 1);
            QTest::newRow(qPrintable(token)) << token << QString::fromLatin1(gradientColours[n][c]);
        }
    }
}

// Eight-digit values are alpha first: "#F10f0f0f" is #0F0F0F at alpha F1, not a red of F1.
void TestDesignTokens::colorTokens()
{
    QFETCH(QString, token);
    QFETCH(QString, expected);
    auto *colors = m_tokens->property("colors").value<QObject *>();
    const QVariant value = colors->property(token.toLatin1().constData());
    // Reports a missing token by name. Without it an absent token would turn into an invalid
    // QColor and fail with a puzzling black.
    QVERIFY2(value.isValid(), qPrintable(token));
    // Comparing the packed 8-bit channels makes the notation irrelevant: "#0F0F0F" and "#ff0f0f0f"
    // are the same colour here.
    QCOMPARE(value.value<QColor>().rgba(), QColor(expected).rgba());
}

void TestDesignTokens::gradients_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<double>("first");
    QTest::addColumn<double>("second");

    // Copied into int variables because the column is an int and a row value must have exactly the
    // type of its column.
    const int horizontal = Qt::Horizontal;
    const int vertical = Qt::Vertical;
    QTest::newRow("gradient_1") << 1 << horizontal << 0.072 << 1.032;
    QTest::newRow("gradient_2") << 2 << horizontal << -0.116 << 1.0;
    QTest::newRow("gradient_3 keeps its stops outside 0..1") << 3 << horizontal << -0.116 << 1.165;
    QTest::newRow("gradient_4 is the vertical one") << 4 << vertical << -0.059 << 1.192;
    QTest::newRow("gradient_5") << 5 << horizontal << -0.084 << 1.126;
    QTest::newRow("gradient_6") << 6 << horizontal << -0.116 << 1.0;
    QTest::newRow("gradient_7") << 7 << horizontal << -0.116 << 1.148;
    QTest::newRow("gradient_8") << 8 << horizontal << -0.048 << 0.938;
}

void TestDesignTokens::gradients()
{
    QFETCH(int, number);
    QFETCH(int, orientation);
    QFETCH(double, first);
    QFETCH(double, second);
    const QString gradient = QStringLiteral("colors.gradient_%1").arg(number);
    QCOMPARE(evaluate(gradient + QStringLiteral(".orientation")).toInt(), orientation);
    // Checked before the stops are indexed, so a gradient with a stop too few fails here and one
    // with an extra stop does not go unnoticed.
    QCOMPARE(evaluate(gradient + QStringLiteral(".stops.length")).toInt(), 2);
    // QCOMPARE allows doubles a small relative difference, so the positions need not match to the
    // last bit.
    QCOMPARE(evaluate(gradient + QStringLiteral(".stops[0].position")).toDouble(), first);
    QCOMPARE(evaluate(gradient + QStringLiteral(".stops[1].position")).toDouble(), second);
    // The stops follow their colour tokens.
    QVERIFY(evaluate(QStringLiteral("Qt.colorEqual(%1.stops[0].color, colors.gradient_%2_color_1)")
                         .arg(gradient).arg(number)).toBool());
    // Compared with the token and not with a literal, since colorTokens() already pins the value.
    // For number 4 the text becomes "Qt.colorEqual(colors.gradient_4.stops[1].color,
    // colors.gradient_4_color_2)".
    QVERIFY(evaluate(QStringLiteral("Qt.colorEqual(%1.stops[1].color, colors.gradient_%2_color_2)")
                         .arg(gradient).arg(number)).toBool());
}

void TestDesignTokens::elevation()
{
    QCOMPARE(evaluate(QStringLiteral("elevation.shadow_inner_blur.box_shadow.horizontalOffset")).toInt(), 0);
    QCOMPARE(evaluate(QStringLiteral("elevation.shadow_inner_blur.box_shadow.verticalOffset")).toInt(), 0);
    QCOMPARE(evaluate(QStringLiteral("elevation.shadow_inner_blur.box_shadow.radius")).toDouble(), 12.0);
    // Goes with the radius: 2 x 12 + 1 = 25. A change to one of them normally calls for a change
    // to the other.
    QCOMPARE(evaluate(QStringLiteral("elevation.shadow_inner_blur.box_shadow.samples")).toInt(), 25);
    // The two colours stay strings in the design's notation.
    const QVariant shadow = evaluate(QStringLiteral("elevation.shadow_inner_blur.box_shadow.color"));
    // The type is checked separately because a colour value would also convert to text, so the
    // string comparison alone could not tell the two apart.
    QCOMPARE(shadow.metaType(), QMetaType::fromType<QString>());
    QCOMPARE(shadow.toString(), QStringLiteral("#4d1b1c1e"));
    QCOMPARE(evaluate(QStringLiteral("elevation.shadow_inner_blur.box_shadow.inset_color")).toString(),
             QStringLiteral("#2eFFFFFF"));
    QCOMPARE(evaluate(QStringLiteral("elevation.shadow_inner_blur.backdrop_filter")).toString(),
             QStringLiteral("blur(30px);"));
}

void TestDesignTokens::fontFilesLoad()
{
    // Reading the secondary family through a role names the secondary family.
    QTRY_COMPARE(evaluate(QStringLiteral("fonts.watermark_main.family")).toString(), QStringLiteral("Roboto"));
    // Polled because a font may still be loading when first asked for. Only the start of the name
    // is compared, which leaves room for a cut that reports a longer family name, such as one
    // ending in its weight.
    QTRY_VERIFY(evaluate(QStringLiteral("fonts.text_regular_1.family")).toString().startsWith(QStringLiteral("Inter")));
    QTRY_VERIFY(evaluate(QStringLiteral("fonts.text_semibold_1.family")).toString().startsWith(QStringLiteral("Inter")));
    // The bolder and the monospaced files are registered although no role names them.
    const QStringList families = QFontDatabase::families();
    // On failure the message lists the families that are registered, which shows whether the file
    // is missing or has another name.
    QVERIFY2(families.contains(QStringLiteral("JetBrains Mono")), qPrintable(families.join(u',')));
}

void TestDesignTokens::fontRoles_data()
{
    QTest::addColumn<QString>("role");
    QTest::addColumn<QString>("familyPrefix");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<int>("weight");
    QTest::addColumn<double>("letterSpacing");
    // A negative value marks a role that must have no line height property at all, as opposed to
    // one of 0.
    QTest::addColumn<double>("lineHeight");

    // What the roles of one weight have in common: the middle part of their names, the expected
    // start of the family and the weight.
    struct Cut { const char *name; const char *family; int weight; };
    const Cut regular{"regular", "Inter", QFont::Normal};
    const Cut medium{"medium", "Inter", QFont::Medium};
    const Cut semibold{"semibold", "Inter", QFont::DemiBold};
    // The double parameters matter: literals such as 0 and 100 are converted here, so the rows
    // match their double columns.
    const auto add = [](const QString &role, const Cut &cut, int size, double spacing, double lineHeight) {
        QTest::newRow(qPrintable(role)) << role << QString::fromLatin1(cut.family) << size << cut.weight
                                        << spacing << lineHeight;
    };
    // Each cut yields 17 roles, for example "display_medium_1" or "caption_medium". A role that
    // exists in one weight only is added after the loop.
    for (const Cut &cut : {regular, medium, semibold}) {
        const QString name = QString::fromLatin1(cut.name);
        add(QStringLiteral("display_%1_1").arg(name), cut, 83, 0, 100);
        add(QStringLiteral("display_%1_2").arg(name), cut, 69, 0, 83);
        add(QStringLiteral("display_%1_3").arg(name), cut, 57, 0, 68);
        add(QStringLiteral("heading_%1_1").arg(name), cut, 48, 0, 58);
        // The only role with negative spacing: its letters move closer together.
        add(QStringLiteral("heading_%1_2").arg(name), cut, 40, -0.16, 52);
        add(QStringLiteral("heading_%1_3").arg(name), cut, 33, 0, 40);
        add(QStringLiteral("heading_%1_4").arg(name), cut, 28, 0, 34);
        add(QStringLiteral("heading_%1_5").arg(name), cut, 23, 0, 34);
        add(QStringLiteral("heading_%1_6").arg(name), cut, 19, 0, 28);
        add(QStringLiteral("title_%1_1").arg(name), cut, 16, 0.32, 28);
        add(QStringLiteral("title_%1_2").arg(name), cut, 14, 0.32, 24);
        add(QStringLiteral("text_%1_1").arg(name), cut, 16, 0.32, 24);
        add(QStringLiteral("text_%1_2").arg(name), cut, 13, 0.32, 22);
        add(QStringLiteral("text_%1_3").arg(name), cut, 10, 0.32, 16);
        add(QStringLiteral("caption_%1").arg(name), cut, 14, 0.64, 20);
        add(QStringLiteral("overline_%1").arg(name), cut, 9, 1, 13);
        add(QStringLiteral("small_%1").arg(name), cut, 12, 0.32, 17);
    }
    // This size exists in the regular cut alone, which makes 3 x 17 + 1 = 52 roles with a line
    // height.
    add(QStringLiteral("heading_regular_7"), regular, 15, 0, 22);
    // The two Roboto roles stand outside the cuts. The weight is cast because the column is an
    // int, and -1 says that they have no line height.
    QTest::newRow("watermark_main") << QStringLiteral("watermark_main") << QStringLiteral("Roboto") << 52
                                    << int(QFont::Bold) << 0.32 << -1.0;
    QTest::newRow("toast_regular") << QStringLiteral("toast_regular") << QStringLiteral("Roboto") << 13
                                   << int(QFont::Normal) << 0.0 << -1.0;
}

void TestDesignTokens::fontRoles()
{
    QFETCH(QString, role);
    QFETCH(QString, familyPrefix);
    QFETCH(int, pixelSize);
    QFETCH(int, weight);
    QFETCH(double, letterSpacing);
    QFETCH(double, lineHeight);

    auto *fonts = m_tokens->property("fonts").value<QObject *>();
    const QVariant value = fonts->property(role.toLatin1().constData());
    // Without this an unknown role would be read as a default QFont and fail on its size, hiding
    // the real cause.
    QVERIFY2(value.isValid(), qPrintable(role));
    const QFont font = value.value<QFont>();
    QCOMPARE(font.pixelSize(), pixelSize);
    QCOMPARE(font.weight(), weight);
    QVERIFY2(font.family().startsWith(familyPrefix), qPrintable(font.family()));
    // 0.64 is 40.96 steps of 1/64, so it is stored as 40 or 41 steps and is off by at most 0.015,
    // which is within the tolerance.
    QVERIFY2(qAbs(font.letterSpacing() - letterSpacing) <= FontSpacingPrecision,
             qPrintable(QString::number(font.letterSpacing())));
    // Zero spacing is left out because an untouched QFont reports percentage spacing, which makes
    // no difference at zero.
    if (letterSpacing != 0)
        QCOMPARE(font.letterSpacingType(), QFont::AbsoluteSpacing);
    QCOMPARE(font.hintingPreference(), QFont::PreferNoHinting);

    // The line height is a separate property next to the font, since QFont has none:
    // "text_regular_1" goes with "text_regular_1_lineHeight".
    const QVariant height = fonts->property((role + QStringLiteral("_lineHeight")).toLatin1().constData());
    if (lineHeight < 0)
        QVERIFY2(!height.isValid(), "this role has no line height");
    else
        QCOMPARE(height.toDouble(), lineHeight);
}

void TestDesignTokens::onlyOverlinesAreCapitalised()
{
    auto *fonts = m_tokens->property("fonts").value<QObject *>();
    const QMetaObject *meta = fonts->metaObject();
    int roles = 0;
    // Starting at propertyOffset() leaves out inherited properties such as objectName.
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        // Picks the roles by type, so line heights and other helper properties are passed over and
        // a new role is covered without being listed here.
        if (property.metaType() != QMetaType::fromType<QFont>())
            continue;
        ++roles;
        const QFont font = property.read(fonts).value<QFont>();
        const bool overline = QByteArray(property.name()).startsWith("overline_");
        QCOMPARE(font.capitalization(), overline ? QFont::AllUppercase : QFont::MixedCase);
        // Overlines also get wider word gaps: 1.44 is stored as about 1.4375, hence the tolerance.
        QVERIFY(qAbs(font.wordSpacing() - (overline ? 1.44 : 0.0)) <= FontSpacingPrecision);
    }
    // Three cuts of 17, heading_regular_7 and the two Roboto roles make 54. The count also proves
    // that the loop saw any fonts, and it has to change together with fontRoles_data() when a role
    // is added.
    QCOMPARE(roles, 54);
}

void TestDesignTokens::lineHeightsOnlyWhereTheDesignHasThem()
{
    auto *fonts = m_tokens->property("fonts").value<QObject *>();
    const QMetaObject *meta = fonts->metaObject();
    int lineHeights = 0;
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
        if (QByteArray(meta->property(i).name()).endsWith("_lineHeight"))
            ++lineHeights;
    }
    // 54 roles less watermark_main and toast_regular. fontRoles() looks only at the roles it
    // lists; this count also catches a line height that belongs to none of them.
    QCOMPARE(lineHeights, 52);
}

void TestDesignTokens::iconCatalogueFollowsItsRules()
{
    // The counts are exact, so adding or removing an icon means updating the number here.
    const struct { const char *group; int keys; } groups[] = {
        {"chips", 2}, {"drawings", 3}, {"filled", 83}, {"outline", 46}, {"images", 23}};
    for (const auto &expected : groups) {
        QObject *object = group(expected.group);
        QVERIFY2(object, expected.group);
        const QMetaObject *meta = object->metaObject();
        // Counts the group's own keys only, without those inherited from QObject.
        QCOMPARE(meta->propertyCount() - meta->propertyOffset(), expected.keys);
        for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
            const QMetaProperty property = meta->property(i);
            const QUrl url = property.read(object).toUrl();
            // From here to the end of the loop body this name hides the member function group().
            const QString group = QString::fromLatin1(expected.group);
            // In these three groups the key is the file name. The chips and images have file names
            // of their own, so for them only the existence of the file is checked here and a few
            // are pinned below.
            if (group == u"filled" || group == u"outline" || group == u"drawings") {
                QCOMPARE(url.toString(), QStringLiteral("qrc:/icons/%1/%2.svg").arg(group, property.name()));
            }
            // QFile does not understand qrc URLs: "qrc:/icons/LoadingEllipse.svg" has the path
            // "/icons/LoadingEllipse.svg", and a colon in front makes it a resource path.
            QVERIFY2(QFile::exists(u':' + url.path()), qPrintable(url.toString()));
        }
    }
    // Resource paths are case sensitive, and key and file differ in their first letter.
    QCOMPARE(group("images")->property("loadingEllipse").toUrl().toString(), QStringLiteral("qrc:/icons/LoadingEllipse.svg"));
    QCOMPARE(group("chips")->property("detected").toUrl().toString(), QStringLiteral("qrc:/icons/detected-chip.svg"));
    // The two must not share a picture, a mix-up that the existence check would let through.
    QVERIFY(group("images")->property("redo").toUrl() != group("images")->property("undo").toUrl());
    // A key that a group lacks reads as undefined.
    QVERIFY(!evaluate(QStringLiteral("icons.filled.alert")).isValid());
}

// Every picture of the catalogue decodes to something visible at the size views use.
void TestDesignTokens::everyIconRenders()
{
    for (const char *name : {"chips", "drawings", "filled", "outline", "images"}) {
        QObject *object = group(name);
        const QMetaObject *meta = object->metaObject();
        for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
            const QUrl url = meta->property(i).read(object).toUrl();
            // The reader needs a resource path, made in the same way as above. SVG files are
            // scaled to 24 x 24, while other formats are decoded at their own size.
            QImageReader reader(u':' + url.path());
            if (url.path().endsWith(u".svg"))
                reader.setScaledSize(QSize(24, 24));
            const QImage image = reader.read();
            // A null image means that the file could not be opened or decoded. SVG files also need
            // Qt's SVG image plugin, so if every SVG fails, look for the plugin first.
            QVERIFY2(!image.isNull(), qPrintable(url.toString() + u' ' + reader.errorString()));
            bool drawn = false;
            // One pixel with an alpha above 0 is enough, and both loops stop at the first. A
            // picture without an alpha channel becomes fully opaque in this format and so counts
            // as drawn.
            const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
            for (int y = 0; y < argb.height() && !drawn; ++y) {
                for (int x = 0; x < argb.width() && !drawn; ++x)
                    drawn = qAlpha(argb.pixel(x, y)) > 0;
            }
            QVERIFY2(drawn, qPrintable(url.toString() + QStringLiteral(" is empty")));
        }
    }
}

void TestDesignTokens::chipsCannotBeReassigned()
{
    auto *icons = m_tokens->property("icons").value<QObject *>();
    const QMetaObject *meta = icons->metaObject();
    QVERIFY(!meta->property(meta->indexOfProperty("chips")).isWritable());
    // The counterpart shows that read-only is particular to the chips and not a trait of the whole
    // catalogue.
    QVERIFY(meta->property(meta->indexOfProperty("filled")).isWritable());
    QObject *chips = group("chips");
    // The property that holds the group and the keys inside it are protected separately, so both
    // levels are checked.
    QVERIFY(!chips->metaObject()->property(chips->metaObject()->indexOfProperty("beta")).isWritable());
}

void TestDesignTokens::enumerations_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<int>("value");
    // The numbers themselves are the contract: code that passes these values as plain integers
    // would break if an entry were inserted or moved.
    QTest::newRow("Conference") << QStringLiteral("Types.RoomMode.Conference") << 0;
    QTest::newRow("StreamOnly") << QStringLiteral("Types.RoomMode.StreamOnly") << 1;
    QTest::newRow("ViewOnly") << QStringLiteral("Types.RoomMode.ViewOnly") << 2;
    QTest::newRow("Recording") << QStringLiteral("Types.RoomMode.Recording") << 3;
    QTest::newRow("Off is -1, not 0") << QStringLiteral("Types.NoiseSuppressionLevel.Off") << -1;
    QTest::newRow("Low") << QStringLiteral("Types.NoiseSuppressionLevel.Low") << 0;
    QTest::newRow("Medium") << QStringLiteral("Types.NoiseSuppressionLevel.Medium") << 1;
    QTest::newRow("High") << QStringLiteral("Types.NoiseSuppressionLevel.High") << 2;
    QTest::newRow("Maximum") << QStringLiteral("Types.NoiseSuppressionLevel.Maximum") << 3;
}

void TestDesignTokens::enumerations()
{
    QFETCH(QString, expression);
    QFETCH(int, value);
    QQmlComponent component(&m_engine);
    // The expression goes into a small document of its own because evaluate() runs in the root
    // context, where nothing is imported and Types is unknown. For StreamOnly the body reads
    // "property int value: Types.RoomMode.StreamOnly". An undefined name cannot be assigned to an
    // int and causes a warning, which fails the test.
    component.setData(QStringLiteral("import QtQuick\nimport gui\nQtObject { property int value: %1 }")
                          .arg(expression).toUtf8(),
                      QUrl(QStringLiteral("qrc:/enum-test.qml")));
    QVERIFY2(component.isReady(), qPrintable(component.errorString()));
    // create() hands the object to the caller. It is declared after the component and so is
    // destroyed before it.
    std::unique_ptr<QObject> object(component.create());
    QCOMPARE(object->property("value").toInt(), value);
}

QTEST_MAIN(TestDesignTokens)
#include "tst_designtokens.moc"
