// SPDX-License-Identifier: GPL-3.0-or-later
// GlyphButton: the outlines made at build time give the very pixels of the glyphs' stroked
// lines, at the usual scales and at fractions of a pixel; the ribbon's buttons have them.

#include "GlyphButton.h"
#include "RibbonBar.h"
#include "RibbonCaption.h"

#include <QImage>
#include <QPainter>
#include <QTest>
#include <QToolButton>

#include <functional>

using Glyph = GlyphButton::Glyph;

Q_DECLARE_METATYPE(Glyph)

namespace {

const QSize ButtonSize(22, 22);

// The glyph as the pen strokes its lines, the drawing the outlines stand for.
void strokeGlyph(QPainter &painter, Glyph glyph, QSize size, bool down, const QColor &colour)
{
    painter.setRenderHint(QPainter::Antialiasing);
    GlyphShape::strokeLines(painter, glyph, size, down, colour);
    GlyphShape::fillDot(painter, glyph, size, down, colour);
}

// A picture of the glyph at that scale, the button's corner moved by a fraction of a pixel
// (as a button's place in a scaled window falls).
QImage picture(qreal scale, QPointF offset, const std::function<void(QPainter &)> &paint)
{
    QImage image(QSize(30, 30) * scale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(QColor(210, 228, 252));
    QPainter painter(&image);
    painter.translate(offset);
    paint(painter);
    return image;
}

} // namespace

class tst_GlyphButton : public QObject
{
    Q_OBJECT

private slots:
    void outlinesGiveTheStrokedPixels_data();
    void outlinesGiveTheStrokedPixels();
    void ribbonButtonsHaveOutlines();
};

void tst_GlyphButton::outlinesGiveTheStrokedPixels_data()
{
    QTest::addColumn<Glyph>("glyph");
    QTest::addColumn<bool>("down");
    QTest::addColumn<qreal>("scale");
    const std::pair<Glyph, const char *> glyphs[] = {
        {Glyph::Help, "help"}, {Glyph::Minimize, "minimise"}, {Glyph::Close, "close"}};
    for (const auto &[glyph, name] : glyphs) {
        for (const bool down : {false, true}) {
            for (const qreal scale : {1.0, 1.25, 1.5, 1.75, 2.0, 3.0}) {
                QTest::addRow("%s%s at %g", name, down ? " pressed" : "", scale)
                    << glyph << down << scale;
            }
        }
    }
}

void tst_GlyphButton::outlinesGiveTheStrokedPixels()
{
    QFETCH(Glyph, glyph);
    QFETCH(bool, down);
    QFETCH(qreal, scale);
    QVERIFY(GlyphButton::hasOutlines(glyph, ButtonSize));
    // The button text colours of the enabled and the disabled button, and one seen through.
    for (const QColor colour : {QColor(0, 0, 0), QColor(120, 120, 120), QColor(30, 60, 200, 160)}) {
        for (const QPointF offset : {QPointF(0, 0), QPointF(0.2, 0.6), QPointF(683.4, 2.5)}) {
            const QImage filled = picture(scale, offset, [&](QPainter &painter) {
                GlyphButton::paintGlyph(painter, glyph, ButtonSize, down, colour);
            });
            const QImage stroked = picture(scale, offset, [&](QPainter &painter) {
                strokeGlyph(painter, glyph, ButtonSize, down, colour);
            });
            QVERIFY2(filled == stroked, qPrintable(QStringLiteral("colour %1, offset %2, %3")
                                                       .arg(colour.name(QColor::HexArgb))
                                                       .arg(offset.x())
                                                       .arg(offset.y())));
        }
    }
}

void tst_GlyphButton::ribbonButtonsHaveOutlines()
{
    // A size without outlines would page in the stroker again at the first frame.
    RibbonBar ribbon;
    RibbonCaption caption;
    const auto glyphButtons =
        ribbon.findChildren<QToolButton *>() + caption.findChildren<QToolButton *>();
    int checked = 0;
    for (QToolButton *button : glyphButtons) {
        if (auto *glyphButton = dynamic_cast<GlyphButton *>(button)) {
            QVERIFY2(GlyphButton::hasOutlines(glyphButton->glyph(), glyphButton->size()),
                     qPrintable(button->objectName()));
            ++checked;
        }
    }
    QVERIFY(checked > 0);
}

QTEST_MAIN(tst_GlyphButton)
#include "tst_glyphbutton.moc"
