#include "measures.h"

#include "layout.h"
#include "sControls.h"
#include "sSkin.h"
#include "text.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QLineEdit>
#include <QPainter>

#include <cmath>
#include <stdexcept>

namespace zarvin::page {

namespace {

// The class list's frame, inside which its line is centred.
constexpr int listFrameWidth = 1;

// The first column of an image that holds anything but white.
int firstInkedColumn(const QImage& image) {
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                return x;
    throw std::runtime_error("nothing was drawn");
}

// Where the desktop's line edit starts its text: the skin's style insets the
// edit's contents by the skin's margins, and Qt's line edit keeps its text a
// margin of its own further in. Measured on a line edit with those margins:
// where its text inks, less where the same text inks drawn at the edge.
int editTextIndent(const QFont& font, int marginX, int marginY) {
    // Room enough around the sample that none of it is clipped.
    constexpr int widthInSamples = 4;
    constexpr int spareHeight = 4;
    const QString sample = QStringLiteral("8");
    const QFontMetrics metrics(font);
    QLineEdit edit(sample);
    edit.setFont(font);
    edit.setFrame(false);
    edit.setTextMargins(marginX, marginY, marginX, marginY);
    QPalette palette = edit.palette();
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    edit.setPalette(palette);
    edit.resize(widthInSamples * (metrics.horizontalAdvance(sample) + marginX),
                metrics.height() + 2 * marginY + spareHeight);
    QImage inEdit(edit.size(), QImage::Format_RGB32);
    inEdit.fill(Qt::white);
    edit.render(&inEdit);
    QImage atEdge(edit.size(), QImage::Format_RGB32);
    atEdge.fill(Qt::white);
    QPainter painter(&atEdge);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(0, metrics.ascent(), sample);
    painter.end();
    return firstInkedColumn(inEdit) - firstInkedColumn(atEdge);
}

} // namespace

TextMeasures measureText(const TsSkin& skin) {
    const QStringList substitutes = skin.fontSubstitutes.value(u8(layout::fontFace));
    if (substitutes.isEmpty())
        throw std::runtime_error("the skin names no face for the layout's font");
    const QString face = substitutes.first();
    QFont bold(face);
    bold.setPixelSize(layout::fontPixelSize);
    bold.setBold(true);
    if (QFontInfo(bold).family() != face)
        throw std::runtime_error("the face " + face.toStdString() + " is not installed");

    const QFontMetrics metrics(bold);
    const QFontMetricsF exact(bold);
    // Where a line box of the label's height must start for its text to sit
    // where Qt centres one line in a box: on a whole pixel, as Qt rounds.
    const auto centredTop = [&](int boxHeight) {
        return std::round((boxHeight - (exact.ascent() + exact.descent())) / 2);
    };
    const int listHeight = layout::controlFor(layout::Role::ClassList).geometry.height;
    const double listTextTop = listFrameWidth + centredTop(listHeight - 2 * listFrameWidth);
    return {
        .lineHeight = metrics.height(),
        // As the desktop's label sets them.
        .tabStop = tabStopDistance(exact),
        .titleTextTop = centredTop(skin.titleHeight),
        .listTextTop = listTextTop,
        .listTextBottom = listHeight - listTextTop - metrics.height(),
        .editTextIndent = editTextIndent(bold, skin.editTextMarginX, skin.editTextMarginY),
    };
}

} // namespace zarvin::page
