/*
 * Checks the two theme style sheets, normal and 1366x768, both as text and as drawn widgets.
 * loadStyleSheet must replace every @name that the raw file defines and uses. The helpers
 * ruleBody, declaration and selectors extract rule bodies, single values and the order of
 * selectors from the loaded text using regular expressions. luminance and contrast compute WCAG
 * contrast ratios. Rendering tests install a sheet on qApp, and cleanup clears it so one row's
 * sheet does not affect the next. Most data functions produce rows for both themes.
 */
#include "Platform.h"
#include "SettingsAccess.h"
#include "ScreenDriving.h"
#include "TestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QFile>
#include <QHash>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <cmath>
#include <memory>

namespace {
const QString NORMAL = QStringLiteral(":/resource/qss/blue_theme.qss");
const QString SMALL = QStringLiteral(":/resource/qss/blue_theme_1366x768.qss");

// The declarations of the first rule with exactly this selector.
QString ruleBody(const QString &sheet, const QString &selector)
{
    // The selector must begin the sheet or a line, so it does not match where it is only the end
    // of a longer selector. The body is everything up to the first '}', since rules are not
    // nested.
    const QRegularExpression rule(QStringLiteral("(^|\\n)") + QRegularExpression::escape(selector)
                                  + QStringLiteral("\\s*\\{([^}]*)\\}"));
    const QRegularExpressionMatch match = rule.match(sheet);
    // simplified collapses whitespace to single spaces, which the exact comparisons rely on. An
    // absent rule gives "<missing>", which the themesDiffer rows use for rules only the small
    // sheet has.
    return match.hasMatch() ? match.captured(2).simplified() : QStringLiteral("<missing>");
}

// One declaration's value in a rule body ("color: #262626; ..."), or empty.
QString declaration(const QString &body, const QString &property)
{
    // The whole trimmed name is compared, so looking up "color" does not match "background-color".
    // colon > 0 skips empty parts, such as the one after the final ';'.
    for (const QString &part : body.split(QLatin1Char(';'))) {
        const int colon = part.indexOf(QLatin1Char(':'));
        if (colon > 0 && part.left(colon).trimmed() == property)
            return part.mid(colon + 1).trimmed();
    }
    return QString();
}

// Relative luminance and contrast ratio as the WCAG define them.
double luminance(const QColor &colour)
{
    const auto linear = [](double channel) {
        // Converts an sRGB channel in 0..1 to linear light; values at or below 0.04045 use the
        // straight part of the curve.
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
}

double contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    // The ratio is independent of argument order and lies between 1 and 21. For example, black on
    // white gives (1 + 0.05) / (0 + 0.05) = 21.
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

QStringList selectors(const QString &sheet)
{
    QStringList result;
    // Captures the text before each '{' that contains no braces. A comma-separated group of
    // selectors comes back as one entry, and results keep their order in the sheet.
    const QRegularExpression rule(QStringLiteral("([^{}\\n][^{}]*?)\\s*\\{"));
    auto it = rule.globalMatch(sheet);
    while (it.hasNext())
        result << it.next().captured(1).trimmed();
    return result;
}
}

class TestStyleSheets : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void sheetsLoadWithEveryNameReplaced_data();
    void sheetsLoadWithEveryNameReplaced();
    void rulesComeInTheirOrder_data();
    void rulesComeInTheirOrder();
    void themesDiffer_data();
    void themesDiffer();
    void widgetsTakeTheThemeSizes_data();
    void widgetsTakeTheThemeSizes();
    void focusedEditsAreYellow_data();
    void focusedEditsAreYellow();
    void disabledFieldsHaveReadableColours_data();
    void disabledFieldsHaveReadableColours();
    void disabledFieldsAreDrawnReadable_data();
    void disabledFieldsAreDrawnReadable();
    void focusedControlsShowTheFocus_data();
    void focusedControlsShowTheFocus();
};

void TestStyleSheets::initTestCase()
{
    // Makes the ":/resource" paths readable and registers the application fonts before any sheet
    // is loaded or applied.
    Platform::initResources();
    Platform::registerApplicationFonts();
}

void TestStyleSheets::cleanup()
{
    qApp->setStyleSheet(QString());
}

void TestStyleSheets::sheetsLoadWithEveryNameReplaced_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("normal") << NORMAL;
    QTest::newRow("1366x768") << SMALL;
}

void TestStyleSheets::sheetsLoadWithEveryNameReplaced()
{
    QFETCH(QString, path);
    const QByteArray raw = TestSupport::readFile(path);
    // The file itself defines and uses the names.
    for (const char *name : {"@mainHeaderFooterColor", "@menuBarBorder", "@menuSelectionColor", "@editFocusColor"})
        QVERIFY2(raw.count(name) >= 2, name);

    const QString sheet = loadStyleSheet(path);
    QVERIFY(!sheet.isEmpty());
    // No '@' may remain after loading. On failure the first 200 characters are printed to show
    // where one is left.
    QVERIFY2(!sheet.contains('@'), qPrintable(sheet.left(200)));
    // Balanced braces show that substitution did not cut into a rule.
    QCOMPARE(sheet.count('{'), sheet.count('}'));

    QCOMPARE(ruleBody(sheet, "QMenuBar::item:selected"), QString("color: white; background: rgb(28, 76, 122);"));
    QCOMPARE(ruleBody(sheet, "QMenu::item:selected"), QString("color: white; background-color: rgb(28, 76, 122);"));
    QCOMPARE(ruleBody(sheet, "QLineEdit:focus"), QString("background-color: #FFF29D;"));
    QCOMPARE(ruleBody(sheet, "QComboBox:focus"), QString("background-color: #FFF29D;"));
    QCOMPARE(ruleBody(sheet, "QComboBox:on:selected"), QString("background-color: #FFF29D;"));
    QVERIFY(ruleBody(sheet, "QMenuBar").contains("solid rgba(28, 76, 122, 50%);"));
    QVERIFY(ruleBody(sheet, "QLabel#mainfooter").startsWith("background-color: rgb(28, 76, 122); color: white;"));
    QVERIFY(ruleBody(sheet, "QLabel#mainheader").startsWith("background-color: rgb(28, 76, 122); color: white;"));
    QCOMPARE(ruleBody(sheet, "QTableView#basetable:item:selected"), QString("background-color: #4e7ba6; color: white;"));
}

void TestStyleSheets::rulesComeInTheirOrder_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QStringList>("extra");
    QTest::newRow("normal") << NORMAL << QStringList();
    // The small sheet has two extra rules, placed after the team-info rules and before the
    // disabled and focus rules.
    QTest::newRow("1366x768") << SMALL << QStringList{"QPushButton#footerPushButton", "QLabel#headerLabel"};
}

void TestStyleSheets::rulesComeInTheirOrder()
{
    QFETCH(QString, path);
    QFETCH(QStringList, extra);
    // The order is compared exactly, so any rule added to either sheet must also be added here at
    // its position.
    const QStringList expected = QStringList{
        "QWidget", "QWidget#screen", "QMenuBar", "QMenuBar::item", "QMenuBar::item:selected",
        "QMenuBar::item:pressed", "QMenu::item", "QGroupBox", "QGroupBox::title", "QMenu::item:selected",
        "QLineEdit", "QLineEdit:focus", "QLabel#mainfooter", "QLabel#mainheader", "QLabel#footer", "QLabel#search",
        "QComboBox", "QComboBox:on:selected", "QComboBox:focus", "QTableView#basetable",
        "QTableView#basetable:item:selected", "QTableView#basetable:item", "QTableView#editabletable",
        "QHeaderView", "QHeaderView::section", "QHeaderView::section:checked", "QWidget#company-info",
        "QWidget#authorized-dealer-info", "QWidget#marketing-team-info", "QWidget#development-team-info"}
        + extra
        + QStringList{"QLineEdit:disabled", "QComboBox:disabled", "QCheckBox:focus", "QRadioButton:focus",
                      "QPushButton:focus", "QListWidget:focus", "QTableView:focus"};
    QCOMPARE(selectors(loadStyleSheet(path)), expected);
}

void TestStyleSheets::themesDiffer_data()
{
    QTest::addColumn<QString>("selector");
    QTest::addColumn<QString>("normal");
    QTest::addColumn<QString>("small");

    QTest::newRow("frame") << "QWidget#screen" << "background-color: white; border: 2px solid grey;"
                           << "background-color: white; border: 1px solid grey;";
    QTest::newRow("menu bar")
        << "QMenuBar"
        << "font-family: Consolas; background: white; min-height: 40; color: black; font-size: 18px; "
           "border-radius: 4px; border: 2px solid rgba(28, 76, 122, 50%);"
        << "font-family: Consolas; background: white; min-height: 28; color: black; font-size: 13px; "
           "border-radius: 3px; border: 1px solid rgba(28, 76, 122, 50%);";
    QTest::newRow("menu item") << "QMenu::item"
                               << "font-family: Consolas; padding-left: 10px; min-height: 40; min-width: 190; font-size: 18px;"
                               << "font-family: Consolas; padding-left: 7px; min-height: 28; min-width: 135; font-size: 13px;";
    QTest::newRow("group box") << "QGroupBox" << "border: 1px solid gray; font-size: 18px; margin-top: 3ex;"
                               << "border: 1px solid gray; font-size: 13px; margin-top: 3ex;";
    QTest::newRow("line edit")
        << "QLineEdit"
        << "background-color: #a2ccf5; border: 1px solid gray; selection-background-color: grey; font-size: 20px; font-weight: 500;"
        << "background-color: #a2ccf5; border: 1px solid gray; selection-background-color: grey; font-size: 14px; font-weight: 500;";
    QTest::newRow("footer") << "QLabel#footer" << "color: white; font-size: 20px; padding: 5px; font-family: Consolas;"
                            << "color: white; font-size: 14px; padding: 3px; font-family: Consolas;";
    QTest::newRow("search") << "QLabel#search"
                            << "border: 1px solid gray; background-color: lightgrey; padding: 2px; color: black; font-size: 20px;"
                            << "border: 1px solid gray; background-color: lightgrey; padding: 2px; color: black; font-size: 14px;";
    QTest::newRow("table") << "QTableView#basetable" << "font-size: 22px;" << "font-size: 15px;";
    QTest::newRow("table row") << "QTableView#basetable:item"
                               << "border-bottom: 1px solid #eeeeee; border-right: 1px solid #eeeeee; color: black;"
                               << "border-bottom: 1px solid #eeeeee; border-right: 1px solid #eeeeee; color: black;";
    QTest::newRow("grid") << "QTableView#editabletable" << "font-size: 22px;" << "font-size: 15px;";
    QTest::newRow("header section") << "QHeaderView::section" << "height: 40px; font-size: 22px; font-weight: 500;"
                                    << "height: 28px; font-size: 15px; font-weight: 500;";
    // "<missing>" states that the normal sheet has no rule with this selector.
    QTest::newRow("footer button") << "QPushButton#footerPushButton" << "<missing>"
                                   << "background-color: #fffdaf; color: black; font-size: 14px;";
    QTest::newRow("header label") << "QLabel#headerLabel" << "<missing>" << "font-size: 14px; color: #ffffff;";
}

void TestStyleSheets::themesDiffer()
{
    QFETCH(QString, selector);
    QFETCH(QString, normal);
    QFETCH(QString, small);
    QCOMPARE(ruleBody(loadStyleSheet(NORMAL), selector), normal);
    QCOMPARE(ruleBody(loadStyleSheet(SMALL), selector), small);
}

void TestStyleSheets::widgetsTakeTheThemeSizes_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("editText");
    QTest::addColumn<int>("menuEntryHeight");
    // The values match the sheets' QLineEdit font-size (20px or 14px) and QMenu::item min-height
    // (40 or 28).
    QTest::newRow("1920 x 1080") << NORMAL << 20 << 40;
    QTest::newRow("1366 x 768") << SMALL << 14 << 28;
}

void TestStyleSheets::widgetsTakeTheThemeSizes()
{
    QFETCH(QString, path);
    QFETCH(int, editText);
    QFETCH(int, menuEntryHeight);
    qApp->setStyleSheet(loadStyleSheet(path));

    QLineEdit edit;
    // ensurePolished applies the application style sheet now, so font() already carries the
    // sheet's pixel size.
    edit.ensurePolished();
    QCOMPARE(edit.font().pixelSize(), editText);
    QComboBox combo;
    combo.ensurePolished();
    QCOMPARE(combo.font().pixelSize(), editText);

    QMenu menu;
    QAction *entry = menu.addAction("Item Master");
    menu.ensurePolished();
    // adjustSize lays out the menu so that actionGeometry returns the entry's real height.
    menu.adjustSize();
    QCOMPARE(menu.actionGeometry(entry).height(), menuEntryHeight);
}

void TestStyleSheets::focusedEditsAreYellow_data()
{
    // Reuses the same rows; this test fetches only the path column.
    widgetsTakeTheThemeSizes_data();
}

void TestStyleSheets::focusedEditsAreYellow()
{
    QFETCH(QString, path);
    qApp->setStyleSheet(loadStyleSheet(path));

    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *focused = new QLineEdit(&window);
    auto *other = new QLineEdit(&window);
    auto *combo = new QComboBox(&window);
    layout->addWidget(focused);
    layout->addWidget(other);
    layout->addWidget(combo);
    window.show();
    window.activateWindow();
    // :focus rules apply only in an active window, so the test waits for activation before setting
    // focus.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    focused->setFocus();
    QTRY_VERIFY(focused->hasFocus());

    // The centre pixel avoids the border. grab renders the widget in its current focus state.
    const auto middle = [](QWidget *widget) {
        return widget->grab().toImage().pixelColor(widget->width() / 2, widget->height() / 2);
    };
    QCOMPARE(middle(focused), QColor("#FFF29D"));
    QCOMPARE(middle(other), QColor("#a2ccf5"));
    QCOMPARE(middle(combo), QColor("#a2ccf5"));
    // Moving focus to the combo box must turn it yellow and return the line edit to its normal
    // blue.
    combo->setFocus();
    QTRY_VERIFY(combo->hasFocus());
    QCOMPARE(middle(combo), QColor("#FFF29D"));
    QCOMPARE(middle(focused), QColor("#a2ccf5"));
}

void TestStyleSheets::disabledFieldsHaveReadableColours_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("selector");
    QTest::addColumn<QString>("plain");
    for (const QString &path : {NORMAL, SMALL}) {
        const char *theme = path == NORMAL ? "normal" : "1366x768";
        // Pairs each :disabled rule with its plain rule, whose background is used when the
        // disabled rule sets none.
        QTest::addRow("%s line edit", theme) << path << "QLineEdit:disabled" << "QLineEdit";
        QTest::addRow("%s combo box", theme) << path << "QComboBox:disabled" << "QComboBox";
    }
}

// A field the program fills and the operator cannot change (a financial
// year, a tax split, a ledger's group) reads at 4.5:1 at least.
void TestStyleSheets::disabledFieldsHaveReadableColours()
{
    QFETCH(QString, path);
    QFETCH(QString, selector);
    QFETCH(QString, plain);
    const QString sheet = loadStyleSheet(path);
    const QString body = ruleBody(sheet, selector);
    const QColor text(declaration(body, "color"));
    QString backgroundText = declaration(body, "background-color");
    if (backgroundText.isEmpty())
        backgroundText = declaration(ruleBody(sheet, plain), "background-color");
    const QColor background(backgroundText);
    QVERIFY2(text.isValid(), qPrintable(body));
    QVERIFY2(background.isValid(), qPrintable(body));
    const double ratio = contrast(text, background);
    QVERIFY2(ratio >= 4.5, qPrintable(QString("%1 on %2: %3:1").arg(text.name(), background.name()).arg(ratio)));
}

void TestStyleSheets::disabledFieldsAreDrawnReadable_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("combo");
    for (const QString &path : {NORMAL, SMALL}) {
        const char *theme = path == NORMAL ? "normal" : "1366x768";
        QTest::addRow("%s line edit", theme) << path << false;
        QTest::addRow("%s combo box", theme) << path << true;
    }
}

// The drawn field: its darkest ink against its most common colour, so that
// a widget's own palette or a rule that does not reach it shows too.
void TestStyleSheets::disabledFieldsAreDrawnReadable()
{
    QFETCH(QString, path);
    QFETCH(bool, combo);
    qApp->setStyleSheet(loadStyleSheet(path));

    // The field has no parent, so the unique_ptr deletes it at the end of the test.
    std::unique_ptr<QWidget> field;
    if (combo) {
        auto *box = new QComboBox;
        box->addItem(QStringLiteral("A4 (210 x 297 mm)"));
        field.reset(box);
    } else {
        field.reset(new QLineEdit(QStringLiteral("2024 - 2025")));
    }
    field->setEnabled(false);
    field->resize(320, 40);
    field->ensurePolished();
    const QImage image = field->grab().toImage();
    // The 4-pixel inset leaves out the frame, so only the field's inside is counted.
    const QRect inner = image.rect().adjusted(4, 4, -4, -4);
    QHash<QRgb, int> counts;
    for (int y = inner.top(); y <= inner.bottom(); ++y) {
        for (int x = inner.left(); x <= inner.right(); ++x)
            ++counts[image.pixel(x, y) | 0xff000000];
    }
    // Key 0 never occurs because alpha is set on every key, so its count is 0 and the first colour
    // seen replaces it. The most frequent colour then wins.
    QRgb background = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > counts.value(background))
            background = it.key();
    }
    // Starts at 1, the background against itself, and keeps the best contrast of any drawn colour
    // against the background.
    double ratio = 1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        ratio = qMax(ratio, contrast(QColor(it.key()), QColor(background)));
    QVERIFY2(ratio >= 4.5, qPrintable(QString("best ink on %1: %2:1").arg(QColor(background).name()).arg(ratio)));
}

void TestStyleSheets::focusedControlsShowTheFocus_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("kind");
    for (const QString &path : {NORMAL, SMALL}) {
        const char *theme = path == NORMAL ? "normal" : "1366x768";
        // Four kinds for each of two themes make eight rows.
        for (const char *kind : {"check box", "push button", "list", "table"})
            QTest::addRow("%s %s", theme, kind) << path << QString::fromLatin1(kind);
    }
}

// A settings switch, a button or a page list that has the focus shows it
// in the focus colours of the fields (the yellow of a focused field or the
// blue of the menus), clearly more than when it has not.
void TestStyleSheets::focusedControlsShowTheFocus()
{
    QFETCH(QString, path);
    QFETCH(QString, kind);
    qApp->setStyleSheet(loadStyleSheet(path));

    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    QWidget *control = nullptr;
    if (kind == "check box") {
        control = new QCheckBox(QStringLiteral("Enable Password Protection"));
    } else if (kind == "push button") {
        control = new QPushButton(QStringLiteral("Apply"));
    } else if (kind == "table") {
        auto *table = new QTableWidget(3, 2);
        // The object name makes the QTableView#basetable rules apply to this table.
        table->setObjectName(QStringLiteral("basetable"));
        control = table;
    } else {
        auto *list = new QListWidget;
        list->addItems({QStringLiteral("General"), QStringLiteral("Accounts")});
        control = list;
    }
    // Gives every kind of control a policy under which setFocus can give it focus.
    control->setFocusPolicy(Qt::StrongFocus);
    auto *other = new QLineEdit;
    layout->addWidget(control);
    layout->addWidget(other);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));

    // The count with focus elsewhere is the baseline, so colour the control shows anyway does not
    // count as focus.
    other->setFocus();
    QTRY_VERIFY(other->hasFocus());
    const int unfocused = TestSupport::focusPixels(control);
    control->setFocus();
    QTRY_VERIFY(control->hasFocus());
    const int focused = TestSupport::focusPixels(control);
    // At least a frame's worth of the control's outline.
    QVERIFY2(focused - unfocused >= control->width() + control->height(),
             qPrintable(QString("%1 focus pixels, %2 without the focus").arg(focused).arg(unfocused)));
}

VORNDAL_TEST_MAIN_WIDGETS(TestStyleSheets)
#include "tst_stylesheets.moc"
