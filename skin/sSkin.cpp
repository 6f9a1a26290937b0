#include "sSkin.h"

#include "exception.h"
#include "skin_keys.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace {

using zarvin::skin::colourKeys;
using zarvin::skin::Key;
using zarvin::skin::metricKeys;
using zarvin::skin::ValueKind;

std::string text(std::string_view view) {
    return std::string(view);
}

QLatin1String latin1(std::string_view key) {
    return QLatin1String(key.data(), static_cast<qsizetype>(key.size()));
}

// A colour's place in the key table; a name the table lacks does not compile.
consteval std::size_t colourAt(std::string_view key) {
    for (std::size_t i = 0; i < colourKeys.size(); ++i)
        if (colourKeys[i].name == key)
            return i;
    throw "not a colour key";
}

// The members the skin's colours go to beyond the palette.
struct ColourMember {
    std::size_t key;
    QColor TsSkin::*member;
};
constexpr ColourMember colourMembers[] = {
    {colourAt("groupCaption"), &TsSkin::groupCaption},
    {colourAt("groupBorder"), &TsSkin::groupBorder},
    {colourAt("editBorder"), &TsSkin::editBorder},
    {colourAt("focusFrame"), &TsSkin::focusFrame},
    {colourAt("focusRing"), &TsSkin::focusRing},
    {colourAt("buttonTop"), &TsSkin::buttonTop},
    {colourAt("buttonBottom"), &TsSkin::buttonBottom},
    {colourAt("buttonBorder"), &TsSkin::buttonBorder},
    {colourAt("buttonCaption"), &TsSkin::buttonCaption},
    {colourAt("buttonCaptionHot"), &TsSkin::buttonCaptionHot},
    {colourAt("frameBorder"), &TsSkin::frameBorder},
    {colourAt("titleTop"), &TsSkin::titleTop},
    {colourAt("titleBottom"), &TsSkin::titleBottom},
    {colourAt("titleCaption"), &TsSkin::titleCaption},
    {colourAt("titleCaptionInactive"), &TsSkin::titleCaptionInactive},
    {colourAt("shadow"), &TsSkin::shadow},
    {colourAt("errorIcon"), &TsSkin::errorIcon},
    {colourAt("errorIconGlyph"), &TsSkin::errorIconGlyph},
};

// The member each metric fills, line by line beside the key table: a whole
// number or a fraction, as the member is.
struct MetricMember {
    std::string_view key;
    int TsSkin::*whole = nullptr;
    qreal TsSkin::*fraction = nullptr;
};
// clang-format off
constexpr MetricMember metricMembers[] = {
    {"titleHeight", &TsSkin::titleHeight},
    {"frameBorder", &TsSkin::frameBorderWidth},
    {"shadowSize", &TsSkin::shadowSize},
    {"shadowOpacity", nullptr, &TsSkin::shadowOpacity},
    {"shadowOffset", &TsSkin::shadowOffset},
    {"shadowDensity", nullptr, &TsSkin::shadowDensity},
    {"fadeMilliseconds", &TsSkin::fadeMilliseconds},
    {"titleButtonSize", &TsSkin::titleButtonSize},
    {"titleButtonMargin", &TsSkin::titleButtonMargin},
    {"titleButtonSpacing", &TsSkin::titleButtonSpacing},
    {"titleGlyphInset", nullptr, &TsSkin::titleGlyphInset},
    {"titleGlyphPen", nullptr, &TsSkin::titleGlyphPen},
    {"titleIconSize", &TsSkin::titleIconSize},
    {"titleIconLeft", &TsSkin::titleIconLeft},
    {"titleIconGap", &TsSkin::titleIconGap},
    {"titleCaptionLeft", &TsSkin::titleCaptionLeft},
    {"titleCaptionGap", &TsSkin::titleCaptionGap},
    {"groupCaptionLeft", &TsSkin::groupCaptionLeft},
    {"groupCaptionGap", &TsSkin::groupCaptionGap},
    {"editTextMarginX", &TsSkin::editTextMarginX},
    {"editTextMarginY", &TsSkin::editTextMarginY},
    {"comboArrowBox", &TsSkin::comboArrowBox},
    {"comboArrowWidth", &TsSkin::comboArrowWidth},
    {"comboArrowHeight", &TsSkin::comboArrowHeight},
    {"comboTextMarginX", &TsSkin::comboTextMarginX},
    {"comboTextMarginY", &TsSkin::comboTextMarginY},
    {"comboFocusInset", &TsSkin::comboFocusInset},
    {"buttonFocusInset", &TsSkin::buttonFocusInset},
    {"buttonPressedShift", &TsSkin::buttonPressedShift},
    {"messagePadding", &TsSkin::messagePadding},
    {"messageGap", &TsSkin::messageGap},
    {"messageIconSize", &TsSkin::messageIconSize},
    {"messageButtonWidth", &TsSkin::messageButtonWidth},
    {"messageButtonHeight", &TsSkin::messageButtonHeight},
    {"messageMaxTextWidth", &TsSkin::messageMaxTextWidth},
    {"messageMinTextWidth", &TsSkin::messageMinTextWidth},
    {"messageMinClientWidth", &TsSkin::messageMinClientWidth},
    {"messageCaptionRoom", &TsSkin::messageCaptionRoom},
    {"errorIconInset", &TsSkin::errorIconInset},
    {"errorIconGlyphWidth", nullptr, &TsSkin::errorIconGlyphWidth},
    {"errorIconGlyphArm", nullptr, &TsSkin::errorIconGlyphArm},
};
// clang-format on

// Every metric key has its member, each one member, and a ratio is never cut
// to a whole number.
constexpr bool membersMatchKeys() {
    if (std::size(metricMembers) != metricKeys.size())
        return false;
    for (std::size_t i = 0; i < metricKeys.size(); ++i) {
        const MetricMember& m = metricMembers[i];
        if (m.key != metricKeys[i].name || (m.whole == nullptr) == (m.fraction == nullptr))
            return false;
        if (metricKeys[i].kind == ValueKind::Ratio && !m.fraction)
            return false;
    }
    return true;
}
static_assert(membersMatchKeys(), "each metric key fills one member, in the key table's order");

bool isRgb(const QJsonValue& value) {
    return value.toArray().size() == 3;
}

QColor colourOf(const QJsonValue& value) {
    const QJsonArray rgb = value.toArray();
    return QColor(rgb[0].toInt(), rgb[1].toInt(), rgb[2].toInt());
}

// A value of no known kind would be read in a unit someone guessed.
void refuseUnknownKeys(const QJsonObject& colours, const QJsonObject& metrics) {
    for (auto it = colours.begin(); it != colours.end(); ++it)
        if (!zarvin::skin::isColourKey(it.key().toStdString()))
            throw zarvin::Exception("Skin colour '" + it.key().toStdString() + "' is unknown");
    for (auto it = metrics.begin(); it != metrics.end(); ++it)
        if (!zarvin::skin::metricKey(it.key().toStdString()))
            throw zarvin::Exception("Skin metric '" + it.key().toStdString() +
                                    "' is of an unknown kind");
}

// A colour or metric the description lacks would silently be black or 0 and
// break the look or the layout.
void refuseMissingKeys(const QJsonObject& colours, const QJsonObject& metrics) {
    for (const Key& key : colourKeys)
        if (!isRgb(colours.value(latin1(key.name))))
            throw zarvin::Exception("Skin colour '" + text(key.name) + "' is missing");
    for (const Key& key : metricKeys)
        if (!metrics.value(latin1(key.name)).isDouble())
            throw zarvin::Exception("Skin metric '" + text(key.name) + "' is missing");
}

// The brighter colours the page shows where the reader asks for more
// contrast, each in place of a colour of the key table.
void checkMoreContrast(const QJsonObject& colours) {
    if (colours.isEmpty())
        throw zarvin::Exception("Skin colours 'moreContrastColors' are missing");
    for (auto it = colours.begin(); it != colours.end(); ++it) {
        if (!zarvin::skin::isColourKey(it.key().toStdString()))
            throw zarvin::Exception("Skin more-contrast colour '" + it.key().toStdString() +
                                    "' is unknown");
        if (!isRgb(it.value()))
            throw zarvin::Exception("Skin more-contrast colour '" + it.key().toStdString() +
                                    "' is no RGB triple");
    }
}

using Colours = std::array<QColor, colourKeys.size()>;

// The colours that Qt's own drawing takes (the line edits' text, the list's
// popup, message boxes) come from the palette.
QPalette paletteOf(const Colours& c) {
    QPalette p;
    const QColor edit = c[colourAt("edit")], text = c[colourAt("text")],
                 disabled = c[colourAt("disabledText")];
    p.setColor(QPalette::Window, c[colourAt("window")]);
    for (QPalette::ColorRole role :
         {QPalette::Base, QPalette::AlternateBase, QPalette::ToolTipBase})
        p.setColor(role, edit);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ToolTipText}) {
        p.setColor(role, text);
        p.setColor(QPalette::Disabled, role, disabled);
    }
    p.setColor(QPalette::Disabled, QPalette::Base, edit);
    p.setColor(QPalette::PlaceholderText, disabled);
    p.setColor(QPalette::Button, c[colourAt("buttonTop")]);
    p.setColor(QPalette::ButtonText, c[colourAt("buttonCaption")]);
    p.setColor(QPalette::Disabled, QPalette::ButtonText, disabled);
    p.setColor(QPalette::Highlight, c[colourAt("highlight")]);
    p.setColor(QPalette::HighlightedText, c[colourAt("highlightedText")]);
    p.setColor(QPalette::Mid, c[colourAt("groupBorder")]);
    p.setColor(QPalette::Dark, c[colourAt("editBorder")]);
    p.setColor(QPalette::Shadow, c[colourAt("shadow")]);
    return p;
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

QJsonObject readSkinDescription(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw zarvin::Exception("Cannot read the skin " + path.toStdString());
    const QJsonObject root = QJsonDocument::fromJson(file.readAll()).object();
    const QJsonObject c = root.value(QLatin1String("colors")).toObject();
    const QJsonObject m = root.value(QLatin1String("metrics")).toObject();
    refuseUnknownKeys(c, m);
    refuseMissingKeys(c, m);
    checkMoreContrast(root.value(QLatin1String("moreContrastColors")).toObject());
    return root;
}

TsSkin skinOf(const QJsonObject& root) {
    const QJsonObject c = root.value(QLatin1String("colors")).toObject();
    const QJsonObject m = root.value(QLatin1String("metrics")).toObject();

    TsSkin skin;
    skin.name = root.value(QLatin1String("name")).toString();
    Colours colours;
    for (std::size_t i = 0; i < colourKeys.size(); ++i)
        colours[i] = colourOf(c.value(latin1(colourKeys[i].name)));
    skin.palette = paletteOf(colours);
    for (const auto& [key, member] : colourMembers)
        skin.*member = colours[key];
    for (const MetricMember& metric : metricMembers) {
        const QJsonValue value = m.value(latin1(metric.key));
        if (metric.whole)
            skin.*metric.whole = value.toInt();
        else
            skin.*metric.fraction = value.toDouble();
    }

    const QJsonObject substitutes = root.value(QLatin1String("fontSubstitutes")).toObject();
    for (auto it = substitutes.begin(); it != substitutes.end(); ++it)
        for (const QJsonValue& family : it.value().toArray())
            skin.fontSubstitutes[it.key()].append(family.toString());
    return skin;
}

TsSkin loadSkin(const QString& path) {
    return skinOf(readSkinDescription(path));
}

const TsSkin& internalSkin() {
    static const TsSkin skin = loadSkin(QStringLiteral(":/skin/tv-b.json"));
    return skin;
}

QString TsSkin::fontFamily(const QString& face) const {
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
    const QStringList substitutes = fontSubstitutes.value(face);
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
