#pragma once

#include "sSkin.h"

#include <QProxyStyle>

#include <memory>

class QStyleOptionTitleBar;

// The skin as a style over Fusion: it draws the edits, the pick-only list,
// push buttons (whose caption fades to the hot colour under the mouse) and
// group boxes, the window's frame with its shadow, its title bar and the
// title bar's buttons, and the error icon, as the skin has them, for our
// widgets and stock ones alike; the rest is Fusion in the skin's palette.
class TsSkinStyle : public QProxyStyle {
    Q_OBJECT
public:
    // Width of the soft shadow round a window's frame; PE_FrameWindow draws
    // it, inside the option's rectangle, where the option is State_Raised.
    static constexpr PixelMetric PM_WindowShadowMargin = PixelMetric(PM_CustomBase + 1);
    // Whether windows cast the skin's shadow where the desktop can show one.
    static constexpr StyleHint SH_WindowShadow = StyleHint(SH_CustomBase + 1);

    explicit TsSkinStyle(std::shared_ptr<const TsSkin> skin);

    // Makes the skin the application's look, unless it already is.
    static void install(const std::shared_ptr<const TsSkin>& skin);

    const TsSkin& skin() const { return *skin_; }
    // The skin a style draws, or the program's own while another style is on
    // (an error box before start-up has put on the skin).
    static const TsSkin& skinOf(const QStyle* style);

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
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                         SubControl subControl, const QWidget* widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QColor captionColour(const QWidget* button, bool enabled) const;
    void fadeCaption(QWidget* button, qreal target);
    void drawTitleBar(const QStyleOptionTitleBar& bar, QPainter& painter,
                      const QWidget* widget) const;
    QRect titleBarRect(const QStyleOptionTitleBar& bar, SubControl subControl) const;

    std::shared_ptr<const TsSkin> skin_;
    // The pictures the style draws as icons, in the skin's colours and at
    // any size.
    QIcon closeGlyph_;
    QIcon minimiseGlyph_;
    QIcon errorIcon_;
};
