#pragma once

#include <QColor>
#include <QHash>
#include <QPalette>
#include <QString>
#include <QStringList>

class QJsonObject;

// The look one skin gives: colours, metrics and the fonts that stand in for
// the layout's faces where those are not installed. Each member is read from
// the key of the same name in the skin's description ("colors", "metrics").
struct TsSkin {
    QString name;
    QPalette palette;
    QColor groupCaption;
    QColor groupBorder;
    QColor editBorder;
    QColor focusFrame; // an edit's or list's frame while it has the keyboard
    QColor focusRing;  // the dotted ring inside a focused button or list
    QColor buttonTop;
    QColor buttonBottom;
    QColor buttonBorder;
    QColor buttonCaption;
    QColor buttonCaptionHot;
    QColor frameBorder;
    QColor titleTop;
    QColor titleBottom;
    QColor titleCaption;
    QColor titleCaptionInactive;
    QColor shadow;
    QColor errorIcon;
    QColor errorIconGlyph;

    // The window frame, its title bar and its shadow.
    int titleHeight = 0;
    int frameBorderWidth = 0; // "frameBorder"
    int shadowSize = 0;
    qreal shadowOpacity = 0;
    int shadowOffset = 0;    // downward, as if lit from above
    qreal shadowDensity = 0; // how dark the rings near the frame are
    int titleButtonSize = 0;
    int titleButtonMargin = 0; // from the bar's right end
    int titleButtonSpacing = 0;
    qreal titleGlyphInset = 0;
    qreal titleGlyphPen = 0;
    int titleIconSize = 0;
    int titleIconLeft = 0;
    int titleIconGap = 0;     // icon to caption
    int titleCaptionLeft = 0; // without an icon
    int titleCaptionGap = 0;  // caption to the buttons
    // Controls.
    int fadeMilliseconds = 0; // a button's caption, all the way
    int groupCaptionLeft = 0;
    int groupCaptionGap = 0; // the frame's opening either side of the caption
    int editTextMarginX = 0;
    int editTextMarginY = 0;
    int comboArrowBox = 0;
    int comboArrowWidth = 0;
    int comboArrowHeight = 0;
    int comboTextMarginX = 0;
    int comboTextMarginY = 0;
    int comboFocusInset = 0;
    int buttonFocusInset = 0;
    int buttonPressedShift = 0; // the caption of a pressed button, right and down
    // The message box's client area.
    int messagePadding = 0;
    int messageGap = 0; // icon to text, text to button
    int messageIconSize = 0;
    int messageButtonWidth = 0;
    int messageButtonHeight = 0;
    int messageMaxTextWidth = 0; // wider lines wrap
    int messageMinTextWidth = 0;
    int messageMinClientWidth = 0;
    int messageCaptionRoom = 0; // beside the title bar's caption
    int errorIconInset = 0;
    qreal errorIconGlyphWidth = 0; // of the icon's width
    qreal errorIconGlyphArm = 0;

    // Whether windows cast the skin's shadow where the desktop allows it.
    bool extendedBorders = false;
    // Installed faces to use, in order of preference, for a face the layout
    // names but the system may lack.
    QHash<QString, QStringList> fontSubstitutes;

    // The installed face that stands for the face a layout asks for: the face
    // itself where it draws Cyrillic at any size, else the first of its
    // substitutes that is installed or that the program carries.
    QString fontFamily(const QString& face) const;
};

// Reads a skin's description (the resource format of the internal skin) and
// checks it against the table of skin keys, with the brighter colours the
// page shows for more contrast; both editions read a skin through it. Throws
// zarvin::Exception naming the key when the description lacks a value or has
// one of no known kind.
QJsonObject readSkinDescription(const QString& path);

// The look a description that readSkinDescription checked gives.
TsSkin skinOf(const QJsonObject& description);

// The look of the skin a description file gives, checked as above.
TsSkin loadSkin(const QString& path);

// The skin the program carries, read once however many windows wear it.
const TsSkin& internalSkin();
