/*
 * A frameless window drawn by the skin. TForm holds a TsWindowFrame child, which places a
 * TsTitleBar and a client area inside a border. When the window is translucent and composited, the
 * frame also adds a shadow margin on every side, and it fixes the window's size from the client
 * size. The title bar paints its label and icon, while each TsTitleButton paints only its own part
 * of the same complex control from the bar's style option. Compositor changes, style changes and
 * native window creation all pass through updateShadow, layOut and updateVisibleFrame, so the
 * margin, the input region and the window shadow stay in step.
 */
#include "sForm.h"

#include "platform.h"
#include "sApplication.h"
#include "sSkinStyle.h"

#include <QAccessibleWidget>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyleOption>
#include <QWindow>

#include <utility>

namespace {

// Screen readers meet the title bar as a title bar named by its caption.
QAccessibleInterface* titleBarAccessible(const QString& className, QObject* object) {
    // Returning null leaves every other class to other factories or to Qt's default interface.
    if (className != QLatin1String("TsTitleBar") || !object || !object->isWidgetType())
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::TitleBar);
}
} // namespace

TsTitleButton::TsTitleButton(QStyle::SubControl part, QWidget* parent)
    : QAbstractButton(parent), part_(part) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover);
}

void TsTitleButton::paintEvent(QPaintEvent*) {
    // Its part of the bar, in its own place.
    QStyleOptionTitleBar option;
    // Takes the parent to be the TsTitleBar that created it; the option's rect is the bar's,
    // shifted so that this button's part lands at its local origin.
    static_cast<const TsTitleBar*>(parentWidget())->initStyleOption(&option);
    option.rect.translate(-pos());
    option.subControls = part_;
    const bool hot = underMouse();
    // Hovered or pressed, the part becomes the active one that the style highlights; State_Sunken
    // tells a press apart from hover.
    option.activeSubControls = hot || isDown() ? part_ : QStyle::SC_None;
    option.state.setFlag(QStyle::State_MouseOver, hot);
    option.state.setFlag(QStyle::State_Sunken, isDown());
    QPainter p(this);
    style()->drawComplexControl(QStyle::CC_TitleBar, &option, &p, this);
}

// ---------------------------------------------------------------------------

TsTitleBar::TsTitleBar(QWidget* parent, Buttons buttons)
    : QWidget(parent), close_(new TsTitleButton(QStyle::SC_TitleBarCloseButton, this)) {
    // A function-local static, so the factory is installed once, by the first title bar built,
    // however many bars follow.
    static const bool accessibleFactory = (QAccessible::installFactory(titleBarAccessible), true);
    (void)accessibleFactory;
    setObjectName(QStringLiteral("titleBar"));
    close_->setObjectName(QStringLiteral("closeButton"));
    // The second slot stays empty for a close-only bar; the loop below skips its null button.
    std::pair<TsTitleButton*, QString> named[] = {{close_, QStringLiteral("Закрыть")}, {}};
    if (buttons == Buttons::MinimiseAndClose) {
        minimise_ = new TsTitleButton(QStyle::SC_TitleBarMinButton, this);
        minimise_->setObjectName(QStringLiteral("minimiseButton"));
        named[1] = {minimise_, QStringLiteral("Свернуть")};
        connect(minimise_, &QAbstractButton::clicked, this,
                [this] { TApplication::guarded([this] { window()->showMinimized(); }); });
    }
    for (auto& [button, name] : named) {
        if (!button)
            continue;
        button->setAccessibleName(name);
        button->setToolTip(name);
    }
    connect(close_, &QAbstractButton::clicked, this,
            [this] { TApplication::guarded([this] { window()->close(); }); });
}

void TsTitleBar::setCaption(const QString& caption) {
    caption_ = caption;
    setAccessibleName(caption);
    update();
}

void TsTitleBar::initStyleOption(QStyleOptionTitleBar* option) const {
    option->initFrom(this);
    option->text = caption_;
    option->icon = window()->windowIcon();
    option->titleBarFlags = window()->windowFlags();
    // The minimise hint follows whether this bar built a minimise button, not the window's flags,
    // so the style's rectangles match the buttons that exist.
    option->titleBarFlags.setFlag(Qt::WindowMinimizeButtonHint, minimise_ != nullptr);
    option->titleBarState = window()->windowState();
    option->state.setFlag(QStyle::State_Active, window()->isActiveWindow());
    option->subControls = QStyle::SC_All;
    option->activeSubControls = QStyle::SC_None;
}

void TsTitleBar::placeButtons() {
    QStyleOptionTitleBar option;
    initStyleOption(&option);
    // Each button takes the rectangle the style gives its part, so after a resize or a new style
    // it sits where paintEvent's bar expects it.
    close_->setGeometry(style()->subControlRect(QStyle::CC_TitleBar, &option,
                                                QStyle::SC_TitleBarCloseButton, this));
    if (minimise_)
        minimise_->setGeometry(style()->subControlRect(QStyle::CC_TitleBar, &option,
                                                       QStyle::SC_TitleBarMinButton, this));
}

void TsTitleBar::resizeEvent(QResizeEvent*) {
    placeButtons();
}

void TsTitleBar::changeEvent(QEvent* event) {
    if (event->type() == QEvent::StyleChange)
        placeButtons();
    QWidget::changeEvent(event);
}

bool TsTitleBar::event(QEvent* event) {
    // A window's children hear of its activation as these two.
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate)
        update();
    return QWidget::event(event);
}

void TsTitleBar::paintEvent(QPaintEvent*) {
    // The bar, its icon and caption; each button draws its own part.
    QStyleOptionTitleBar option;
    initStyleOption(&option);
    // Only the label and system menu are drawn here; including the buttons would paint them a
    // second time under their own widgets.
    option.subControls = QStyle::SC_TitleBarLabel | QStyle::SC_TitleBarSysMenu;
    QPainter p(this);
    style()->drawComplexControl(QStyle::CC_TitleBar, &option, &p, this);
}

void TsTitleBar::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    QWindow* handle = window()->windowHandle();
    // The window system's own move is preferred; only where it is refused does the bar move the
    // window by hand, keeping the press's offset from the window's corner.
    if (handle && handle->startSystemMove())
        return;
    dragOffset_ = event->globalPosition().toPoint() - window()->pos();
}

void TsTitleBar::mouseMoveEvent(QMouseEvent* event) {
    // Without an offset no manual drag is running, either because startSystemMove took over or
    // because the press was not the left button.
    if (dragOffset_)
        window()->move(event->globalPosition().toPoint() - *dragOffset_);
}

void TsTitleBar::mouseReleaseEvent(QMouseEvent*) {
    dragOffset_.reset();
}

// ---------------------------------------------------------------------------

TsWindowFrame::TsWindowFrame(QWidget* window, TsTitleBar::Buttons buttons)
    : QWidget(window), titleBar_(new TsTitleBar(this, buttons)), client_(new QWidget(this)) {
    setObjectName(QStringLiteral("frame"));
    client_->setObjectName(QStringLiteral("clientArea"));
    client_->setAutoFillBackground(true);
    client_->setBackgroundRole(QPalette::Window);
    // Watches the window for Show and WinIdChange, which eventFilter handles.
    window->installEventFilter(this);
    zarvin::platform::onCompositingChanged(this, [this] { updateShadow(); });
    takeSkin();
}

void TsWindowFrame::setClientSize(QSize size) {
    clientSize_ = size;
    layOut();
}

int TsWindowFrame::shadowMargin() const {
    // Zero whenever no shadow is drawn, so every size and position below falls back to the border
    // and title alone.
    return shadowed_ ? style()->pixelMetric(TsSkinStyle::PM_WindowShadowMargin, nullptr, this) : 0;
}

bool TsWindowFrame::castsShadow() const {
    return style()->styleHint(TsSkinStyle::SH_WindowShadow, nullptr, this);
}

QRect TsWindowFrame::visibleRect() const {
    const int margin = shadowMargin();
    return rect().adjusted(margin, margin, -margin, -margin);
}

void TsWindowFrame::takeSkin() {
    // Translucency is chosen before the window first shows, once for its life:
    // a compositor may start later, and the window must be ready for it.
    const bool translucent = castsShadow() && zarvin::platform::supportsTranslucentWindows();
    if (window()->testAttribute(Qt::WA_TranslucentBackground) != translucent)
        window()->setAttribute(Qt::WA_TranslucentBackground, translucent);
    updateShadow();
}

void TsWindowFrame::changeEvent(QEvent* event) {
    // A new style is a new skin.
    if (event->type() == QEvent::StyleChange)
        takeSkin();
    QWidget::changeEvent(event);
}

void TsWindowFrame::updateShadow() {
    const int oldMargin = shadowMargin();
    // The margin exists only while both hold: a window with an alpha channel and a compositor
    // running now.
    shadowed_ = window()->testAttribute(Qt::WA_TranslucentBackground) &&
                zarvin::platform::windowSystemComposites();
    const int margin = shadowMargin();
    // The frame stays where the user sees it while the margin comes or goes.
    if (margin != oldMargin && window()->isVisible())
        window()->move(window()->pos() + QPoint(oldMargin - margin, oldMargin - margin));
    layOut();
}

QSize TsWindowFrame::windowSizeFor(QSize client) const {
    const int edge = border() + shadowMargin();
    // Example: client 300×200, border 4, margin 16, title 24 gives an edge of 20 and a window of
    // 340×264.
    return {client.width() + 2 * edge, client.height() + titleHeight() + 2 * edge};
}

int TsWindowFrame::border() const {
    return style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, this);
}

int TsWindowFrame::titleHeight() const {
    return style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
}

void TsWindowFrame::layOut() {
    // Until a valid client size is set, layout is skipped, and changes before setClientSize leave
    // the geometry untouched.
    if (!clientSize_.isValid())
        return;
    const int margin = shadowMargin();
    const int border = this->border();
    const int title = titleHeight();
    titleBar_->setGeometry(margin + border, margin + border, clientSize_.width(), title);
    client_->setGeometry(margin + border, margin + border + title, clientSize_.width(),
                         clientSize_.height());
    const QSize size = windowSizeFor(clientSize_);
    // A fixed size means the user cannot resize the window; its size follows only from the client
    // size, border, title and margin.
    window()->setFixedSize(size);
    setGeometry(QRect(QPoint(0, 0), size));
    updateVisibleFrame();
    update();
}

void TsWindowFrame::updateVisibleFrame() {
    // With no shadow, an empty rect hands the whole window back to input and placement.
    zarvin::platform::setVisibleFrame(window(), shadowed_ ? visibleRect() : QRect());
}

bool TsWindowFrame::eventFilter(QObject* watched, QEvent* event) {
    // The input region belongs to the native window, which may only now exist
    // or may have been made anew.
    if (watched == window() &&
        (event->type() == QEvent::Show || event->type() == QEvent::WinIdChange)) {
        TApplication::guarded([this] {
            updateVisibleFrame();
            // A translucent window draws its own shadow; otherwise a skin that wants a shadow asks
            // the window system for one.
            if (window()->testAttribute(Qt::WA_TranslucentBackground))
                zarvin::platform::drawsOwnShadow(window());
            else if (castsShadow())
                zarvin::platform::castSystemShadow(window());
        });
    }
    return QWidget::eventFilter(watched, event);
}

void TsWindowFrame::paintEvent(QPaintEvent*) {
    // Raised, the frame casts its shadow into the margin round it.
    QStyleOptionFrame option;
    option.initFrom(this);
    option.rect = rect();
    option.lineWidth = border();
    // Raised only when there is a margin, which the style fills with the shadow.
    option.state.setFlag(QStyle::State_Raised, shadowMargin() > 0);
    QPainter p(this);
    style()->drawPrimitive(QStyle::PE_FrameWindow, &option, &p, this);
}

// ---------------------------------------------------------------------------

TForm::TForm(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
    , frame_(new TsWindowFrame(this, TsTitleBar::Buttons::MinimiseAndClose)) {}

void TForm::setCaption(const QString& caption) {
    frame_->titleBar()->setCaption(caption);
    // The window also takes the caption as its accessible name, beside the title bar's.
    setAccessibleName(caption);
}

QString TForm::caption() const {
    return frame_->titleBar()->caption();
}

void TForm::centreOnScreen() {
    // Falls back to the primary screen before the window has one; with neither, the window stays
    // where it is.
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!s)
        return;
    // Centres the whole window, shadow margin included.
    QRect frame = rect();
    frame.moveCenter(s->availableGeometry().center());
    move(frame.topLeft());
}
