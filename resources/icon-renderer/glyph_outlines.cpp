// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the outlines of GlyphButton's glyphs (src/widgets/GlyphShape.h) at button sizes, as a
// C++ header that the button fills at run time instead of stroking the glyphs' lines:
//
//   glyph_outlines HEADER WIDTHxHEIGHT...
//
// Each outline is what Qt's stroker makes of one stroke with the glyphs' pen: QPainterPathStroker
// and the painter's own stroking of a line run the same stroker, which works in the painter's
// logical coordinates, so an outline holds at every scale. Its numbers are written exactly
// (hexadecimal floating point).

#include "GlyphShape.h"

#include <QPainterPathStroker>

#include <cstdio>

namespace {

const char *glyphName(GlyphShape::Glyph glyph)
{
    switch (glyph) {
    case GlyphShape::Glyph::Help:
        return "Help";
    case GlyphShape::Glyph::Minimize:
        return "Minimize";
    case GlyphShape::Glyph::Close:
        return "Close";
    }
    return "";
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: glyph_outlines HEADER WIDTHxHEIGHT...\n");
        return 2;
    }
    QList<QSize> sizes;
    for (int i = 2; i < argc; ++i) {
        int width = 0, height = 0;
        if (std::sscanf(argv[i], "%dx%d", &width, &height) != 2 || width <= 0 || height <= 0) {
            std::fprintf(stderr, "glyph_outlines: not a size: %s\n", argv[i]);
            return 2;
        }
        sizes.append(QSize(width, height));
    }
    std::FILE *out = std::fopen(argv[1], "w");
    if (!out) {
        std::perror(argv[1]);
        return 1;
    }
    std::fprintf(out, "// Written by glyph_outlines (resources/icon-renderer) from GlyphShape.h.\n"
                      "#pragma once\n#include \"GlyphShape.h\"\n\nnamespace GlyphOutlines {\n");
    const QPainterPathStroker stroker(GlyphShape::pen(Qt::black));
    QByteArray table;
    int count = 0;
    for (const QSize size : sizes) {
        for (const auto glyph :
             {GlyphShape::Glyph::Help, GlyphShape::Glyph::Minimize, GlyphShape::Glyph::Close}) {
            for (const bool down : {false, true}) {
                for (const QPainterPath &line : GlyphShape::lines(glyph, size, down)) {
                    const QPainterPath outline = stroker.createStroke(line);
                    std::fprintf(out, "inline constexpr unsigned char types%d[] = {", count);
                    for (int e = 0; e < outline.elementCount(); ++e)
                        std::fprintf(out, "%s%d", e ? ", " : "", int(outline.elementAt(e).type));
                    std::fprintf(out, "};\ninline constexpr double xy%d[] = {", count);
                    for (int e = 0; e < outline.elementCount(); ++e)
                        std::fprintf(out, "%s%a, %a", e ? ", " : "", outline.elementAt(e).x,
                                     outline.elementAt(e).y);
                    std::fprintf(out, "};\n");
                    table += QByteArray("    {GlyphShape::Glyph::") + glyphName(glyph) + ", " +
                             QByteArray::number(size.width()) + ", " +
                             QByteArray::number(size.height()) + ", " + (down ? "true" : "false") +
                             ", " + QByteArray::number(outline.elementCount()) + ", types" +
                             QByteArray::number(count) + ", xy" + QByteArray::number(count) +
                             "},\n";
                    ++count;
                }
            }
        }
    }
    std::fprintf(out,
                 "\n// In the order of their strokes.\ninline constexpr GlyphShape::Outline "
                 "all[] = {\n%s};\n\n} // namespace GlyphOutlines\n",
                 table.constData());
    return std::fclose(out) == 0 ? 0 : 1;
}
