#pragma once

#include <QDialog>

#include <optional>

class QTextEdit;
class TsButton;
class TsWindowFrame;

// The error icon, as the style draws it.
class TsMessageIcon : public QWidget {
    Q_OBJECT
public:
    explicit TsMessageIcon(QWidget* parent);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A modal message box in the skin: its own title bar with a caption and a
// close button, the error icon, the message and one OK button. The message is
// always plain text laid out left to right; it wraps, inside words too, and
// scrolls where it would not fit the screen. Enter, Escape, OK and the close
// button close it; Ctrl+C copies it as a Windows message box does.
class TsMessageBox : public QDialog {
    Q_OBJECT
public:
    // Marks a stretch of the message (in UTF-16 units) that came from outside
    // the program, such as what a person typed.
    struct Span {
        qsizetype start = 0;
        qsizetype length = 0;
    };

    TsMessageBox(const QString& title, const QString& text, QWidget* parent = nullptr);

    // The span is shown as typed inside the sentence and cannot reorder it,
    // whatever its writing direction or control characters.
    void setForeignText(Span span);

    QString text() const { return text_; }
    QString title() const;
    TsButton* okButton() const { return ok_; }
    TsWindowFrame* frame() const { return frame_; }
    QTextEdit* messageView() const { return message_; }
    // What Ctrl+C puts on the clipboard.
    QString copyText() const;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void showText();
    void fitToScreen();

    QString text_;
    std::optional<Span> foreign_;
    TsWindowFrame* frame_;
    TsMessageIcon* icon_;
    QTextEdit* message_;
    TsButton* ok_;
};
