#pragma once

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

class QFontMetricsF;

// The skinned controls. The skin's style draws them as it draws stock
// widgets; what they add is how they behave.

// Distance between tab stops: a label's tab stops, every
// TsLabel::tabStopAverageChars average character widths of the font.
qreal tabStopDistance(const QFontMetricsF& metrics);

// Width of one line once each tab has moved on to the next stop.
qreal expandedLineWidth(const QFontMetricsF& metrics, QStringView line);

class TsGroupBox : public QGroupBox {
    Q_OBJECT
public:
    explicit TsGroupBox(QWidget* parent);
};

// A transparent plain-text label that sizes itself to its caption, starts a
// line at each line feed, expands tabs and never wraps. It paints itself: no
// style lays out tab stops.
class TsLabel : public QLabel {
    Q_OBJECT
public:
    // A tab moves on to the next multiple of this many average character
    // widths, as Windows' text drawing sets its stops.
    static constexpr int tabStopAverageChars = 8;

    explicit TsLabel(QWidget* parent);

    void setCaption(const QString& caption);
    QString caption() const { return text(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
};

class TsEdit : public QLineEdit {
    Q_OBJECT
public:
    // What an edit holds at most, in UTF-16 units: a Windows edit's own limit.
    static constexpr int textLimit = 32767;

    explicit TsEdit(QWidget* parent);

    // Text the program writes shows from its beginning, caret first, as in a
    // classic edit control; a long number is never seen only by its tail.
    void setText(const QString& text);
};

// A pick-only list: the items can be chosen, no text can be typed.
class TsComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit TsComboBox(QWidget* parent);

    void setItemHeight(int height);
    void showPopup() override;

private:
    bool popupPrepared_ = false;
};

// A push button that is never a default button.
class TsButton : public QPushButton {
    Q_OBJECT
public:
    TsButton(const QString& caption, QWidget* parent);
};
