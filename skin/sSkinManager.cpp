#include "sSkinManager.h"

#include "exception.h"
#include "sSkinStyle.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QWidget>

#include <utility>

namespace {

QColor colourOf(const QJsonObject& colours, const char* key) {
    const QJsonArray rgb = colours.value(QLatin1String(key)).toArray();
    if (rgb.size() != 3)
        throw zarvin::Exception(std::string("Skin colour '") + key + "' is missing");
    return QColor(rgb[0].toInt(), rgb[1].toInt(), rgb[2].toInt());
}

// The colours that Qt's own drawing takes (the line edits' text, the list's
// popup, message boxes) come from the palette.
QPalette paletteOf(const QJsonObject& c) {
    QPalette p;
    const QColor window = colourOf(c, "window"), edit = colourOf(c, "edit"),
                 text = colourOf(c, "text"), disabled = colourOf(c, "disabledText");
    p.setColor(QPalette::Window, window);
    for (QPalette::ColorRole role :
         {QPalette::Base, QPalette::AlternateBase, QPalette::ToolTipBase})
        p.setColor(role, edit);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ToolTipText}) {
        p.setColor(role, text);
        p.setColor(QPalette::Disabled, role, disabled);
    }
    p.setColor(QPalette::Disabled, QPalette::Base, edit);
    p.setColor(QPalette::PlaceholderText, disabled);
    p.setColor(QPalette::Button, colourOf(c, "buttonTop"));
    p.setColor(QPalette::ButtonText, colourOf(c, "buttonCaption"));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, disabled);
    p.setColor(QPalette::Highlight, colourOf(c, "highlight"));
    p.setColor(QPalette::HighlightedText, colourOf(c, "highlightedText"));
    p.setColor(QPalette::Mid, colourOf(c, "groupBorder"));
    p.setColor(QPalette::Dark, colourOf(c, "editBorder"));
    p.setColor(QPalette::Shadow, colourOf(c, "shadow"));
    return p;
}

// The skin's colours beyond the palette, by their key in the description.
constexpr std::pair<QColor TsSkin::*, const char*> skinColours[] = {
    {&TsSkin::groupCaption, "groupCaption"},
    {&TsSkin::groupBorder, "groupBorder"},
    {&TsSkin::editBorder, "editBorder"},
    {&TsSkin::focusFrame, "focusFrame"},
    {&TsSkin::focusRing, "focusRing"},
    {&TsSkin::buttonTop, "buttonTop"},
    {&TsSkin::buttonBottom, "buttonBottom"},
    {&TsSkin::buttonBorder, "buttonBorder"},
    {&TsSkin::buttonCaption, "buttonCaption"},
    {&TsSkin::buttonCaptionHot, "buttonCaptionHot"},
    {&TsSkin::frameBorder, "frameBorder"},
    {&TsSkin::titleTop, "titleTop"},
    {&TsSkin::titleBottom, "titleBottom"},
    {&TsSkin::titleCaption, "titleCaption"},
    {&TsSkin::titleCaptionInactive, "titleCaptionInactive"},
    {&TsSkin::shadow, "shadow"},
    {&TsSkin::errorIcon, "errorIcon"},
    {&TsSkin::errorIconGlyph, "errorIconGlyph"},
};

// The skin's metrics, by their key in the description.
constexpr std::pair<int TsSkin::*, const char*> skinSizes[] = {
    {&TsSkin::titleHeight, "titleHeight"},
    {&TsSkin::frameBorderWidth, "frameBorder"},
    {&TsSkin::shadowSize, "shadowSize"},
    {&TsSkin::shadowOffset, "shadowOffset"},
    {&TsSkin::titleButtonSize, "titleButtonSize"},
    {&TsSkin::titleButtonMargin, "titleButtonMargin"},
    {&TsSkin::titleButtonSpacing, "titleButtonSpacing"},
    {&TsSkin::titleIconSize, "titleIconSize"},
    {&TsSkin::titleIconLeft, "titleIconLeft"},
    {&TsSkin::titleIconGap, "titleIconGap"},
    {&TsSkin::titleCaptionLeft, "titleCaptionLeft"},
    {&TsSkin::titleCaptionGap, "titleCaptionGap"},
    {&TsSkin::fadeMilliseconds, "fadeMilliseconds"},
    {&TsSkin::groupCaptionLeft, "groupCaptionLeft"},
    {&TsSkin::groupCaptionGap, "groupCaptionGap"},
    {&TsSkin::editTextMarginX, "editTextMarginX"},
    {&TsSkin::editTextMarginY, "editTextMarginY"},
    {&TsSkin::comboArrowBox, "comboArrowBox"},
    {&TsSkin::comboArrowWidth, "comboArrowWidth"},
    {&TsSkin::comboArrowHeight, "comboArrowHeight"},
    {&TsSkin::comboTextMarginX, "comboTextMarginX"},
    {&TsSkin::comboTextMarginY, "comboTextMarginY"},
    {&TsSkin::comboFocusInset, "comboFocusInset"},
    {&TsSkin::buttonFocusInset, "buttonFocusInset"},
    {&TsSkin::messagePadding, "messagePadding"},
    {&TsSkin::messageGap, "messageGap"},
    {&TsSkin::messageIconSize, "messageIconSize"},
    {&TsSkin::messageButtonWidth, "messageButtonWidth"},
    {&TsSkin::messageButtonHeight, "messageButtonHeight"},
    {&TsSkin::messageMaxTextWidth, "messageMaxTextWidth"},
    {&TsSkin::messageMinTextWidth, "messageMinTextWidth"},
    {&TsSkin::messageMinClientWidth, "messageMinClientWidth"},
    {&TsSkin::messageCaptionRoom, "messageCaptionRoom"},
    {&TsSkin::errorIconInset, "errorIconInset"},
};
constexpr std::pair<qreal TsSkin::*, const char*> skinFractions[] = {
    {&TsSkin::shadowOpacity, "shadowOpacity"},
    {&TsSkin::shadowDensity, "shadowDensity"},
    {&TsSkin::titleGlyphInset, "titleGlyphInset"},
    {&TsSkin::titleGlyphPen, "titleGlyphPen"},
    {&TsSkin::errorIconGlyphWidth, "errorIconGlyphWidth"},
    {&TsSkin::errorIconGlyphArm, "errorIconGlyphArm"},
};

// A metric the description lacks would silently be 0 and break the layout.
QJsonValue metricOf(const QJsonObject& metrics, const char* key) {
    const QJsonValue value = metrics.value(QLatin1String(key));
    if (!value.isDouble())
        throw zarvin::Exception(std::string("Skin metric '") + key + "' is missing");
    return value;
}

// The skin the program carries, read once however many windows wear it.
const TsSkin& internalSkin() {
    static const TsSkin skin = loadSkin(QStringLiteral(":/skin/tv-b.json"));
    return skin;
}

// What windows draw with before any skin: the application's palette, and the
// skin's own sizes, since those are the program's geometry.
TsSkin unskinnedLook() {
    TsSkin look = internalSkin();
    const QPalette palette = QApplication::palette();
    look.palette = palette;
    const QColor text = palette.color(QPalette::WindowText);
    const QColor window = palette.color(QPalette::Window);
    const QColor border = palette.color(QPalette::Mid);
    look.groupCaption = look.titleCaption = look.buttonCaption = look.buttonCaptionHot = text;
    look.titleCaptionInactive = palette.color(QPalette::Disabled, QPalette::WindowText);
    look.groupBorder = look.editBorder = look.buttonBorder = look.frameBorder = border;
    look.focusFrame = look.focusRing = palette.color(QPalette::Highlight);
    look.buttonTop = look.titleTop = palette.color(QPalette::Button);
    look.buttonBottom = look.titleBottom = window;
    look.shadow = palette.color(QPalette::Shadow);
    look.shadowSize = 0;
    look.extendedBorders = false;
    return look;
}

// Adds the faces the program carries (where the build packs any) to the
// application's fonts; returns the families they came under.
QStringList loadCarriedFonts() {
    QStringList families;
    const QDir carried(QStringLiteral(":/fonts"));
    for (const QString& file : carried.entryList(QDir::Files)) {
        const int id = QFontDatabase::addApplicationFont(carried.filePath(file));
        if (id >= 0)
            families += QFontDatabase::applicationFontFamilies(id);
    }
    return families;
}

} // namespace

TsSkin loadSkin(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw zarvin::Exception("Cannot read the skin " + path.toStdString());
    const QJsonObject root = QJsonDocument::fromJson(file.readAll()).object();
    const QJsonObject c = root.value(QLatin1String("colors")).toObject();
    const QJsonObject m = root.value(QLatin1String("metrics")).toObject();

    TsSkin skin;
    skin.name = root.value(QLatin1String("name")).toString();
    skin.palette = paletteOf(c);
    for (const auto& [member, key] : skinColours)
        skin.*member = colourOf(c, key);
    for (const auto& [member, key] : skinSizes)
        skin.*member = metricOf(m, key).toInt();
    for (const auto& [member, key] : skinFractions)
        skin.*member = metricOf(m, key).toDouble();

    const QJsonObject substitutes = root.value(QLatin1String("fontSubstitutes")).toObject();
    for (auto it = substitutes.begin(); it != substitutes.end(); ++it)
        for (const QJsonValue& family : it.value().toArray())
            skin.fontSubstitutes[it.key()].append(family.toString());
    return skin;
}

TsSkinManager::TsSkinManager(QWidget* owner) : QObject(owner) {
    setObjectName(QStringLiteral("sSkinManager1"));
    // The skin ships inside the program: there is no outside skin format to
    // look for, so the skin directory is kept as a setting only.
    TsSkin skin = internalSkin();
    skin.extendedBorders = extendedBorders_;
    skin_ = std::make_shared<const TsSkin>(std::move(skin));
    // Message boxes and popups belong to the skin too, so the look goes
    // application wide, before the form's controls exist to be polished.
    apply();
}

QString TsSkinManager::fontFamily(const QString& face) const {
    // The layout's own face where it draws Cyrillic at any size; a bitmap
    // face at a single size (Windows' own "MS Sans Serif") would not.
    // Looked up in the list of installed families: hasFamily() would first
    // resolve the name as an alias, a costly fontconfig match at start-up.
    const auto has = [](const QString& family) {
        return QFontDatabase::families().contains(family, Qt::CaseInsensitive);
    };
    if (has(face) && QFontDatabase::isSmoothlyScalable(face) &&
        QFontDatabase::writingSystems(face).contains(QFontDatabase::Cyrillic))
        return face;
    const QStringList substitutes = skin_->fontSubstitutes.value(face);
    const auto installed = [&]() -> QString {
        for (const QString& substitute : substitutes)
            if (has(substitute))
                return substitute;
        return {};
    };
    QString family = installed();
    if (family.isEmpty()) {
        // A font database may file a carried face under its typographic
        // family ("DejaVu Sans", style "Condensed"); that name serves then.
        const QStringList carried = loadCarriedFonts();
        family = installed();
        if (family.isEmpty() && !carried.isEmpty())
            family = carried.front();
    }
    return family.isEmpty() ? face : family;
}

void TsSkinManager::apply() const {
    TsSkinStyle::install(skin_);
}

const TsSkin& TsSkin::current() {
    if (const auto* style = qobject_cast<const TsSkinStyle*>(QApplication::style()))
        return style->skin();
    static const TsSkin unskinned = unskinnedLook();
    return unskinned;
}
