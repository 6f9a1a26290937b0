#pragma once

#include <QAbstractButton>
#include <QStyle>
#include <QWidget>

#include <optional>

class QStyleOptionTitleBar;

// One of the title bar's buttons: the style draws it as that part of the bar,
// with its face under the mouse and while pressed.
class TsTitleButton : public QAbstractButton {
    Q_OBJECT
public:
    TsTitleButton(QStyle::SubControl part, QWidget* parent);
    QStyle::SubControl part() const { return part_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QStyle::SubControl part_;
};

// The skin's title bar: the window's icon, its caption, and the buttons to
// minimise and close it. Dragging it moves the window. The caption dims while
// the window is inactive.
class TsTitleBar : public QWidget {
    Q_OBJECT
public:
    enum class Buttons { Close, MinimiseAndClose };
    TsTitleBar(QWidget* parent, Buttons buttons);

    void setCaption(const QString& caption);
    const QString& caption() const { return caption_; }
    // The bar as the style draws it: the whole bar with every button, as a
    // stock title bar is; the buttons draw their own parts.
    void initStyleOption(QStyleOptionTitleBar* option) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // Where the style puts the buttons.
    void placeButtons();

    QString caption_;
    TsTitleButton* minimise_ = nullptr;
    TsTitleButton* close_;
    // Set while the window follows the mouse by hand, where the window system
    // cannot move it for us.
    std::optional<QPoint> dragOffset_;
};

// The skin's frame of a top-level window: a thin border, the title bar and the
// client area. With the skin's extended borders and a compositing desktop it
// also casts a soft shadow, in a transparent margin that takes no clicks; it
// follows the compositor as it starts and stops.
class TsWindowFrame : public QWidget {
    Q_OBJECT
public:
    TsWindowFrame(QWidget* window, TsTitleBar::Buttons buttons);

    TsTitleBar* titleBar() const { return titleBar_; }
    QWidget* clientArea() const { return client_; }
    // Sizes the window so that the client area has exactly this size.
    void setClientSize(QSize size);
    // The window's size for a client area of the given size.
    QSize windowSizeFor(QSize client) const;
    // Width of the transparent margin that holds the shadow.
    int shadowMargin() const;
    // The frame as the user sees it, in the window's coordinates.
    QRect visibleRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Takes the style's sizes, and its shadow where the desktop can show one.
    void takeSkin();
    bool castsShadow() const;
    int border() const;
    int titleHeight() const;
    void updateShadow();
    void layOut();
    void updateVisibleFrame();

    TsTitleBar* titleBar_;
    QWidget* client_;
    QSize clientSize_;
    bool shadowed_ = false;
};

// A top-level window whose frame and title bar the skin draws. Controls go
// into clientArea(), which has exactly the client size asked for.
class TForm : public QWidget {
    Q_OBJECT
public:
    explicit TForm(QWidget* parent = nullptr);

    // The caption in the title bar, which screen readers also read as the
    // window's name.
    void setCaption(const QString& caption);
    QString caption() const;
    void setClientSize(QSize size) { frame_->setClientSize(size); }
    QWidget* clientArea() const { return frame_->clientArea(); }
    TsWindowFrame* frame() const { return frame_; }
    int shadowMargin() const { return frame_->shadowMargin(); }

    // Places the window in the middle of its screen's work area.
    void centreOnScreen();

private:
    TsWindowFrame* frame_;
};
