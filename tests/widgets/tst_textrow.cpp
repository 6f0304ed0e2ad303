// SPDX-License-Identifier: GPL-3.0-or-later
// TextRow: equal cells from the left; in each, a text that fits is centred and a wider one is
// drawn right-aligned and cut at the cell's edges, in the cell's font and colour.

#include "TextRow.h"
#include "widgettest.h"

#include <QFontDatabase>
#include <QPainter>
#include <QTest>

#include <memory>

namespace {

const QString Long = QString::fromUtf8("هنوز سنی وارد نشده است");
const QString Short = QString::fromUtf8("مجاز");
const QColor Ink(0, 0, 0);

/// The columns of an image that hold ink (any pixel clearly darker than white).
QList<bool> inkColumns(const QImage &image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    QList<bool> columns(rgb.width(), false);
    for (int x = 0; x < rgb.width(); ++x)
        for (int y = 0; y < rgb.height() && !columns[x]; ++y)
            columns[x] = qGray(rgb.pixel(x, y)) < 160;
    return columns;
}

int firstInk(const QList<bool> &columns)
{
    return int(columns.indexOf(true));
}

int lastInk(const QList<bool> &columns)
{
    return int(columns.lastIndexOf(true));
}

} // namespace

class tst_TextRow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void defaults();
    void cellsShareTheWidthFromTheLeft_data();
    void cellsShareTheWidthFromTheLeft();
    void alignmentFollowsTheRoom_data();
    void alignmentFollowsTheRoom();
    void fitFollowsTextAndFont();
    void centredWhenFitting();
    void rightAlignedAndCutWhenWider_data();
    void rightAlignedAndCutWhenWider();
    void eachCellInItsFontAndColour();

private:
    /// The row drawn over white, as the result panel shows it.
    QImage render() const;
    /// The cell's text drawn by hand in rect with the given alignment, in a row-sized image;
    /// the rect is the row's contents unless given.
    QImage reference(const TextCell &cell, Qt::Alignment alignment, QRect rect = {}) const;
    /// Whether the row draws its one cell as reference() does with the alignment.
    bool drawnAs(Qt::Alignment alignment) const;

    std::unique_ptr<QWidget> m_window;
    TextRow *m_row = nullptr;
    TextCell m_cell; // the row's one cell
};

void tst_TextRow::init()
{
    widgettest::registerTahoma(); // as the application does, for Persian text metrics
    m_window = std::make_unique<QWidget>();
    m_window->resize(400, 60);
    QPalette white = m_window->palette();
    white.setColor(QPalette::Window, Qt::white);
    m_window->setPalette(white);
    m_window->setAutoFillBackground(true);
    m_row = new TextRow(m_window.get());
    m_row->setLayoutDirection(Qt::RightToLeft);
    m_row->setFont(QFont(QStringLiteral("Tahoma"), 10));
    QPalette ink = m_row->palette();
    ink.setColor(QPalette::WindowText, Ink);
    m_row->setPalette(ink);
    m_row->setGeometry(20, 10, 200, 30);
    m_cell = m_row->addCell();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void tst_TextRow::cleanup()
{
    m_window.reset();
    // registerTahoma() changed the application's fonts and substitutions; undo both.
    QFontDatabase::removeAllApplicationFonts();
    QFont::removeSubstitutions(QStringLiteral("Tahoma"));
}

QImage tst_TextRow::render() const
{
    QImage image(m_row->size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    m_row->render(&image);
    return image;
}

QImage tst_TextRow::reference(const TextCell &cell, Qt::Alignment alignment, QRect rect) const
{
    if (rect.isNull())
        rect = m_row->contentsRect();
    QImage image(m_row->size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(cell.font());
    painter.setPen(cell.colour());
    painter.setLayoutDirection(m_row->layoutDirection());
    painter.setClipRect(rect);
    painter.drawText(rect, int(alignment), cell.text());
    return image;
}

bool tst_TextRow::drawnAs(Qt::Alignment alignment) const
{
    return inkColumns(render()) == inkColumns(reference(m_cell, alignment));
}

void tst_TextRow::defaults()
{
    // No background of its own: the parent's shows through.
    QVERIFY(m_row->testAttribute(Qt::WA_TranslucentBackground));
    QVERIFY(!m_row->autoFillBackground());
    QCOMPARE(m_cell.text(), QString());
    QCOMPARE(m_cell.colour(), Ink);
    QCOMPARE(m_cell.font(), m_row->font());
    // The Persian text has glyphs: Tahoma as registered, or one of its substitutes.
    const QString family = QFontInfo(m_cell.font()).family();
    QVERIFY2(QStringList({"Tahoma", "Noto Sans Arabic UI", "DejaVu Sans"}).contains(family),
             qPrintable(family));
    QVERIFY(QFontMetrics(m_cell.font()).inFontUcs4(Long.front().unicode()));
}

void tst_TextRow::cellsShareTheWidthFromTheLeft_data()
{
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<int>>("lefts"); // and the row's width after the last
    // A division's remainder goes to the first cells, as a box layout gives it.
    QTest::newRow("two, odd width") << Qt::RightToLeft << 705 << 2 << QList<int>{0, 353, 705};
    QTest::newRow("two, even width") << Qt::RightToLeft << 200 << 2 << QList<int>{0, 100, 200};
    QTest::newRow("two, left to right") << Qt::LeftToRight << 705 << 2 << QList<int>{0, 353, 705};
    QTest::newRow("three") << Qt::RightToLeft << 10 << 3 << QList<int>{0, 4, 7, 10};
}

void tst_TextRow::cellsShareTheWidthFromTheLeft()
{
    QFETCH(Qt::LayoutDirection, direction);
    QFETCH(int, width);
    QFETCH(int, count);
    QFETCH(QList<int>, lefts);
    m_row->setLayoutDirection(direction);
    m_row->resize(width, 30);
    // Each cell filled with an unbroken line of its own colour, too long to fit: cut at the
    // cell's edges, it shows where each cell starts and ends. The line is of full blocks, or
    // where the font has none (Tahoma on Windows), of Arabic tatweels, which join.
    const QChar block(0x2588);
    const QChar line =
        QFontMetrics(m_cell.font()).inFontUcs4(block.unicode()) ? block : QChar(0x0640);
    const QList<QColor> colours{Qt::red, Qt::green, Qt::blue};
    for (int i = 0; i < count; ++i) {
        const TextCell cell = i == 0 ? m_cell : m_row->addCell();
        cell.setText(QString(400, line));
        cell.setColour(colours[i]);
    }
    const QImage image = render();
    auto inked = [&image](int x, const QColor &colour) {
        for (int y = 0; y < image.height(); ++y) {
            const QColor pixel = image.pixelColor(x, y);
            if (qAbs(pixel.red() - colour.red()) < 60 &&
                qAbs(pixel.green() - colour.green()) < 60 &&
                qAbs(pixel.blue() - colour.blue()) < 60)
                return true;
        }
        return false;
    };
    for (int i = 0; i < count; ++i) {
        QList<int> columns;
        for (int x = 0; x < image.width(); ++x)
            if (inked(x, colours[i]))
                columns << x;
        QVERIFY2(!columns.isEmpty(), qPrintable(QString("cell %1 has no ink").arg(i)));
        QCOMPARE(columns.front(), lefts[i]);
        QVERIFY2(columns.back() >= lefts[i + 1] - 2 && columns.back() < lefts[i + 1],
                 qPrintable(QString("cell %1 ends at %2").arg(i).arg(columns.back())));
    }
}

void tst_TextRow::alignmentFollowsTheRoom_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("extra"); // cell width minus the text's width
    QTest::addColumn<bool>("fits");
    QTest::newRow("roomy") << Long << 40 << true;
    QTest::newRow("exact") << Long << 0 << true;
    QTest::newRow("one pixel short") << Long << -1 << false;
    QTest::newRow("far too narrow") << Long << -100 << false;
    QTest::newRow("short") << Short << 10 << true;
}

void tst_TextRow::alignmentFollowsTheRoom()
{
    // A text that fits is centred; one that does not is drawn from the right, cut at the left.
    QFETCH(QString, text);
    QFETCH(int, extra);
    QFETCH(bool, fits);
    const Qt::Alignment centred = Qt::AlignCenter;
    const Qt::Alignment fromTheRight = Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter;
    m_cell.setText(text);
    const int width = QFontMetrics(m_cell.font()).horizontalAdvance(text);
    m_row->resize(width + extra, 30);
    QVERIFY(drawnAs(fits ? centred : fromTheRight));

    // Margins count against the room.
    if (fits) {
        m_row->setContentsMargins(0, 0, extra + 1, 0);
        QVERIFY(drawnAs(fromTheRight));
    }
}

void tst_TextRow::fitFollowsTextAndFont()
{
    // The measured width is kept between paints; each change that alters it is seen, in
    // the text's alignment (centred where it fits, from the right where it does not).
    const Qt::Alignment centred = Qt::AlignCenter;
    const Qt::Alignment fromTheRight = Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter;
    m_cell.setText(Short);
    const int shortWidth = QFontMetrics(m_cell.font()).horizontalAdvance(Short);
    m_row->resize(shortWidth + 2, 30);
    QVERIFY(drawnAs(centred));
    QCOMPARE(m_row->sizeHint().width(), shortWidth);

    m_cell.setText(Long);
    QVERIFY(drawnAs(fromTheRight));
    m_cell.setText(Short);
    QVERIFY(drawnAs(centred));

    // A larger font of the cell's own, or of the row's, which the cell's resolves over.
    QFont large;
    large.setPointSize(20);
    m_cell.setFont(large);
    QCOMPARE(m_cell.font().family(), m_row->font().family());
    QVERIFY(drawnAs(fromTheRight));
    m_cell.setFont(QFont());
    QVERIFY(drawnAs(centred));
    m_row->setFont(QFont(QStringLiteral("Tahoma"), 20));
    QVERIFY(drawnAs(fromTheRight));
    QVERIFY(m_row->sizeHint().width() > shortWidth);
}

void tst_TextRow::centredWhenFitting()
{
    m_cell.setText(Long);
    const int width = QFontMetrics(m_cell.font()).horizontalAdvance(Long);
    m_row->resize(width + 80, 30);

    const QList<bool> ink = inkColumns(render());
    QVERIFY(firstInk(ink) >= 0);
    const int left = firstInk(ink);
    const int right = m_row->width() - 1 - lastInk(ink);
    QVERIFY2(left >= 30 && right >= 30, qPrintable(QString("margins %1, %2").arg(left).arg(right)));
    QVERIFY2(qAbs(left - right) <= 3, qPrintable(QString("margins %1, %2").arg(left).arg(right)));
    QCOMPARE(ink, inkColumns(reference(m_cell, Qt::AlignCenter)));

    // Also in the widget as shown, through grab().
    QCOMPARE(inkColumns(m_window->grab(m_row->geometry()).toImage()), ink);
}

void tst_TextRow::rightAlignedAndCutWhenWider_data()
{
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::newRow("right to left") << Qt::RightToLeft;
    QTest::newRow("left to right") << Qt::LeftToRight;
}

void tst_TextRow::rightAlignedAndCutWhenWider()
{
    QFETCH(Qt::LayoutDirection, direction);
    m_row->setLayoutDirection(direction);
    m_cell.setText(Long);
    const int width = QFontMetrics(m_cell.font()).horizontalAdvance(Long);
    m_row->resize(width * 2 / 3, 30);

    const QList<bool> ink = inkColumns(render());
    // Ink reaches the right edge (the text's beginning), and the text is cut at the left.
    QVERIFY2(lastInk(ink) >= m_row->width() - 3, qPrintable(QString::number(lastInk(ink))));
    QVERIFY2(firstInk(ink) <= 2, qPrintable(QString::number(firstInk(ink))));
    QCOMPARE(ink,
             inkColumns(reference(m_cell, Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter)));
    QVERIFY(ink != inkColumns(reference(m_cell, Qt::AlignCenter)));

    // Made wide enough again, it is centred again.
    m_row->resize(width + 60, 30);
    QVERIFY(drawnAs(Qt::AlignCenter));
}

void tst_TextRow::eachCellInItsFontAndColour()
{
    // As the result rows have them: a status on the left, a larger title on the right, and
    // a text too wide for the left cell cut at the cell's edge, not drawn into the next one.
    m_row->resize(400, 30);
    const TextCell title = m_row->addCell();
    m_cell.setText(Long + Long);
    QFont large;
    large.setPointSize(12);
    title.setFont(large);
    title.setText(Short);
    const QColor red(255, 0, 0);
    title.setColour(red);
    QCOMPARE(title.colour(), red);
    QCOMPARE(m_cell.colour(), Ink);
    // The row's halves.
    const QRect left(0, 0, 200, 30);
    const QRect right(200, 0, 200, 30);

    const QImage image = render();
    QImage expected =
        reference(m_cell, Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter, left);
    QPainter painter(&expected);
    painter.drawImage(right, reference(title, Qt::AlignCenter, right), right);
    painter.end();
    QCOMPARE(image, expected);
    // Red only in the title's half, where the status's black is not.
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y) {
            const QColor pixel = image.pixelColor(x, y);
            if (pixel.red() > 200 && pixel.green() < 100)
                QVERIFY(right.contains(x, y));
            if (qGray(pixel.rgb()) < 60)
                QVERIFY(left.contains(x, y));
        }
}

QTEST_MAIN(tst_TextRow)
#include "tst_textrow.moc"
