// SPDX-License-Identifier: GPL-3.0-or-later
// CellLabel: a text that fits is centred; a wider one is drawn right-aligned and cut.

#include "CellLabel.h"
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

class tst_CellLabel : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void defaults();
    void textFits_data();
    void textFits();
    void centredWhenFitting();
    void rightAlignedAndCutWhenWider_data();
    void rightAlignedAndCutWhenWider();

private:
    /// The label drawn over white, as the result panel shows it.
    QImage render(CellLabel *label) const;
    /// The text drawn by hand with the given alignment in a label-sized image.
    QImage reference(CellLabel *label, Qt::Alignment alignment) const;

    std::unique_ptr<QWidget> m_window;
    CellLabel *m_label = nullptr;
};

void tst_CellLabel::init()
{
    widgettest::registerTahoma(); // as the application does, for Persian text metrics
    m_window = std::make_unique<QWidget>();
    m_window->resize(400, 60);
    QPalette white = m_window->palette();
    white.setColor(QPalette::Window, Qt::white);
    m_window->setPalette(white);
    m_window->setAutoFillBackground(true);
    m_label = new CellLabel(m_window.get());
    m_label->setLayoutDirection(Qt::RightToLeft);
    m_label->setFont(QFont(QStringLiteral("Tahoma"), 10));
    QPalette ink = m_label->palette();
    ink.setColor(QPalette::WindowText, Ink);
    m_label->setPalette(ink);
    m_label->setGeometry(20, 10, 200, 30);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void tst_CellLabel::cleanup()
{
    m_window.reset();
    // registerTahoma() changed the application's fonts and substitutions; undo both.
    QFontDatabase::removeAllApplicationFonts();
    QFont::removeSubstitutions(QStringLiteral("Tahoma"));
}

QImage tst_CellLabel::render(CellLabel *label) const
{
    QImage image(label->size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    label->render(&image);
    return image;
}

QImage tst_CellLabel::reference(CellLabel *label, Qt::Alignment alignment) const
{
    QImage image(label->size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(label->font());
    painter.setPen(Ink);
    painter.setLayoutDirection(label->layoutDirection());
    painter.setClipRect(label->contentsRect());
    painter.drawText(label->contentsRect(), int(alignment), label->text());
    return image;
}

void tst_CellLabel::defaults()
{
    QCOMPARE(m_label->sizePolicy().horizontalPolicy(), QSizePolicy::Ignored);
    QVERIFY(m_label->testAttribute(Qt::WA_TranslucentBackground));
    // The Persian text has glyphs: Tahoma as registered, or one of its substitutes.
    const QString family = QFontInfo(m_label->font()).family();
    QVERIFY2(QStringList({"Tahoma", "Noto Sans Arabic UI", "DejaVu Sans"}).contains(family),
             qPrintable(family));
    QVERIFY(QFontMetrics(m_label->font()).inFontUcs4(Long.front().unicode()));
}

void tst_CellLabel::textFits_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("extra"); // label width minus the text's width
    QTest::addColumn<bool>("fits");
    QTest::newRow("roomy") << Long << 40 << true;
    QTest::newRow("exact") << Long << 0 << true;
    QTest::newRow("one pixel short") << Long << -1 << false;
    QTest::newRow("far too narrow") << Long << -100 << false;
    QTest::newRow("short") << Short << 10 << true;
    QTest::newRow("empty") << QString() << 0 << true;
}

void tst_CellLabel::textFits()
{
    QFETCH(QString, text);
    QFETCH(int, extra);
    QFETCH(bool, fits);
    m_label->setText(text);
    const int width = m_label->fontMetrics().horizontalAdvance(text);
    m_label->resize(width + extra, 30);
    QCOMPARE(m_label->textFits(), fits);

    // Margins count against the room.
    if (fits && extra >= 0) {
        m_label->setContentsMargins(0, 0, extra + 1, 0);
        QVERIFY(text.isEmpty() || !m_label->textFits());
    }
}

void tst_CellLabel::centredWhenFitting()
{
    m_label->setText(Long);
    const int width = m_label->fontMetrics().horizontalAdvance(Long);
    m_label->resize(width + 80, 30);
    QVERIFY(m_label->textFits());

    const QList<bool> ink = inkColumns(render(m_label));
    QVERIFY(firstInk(ink) >= 0);
    const int left = firstInk(ink);
    const int right = m_label->width() - 1 - lastInk(ink);
    QVERIFY2(left >= 30 && right >= 30, qPrintable(QString("margins %1, %2").arg(left).arg(right)));
    QVERIFY2(qAbs(left - right) <= 3, qPrintable(QString("margins %1, %2").arg(left).arg(right)));
    QCOMPARE(ink, inkColumns(reference(m_label, Qt::AlignCenter)));

    // Also in the widget as shown, through grab().
    QCOMPARE(inkColumns(m_window->grab(m_label->geometry()).toImage()), ink);
}

void tst_CellLabel::rightAlignedAndCutWhenWider_data()
{
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::newRow("right to left") << Qt::RightToLeft;
    QTest::newRow("left to right") << Qt::LeftToRight;
}

void tst_CellLabel::rightAlignedAndCutWhenWider()
{
    QFETCH(Qt::LayoutDirection, direction);
    m_label->setLayoutDirection(direction);
    m_label->setText(Long);
    const int width = m_label->fontMetrics().horizontalAdvance(Long);
    m_label->resize(width * 2 / 3, 30);
    QVERIFY(!m_label->textFits());

    const QImage image = render(m_label);
    const QList<bool> ink = inkColumns(image);
    // Ink reaches the right edge (the text's beginning), and the text is cut at the left.
    QVERIFY2(lastInk(ink) >= m_label->width() - 3, qPrintable(QString::number(lastInk(ink))));
    QVERIFY2(firstInk(ink) <= 2, qPrintable(QString::number(firstInk(ink))));
    QCOMPARE(ink,
             inkColumns(reference(m_label, Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter)));
    QVERIFY(ink != inkColumns(reference(m_label, Qt::AlignCenter)));

    // Also in the widget as shown, through grab().
    QCOMPARE(inkColumns(m_window->grab(m_label->geometry()).toImage()), ink);

    // Made wide enough again, it is centred again.
    m_label->resize(width + 60, 30);
    QVERIFY(m_label->textFits());
    QCOMPARE(inkColumns(render(m_label)), inkColumns(reference(m_label, Qt::AlignCenter)));
}

QTEST_MAIN(tst_CellLabel)
#include "tst_celllabel.moc"
