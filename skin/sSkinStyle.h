#pragma once

#include "sSkin.h"

#include <QProxyStyle>

#include <memory>

class QLineF;
class QPainter;

// A button's face: the skin's gradient along span, reversed while the button
// is down, inside its border.
void drawButtonFace(QPainter& painter, const QRect& r, const QLineF& span, bool down,
                    const TsSkin& skin);

// The skin as a style over Fusion: it draws the edits, the pick-only list,
// push buttons (whose caption fades to the hot colour under the mouse) and
// group boxes as the skin has them, for our controls and stock ones alike;
// the rest is Fusion in the skin's palette.
class TsSkinStyle : public QProxyStyle {
    Q_OBJECT
public:
    explicit TsSkinStyle(std::shared_ptr<const TsSkin> skin);

    // Makes the skin the application's look, unless it already is.
    static void install(const std::shared_ptr<const TsSkin>& skin);

    const TsSkin& skin() const { return *skin_; }
    // The skin a style draws, or the program's own while another style is on
    // (an error box before start-up has put on the skin).
    static const TsSkin& skinOf(const QStyle* style);
    // What a push button's caption is drawn in now, part way through a fade.
    QColor buttonCaptionColour(const QWidget* button) const;

    QPalette standardPalette() const override { return skin_->palette; }
    void polish(QWidget* widget) override;
    void unpolish(QWidget* widget) override;
    using QProxyStyle::polish;
    using QProxyStyle::unpolish;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget = nullptr) const override;
    QRect subElementRect(SubElement element, const QStyleOption* option,
                         const QWidget* widget = nullptr) const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QColor captionColour(const QWidget* button, bool enabled) const;
    void fadeCaption(QWidget* button, qreal target);

    std::shared_ptr<const TsSkin> skin_;
};
