/*
 * Builds the skin's error message box: a frameless dialog whose TsWindowFrame client area holds
 * the style's error icon, a read-only text view and a default OK button. The constructor sets up
 * the view and calls showText, which puts the message in, with isolate marks around any foreign
 * span, and then fitToScreen. fitToScreen wraps the text within the skin's and the screen's
 * limits, places the icon, text and button, sizes the frame to match, and keeps the box centred
 * and on screen. It runs again on a style change and on every show. Ctrl+C copies either the
 * selection or the whole box.
 */
#include "sMessageBox.h"

#include "error_text.h"
#include "sApplication.h"
#include "sControls.h"
#include "sForm.h"
#include "sSkinStyle.h"

#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QStyleOption>
#include <QTextEdit>

#include <algorithm>
#include <cmath>

namespace {

// Unicode's first-strong isolate and its closing mark: what lies between takes
// its own direction and leaves the text around it in order.
constexpr QChar firstStrongIsolate(0x2068);
constexpr QChar popDirectionalIsolate(0x2069);

} // namespace

TsMessageIcon::TsMessageIcon(QWidget* parent) : QWidget(parent) {
    // The size is taken once, from the style in effect at construction.
    setFixedSize(sizeHint());
}

QSize TsMessageIcon::sizeHint() const {
    const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    return {size, size};
}

void TsMessageIcon::paintEvent(QPaintEvent*) {
    QStyleOption option;
    option.initFrom(this);
    QPainter p(this);
    // The critical icon is scaled to the whole widget.
    style()->standardIcon(QStyle::SP_MessageBoxCritical, &option, this).paint(&p, rect());
}

// ---------------------------------------------------------------------------

TsMessageBox::TsMessageBox(const QString& title, const QString& text, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint)
    , text_(text)
    , frame_(new TsWindowFrame(this, TsTitleBar::Buttons::Close))
    , icon_(new TsMessageIcon(frame_->clientArea()))
    , message_(new QTextEdit(frame_->clientArea()))
    , ok_(new TsButton(QString::fromUtf8(zarvin::errorBoxButton.data(),
                                         qsizetype(zarvin::errorBoxButton.size())),
                       frame_->clientArea())) {
    setObjectName(QStringLiteral("messageBox"));
    // Speaks in the face of the window it belongs to, not bold.
    setAttribute(Qt::WA_WindowPropagation);
    QFont regular = font();
    regular.setBold(false);
    setFont(regular);
    setWindowTitle(title);
    // title() reads the caption back from the bar, so fitToScreen measures this string.
    frame_->titleBar()->setCaption(title);
    icon_->setObjectName(QStringLiteral("icon"));
    ok_->setObjectName(QStringLiteral("okButton"));
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);

    message_->setObjectName(QStringLiteral("message"));
    message_->setReadOnly(true);
    message_->setFrameShape(QFrame::NoFrame);
    // Focus stays on OK, so Enter and Escape reach the dialog; the mouse can still select text.
    message_->setFocusPolicy(Qt::NoFocus);
    message_->setContextMenuPolicy(Qt::NoContextMenu);
    message_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    message_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    message_->setLineWrapMode(QTextEdit::WidgetWidth);
    // A word longer than the line breaks anywhere, so an unbroken string cannot widen the box past
    // its width limit.
    message_->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // Over the window's colour, like a label.
    message_->viewport()->setAutoFillBackground(false);
    // With no margin, the document's size is the text's own extent, which fitToScreen uses as the
    // view's size.
    message_->document()->setDocumentMargin(0);
    // The sentence reads left to right whatever script its first letter is in.
    QTextOption option = message_->document()->defaultTextOption();
    option.setTextDirection(Qt::LeftToRight);
    message_->document()->setDefaultTextOption(option);
    // The widget's own layout also stays left to right, scroll bar included, under a right-to-left
    // application.
    message_->setLayoutDirection(Qt::LeftToRight);

    // Screen readers get the raw text, without the isolate marks.
    setAccessibleDescription(text_);
    showText();
}

QString TsMessageBox::title() const {
    return frame_->titleBar()->caption();
}

void TsMessageBox::setForeignText(Span span) {
    // An out-of-range span is ignored and the earlier one kept: with 10 characters, start 8 and
    // length 3 end at 11 and are refused.
    if (span.start < 0 || span.length < 0 || span.start + span.length > text_.size())
        return;
    foreign_ = span;
    showText();
}

void TsMessageBox::showText() {
    QString shown = text_;
    if (foreign_) {
        // The closing mark goes in first so that the start index still holds. With start 2 and
        // length 3, the PDI goes at 5 and the FSI at 2, which pushes the PDI to 6, around the
        // original 2..4.
        shown.insert(foreign_->start + foreign_->length, popDirectionalIsolate);
        shown.insert(foreign_->start, firstStrongIsolate);
    }
    // Plain text: what a person typed is never read as markup.
    message_->setPlainText(shown);
    // New text means a new size, so the box is fitted again.
    fitToScreen();
}

QString TsMessageBox::copyText() const {
    // Rule, title, rule, text, rule, then the button caption with three trailing spaces, and a
    // closing rule.
    const QString rule = QStringLiteral("---------------------------\n");
    return rule + title() + u'\n' + rule + text_ + u'\n' + rule + ok_->text() +
           QStringLiteral("   \n") + rule;
}

void TsMessageBox::changeEvent(QEvent* event) {
    // A new style is a new skin, with its own sizes.
    if (event->type() == QEvent::StyleChange)
        fitToScreen();
    QDialog::changeEvent(event);
}

void TsMessageBox::fitToScreen() {
    // The screen is the owner window's first, then the box's own, then the primary one.
    QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
    const QScreen* screen = owner && owner->screen() ? owner->screen() : this->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    // Without a screen to ask, the smallest one the program may meet.
    constexpr QRect smallestScreen(0, 0, 640, 480);
    const QRect available = screen ? screen->availableGeometry() : smallestScreen;

    const TsSkin& skin = TsSkinStyle::skinOf(style());
    const int padding = skin.messagePadding, gap = skin.messageGap;
    const int iconSize = skin.messageIconSize;
    const QSize buttonSize(skin.messageButtonWidth, skin.messageButtonHeight);
    // What the window adds around its client area.
    const QSize chrome = frame_->windowSizeFor({0, 0});
    const int textLeft = padding + iconSize + gap;
    // Takes the smaller of the skin's maximum and the screen's room, but never less than the
    // minimum. With 1000 available, chrome 20, textLeft 60 and padding 12, the room is 908, so a
    // maximum of 500 wins.
    const int widthLimit = std::max(
        std::min(skin.messageMaxTextWidth, available.width() - chrome.width() - textLeft - padding),
        skin.messageMinTextWidth);
    // A long text leaves a quarter of the screen free around the box.
    constexpr int quarters = 4, boxQuarters = 3;
    // For an 800-pixel screen: 600, minus the chrome, both paddings, the gap and the button; never
    // less than the icon's height.
    const int heightLimit = std::max(available.height() * boxQuarters / quarters - chrome.height() -
                                         2 * padding - gap - buttonSize.height(),
                                     iconSize);

    QTextDocument* document = message_->document();
    // The text wraps at the limit first, then shrinks to its widest line, so a short message gets
    // a narrow box.
    document->setTextWidth(widthLimit);
    int textWidth = static_cast<int>(std::ceil(document->idealWidth()));
    document->setTextWidth(textWidth);
    int textHeight = static_cast<int>(std::ceil(document->size().height()));
    if (textHeight > heightLimit) {
        // Too long for the screen: the text scrolls, and OK stays in view.
        textWidth = widthLimit;
        // The scroll bar takes its width out of the wrapping width, so lines stay clear of it.
        document->setTextWidth(textWidth - message_->verticalScrollBar()->sizeHint().width());
        textHeight = heightLimit;
        message_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    } else {
        message_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }

    const int captionWidth = QFontMetrics(frame_->titleBar()->font()).horizontalAdvance(title()) +
                             skin.messageCaptionRoom;
    const int clientWidth =
        std::max({textLeft + textWidth + padding, skin.messageMinClientWidth, captionWidth});
    const int contentHeight = std::max(iconSize, textHeight);
    // A line or two sits level with the middle of the icon.
    const int textTop = padding + (contentHeight - textHeight) / 2;
    icon_->move(padding, padding);
    message_->setGeometry(textLeft, textTop, textWidth, textHeight);
    const int buttonTop = padding + contentHeight + gap;
    // OK is centred across the client width.
    ok_->setGeometry(QRect(QPoint((clientWidth - buttonSize.width()) / 2, buttonTop), buttonSize));
    frame_->setClientSize({clientWidth, buttonTop + buttonSize.height() + padding});

    // Over the middle of the window it speaks for, and wholly on the screen.
    QRect placed(QPoint(0, 0), size());
    // The box is centred over the owner's frame when the owner is shown, otherwise over the work
    // area.
    const QRect over = owner && owner->isVisible() ? owner->frameGeometry() : available;
    placed.moveCenter(over.center());
    // The std::max keeps the clamp range valid when the box is wider than the screen; the left
    // edge then stays on screen. With left 0, right 1023 and width 300, left may be 0 to 724.
    placed.moveLeft(std::clamp(placed.left(), available.left(),
                               std::max(available.left(), available.right() - placed.width() + 1)));
    placed.moveTop(std::clamp(placed.top(), available.top(),
                              std::max(available.top(), available.bottom() - placed.height() + 1)));
    move(placed.topLeft());
}

void TsMessageBox::showEvent(QShowEvent* event) {
    // Fits again on every show, since the owner or the screen may have changed since construction.
    TApplication::guarded([this] { fitToScreen(); });
    QDialog::showEvent(event);
    ok_->setFocus();
    // The Alert event has screen readers announce the box.
    QAccessibleEvent alert(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

void TsMessageBox::keyPressEvent(QKeyEvent* event) {
    // Handled here and not passed on: a selection is copied as it is, otherwise the whole box as
    // copyText() lays it out.
    if (event->matches(QKeySequence::Copy)) {
        TApplication::guarded([this] {
            const QTextCursor selection = message_->textCursor();
            QGuiApplication::clipboard()->setText(
                selection.hasSelection() ? selection.selectedText() : copyText());
        });
        return;
    }
    QDialog::keyPressEvent(event);
}
