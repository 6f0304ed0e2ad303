// SPDX-License-Identifier: GPL-3.0-or-later
#include "SheetPainter.h"

#include "ResultTexts.h"
#include "Sheet.h"

#include <QFont>
#include <QGlyphRun>
#include <QPagedPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <memory>

namespace {

const QString TitleHeading = QStringLiteral("نام شاخه ها");
const QString StatusHeading = QStringLiteral("نتیجه");
const QString EligibleHeading = QStringLiteral("مقاطع قابل ثبت نام");
const QString NoEligibleMode = QStringLiteral("در هیچ مقطعی قادر به ثبت نام نمی باشد");
const QString PrintedOnLabel = QStringLiteral("تاریخ چاپ");
// Left blank, to be written by hand.
const QString NameLabel = QStringLiteral("نام و نام خانوادگی دانش آموز:");
const QString SignatureLabel = QStringLiteral("نام و امضای مسئول ثبت نام:");

constexpr qreal MarginPoints = 36;

const QColor Ink(0, 0, 0);
const QColor Heading(64, 64, 64);
const QColor RuleInk(32, 32, 32);
// The table's lines: dark enough to print as a line on any printer, lighter than the text.
const QColor Border(96, 96, 96);
constexpr qreal BorderPoints = 0.75;

/// The sheet's parts laid out at one text size, in the device's pixels from the top left of
/// the page's paint area. The same layout measures the sheet and paints it, so what is
/// measured is what is drawn.
class SheetLayout
{
public:
    SheetLayout(const Sheet &sheet, QPaintDevice *device, qreal scale);

    qreal height() const { return m_height; }
    void draw(QPainter &painter) const;

private:
    struct Text
    {
        std::unique_ptr<QTextLayout> layout;
        QPointF position;
        QColor colour;
    };
    struct Column
    {
        qreal left;
        qreal width;
    };
    struct Mark
    {
        QRectF box;
        bool tick; // a tick for an accepting record, a cross for another
        QColor colour;
    };

    /// Lays the text out right to left in the column, its top at y; returns its height.
    qreal addText(const QString &text, qreal points, const QColor &colour, Column column, qreal y,
                  Qt::Alignment alignment = Qt::AlignRight | Qt::AlignAbsolute);
    /// A space of so many points at this layout's size, in pixels.
    qreal space(qreal points) const { return points * m_pixelsPerPoint * m_scale; }
    void addRule(qreal y);
    /// A tick or a cross in a square of the given side, its right edge at right, centred on
    /// the line whose top is y and whose height is lineHeight.
    void addMark(bool tick, const QColor &colour, qreal right, qreal y, qreal lineHeight);
    /// A label at the right with a line to write on beside it, to the left edge; returns
    /// its height.
    qreal addBlank(const QString &label, qreal y);

    QPaintDevice *m_device;
    qreal m_pixelsPerPoint;
    qreal m_scale;
    qreal m_width;
    std::vector<Text> m_texts;
    std::vector<QLineF> m_rules;
    std::vector<Mark> m_marks;
    qreal m_height = 0;
};

SheetLayout::SheetLayout(const Sheet &sheet, QPaintDevice *device, qreal scale)
    : m_device(device), m_pixelsPerPoint(device->logicalDpiY() / 72.0), m_scale(scale),
      m_width(device->width())
{
    const Column page{0, m_width};
    qreal y = 0;
    y += addText(sheet.title, 20, Ink, page, y, Qt::AlignHCenter);
    y += space(8);
    // The day of printing at the right, the program's name small at the left of that line.
    const qreal dayHeight =
        addText(PrintedOnLabel + QStringLiteral(": ") + sheet.printedOn, 10, Heading, page, y);
    if (!sheet.program.isEmpty()) {
        const qreal height =
            addText(sheet.program, 8, Heading, page, y, Qt::AlignLeft | Qt::AlignAbsolute);
        m_texts.back().position.ry() += dayHeight - height; // on the same base line
    }
    y += dayHeight + space(6);
    y += addBlank(NameLabel, y) + space(8);
    const ResultHeading &heading = sheet.heading;
    for (const HeadingLine *line :
         {&heading.schoolYear, &heading.table, &heading.birthDate, &heading.age, &heading.mode})
        y += addText(line->text(), 12, Ink, page, y) + space(2);
    y += space(8);

    // Each record as the window's row has it, its title in the right half and its status in
    // the left, the status after the mark of its verdict; its rule across the whole width
    // below them.
    const qreal padding = space(4);
    const qreal markSide = space(9);
    const Column title{m_width / 2 + padding, m_width / 2 - 2 * padding};
    const Column status{padding, m_width / 2 - 3 * padding - markSide};
    const Column rule{padding, m_width - 2 * padding};
    addRule(y);
    y += std::max(addText(TitleHeading, 10, Heading, title, y + padding),
                  addText(StatusHeading, 10, Heading, status, y + padding)) +
         2 * padding;
    addRule(y);
    for (const SheetRow &row : sheet.rows) {
        y += padding;
        const qreal titleHeight = addText(row.title, 12, row.colour, title, y);
        const qreal statusHeight = addText(row.status, 11, row.colour, status, y);
        addMark(row.accepted, row.colour, m_width / 2 - padding, y,
                m_texts.back().layout->lineAt(0).height());
        y += std::max(titleHeight, statusHeight) + space(1);
        y += addText(row.rule, 10, RuleInk, rule, y) + padding;
        addRule(y);
    }
    y += space(12);

    y += addText(EligibleHeading, 12, Ink, page, y) + space(4);
    if (sheet.eligibleModes.empty())
        y += addText(NoEligibleMode, 11, Ink, page, y);
    for (const SheetMode &mode : sheet.eligibleModes)
        y +=
            addText(mode.name + QStringLiteral(": ") + mode.records.join(resulttext::ListSeparator),
                    11, Ink, page, y) +
            space(3);
    y += space(20);
    y += addBlank(SignatureLabel, y);
    m_height = y;
}

qreal SheetLayout::addBlank(const QString &label, qreal y)
{
    const qreal height = addText(label, 11, Ink, {0, m_width}, y);
    const qreal labelWidth = m_texts.back().layout->lineAt(0).naturalTextWidth();
    const qreal base = y + height - space(2);
    m_rules.emplace_back(0, base, m_width - labelWidth - space(6), base);
    return height;
}

qreal SheetLayout::addText(const QString &text, qreal points, const QColor &colour, Column column,
                           qreal y, Qt::Alignment alignment)
{
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSizeF(points * m_scale);
    font.setHintingPreference(QFont::PreferNoHinting);
    QString lines = text;
    lines.replace(QLatin1Char('\n'), QChar::LineSeparator);
    auto layout = std::make_unique<QTextLayout>(lines, font, m_device);
    QTextOption option(alignment);
    option.setTextDirection(Qt::RightToLeft);
    option.setWrapMode(QTextOption::WordWrap);
    // Laid out by the font's design metrics, not by advances hinted and rounded to the
    // device's pixels: a printer's 300 or 600 dpi then places every glyph where the PDF's
    // 1200 dpi does, so a line reads the same on paper as in the file (hinted, a printer's
    // rounding opened gaps inside words and closed the one after a colon).
    option.setUseDesignMetrics(true);
    layout->setTextOption(option);
    qreal height = 0;
    layout->beginLayout();
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        line.setLineWidth(column.width);
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    layout->endLayout();
    m_texts.push_back({std::move(layout), QPointF(column.left, y), colour});
    return height;
}

void SheetLayout::addRule(qreal y)
{
    m_rules.emplace_back(0, y, m_width, y);
}

void SheetLayout::addMark(bool tick, const QColor &colour, qreal right, qreal y, qreal lineHeight)
{
    const qreal side = space(9);
    m_marks.push_back(
        {QRectF(right - side, y + (lineHeight - side) / 2, side, side), tick, colour});
}

void SheetLayout::draw(QPainter &painter) const
{
    painter.setPen(QPen(Border, space(BorderPoints)));
    for (const QLineF &rule : m_rules)
        painter.drawLine(rule);
    // The marks are drawn, not written: Tahoma has no tick or cross.
    for (const Mark &mark : m_marks) {
        const QRectF &box = mark.box;
        const auto at = [&box](qreal x, qreal y) {
            return QPointF(box.left() + x * box.width(), box.top() + y * box.height());
        };
        painter.setPen(QPen(mark.colour, space(1.6), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        if (mark.tick) {
            const QPointF tick[] = {at(0.05, 0.55), at(0.38, 0.9), at(0.95, 0.1)};
            painter.drawPolyline(tick, 3);
        } else {
            painter.drawLine(at(0.12, 0.12), at(0.88, 0.88));
            painter.drawLine(at(0.88, 0.12), at(0.12, 0.88));
        }
    }
    // Qt's Windows print engine hands GDI only the text of GDI's own font engines; the text of
    // the FreeType engine the program draws with it outlines item by item itself, and there a
    // right-to-left line's colons and spaces land at the line's other end and the space before
    // its digits is lost. Drawn as glyph runs, every glyph goes where the layout placed it, as
    // in the PDF. Everywhere else the text stays text (a PDF's is found and copied).
    if (painter.paintEngine()->type() == QPaintEngine::Windows) {
        for (const Text &text : m_texts) {
            painter.setPen(text.colour);
            for (const QGlyphRun &run : text.layout->glyphRuns())
                painter.drawGlyphRun(text.position, run);
        }
        return;
    }
    for (const Text &text : m_texts) {
        painter.setPen(text.colour);
        text.layout->draw(&painter, text.position);
    }
}

} // namespace

QPageLayout sheetPage()
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                       QMarginsF(MarginPoints, MarginPoints, MarginPoints, MarginPoints),
                       QPageLayout::Point);
}

bool paintSheet(const Sheet &sheet, QPagedPaintDevice &device)
{
    // Text wraps, so a smaller size can need fewer lines than the plain ratio says: shrink by
    // the ratio, a little more, and measure again.
    const qreal available = device.height();
    qreal scale = 1;
    auto layout = std::make_unique<SheetLayout>(sheet, &device, scale);
    for (int attempt = 0; attempt < 8 && layout->height() > available; ++attempt) {
        scale *= 0.98 * available / layout->height();
        layout = std::make_unique<SheetLayout>(sheet, &device, scale);
    }
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    layout->draw(painter);
    return painter.end();
}
