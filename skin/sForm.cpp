#include "sForm.h"

#include "platform.h"
#include "sApplication.h"
#include "sSkinStyle.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QWindow>

#include <utility>

namespace {

const TsSkin& skin() {
    return TsSkinStyle::skinOf(QApplication::style());
}

// Screen readers meet the title bar as a title bar named by its caption.
QAccessibleInterface* titleBarAccessible(const QString& className, QObject* object) {
    if (className != QLatin1String("TsTitleBar") || !object || !object->isWidgetType())
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::TitleBar);
}
} // namespace

TsTitleButton::TsTitleButton(Glyph glyph, QWidget* parent)
    : QAbstractButton(parent), glyph_(glyph) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover);
    setFixedSize(skin().titleButtonSize, skin().titleButtonSize);
}

void TsTitleButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const bool hot = underMouse();
    const TsSkin& look = skin();
    if (hot || isDown())
        drawButtonFace(p, rect(), QLineF(0, 0, 0, height()), isDown(), look);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(hot ? look.buttonCaptionHot : look.buttonCaption, look.titleGlyphPen,
                  Qt::SolidLine, Qt::RoundCap));
    const qreal inset = look.titleGlyphInset;
    const QRectF g = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    if (glyph_ == Glyph::Close) {
        p.drawLine(g.topLeft(), g.bottomRight());
        p.drawLine(g.topRight(), g.bottomLeft());
    } else {
        p.drawLine(QPointF(g.left(), g.bottom()), g.bottomRight());
    }
}

// ---------------------------------------------------------------------------

TsTitleBar::TsTitleBar(QWidget* parent, Buttons buttons)
    : QWidget(parent), close_(new TsTitleButton(TsTitleButton::Glyph::Close, this)) {
    static const bool accessibleFactory = (QAccessible::installFactory(titleBarAccessible), true);
    (void)accessibleFactory;
    setObjectName(QStringLiteral("titleBar"));
    close_->setObjectName(QStringLiteral("closeButton"));
    std::pair<TsTitleButton*, QString> named[] = {{close_, QStringLiteral("Закрыть")}, {}};
    if (buttons == Buttons::MinimiseAndClose) {
        minimise_ = new TsTitleButton(TsTitleButton::Glyph::Minimise, this);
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

QColor TsTitleBar::captionColour() const {
    return window()->isActiveWindow() ? skin().titleCaption : skin().titleCaptionInactive;
}

void TsTitleBar::resizeEvent(QResizeEvent*) {
    const TsSkin& look = skin();
    const int size = look.titleButtonSize;
    const int y = (height() - size) / 2;
    close_->move(width() - size - look.titleButtonMargin, y);
    if (minimise_)
        minimise_->move(close_->x() - size - look.titleButtonSpacing, y);
}

bool TsTitleBar::event(QEvent* event) {
    // A window's children hear of its activation as these two.
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate)
        update();
    return QWidget::event(event);
}

void TsTitleBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const TsSkin& look = skin();
    QLinearGradient bar(0, 0, 0, height());
    bar.setColorAt(0, look.titleTop);
    bar.setColorAt(1, look.titleBottom);
    p.fillRect(rect(), bar);

    int captionLeft = look.titleCaptionLeft;
    const QIcon icon = window()->windowIcon();
    if (!icon.isNull()) {
        const int iconSize = look.titleIconSize;
        const int iconTop = (height() - iconSize) / 2;
        icon.paint(&p, QRect(look.titleIconLeft, iconTop, iconSize, iconSize));
        captionLeft = look.titleIconLeft + iconSize + look.titleIconGap;
    }

    QFont captionFont = font();
    captionFont.setBold(true);
    p.setFont(captionFont);
    p.setPen(captionColour());
    const int buttonsLeft = minimise_ ? minimise_->x() : close_->x();
    p.drawText(QRect(captionLeft, 0, buttonsLeft - captionLeft - look.titleCaptionGap, height()),
               Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, caption_);
}

void TsTitleBar::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    QWindow* handle = window()->windowHandle();
    if (handle && handle->startSystemMove())
        return;
    dragOffset_ = event->globalPosition().toPoint() - window()->pos();
}

void TsTitleBar::mouseMoveEvent(QMouseEvent* event) {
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
    window->installEventFilter(this);
    zarvin::platform::onCompositingChanged(this, [this] { updateShadow(); });
    takeSkin();
}

void TsWindowFrame::setClientSize(QSize size) {
    clientSize_ = size;
    layOut();
}

int TsWindowFrame::shadowMargin() const {
    return shadowed_ ? skin().shadowSize : 0;
}

QRect TsWindowFrame::visibleRect() const {
    const int margin = shadowMargin();
    return rect().adjusted(margin, margin, -margin, -margin);
}

void TsWindowFrame::takeSkin() {
    // Translucency is chosen before the window first shows, once for its life:
    // a compositor may start later, and the window must be ready for it.
    const bool translucent =
        skin().extendedBorders && zarvin::platform::supportsTranslucentWindows();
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
    shadowed_ = window()->testAttribute(Qt::WA_TranslucentBackground) &&
                zarvin::platform::windowSystemComposites();
    const int margin = shadowMargin();
    // The frame stays where the user sees it while the margin comes or goes.
    if (margin != oldMargin && window()->isVisible())
        window()->move(window()->pos() + QPoint(oldMargin - margin, oldMargin - margin));
    layOut();
}

QSize TsWindowFrame::windowSizeFor(QSize client) const {
    const int edge = skin().frameBorderWidth + shadowMargin();
    return {client.width() + 2 * edge, client.height() + skin().titleHeight + 2 * edge};
}

void TsWindowFrame::layOut() {
    if (!clientSize_.isValid())
        return;
    const int margin = shadowMargin();
    const int border = skin().frameBorderWidth;
    const int title = skin().titleHeight;
    titleBar_->setGeometry(margin + border, margin + border, clientSize_.width(), title);
    client_->setGeometry(margin + border, margin + border + title, clientSize_.width(),
                         clientSize_.height());
    const QSize size = windowSizeFor(clientSize_);
    window()->setFixedSize(size);
    setGeometry(QRect(QPoint(0, 0), size));
    updateVisibleFrame();
    update();
}

void TsWindowFrame::updateVisibleFrame() {
    zarvin::platform::setVisibleFrame(window(), shadowed_ ? visibleRect() : QRect());
}

bool TsWindowFrame::eventFilter(QObject* watched, QEvent* event) {
    // The input region belongs to the native window, which may only now exist
    // or may have been made anew.
    if (watched == window() &&
        (event->type() == QEvent::Show || event->type() == QEvent::WinIdChange)) {
        TApplication::guarded([this] {
            updateVisibleFrame();
            if (window()->testAttribute(Qt::WA_TranslucentBackground))
                zarvin::platform::drawsOwnShadow(window());
            else if (skin().extendedBorders)
                zarvin::platform::castSystemShadow(window());
        });
    }
    return QWidget::eventFilter(watched, event);
}

void TsWindowFrame::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const int margin = shadowMargin();
    const QRect frame = visibleRect();
    if (margin > 0) {
        // Rings of falling opacity make a soft shadow around the frame.
        p.setRenderHint(QPainter::Antialiasing);
        const TsSkin& look = skin();
        QColor shade = look.shadow;
        const int offset = look.shadowOffset;
        for (int i = margin; i > 0; --i) {
            const qreal t = 1.0 - qreal(i) / (margin + 1);
            shade.setAlphaF(
                static_cast<float>(look.shadowOpacity * t * t / margin * look.shadowDensity));
            QPainterPath ring;
            ring.addRoundedRect(QRectF(frame).adjusted(-i, -i + offset, i, i + offset), i, i);
            p.fillPath(ring, shade);
        }
    }
    p.fillRect(frame, skin().frameBorder);
}

// ---------------------------------------------------------------------------

TForm::TForm(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
    , frame_(new TsWindowFrame(this, TsTitleBar::Buttons::MinimiseAndClose)) {}

void TForm::setCaption(const QString& caption) {
    frame_->titleBar()->setCaption(caption);
    setAccessibleName(caption);
}

QString TForm::caption() const {
    return frame_->titleBar()->caption();
}

void TForm::centreOnScreen() {
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!s)
        return;
    QRect frame = rect();
    frame.moveCenter(s->availableGeometry().center());
    move(frame.topLeft());
}
