#include "ButtonDelegate.h"
#include "CellText.h"
#include "DrCrItemDelegate.h"
#include "DrawItemDelegate.h"
#include "IssueReceiveDelegate.h"
#include "Platform.h"
#include "TestSupport.h"

#include <QPainter>
#include <QtMath>
#include <QStandardItemModel>
#include <QTableView>

namespace {
// The cell sits inside a larger white image so the outline, which is drawn
// one pixel past the cell's right and bottom edges, stays visible.
const QRect CELL(10, 10, 240, 40);

struct PixelBox
{
    int count = 0;
    int minX = INT_MAX;
    int maxX = INT_MIN;
};

PixelBox pixelsOf(const QImage &image, const QColor &colour)
{
    PixelBox box;
    // The inside of the cell: its edges hold the outline and the unfilled strip.
    for (int y = CELL.top() + 1; y < CELL.bottom(); ++y) {
        for (int x = CELL.left() + 1; x < CELL.right(); ++x) {
            if (image.pixelColor(x, y).rgb() != colour.rgb())
                continue;
            ++box.count;
            box.minX = qMin(box.minX, x);
            box.maxX = qMax(box.maxX, x);
        }
    }
    return box;
}

bool near(const QColor &a, const QColor &b, int tolerance = 2)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
        && qAbs(a.blue() - b.blue()) <= tolerance;
}

// Text without anti-aliasing, so every glyph pixel has exactly the pen colour.
QFont crispFont()
{
    QFont font(Platform::monospaceFamily());
    font.setPixelSize(20);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

// The cell painted on white, in an image reaching 20 pixels past it.
QImage paintCell(const QAbstractItemDelegate &delegate, const QModelIndex &index, const QRect &cell,
                 const QFont &font, bool selected = false, bool hovered = false)
{
    QImage image(cell.right() + 20, cell.bottom() + 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QStyleOptionViewItem option;
    option.rect = cell;
    option.font = font;
    option.fontMetrics = QFontMetrics(option.font);
    option.state = QStyle::State_Enabled;
    if (selected)
        option.state |= QStyle::State_Selected;
    if (hovered)
        option.state |= QStyle::State_MouseOver;
    delegate.paint(&painter, option, index);
    return image;
}

QImage renderCell(const QAbstractItemDelegate &delegate, const QModelIndex &index, bool selected = false,
                  bool hovered = false)
{
    return paintCell(delegate, index, CELL, crispFont(), selected, hovered);
}

// The pixels of an image that are text: those of the text's colours (the
// font draws without anti-aliasing).
QVector<bool> inkOf(const QImage &image, const QList<QColor> &colours)
{
    QVector<QRgb> wanted;
    for (const QColor &colour : colours)
        wanted << colour.rgb();
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    QVector<bool> ink(rgb.width() * rgb.height());
    for (int y = 0; y < rgb.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x)
            ink[y * rgb.width() + x] = wanted.contains(line[x] | 0xff000000u);
    }
    return ink;
}

// The ink's bounding box; empty when there is none.
QRect inkBox(const QVector<bool> &ink, int width)
{
    QRect box;
    for (int i = 0; i < ink.size(); ++i) {
        if (ink.at(i))
            box |= QRect(i % width, i / width, 1, 1);
    }
    return box;
}

// Whether every ink pixel of each lies within slack pixels, along its row,
// of an ink pixel of the other.
bool sameInk(const QVector<bool> &a, const QVector<bool> &b, int width, int slack)
{
    if (slack == 0)
        return a == b;
    const auto covered = [width, slack](const QVector<bool> &from, const QVector<bool> &by) {
        for (int i = 0; i < from.size(); ++i) {
            if (!from.at(i))
                continue;
            const int x = i % width;
            bool near = false;
            for (int dx = -slack; dx <= slack && !near; ++dx)
                near = x + dx >= 0 && x + dx < width && by.at(i + dx);
            if (!near)
                return false;
        }
        return true;
    };
    return covered(a, b) && covered(b, a);
}

// The ink of a text drawn plainly: in black on white, in room with
// alignment, in an image of the given size. Not clipped, so that a cell
// whose text is cut by the room's edge differs from it.
QVector<bool> plainInk(const QSize &size, const QString &text, const QFont &font, const QRect &room, int alignment)
{
    QImage plain(size, QImage::Format_RGB32);
    plain.fill(Qt::white);
    {
        QPainter painter(&plain);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(room, alignment | Qt::TextDontClip, text);
    }
    return inkOf(plain, {Qt::black});
}

// The first pixel inside the cell, within its outline, whose colour differs
// from the one next to the outline's top left corner.
QString markedInside(const QImage &image, const QRect &cell)
{
    const QRect inside = cell.adjusted(1, 1, -1, -1);
    const QRgb background = image.pixel(inside.topLeft());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            if (image.pixel(x, y) != background)
                return QStringLiteral("(%1, %2) is %3").arg(x).arg(y).arg(image.pixelColor(x, y).name());
        }
    }
    return QString();
}

// Anything but white outside the cell and its outline, which the pen draws
// one pixel past the cell's right and bottom edges.
QString drawnOutside(const QImage &image, const QRect &cell)
{
    const QRect outlined = cell.adjusted(0, 0, 1, 1);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (!outlined.contains(x, y) && image.pixel(x, y) != qRgb(255, 255, 255))
                return QStringLiteral("(%1, %2) is %3").arg(x).arg(y).arg(image.pixelColor(x, y).name());
        }
    }
    return QString();
}

// The tint of (30, 138, 231) at alpha 25 over white.
QColor tintOverWhite()
{
    const double a = 25.0 / 255.0;
    return QColor(qRound(255 + (30 - 255) * a), qRound(255 + (138 - 255) * a), qRound(255 + (231 - 255) * a));
}
}

class TestDelegates : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void currentCellAloneIsYellow();
    void gridTextKeepsClearOfBothSides_data();
    void gridTextKeepsClearOfBothSides();
    void textTooWideIsDrawnSmallerOrElided_data();
    void textTooWideIsDrawnSmallerOrElided();
    void drCrSuffixColours_data();
    void drCrSuffixColours();
    void issueReceiveColumns_data();
    void issueReceiveColumns();
    void buttonCellsArePushButtons();
    void painterStateIsRestored();
};

void TestDelegates::initTestCase()
{
    QVERIFY(Platform::registerApplicationFonts().contains(Platform::monospaceFamily()));
}

void TestDelegates::currentCellAloneIsYellow()
{
    QStandardItemModel model(2, 3);
    QTableView view;
    view.setModel(&model);
    auto *delegate = new DrawItemDelegate(&view);
    QCOMPARE(delegate->parent(), &view);
    view.setItemDelegate(delegate);

    const QColor yellow(QStringLiteral("#fffdaf"));
    const QPoint inside = CELL.center();
    for (int current = 0; current < 3; ++current) {
        view.setCurrentIndex(model.index(0, current));
        for (int row = 0; row < 2; ++row) {
            for (int column = 0; column < 3; ++column) {
                const QColor seen = renderCell(*delegate, model.index(row, column)).pixelColor(inside);
                const bool isCurrent = row == 0 && column == current;
                QVERIFY2(near(seen, isCurrent ? yellow : tintOverWhite()),
                         qPrintable(QString("cell %1,%2 with current %3: %4")
                                        .arg(row).arg(column).arg(current).arg(seen.name())));
            }
        }
    }
    // A selected row is not shown: only the current cell is.
    view.setCurrentIndex(model.index(1, 1));
    QVERIFY(near(renderCell(*delegate, model.index(0, 0), true).pixelColor(inside), tintOverWhite()));

    // The outline's top edge is the light grey, under the faint tint.
    QVERIFY(near(renderCell(*delegate, model.index(0, 0)).pixelColor(CELL.center().x(), CELL.top()),
                 QColor(226 - 20, 226 - 9, 226), 4));
}

void TestDelegates::gridTextKeepsClearOfBothSides_data()
{
    QTest::addColumn<int>("alignment");
    QTest::newRow("left") << int(Qt::AlignLeft | Qt::AlignVCenter);
    QTest::newRow("right") << int(Qt::AlignRight | Qt::AlignVCenter);
}

void TestDelegates::gridTextKeepsClearOfBothSides()
{
    QFETCH(int, alignment);
    QStandardItemModel model(1, 1);
    model.setData(model.index(0, 0), "1234");
    DrawItemDelegate delegate(alignment, nullptr);
    const PixelBox text = pixelsOf(renderCell(delegate, model.index(0, 0)), Qt::black);
    QVERIFY(text.count > 0);
    if (alignment & Qt::AlignLeft) {
        QVERIFY2(text.minX >= CELL.left() + 8 && text.minX <= CELL.left() + 12, qPrintable(QString::number(text.minX)));
    } else {
        // The text rectangle ends at the cell's right edge less 8.
        QVERIFY2(text.maxX <= CELL.right() - 8 && text.maxX >= CELL.right() - 12, qPrintable(QString::number(text.maxX)));
    }
}

void TestDelegates::textTooWideIsDrawnSmallerOrElided_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("pixelFont");
    // The room as a share of the text's width in the cell's font.
    QTest::addColumn<double>("room");
    QTest::addColumn<QString>("drawn"); // "whole", "smaller", "elided" or "nothing"
    for (bool pixels : {true, false}) {
        const QString unit = pixels ? QStringLiteral("pixel font") : QStringLiteral("point font");
        QTest::newRow(qPrintable("fits, " + unit)) << " 10,000.00" << pixels << 1.0 << "whole";
        QTest::newRow(qPrintable("a little wide, " + unit)) << " 10,000.00" << pixels << 0.8 << "smaller";
        QTest::newRow(qPrintable("far too wide, " + unit)) << " 1,23,45,678.90" << pixels << 0.4 << "elided";
    }
    QTest::newRow("a balance") << "1,23,45,678.90 Cr" << true << 0.75 << "smaller";
    QTest::newRow("no room at all") << "10,000.00" << true << 0.0 << "nothing";
    QTest::newRow("plenty of room") << " 10,000.00" << true << 1.5 << "whole";
}

// What a cell shows of a text too wide for it: CellText's choice (the text
// whole, smaller, or its start and "…"), and each delegate painting exactly
// that choice, never beyond the cell's edges.
void TestDelegates::textTooWideIsDrawnSmallerOrElided()
{
    QFETCH(QString, text);
    QFETCH(bool, pixelFont);
    QFETCH(double, room);
    QFETCH(QString, drawn);
    QFont font = crispFont();
    if (!pixelFont)
        font.setPointSizeF(15);
    const int width = qCeil(QFontMetricsF(font).horizontalAdvance(text) * room);
    const CellText::Fitted fitted = CellText::fit(text, font, width);
    const QString chose = QString("'%1' in %2 pixels").arg(fitted.text).arg(width);
    QVERIFY2(QFontMetricsF(fitted.font).horizontalAdvance(fitted.text) <= width, qPrintable(chose));
    const qreal size = pixelFont ? font.pixelSize() : font.pointSizeF();
    const qreal fittedSize = pixelFont ? fitted.font.pixelSize() : fitted.font.pointSizeF();
    if (drawn == QLatin1String("whole")) {
        QCOMPARE(fitted.text, text);
        QCOMPARE(fittedSize, size);
    } else if (drawn == QLatin1String("smaller")) {
        QCOMPARE(fitted.text, text);
        QVERIFY2(fittedSize < size && fittedSize >= size * 2 / 3, qPrintable(QString::number(fittedSize)));
    } else if (drawn == QLatin1String("elided")) {
        // A start that shows something, then "…", at the smallest size.
        QVERIFY2(fitted.text.endsWith(QChar(0x2026)), qPrintable(chose));
        const QString start = fitted.text.chopped(1);
        QVERIFY2(text.startsWith(start) && start.size() < text.size() && !start.trimmed().isEmpty(),
                 qPrintable(chose));
        QVERIFY2(fittedSize >= size * 2 / 3 && fittedSize < size * 2 / 3 + 1, qPrintable(QString::number(fittedSize)));
    } else {
        QVERIFY2(fitted.text.isEmpty(), qPrintable(chose));
    }

    // The cells as painted, each with text room of exactly width pixels.
    QStandardItemModel model(1, IssueReceiveDelegate::RECEIVE_COLUMN + 1);
    for (int column = 0; column < model.columnCount(); ++column)
        model.setData(model.index(0, column), text);
    const int right = Qt::AlignRight | Qt::AlignVCenter;
    const DrawItemDelegate grid(right, nullptr);
    const DrCrItemDelegate balance(right, nullptr);
    const IssueReceiveDelegate stock(nullptr);
    struct Painted
    {
        const char *name;
        const QAbstractItemDelegate *delegate;
        int column;
        // The text's room: the cell less these on the left and right.
        int left;
        int right;
        int alignment;
        QList<QColor> ink;
        // A balance is drawn in two parts, amount and suffix, each placed
        // on whole pixels of its own: at a size whose characters are not
        // whole pixels wide the amount may stand a pixel off one text
        // drawn at once.
        int slack;
    };
    const QList<Painted> cells{
        {"grid", &grid, 0, 8, 8, right, {Qt::black}, 0},
        {"balance", &balance, 0, 8, 8, right, {Qt::black, QColor(QStringLiteral("#FF0000"))}, 1},
        {"stock received", &stock, IssueReceiveDelegate::RECEIVE_COLUMN, 4, 0, int(Qt::AlignLeft | Qt::AlignVCenter),
         {QColor(QStringLiteral("#44DD44"))}, 0},
    };
    for (const Painted &cell : cells) {
        const QRect rect(10, 10, width + cell.left + cell.right, 40);
        const QRect textRoom = rect.adjusted(cell.left, 0, -cell.right, 0);
        const QImage image = paintCell(*cell.delegate, model.index(0, cell.column), rect, font);
        const QString where = QString("%1 cell %2 pixels wide: ").arg(cell.name).arg(rect.width());

        const QString outside = drawnOutside(image, rect);
        QVERIFY2(outside.isEmpty(), qPrintable(where + "drawn outside at " + outside));
        const QVector<bool> painted = inkOf(image, cell.ink);
        const QRect ink = inkBox(painted, image.width());
        if (drawn == QLatin1String("nothing")) {
            const QString marked = markedInside(image, rect);
            QVERIFY2(marked.isEmpty(), qPrintable(where + "marked inside at " + marked));
            continue;
        }
        QVERIFY2(!ink.isEmpty(), qPrintable(where + "no text painted"));
        QVERIFY2(textRoom.contains(ink),
                 qPrintable(where + QString("ink from x %1 to %2, room from %3 to %4")
                                        .arg(ink.left()).arg(ink.right()).arg(textRoom.left()).arg(textRoom.right())));
        // The text the cell chose, drawn as the cell would: its font, in the
        // text room, with the cell's alignment.
        const QVector<bool> expected = plainInk(image.size(), fitted.text, fitted.font, textRoom, cell.alignment);
        const QRect expectedInk = inkBox(expected, image.width());
        QVERIFY2(sameInk(expected, painted, image.width(), cell.slack),
                 qPrintable(where + QString("ink from x %1 to %2 (%3 pixels), %4 drawn plainly from %5 to %6 (%7)")
                                        .arg(ink.left()).arg(ink.right()).arg(painted.count(true)).arg(chose)
                                        .arg(expectedInk.left()).arg(expectedInk.right()).arg(expected.count(true))));
    }
}

void TestDelegates::drCrSuffixColours_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<QString>("suffixColour"); // empty: drawn plainly

    const int right = Qt::AlignRight | Qt::AlignVCenter;
    const int left = Qt::AlignLeft | Qt::AlignVCenter;
    QTest::newRow("debit") << "1,234.00 Dr" << false << right << "#44DD44";
    QTest::newRow("debit selected") << "1,234.00 Dr" << true << right << "#44FF44";
    QTest::newRow("credit") << "56.10 Cr" << false << right << "#FF0000";
    QTest::newRow("credit selected") << "56.10 Cr" << true << right << "#f87c7c";
    QTest::newRow("credit left aligned") << "56.10 Cr" << false << left << "#FF0000";
    QTest::newRow("debit left aligned selected") << "9.00 Dr" << true << left << "#44FF44";
    QTest::newRow("lower-case suffix") << "1,234.00 dr" << false << right << "";
    QTest::newRow("mixed-case suffix") << "1,234.00 CR" << false << right << "";
    QTest::newRow("no suffix") << "1,234.00" << true << right << "";
    QTest::newRow("one character") << "D" << false << right << "";
    QTest::newRow("empty") << "" << false << right << "";
    QTest::newRow("suffix only") << "Cr" << false << right << "#FF0000";
}

void TestDelegates::drCrSuffixColours()
{
    QFETCH(QString, text);
    QFETCH(bool, selected);
    QFETCH(int, alignment);
    QFETCH(QString, suffixColour);

    QStandardItemModel model(1, 1);
    model.setData(model.index(0, 0), text);
    DrCrItemDelegate delegate(alignment, nullptr);
    QVERIFY(!delegate.parent());
    const QImage image = renderCell(delegate, model.index(0, 0), selected);

    const QColor base = selected ? Qt::white : Qt::black;
    const PixelBox amount = pixelsOf(image, base);
    if (selected)
        QVERIFY(near(image.pixelColor(CELL.left() + 2, CELL.top() + 2), QColor(78, 123, 166), 0));

    for (const char *other : {"#44DD44", "#44FF44", "#FF0000", "#f87c7c"}) {
        if (suffixColour != QLatin1String(other))
            QCOMPARE(pixelsOf(image, QColor(other)).count, 0);
    }
    if (suffixColour.isEmpty()) {
        QCOMPARE(amount.count > 0, !text.isEmpty());
        return;
    }
    const PixelBox suffix = pixelsOf(image, QColor(suffixColour));
    QVERIFY(suffix.count > 0);
    const int amountLength = text.size() - 2;
    if (amountLength > 1) {
        // The amount keeps the base colour and stands wholly left of the suffix.
        QVERIFY(amount.count > 0);
        QVERIFY2(amount.maxX < suffix.minX, qPrintable(QString("%1 %2").arg(amount.maxX).arg(suffix.minX)));
    }
    if (alignment & Qt::AlignRight)
        QVERIFY(suffix.maxX <= CELL.right() - 8 && suffix.maxX >= CELL.right() - 12);
    else
        QVERIFY(qMin(amount.count ? amount.minX : INT_MAX, suffix.minX) >= CELL.left() + 8);
}

void TestDelegates::issueReceiveColumns_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<QString>("colour");

    QTest::newRow("date column") << 2 << false << "#000000";
    QTest::newRow("date column selected") << 2 << true << "#ffffff";
    QTest::newRow("receive") << 3 << false << "#44DD44";
    QTest::newRow("receive selected") << 3 << true << "#44FF44";
    QTest::newRow("issue") << 4 << false << "#FF0000";
    QTest::newRow("issue selected") << 4 << true << "#f87c7c";
    QTest::newRow("balance column") << 5 << false << "#000000";
    QTest::newRow("first column") << 0 << false << "#000000";
}

void TestDelegates::issueReceiveColumns()
{
    QFETCH(int, column);
    QFETCH(bool, selected);
    QFETCH(QString, colour);

    QStandardItemModel model(1, 6);
    for (int c = 0; c < 6; ++c)
        model.setData(model.index(0, c), "125");
    IssueReceiveDelegate delegate(nullptr);
    QVERIFY(!delegate.parent());
    const QImage image = renderCell(delegate, model.index(0, column), selected);

    const PixelBox text = pixelsOf(image, QColor(colour));
    QVERIFY(text.count > 0);
    QVERIFY2(text.minX >= CELL.left() + 4 && text.minX <= CELL.left() + 8, qPrintable(QString::number(text.minX)));
    for (const char *other : {"#000000", "#ffffff", "#44DD44", "#44FF44", "#FF0000", "#f87c7c"}) {
        const QColor otherColour(other);
        // White is the unselected background, not text.
        if (otherColour == QColor(colour) || (!selected && otherColour == Qt::white))
            continue;
        QCOMPARE(pixelsOf(image, otherColour).count, 0);
    }
    if (selected)
        QCOMPARE(image.pixelColor(CELL.right() - 2, CELL.top() + 2), QColor(78, 123, 166));
}

void TestDelegates::buttonCellsArePushButtons()
{
    QStandardItemModel model(1, 1);
    ButtonDelegate delegate(&model);
    QStyleOptionViewItem option;
    option.rect = CELL;
    QCOMPARE(delegate.sizeHint(option, model.index(0, 0)).height(), 40);

    // Empty text, so the middle of the face is the button colour alone.
    const QColor idle = renderCell(delegate, model.index(0, 0)).pixelColor(CELL.center());
    const QColor hover = renderCell(delegate, model.index(0, 0), false, true).pixelColor(CELL.center());
    QVERIFY2(qAbs(idle.red() - idle.blue()) <= 2 && idle.lightness() > 200, qPrintable(idle.name()));
    // #E5F1FB, which the style lightens: still a pale blue face under the mouse.
    QVERIFY2(hover.blue() - hover.red() >= 4 && hover.lightness() > 200, qPrintable(hover.name()));

    // The text is drawn black on the face.
    model.setData(model.index(0, 0), "New Sale (Retail)");
    QVERIFY(pixelsOf(renderCell(delegate, model.index(0, 0)), Qt::black).count > 0);
}

void TestDelegates::painterStateIsRestored()
{
    QStandardItemModel model(1, 5);
    model.setData(model.index(0, 4), "7 Cr");
    QImage image(300, 80, QImage::Format_RGB32);
    QPainter painter(&image);
    const QPen pen(Qt::blue, 3);
    painter.setPen(pen);
    painter.setClipRect(QRect(0, 0, 280, 70));
    QStyleOptionViewItem option;
    option.rect = CELL;
    option.font = crispFont();
    option.state = QStyle::State_Enabled | QStyle::State_Selected | QStyle::State_MouseOver;

    DrawItemDelegate draw(nullptr);
    DrCrItemDelegate drCr(Qt::AlignRight | Qt::AlignVCenter, nullptr);
    IssueReceiveDelegate issue(nullptr);
    ButtonDelegate button(nullptr);
    for (const QAbstractItemDelegate *delegate : std::initializer_list<const QAbstractItemDelegate *>{&draw, &drCr, &issue, &button}) {
        delegate->paint(&painter, option, model.index(0, 4));
        QCOMPARE(painter.pen(), pen);
        QVERIFY(painter.hasClipping());
        QCOMPARE(painter.clipBoundingRect(), QRectF(0, 0, 280, 70));
    }
}

VORNDAL_TEST_MAIN_WIDGETS(TestDelegates)
#include "tst_delegates.moc"
