/*
 * Skinned widgets: a label that lays out tabs and line feeds itself, an edit, a pick-only combo
 * box and a button that is never default. TsLabel's sizeHint and paintEvent share walkLine, so the
 * width that is measured and the positions that are drawn come from the same tab-stop arithmetic.
 * tabStopDistance ties the stops to the font's average character width. The label resizes to its
 * hint on setCaption and on a font change.
 */
#include "sControls.h"

#include "sApplication.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QStyledItemDelegate>

#include <algorithm>
#include <cmath>

namespace {

// Splits a caption into its lines; a final line feed ends the last line
// rather than starting an empty one.
QList<QStringView> linesOf(const QString& text) {
    QList<QStringView> lines = QStringView(text).split(u'\n');
    // Example: "a\nb\n" splits into "a", "b", "", and the last is dropped; a lone "" stays as one
    // line, so an empty label still reserves one line's height.
    if (lines.size() > 1 && lines.back().isEmpty())
        lines.pop_back();
    return lines;
}

// Runs f(segment, x) for each tab-free piece of a line at its x position and
// returns the line's width.
template <class F> qreal walkLine(const QFontMetricsF& metrics, QStringView line, F&& f) {
    const qreal stop = tabStopDistance(metrics);
    qreal x = 0;
    for (qsizetype start = 0;;) {
        const qsizetype tab = line.indexOf(u'\t', start);
        const QStringView piece = line.mid(start, tab < 0 ? -1 : tab - start);
        f(piece, x);
        // Added even for an empty piece, which adds nothing, so consecutive tabs each take a stop
        // of their own.
        x += metrics.horizontalAdvance(piece.toString());
        if (tab < 0)
            return x;
        // Jumps to the next multiple of stop strictly past x: with stop 56 and x 56, floor gives 1
        // and x becomes 112, so a piece ending exactly on a stop still advances a full stop.
        x = (std::floor(x / stop) + 1) * stop;
        start = tab + 1;
    }
}

} // namespace

qreal tabStopDistance(const QFontMetricsF& metrics) {
    return TsLabel::tabStopAverageChars * metrics.averageCharWidth();
}

qreal expandedLineWidth(const QFontMetricsF& metrics, QStringView line) {
    return walkLine(metrics, line, [](QStringView, qreal) {});
}

// ---------------------------------------------------------------------------

TsGroupBox::TsGroupBox(QWidget* parent) : QGroupBox(parent) {}

// ---------------------------------------------------------------------------

TsLabel::TsLabel(QWidget* parent) : QLabel(parent) {
    // Never filled, so the group shows through; never read as markup.
    setTextFormat(Qt::PlainText);
}

void TsLabel::setCaption(const QString& caption) {
    setText(caption);
    resize(sizeHint());
}

QSize TsLabel::sizeHint() const {
    return TApplication::guarded([this] {
        const QFontMetricsF metrics(font());
        const QList<QStringView> lines = linesOf(text());
        qreal width = 0;
        for (QStringView line : lines)
            width = std::max(width, expandedLineWidth(metrics, line));
        // Height comes from the integer metrics, the same value paintEvent steps by, so the hint
        // covers every drawn line.
        const int lineHeight = QFontMetrics(font()).height();
        return QSize(static_cast<int>(std::ceil(width)),
                     lineHeight * static_cast<int>(lines.size()));
    });
}

void TsLabel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    const QFontMetricsF metrics(font());
    const int lineHeight = QFontMetrics(font()).height();
    int top = 0;
    for (QStringView line : linesOf(text())) {
        walkLine(metrics, line, [&](QStringView piece, qreal x) {
            if (!piece.isEmpty())
                p.drawText(QPointF(x, top + metrics.ascent()), piece.toString());
        });
        top += lineHeight;
    }
}

void TsLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        TApplication::guarded([this] { resize(sizeHint()); });
}

// ---------------------------------------------------------------------------

TsEdit::TsEdit(QWidget* parent) : QLineEdit(parent) {
    setMaxLength(textLimit);
}

void TsEdit::setText(const QString& text) {
    QLineEdit::setText(text);
    setCursorPosition(0);
}

// ---------------------------------------------------------------------------

TsComboBox::TsComboBox(QWidget* parent) : QComboBox(parent) {
    setEditable(false);
}

void TsComboBox::showPopup() {
    // The list is only built when first opened, to keep it out of start-up.
    // The plain delegate honours each item's size hint, which sets the height.
    TApplication::guarded([this] {
        // Installed once, on the first opening; later calls only show the list.
        if (!popupPrepared_) {
            setItemDelegate(new QStyledItemDelegate(this));
            popupPrepared_ = true;
        }
        QComboBox::showPopup();
    });
}

void TsComboBox::setItemHeight(int height) {
    // Only the items present now get this height; items added later keep the default.
    for (int i = 0; i < count(); ++i)
        setItemData(i, QSize(0, height), Qt::SizeHintRole);
}

// ---------------------------------------------------------------------------

TsButton::TsButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {
    setAutoDefault(false);
    setDefault(false);
}
