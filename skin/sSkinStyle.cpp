/*
 * A Fusion-based proxy style that paints one skin's look: the window frame with its soft shadow,
 * the title bar and its drawn buttons, framed edits, pick-only combo boxes, push buttons whose
 * captions fade toward a hot colour, and group boxes whose top edge opens behind the caption. The
 * skin is shared with the icons the constructor builds, so each drawn icon keeps it alive. polish
 * gives each push button an event filter, whose Enter and Leave events drive a CaptionFade child;
 * captionColour reads that fade when CE_PushButton paints the caption. Title bar geometry comes
 * only from titleBarRect, which serves both subControlRect and drawTitleBar, so what the bar
 * paints and where it reports its parts agree.
 */
#include "sSkinStyle.h"

#include "error_icon_shape.h"
#include "sApplication.h"

#include <QApplication>
#include <QEvent>
#include <QIconEngine>
#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>
#include <QStyleOption>
#include <QVariantAnimation>

#include <cmath>
#include <functional>
#include <utility>

namespace {

// Blends each channel linearly and keeps no alpha, so the result is opaque; for example, halfway
// (t = 0.5) from 0 to 255 gives qRound(127.5) = 128.
QColor mix(const QColor& from, const QColor& to, qreal t) {
    const auto channel = [t](int a, int b) { return qRound(a + (b - a) * t); };
    return QColor(channel(from.red(), to.red()), channel(from.green(), to.green()),
                  channel(from.blue(), to.blue()));
}

// How far a button's caption has faded toward the hot colour. It belongs to
// the button and goes with it; made the first time the mouse comes.
class CaptionFade : public QVariantAnimation {
public:
    // The animation is the button's child and the connection uses the button as its context, so
    // both go away with the button; each new value is stored as hotness and the button is
    // repainted inside TApplication::guarded.
    explicit CaptionFade(QWidget* button) : QVariantAnimation(button) {
        setObjectName(name());
        connect(this, &QVariantAnimation::valueChanged, button, [this, button](const QVariant& v) {
            TApplication::guarded([&] {
                hotness = v.toReal();
                button->update();
            });
        });
    }
    static QString name() { return QStringLiteral("captionFade"); }
    // Looks only at direct children with the fixed object name; the static_cast takes any such
    // QVariantAnimation to be a CaptionFade.
    static CaptionFade* of(const QWidget* button) {
        return static_cast<CaptionFade*>(
            button->findChild<QVariantAnimation*>(name(), Qt::FindDirectChildrenOnly));
    }

    // 0 is the plain caption and 1 the hot one; kept apart from the animation so it survives
    // stop() and serves as the next fade's starting value.
    qreal hotness = 0;
};

// True only for a non-editable combo box; editable ones and other options keep Fusion's drawing.
bool pickOnly(const QStyleOption* option) {
    const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option);
    return combo && !combo->editable;
}

// A line width of zero marks a frameless edit, which Fusion keeps drawing.
bool framedEdit(const QStyleOption* option) {
    const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
    return frame && frame->lineWidth > 0;
}

// A one-pixel frame just inside r, drawn as filled edges so that it stays whole
// at any screen scale.
void drawBorder(QPainter& painter, const QRect& r, const QColor& colour) {
    // Top, bottom, left and right edges in turn; bottom() and right() are the last pixels inside
    // r, and the corners are filled twice in the same colour.
    painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), colour);
    painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), colour);
    painter.fillRect(QRect(r.left(), r.top(), 1, r.height()), colour);
    painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), colour);
}

// The dotted ring that marks a focused button or list, just inside r.
void drawFocusRing(QPainter& painter, const QRect& r, const QColor& colour) {
    // Every other pixel of each edge, as filled squares that stay crisp at
    // any screen scale.
    for (int x = r.left(); x <= r.right(); x += 2) {
        // Dots fall on every other column counted from the left, so for r from x = 0 to 4 they are
        // at 0, 2 and 4.
        painter.fillRect(QRect(x, r.top(), 1, 1), colour);
        painter.fillRect(QRect(x, r.bottom(), 1, 1), colour);
    }
    for (int y = r.top(); y <= r.bottom(); y += 2) {
        painter.fillRect(QRect(r.left(), y, 1, 1), colour);
        painter.fillRect(QRect(r.right(), y, 1, 1), colour);
    }
}

// A button's face: the skin's gradient along span, reversed while the button
// is down, inside its border.
void drawButtonFace(QPainter& painter, const QRect& r, const QLineF& span, bool down,
                    const TsSkin& skin) {
    // The gradient runs from span's first point to its second; swapping the stops while down makes
    // a pressed button look sunk.
    QLinearGradient face(span.p1(), span.p2());
    face.setColorAt(0, down ? skin.buttonBottom : skin.buttonTop);
    face.setColorAt(1, down ? skin.buttonTop : skin.buttonBottom);
    painter.fillRect(r, face);
    drawBorder(painter, r, skin.buttonBorder);
}

// A title bar button's glyph: a cross, or a bar along the bottom, in the
// button's caption colour, hot while the mouse is over it. Drawn as lines so
// it is sharp at every screen scale; r is the button, whose size the skin's
// inset and pen are given for.
void drawTitleGlyph(QPainter& painter, const QRectF& r, bool close, bool hot, const TsSkin& skin) {
    // The inset and pen are given for a button of titleButtonSize, so drawing the glyph at twice
    // that width, as on a 2x screen, doubles both.
    const qreal scale = r.width() / skin.titleButtonSize;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(hot ? skin.buttonCaptionHot : skin.buttonCaption,
                        skin.titleGlyphPen * scale, Qt::SolidLine, Qt::RoundCap));
    const qreal inset = skin.titleGlyphInset * scale;
    const QRectF g = r.adjusted(inset, inset, -inset, -inset);
    if (close) {
        painter.drawLine(g.topLeft(), g.bottomRight());
        painter.drawLine(g.topRight(), g.bottomLeft());
    } else {
        // The minimise glyph is one line along the bottom of the inset rectangle.
        painter.drawLine(QPointF(g.left(), g.bottom()), g.bottomRight());
    }
}

// The error icon: a red disc with a light cross, drawn as shapes so it is
// sharp at every screen scale; r is the icon, whose size the skin's inset is
// given for.
void drawErrorIcon(QPainter& painter, const QRectF& r, const TsSkin& skin) {
    // Only the inset is scaled; the glyph width is passed unscaled to the shape, as the header
    // gives it as a share of the icon's width.
    const qreal scale = r.width() / skin.messageIconSize;
    const zarvin::skin::ErrorIconShape shape = zarvin::skin::errorIconShape(
        r.width(), skin.errorIconInset * scale, skin.errorIconGlyphWidth, skin.errorIconGlyphArm);
    // The shape's points are relative to the icon's top-left corner.
    const auto at = [&r](zarvin::skin::Point p) { return QPointF(r.left() + p.x, r.top() + p.y); };
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(skin.errorIcon);
    painter.drawEllipse(QRectF(r.left() + shape.discLeft, r.top() + shape.discTop,
                               shape.discDiameter, shape.discDiameter));
    painter.setPen(QPen(skin.errorIconGlyph, shape.strokeWidth, Qt::SolidLine, Qt::RoundCap));
    for (const auto& stroke : shape.strokes)
        painter.drawLine(at(stroke[0]), at(stroke[1]));
}

// An icon the style draws itself, at whatever size and scale it is asked for;
// QIcon::Active is its look under the mouse.
class DrawnIcon : public QIconEngine {
public:
    using Draw = std::function<void(QPainter&, const QRectF&, QIcon::Mode)>;
    explicit DrawnIcon(Draw draw) : draw_(std::move(draw)) {}

    // save and restore keep the draw function's render hint, pen and brush from leaking into the
    // caller's painter.
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
        painter->save();
        draw_(*painter, QRectF(rect), mode);
        painter->restore();
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return scaledPixmap(size, mode, state, 1);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        // The pixmap holds size × scale device pixels and carries that ratio, so painting it in
        // logical coordinates fills it; 16×16 at scale 2 gives a 32×32 pixmap drawn as 16×16, and
        // the transparent fill lets the unpainted parts show through.
        QPixmap pixmap(size * scale);
        pixmap.setDevicePixelRatio(scale);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        return pixmap;
    }
    // The copy shares the draw function's captured skin pointer.
    QIconEngine* clone() const override { return new DrawnIcon(draw_); }

private:
    Draw draw_;
};

} // namespace

// ---------------------------------------------------------------------------

TsSkinStyle::TsSkinStyle(std::shared_ptr<const TsSkin> skin)
    : QProxyStyle(QStringLiteral("Fusion")), skin_(std::move(skin)) {
    // Each icon keeps the skin alive for as long as it is drawn.
    const std::shared_ptr<const TsSkin> look = skin_;
    // Each title glyph icon shows its hot colour when asked for the Active mode, as drawTitleBar
    // does under the mouse.
    const auto titleGlyph = [look](bool close) {
        return QIcon(new DrawnIcon([look, close](QPainter& p, const QRectF& r, QIcon::Mode mode) {
            drawTitleGlyph(p, r, close, mode == QIcon::Active, *look);
        }));
    };
    closeGlyph_ = titleGlyph(true);
    minimiseGlyph_ = titleGlyph(false);
    errorIcon_ = QIcon(new DrawnIcon(
        [look](QPainter& p, const QRectF& r, QIcon::Mode) { drawErrorIcon(p, r, *look); }));
}

// Any style that is not a TsSkinStyle, including the one in use before install, falls back to the
// internal skin.
const TsSkin& TsSkinStyle::skinOf(const QStyle* style) {
    if (const auto* skinned = qobject_cast<const TsSkinStyle*>(style))
        return skinned->skin();
    return internalSkin();
}

// Compares the shared pointers, not the skins they hold: only the very same skin object leaves the
// style and palette as they are.
void TsSkinStyle::install(const std::shared_ptr<const TsSkin>& skin) {
    const auto* current = qobject_cast<const TsSkinStyle*>(QApplication::style());
    if (current && current->skin_ == skin)
        return;
    // QApplication takes ownership of the new style.
    QApplication::setStyle(new TsSkinStyle(skin));
    // After the style, which may bring its own palette along.
    QApplication::setPalette(skin->palette);
}

void TsSkinStyle::polish(QWidget* widget) {
    QProxyStyle::polish(widget);
    // Only push buttons fade their captions; WA_Hover makes Qt repaint them as the mouse comes and
    // goes, and the filter feeds fadeCaption.
    if (qobject_cast<QPushButton*>(widget)) {
        widget->setAttribute(Qt::WA_Hover);
        widget->installEventFilter(this);
    }
}

void TsSkinStyle::unpolish(QWidget* widget) {
    // Removing the filter and deleting the fade leaves a button that leaves this style without a
    // running animation or a stale hotness.
    if (qobject_cast<QPushButton*>(widget)) {
        widget->removeEventFilter(this);
        delete CaptionFade::of(widget);
    }
    QProxyStyle::unpolish(widget);
}

// Enter and Leave are only watched, never consumed: the base filter still decides what happens to
// every event.
bool TsSkinStyle::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Enter || event->type() == QEvent::Leave)
        TApplication::guarded([&] {
            // Entering fades toward the hot colour (1), leaving back to the plain one (0).
            fadeCaption(static_cast<QWidget*>(watched), event->type() == QEvent::Enter ? 1 : 0);
        });
    return QProxyStyle::eventFilter(watched, event);
}

// A button the mouse has never entered has no fade, and leaving it needs none; the first Enter
// creates one.
void TsSkinStyle::fadeCaption(QWidget* button, qreal target) {
    CaptionFade* fade = CaptionFade::of(button);
    if (!fade) {
        if (target == 0)
            return;
        fade = new CaptionFade(button);
    }
    fade->stop();
    // A fade that turns back part way takes only the time of the way back.
    const qreal distance = std::abs(target - fade->hotness);
    // Duration scales with the distance left: with fadeMilliseconds 200 and hotness 0.3 when the
    // mouse leaves, the fade runs 60 ms from 0.3 to 0; a zero distance is stopped but not
    // restarted.
    fade->setDuration(static_cast<int>(skin_->fadeMilliseconds * distance));
    fade->setStartValue(fade->hotness);
    fade->setEndValue(target);
    if (distance > 0)
        fade->start();
}

// A disabled caption takes the palette's disabled button text and ignores any fade; with no widget
// the caption is the plain colour.
QColor TsSkinStyle::captionColour(const QWidget* button, bool enabled) const {
    if (!enabled)
        return skin_->palette.color(QPalette::Disabled, QPalette::ButtonText);
    const CaptionFade* fade = button ? CaptionFade::of(button) : nullptr;
    return mix(skin_->buttonCaption, skin_->buttonCaptionHot, fade ? fade->hotness : 0);
}

void TsSkinStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                QPainter* painter, const QWidget* widget) const {
    if (element == PE_FrameWindow) {
        // The frame is the window's whole visible rectangle, which its title
        // bar and client area cover but for the border.
        QRect frame = option->rect;
        painter->save();
        // A raised frame gets the shadow: the frame is inset by shadowSize, the same margin
        // pixelMetric reports for PM_WindowShadowMargin, and the rings fill that margin.
        if (option->state & State_Raised) {
            const int margin = skin_->shadowSize;
            frame.adjust(margin, margin, -margin, -margin);
            // Rings of falling opacity make a soft shadow around the frame.
            painter->setRenderHint(QPainter::Antialiasing);
            QColor shade = skin_->shadow;
            const int offset = skin_->shadowOffset;
            for (int i = margin; i > 0; --i) {
                // t grows toward the frame: with margin 4 it is 0.2 for the outer ring and 0.8 for
                // the inner one, so at opacity and density 1 the alphas are 0.01 and 0.16; each
                // ring contains the ones inside it, so the darkness adds up near the frame.
                const qreal t = 1.0 - qreal(i) / (margin + 1);
                shade.setAlphaF(static_cast<float>(skin_->shadowOpacity * t * t / margin *
                                                   skin_->shadowDensity));
                QPainterPath ring;
                // Each ring is shifted down by shadowOffset and rounded by its own distance from
                // the frame.
                ring.addRoundedRect(QRectF(frame).adjusted(-i, -i + offset, i, i + offset), i, i);
                painter->fillPath(ring, shade);
            }
        }
        // The border shows only where the title bar and client area leave the frame uncovered.
        painter->fillRect(frame, skin_->frameBorder);
        painter->restore();
        return;
    }
    if (element == PE_PanelLineEdit && framedEdit(option)) {
        const QRect r = option->rect;
        // The edit is filled with the palette's Base colour, then framed in the focus colour while
        // it has the keyboard.
        painter->fillRect(r, option->palette.color(QPalette::Base));
        drawBorder(*painter, r,
                   option->state & State_HasFocus ? skin_->focusFrame : skin_->editBorder);
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void TsSkinStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                              const QWidget* widget) const {
    if (element == CE_PushButton) {
        const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
        // An option of the wrong kind draws nothing at all.
        if (!button)
            return;
        const QRect r = option->rect;
        const bool down = option->state & State_Sunken;
        // The gradient runs down the left edge, from top to bottom.
        drawButtonFace(*painter, r, QLineF(r.topLeft(), r.bottomLeft()), down, *skin_);
        if (option->state & State_HasFocus) {
            const int inset = skin_->buttonFocusInset;
            drawFocusRing(*painter, r.adjusted(inset, inset, -inset, -inset), skin_->focusRing);
        }
        painter->setPen(captionColour(widget, option->state & State_Enabled));
        // The shift comes through proxy(), which pixelMetric answers with buttonPressedShift for
        // both directions.
        const int shiftX =
            down ? proxy()->pixelMetric(PM_ButtonShiftHorizontal, option, widget) : 0;
        const int shiftY = down ? proxy()->pixelMetric(PM_ButtonShiftVertical, option, widget) : 0;
        // The caption is centred on the whole button, not on a contents rectangle.
        painter->drawText(r.translated(shiftX, shiftY), Qt::AlignCenter | Qt::TextSingleLine,
                          button->text);
        return;
    }
    if (element == CE_ComboBoxLabel && pickOnly(option)) {
        const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option);
        const QRect r = option->rect;
        const int arrowBox = skin_->comboArrowBox;
        painter->setPen(option->palette.color(
            option->state & State_Enabled ? QPalette::Active : QPalette::Disabled, QPalette::Text));
        // The text keeps the skin's margins on the left, top and bottom and stops short of the
        // arrow box on the right.
        painter->drawText(r.adjusted(skin_->comboTextMarginX, skin_->comboTextMarginY, -arrowBox,
                                     -skin_->comboTextMarginY),
                          Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                          combo->currentText);
        if (option->state & State_HasFocus) {
            const int inset = skin_->comboFocusInset;
            // The focus ring likewise stops at the arrow box, so it encloses only the text.
            drawFocusRing(*painter, r.adjusted(inset, inset, -arrowBox, -inset), skin_->focusRing);
        }
        return;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

void TsSkinStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                     QPainter* painter, const QWidget* widget) const {
    if (control == CC_ComboBox && pickOnly(option)) {
        // The frame and the arrow; the caption and the focus ring follow as
        // the list's label.
        const QRect r = option->rect;
        // Same fill and frame as a framed edit, so a pick-only list looks like one.
        painter->fillRect(r, option->palette.color(QPalette::Base));
        drawBorder(*painter, r,
                   option->state & State_HasFocus ? skin_->focusFrame : skin_->editBorder);
        const QColor text = option->palette.color(
            option->state & State_Enabled ? QPalette::Active : QPalette::Disabled, QPalette::Text);
        // A small downward triangle in the text colour, in the middle of its box.
        const qreal halfWidth = skin_->comboArrowWidth / 2.0;
        const qreal halfHeight = skin_->comboArrowHeight / 2.0;
        // right() is the box's last pixel, one short of its edge: half a pixel
        // on puts the tip on a pixel's centre, where an odd-width arrow is
        // crisp; it sits a pixel below the middle, where the skin draws it.
        constexpr qreal lastPixelToEdge = 0.5, belowMiddle = 1.0;
        const QPointF centre(r.right() - skin_->comboArrowBox / 2.0 + lastPixelToEdge,
                             r.center().y() + belowMiddle);
        // A flat top edge comboArrowWidth wide, half the arrow's height above the centre, and a
        // tip half its height below it.
        const QPointF arrow[] = {centre + QPointF(-halfWidth, -halfHeight),
                                 centre + QPointF(halfWidth, -halfHeight),
                                 centre + QPointF(0, halfHeight)};
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(text);
        painter->drawPolygon(arrow, 3);
        painter->restore();
        return;
    }
    if (control == CC_TitleBar) {
        if (const auto* bar = qstyleoption_cast<const QStyleOptionTitleBar*>(option)) {
            drawTitleBar(*bar, *painter, widget);
            return;
        }
    }
    if (control == CC_GroupBox) {
        const auto* group = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
        // Group boxes with a check box go to Fusion.
        if (group && !(group->subControls & SC_GroupBoxCheckBox)) {
            const QRect r = option->rect;
            const QFontMetrics& metrics = option->fontMetrics;
            // The frame's top edge runs through the middle of the caption's line height.
            const int frameTop = r.top() + metrics.height() / 2;
            const int captionLeft = r.left() + skin_->groupCaptionLeft;
            const int gap = skin_->groupCaptionGap;
            const int captionWidth =
                group->text.isEmpty() ? 0 : metrics.horizontalAdvance(group->text);

            // The top edge is left open behind the caption so the window shows
            // through.
            const QColor border = skin_->groupBorder;
            // Without a caption both ends sit just past the right edge, so the first fill draws
            // the whole top edge and the second has no width; with captionLeft 8, gap 2 and a
            // 40-pixel caption, the edge runs to x 5, stays open from 6 to 49 and resumes at 50.
            const int gapStart = captionWidth > 0 ? captionLeft - gap : r.right() + 1;
            const int gapEnd = captionWidth > 0 ? captionLeft + captionWidth + gap : r.right() + 1;
            // Counts the rows from the top edge through the last row of r.
            const int sideHeight = r.bottom() + 1 - frameTop;
            painter->fillRect(QRect(r.left(), frameTop, gapStart - r.left(), 1), border);
            painter->fillRect(QRect(gapEnd, frameTop, r.right() + 1 - gapEnd, 1), border);
            painter->fillRect(QRect(r.left(), frameTop, 1, sideHeight), border);
            painter->fillRect(QRect(r.right(), frameTop, 1, sideHeight), border);
            painter->fillRect(QRect(r.left(), r.bottom(), r.width(), 1), border);

            if (captionWidth > 0) {
                painter->setPen(skin_->groupCaption);
                // The caption sits at the box's top, its line's middle on the frame's top edge.
                painter->drawText(QRect(captionLeft, r.top(), captionWidth, metrics.height()),
                                  Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, group->text);
            }
            return;
        }
    }
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}

QRect TsSkinStyle::subElementRect(SubElement element, const QStyleOption* option,
                                  const QWidget* widget) const {
    // An edit's text keeps clear of its one-pixel frame by the skin's margins.
    if (element == SE_LineEditContents && framedEdit(option)) {
        const int x = skin_->editTextMarginX, y = skin_->editTextMarginY;
        // The contents rectangle is inset by the skin's margins on each side.
        return option->rect.adjusted(x, y, -x, -y);
    }
    return QProxyStyle::subElementRect(element, option, widget);
}

void TsSkinStyle::drawTitleBar(const QStyleOptionTitleBar& bar, QPainter& painter,
                               const QWidget* widget) const {
    const QRect r = bar.rect;
    // The gradient is drawn only when the label is asked for.
    if (bar.subControls & SC_TitleBarLabel) {
        QLinearGradient fill(r.left(), r.top(), r.left(), r.top() + r.height());
        fill.setColorAt(0, skin_->titleTop);
        fill.setColorAt(1, skin_->titleBottom);
        painter.fillRect(r, fill);
    }
    // The icon is painted at the rectangle titleBarRect gives for the system menu.
    if (bar.subControls & SC_TitleBarSysMenu && !bar.icon.isNull())
        bar.icon.paint(&painter, titleBarRect(bar, SC_TitleBarSysMenu));
    if (bar.subControls & SC_TitleBarLabel) {
        // The caption, bold, dimmed while the window is inactive.
        painter.save();
        // The caption is bold whatever the painter's font is.
        QFont captionFont = painter.font();
        captionFont.setBold(true);
        painter.setFont(captionFont);
        painter.setPen(bar.state & State_Active ? skin_->titleCaption
                                                : skin_->titleCaptionInactive);
        painter.drawText(titleBarRect(bar, SC_TitleBarLabel),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, bar.text);
        painter.restore();
    }
    const std::pair<SubControl, StandardPixmap> buttons[] = {
        {SC_TitleBarMinButton, SP_TitleBarMinButton},
        {SC_TitleBarCloseButton, SP_TitleBarCloseButton},
    };
    for (const auto& [subControl, glyph] : buttons) {
        const QRect button = titleBarRect(bar, subControl);
        // Skips buttons that are not asked for, and the minimise button of a window without the
        // minimise hint, whose rectangle is empty.
        if (!(bar.subControls & subControl) || button.isEmpty())
            continue;
        // The face shows only under the mouse or while pressed.
        const bool active = bar.activeSubControls & subControl;
        // Hot and down both need this button to be the active subcontrol, so the mouse over
        // another button does not light this one.
        const bool hot = active && bar.state & State_MouseOver;
        const bool down = active && bar.state & State_Sunken;
        if (hot || down)
            drawButtonFace(
                painter, button,
                QLineF(button.left(), button.top(), button.left(), button.top() + button.height()),
                down, *skin_);
        // proxy() returns this style's drawn glyphs; the Active mode draws the glyph in the hot
        // caption colour.
        proxy()
            ->standardIcon(glyph, &bar, widget)
            .paint(&painter, button, Qt::AlignCenter, hot ? QIcon::Active : QIcon::Normal);
    }
}

QRect TsSkinStyle::titleBarRect(const QStyleOptionTitleBar& bar, SubControl subControl) const {
    const QRect r = bar.rect;
    const int size = skin_->titleButtonSize;
    // Centres the buttons vertically: in a 30-pixel bar, 18-pixel buttons start 6 pixels down.
    const int buttonTop = r.top() + (r.height() - size) / 2;
    // The close button's right edge sits titleButtonMargin from the bar's right end; in a 400-wide
    // bar with size 18 and margin 4 it starts at x 378, and a minimise button with spacing 2 at
    // 358.
    const QRect close(r.left() + r.width() - size - skin_->titleButtonMargin, buttonTop, size,
                      size);
    const QRect minimise = bar.titleBarFlags & Qt::WindowMinimizeButtonHint
                               ? close.translated(-size - skin_->titleButtonSpacing, 0)
                               : QRect();
    const int iconSize = skin_->titleIconSize;
    switch (subControl) {
    case SC_TitleBarCloseButton:
        return close;
    case SC_TitleBarMinButton:
        return minimise;
    case SC_TitleBarSysMenu:
        if (bar.icon.isNull())
            return {};
        return {r.left() + skin_->titleIconLeft, r.top() + (r.height() - iconSize) / 2, iconSize,
                iconSize};
    case SC_TitleBarLabel: {
        const int left =
            r.left() + (bar.icon.isNull() ? skin_->titleCaptionLeft
                                          : skin_->titleIconLeft + iconSize + skin_->titleIconGap);
        // The caption starts after the icon or at titleCaptionLeft, and ends titleCaptionGap
        // before the leftmost button, taking the bar's full height.
        const int buttonsLeft = minimise.isNull() ? close.left() : minimise.left();
        return {left, r.top(), buttonsLeft - left - skin_->titleCaptionGap, r.height()};
    }
    default:
        return {};
    }
}

QRect TsSkinStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                  SubControl subControl, const QWidget* widget) const {
    if (control == CC_TitleBar)
        if (const auto* bar = qstyleoption_cast<const QStyleOptionTitleBar*>(option))
            return titleBarRect(*bar, subControl);
    return QProxyStyle::subControlRect(control, option, subControl, widget);
}

int TsSkinStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                             const QWidget* widget) const {
    // The same margin PE_FrameWindow insets the frame by.
    if (metric == PM_WindowShadowMargin)
        return skin_->shadowSize;
    switch (metric) {
    case PM_TitleBarHeight:
        return skin_->titleHeight;
    case PM_TitleBarButtonSize:
        return skin_->titleButtonSize;
    case PM_MdiSubWindowFrameWidth: // a window's frame, drawn by PE_FrameWindow
        return skin_->frameBorderWidth;
    case PM_MessageBoxIconSize:
        return skin_->messageIconSize;
    case PM_ButtonShiftHorizontal:
    case PM_ButtonShiftVertical:
        return skin_->buttonPressedShift;
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

int TsSkinStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                           QStyleHintReturn* returnData) const {
    // The bool comes back as 0 or 1.
    if (hint == SH_WindowShadow)
        return skin_->extendedBorders;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

QIcon TsSkinStyle::standardIcon(StandardPixmap icon, const QStyleOption* option,
                                const QWidget* widget) const {
    // The drawn icons are built once in the constructor; every other icon comes from Fusion.
    switch (icon) {
    case SP_TitleBarCloseButton:
        return closeGlyph_;
    case SP_TitleBarMinButton:
        return minimiseGlyph_;
    case SP_MessageBoxCritical:
        return errorIcon_;
    default:
        return QProxyStyle::standardIcon(icon, option, widget);
    }
}
