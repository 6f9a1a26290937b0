/*
 * Draws the error box's icon as inline SVG: the shared shape at the skin's icon size gives a disc
 * and the cross's strokes, written as one circle and one path.
 */
#include "pictures.h"

#include "error_icon_shape.h"
#include "sSkin.h"
#include "text.h"

namespace zarvin::page {

QString errorIconSvg(const TsSkin& skin) {
    const double size = skin.messageIconSize;
    const zarvin::skin::ErrorIconShape shape = zarvin::skin::errorIconShape(
        size, skin.errorIconInset, skin.errorIconGlyphWidth, skin.errorIconGlyphArm);
    QString cross;
    // Each stroke becomes "M x0 y0 x1 y1"; SVG reads the second pair as a line-to, so every stroke
    // is its own segment in one path.
    for (const auto& stroke : shape.strokes)
        cross += QStringLiteral("M%1 %2 %3 %4")
                     .arg(number(stroke[0].x), number(stroke[0].y), number(stroke[1].x),
                          number(stroke[1].y));
    // The shape gives the disc's top-left corner, but circle takes its centre: a diameter of 32 at
    // left 0 gives cx 16, r 16.
    const double radius = shape.discDiameter / 2;
    return QStringLiteral("<svg class=\"message-icon\" viewBox=\"0 0 %1 %1\" width=\"%1\" "
                          "height=\"%1\" aria-hidden=\"true\"><circle cx=\"%2\" cy=\"%3\" "
                          "r=\"%4\" fill=\"%5\"/><path d=\"%6\" stroke=\"%7\" "
                          "stroke-width=\"%8\" stroke-linecap=\"round\"/></svg>")
        .arg(number(size), number(shape.discLeft + radius), number(shape.discTop + radius),
             number(radius), skin.errorIcon.name(), cross, skin.errorIconGlyph.name(),
             number(shape.strokeWidth));
}

} // namespace zarvin::page
