#include "sSkinStyle.h"

#include "sApplication.h"

#include <QApplication>
#include <QEvent>
#include <QLineF>
#include <QPainter>
#include <QPushButton>
#include <QStyleOption>
#include <QVariantAnimation>

#include <cmath>
#include <utility>

namespace {

QColor mix(const QColor& from, const QColor& to, qreal t) {
    const auto channel = [t](int a, int b) { return qRound(a + (b - a) * t); };
    return QColor(channel(from.red(), to.red()), channel(from.green(), to.green()),
                  channel(from.blue(), to.blue()));
}

// How far a button's caption has faded toward the hot colour. It belongs to
// the button and goes with it; made the first time the mouse comes.
class CaptionFade : public QVariantAnimation {
public:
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
    static CaptionFade* of(const QWidget* button) {
        return static_cast<CaptionFade*>(
            button->findChild<QVariantAnimation*>(name(), Qt::FindDirectChildrenOnly));
    }

    qreal hotness = 0;
};

bool pickOnly(const QStyleOption* option) {
    const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option);
    return combo && !combo->editable;
}

bool framedEdit(const QStyleOption* option) {
    const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
    return frame && frame->lineWidth > 0;
}

// A one-pixel frame just inside r, drawn as filled edges so that it stays whole
// at any screen scale.
void drawBorder(QPainter& painter, const QRect& r, const QColor& colour) {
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
        painter.fillRect(QRect(x, r.top(), 1, 1), colour);
        painter.fillRect(QRect(x, r.bottom(), 1, 1), colour);
    }
    for (int y = r.top(); y <= r.bottom(); y += 2) {
        painter.fillRect(QRect(r.left(), y, 1, 1), colour);
        painter.fillRect(QRect(r.right(), y, 1, 1), colour);
    }
}

} // namespace

void drawButtonFace(QPainter& painter, const QRect& r, const QLineF& span, bool down,
                    const TsSkin& skin) {
    QLinearGradient face(span.p1(), span.p2());
    face.setColorAt(0, down ? skin.buttonBottom : skin.buttonTop);
    face.setColorAt(1, down ? skin.buttonTop : skin.buttonBottom);
    painter.fillRect(r, face);
    drawBorder(painter, r, skin.buttonBorder);
}

// ---------------------------------------------------------------------------

TsSkinStyle::TsSkinStyle(std::shared_ptr<const TsSkin> skin)
    : QProxyStyle(QStringLiteral("Fusion")), skin_(std::move(skin)) {}

const TsSkin& TsSkinStyle::skinOf(const QStyle* style) {
    if (const auto* skinned = qobject_cast<const TsSkinStyle*>(style))
        return skinned->skin();
    return internalSkin();
}

void TsSkinStyle::install(const std::shared_ptr<const TsSkin>& skin) {
    const auto* current = qobject_cast<const TsSkinStyle*>(QApplication::style());
    if (current && current->skin_ == skin)
        return;
    QApplication::setStyle(new TsSkinStyle(skin));
    // After the style, which may bring its own palette along.
    QApplication::setPalette(skin->palette);
}

void TsSkinStyle::polish(QWidget* widget) {
    QProxyStyle::polish(widget);
    if (qobject_cast<QPushButton*>(widget)) {
        widget->setAttribute(Qt::WA_Hover);
        widget->installEventFilter(this);
    }
}

void TsSkinStyle::unpolish(QWidget* widget) {
    if (qobject_cast<QPushButton*>(widget)) {
        widget->removeEventFilter(this);
        delete CaptionFade::of(widget);
    }
    QProxyStyle::unpolish(widget);
}

bool TsSkinStyle::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Enter || event->type() == QEvent::Leave)
        TApplication::guarded([&] {
            fadeCaption(static_cast<QWidget*>(watched), event->type() == QEvent::Enter ? 1 : 0);
        });
    return QProxyStyle::eventFilter(watched, event);
}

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
    fade->setDuration(static_cast<int>(skin_->fadeMilliseconds * distance));
    fade->setStartValue(fade->hotness);
    fade->setEndValue(target);
    if (distance > 0)
        fade->start();
}

QColor TsSkinStyle::captionColour(const QWidget* button, bool enabled) const {
    if (!enabled)
        return skin_->palette.color(QPalette::Disabled, QPalette::ButtonText);
    const CaptionFade* fade = button ? CaptionFade::of(button) : nullptr;
    return mix(skin_->buttonCaption, skin_->buttonCaptionHot, fade ? fade->hotness : 0);
}

QColor TsSkinStyle::buttonCaptionColour(const QWidget* button) const {
    return captionColour(button, button->isEnabled());
}

void TsSkinStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                QPainter* painter, const QWidget* widget) const {
    if (element == PE_PanelLineEdit && framedEdit(option)) {
        const QRect r = option->rect;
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
        if (!button)
            return;
        const QRect r = option->rect;
        const bool down = option->state & State_Sunken;
        drawButtonFace(*painter, r, QLineF(r.topLeft(), r.bottomLeft()), down, *skin_);
        if (option->state & State_HasFocus) {
            const int inset = skin_->buttonFocusInset;
            drawFocusRing(*painter, r.adjusted(inset, inset, -inset, -inset), skin_->focusRing);
        }
        painter->setPen(captionColour(widget, option->state & State_Enabled));
        painter->drawText(r.translated(down ? 1 : 0, down ? 1 : 0),
                          Qt::AlignCenter | Qt::TextSingleLine, button->text);
        return;
    }
    if (element == CE_ComboBoxLabel && pickOnly(option)) {
        const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option);
        const QRect r = option->rect;
        const int arrowBox = skin_->comboArrowBox;
        painter->setPen(option->palette.color(
            option->state & State_Enabled ? QPalette::Active : QPalette::Disabled, QPalette::Text));
        painter->drawText(r.adjusted(skin_->comboTextMarginX, skin_->comboTextMarginY, -arrowBox,
                                     -skin_->comboTextMarginY),
                          Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                          combo->currentText);
        if (option->state & State_HasFocus) {
            const int inset = skin_->comboFocusInset;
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
        painter->fillRect(r, option->palette.color(QPalette::Base));
        drawBorder(*painter, r,
                   option->state & State_HasFocus ? skin_->focusFrame : skin_->editBorder);
        const QColor text = option->palette.color(
            option->state & State_Enabled ? QPalette::Active : QPalette::Disabled, QPalette::Text);
        // A small downward triangle in the text colour, in the middle of its box.
        const qreal halfWidth = skin_->comboArrowWidth / 2.0;
        const qreal halfHeight = skin_->comboArrowHeight / 2.0;
        const QPointF centre(r.right() - skin_->comboArrowBox / 2.0 + 0.5, r.center().y() + 1.0);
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
    if (control == CC_GroupBox) {
        const auto* group = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
        if (group && !(group->subControls & SC_GroupBoxCheckBox)) {
            const QRect r = option->rect;
            const QFontMetrics& metrics = option->fontMetrics;
            const int frameTop = r.top() + metrics.height() / 2;
            const int captionLeft = r.left() + skin_->groupCaptionLeft;
            const int gap = skin_->groupCaptionGap;
            const int captionWidth =
                group->text.isEmpty() ? 0 : metrics.horizontalAdvance(group->text);

            // The top edge is left open behind the caption so the window shows
            // through.
            const QColor border = skin_->groupBorder;
            const int gapStart = captionWidth > 0 ? captionLeft - gap : r.right() + 1;
            const int gapEnd = captionWidth > 0 ? captionLeft + captionWidth + gap : r.right() + 1;
            const int sideHeight = r.bottom() + 1 - frameTop;
            painter->fillRect(QRect(r.left(), frameTop, gapStart - r.left(), 1), border);
            painter->fillRect(QRect(gapEnd, frameTop, r.right() + 1 - gapEnd, 1), border);
            painter->fillRect(QRect(r.left(), frameTop, 1, sideHeight), border);
            painter->fillRect(QRect(r.right(), frameTop, 1, sideHeight), border);
            painter->fillRect(QRect(r.left(), r.bottom(), r.width(), 1), border);

            if (captionWidth > 0) {
                painter->setPen(skin_->groupCaption);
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
        return option->rect.adjusted(x, y, -x, -y);
    }
    return QProxyStyle::subElementRect(element, option, widget);
}
