#include "style.h"

#include "layout.h"
#include "measures.h"
#include "sSkin.h"
#include "skin_keys.h"
#include "text.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

#include <stdexcept>
#include <vector>

namespace zarvin::page {

namespace {

using zarvin::skin::ValueKind;

// Where the skin's lengths are worked out: the page, and again in the window
// and in the message boxes, which shrink with their own --px on a narrow
// screen. The boxes' sheet comes after the first frame, so it works them out
// for the boxes itself.
const QString pageRoots = QStringLiteral(":root,.window");
const QString boxRoots = QStringLiteral(".message-box");
// An error page shows a box alone, whose sheet works out its own.
const QString errorPageRoot = QStringLiteral(":root");

// "titleHeight" -> "title-height"
QString kebab(const QString& camel) {
    QString out;
    for (QChar c : camel) {
        if (c.isUpper())
            out += u'-' + c.toLower();
        else
            out += c;
    }
    return out;
}

// A length of the window. The page's script makes --px as large as the
// reader's settings make the text (1px by default), so the window grows with
// its text as one piece.
QString px(double value) {
    return QStringLiteral("calc(%1*var(--px))").arg(number(value));
}

// A value of the skin's description as CSS, in the unit its kind declares.
QString cssValue(ValueKind kind, const QJsonValue& value) {
    if (kind == ValueKind::Colour) {
        const QJsonArray rgb = value.toArray();
        return QStringLiteral("rgb(%1 %2 %3)")
            .arg(rgb[0].toInt())
            .arg(rgb[1].toInt())
            .arg(rgb[2].toInt());
    }
    switch (kind) {
    case ValueKind::Pixels:
        return px(value.toDouble());
    case ValueKind::Milliseconds:
        return number(value.toDouble()) + QStringLiteral("ms");
    default:
        return number(value.toDouble());
    }
}

// A custom property: its name without the leading dashes, and its value.
struct Property {
    QString name;
    QString value;
};
using Properties = std::vector<Property>;

// A set of the skin's colours (the usual ones, or those for more contrast)
// as custom properties.
Properties colourProperties(const QJsonObject& colours) {
    Properties out;
    for (auto it = colours.begin(); it != colours.end(); ++it)
        out.push_back(
            {QStringLiteral("color-") + kebab(it.key()), cssValue(ValueKind::Colour, it.value())});
    return out;
}

// The skin's colours and metrics as custom properties. The skin's reader
// refused any key the table of skin keys lacks, so each has its kind.
Properties skinProperties(const QJsonObject& colours, const QJsonObject& metrics) {
    Properties out = colourProperties(colours);
    for (auto it = metrics.begin(); it != metrics.end(); ++it)
        out.push_back(
            {kebab(it.key()),
             cssValue(zarvin::skin::metricKey(it.key().toStdString())->kind, it.value())});
    return out;
}

// What the skin and the layout leave to Qt, and the layout's own sizes.
Properties measuredProperties(const TsSkin& skin, const TextMeasures& text) {
    // The font size stays in pixels: it is what the reader's settings
    // enlarge. Line heights are in --line-px, as Firefox's text zoom
    // enlarges them itself.
    return {
        {QStringLiteral("font-size"), QStringLiteral("%1px").arg(layout::fontPixelSize)},
        {QStringLiteral("line-height"),
         QStringLiteral("calc(%1*var(--line-px))").arg(text.lineHeight)},
        {QStringLiteral("tab-stop"), px(text.tabStop)},
        {QStringLiteral("group-frame-top"), px(text.lineHeight / 2)},
        {QStringLiteral("client-width"), px(layout::clientWidth)},
        {QStringLiteral("client-height"), px(layout::clientHeight)},
        {QStringLiteral("list-item-height"), px(layout::classListItemHeight)},
        {QStringLiteral("title-text-top"), px(text.titleTextTop)},
        {QStringLiteral("list-text-top"), px(text.listTextTop)},
        {QStringLiteral("list-text-bottom"), px(text.listTextBottom)},
        // the page's title bar always shows the icon
        {QStringLiteral("title-text-left"),
         px(skin.titleIconLeft + skin.titleIconSize + skin.titleIconGap)},
        {QStringLiteral("edit-text-indent"), px(text.editTextIndent)},
    };
}

QString geometryRules() {
    QString css;
    for (const layout::Control& c : layout::controls) {
        const layout::Rect& r = c.geometry;
        if (c.kind == layout::Kind::Label) // it sizes itself to its caption
            css += QStringLiteral("#%1{left:%2;top:%3}\n").arg(u8(c.name), px(r.left), px(r.top));
        else
            css += QStringLiteral("#%1{left:%2;top:%3;width:%4;height:%5}\n")
                       .arg(u8(c.name), px(r.left), px(r.top), px(r.width), px(r.height));
    }
    return css;
}

// The custom properties css reads.
QSet<QString> propertiesUsed(const QString& css) {
    static const QRegularExpression used(QStringLiteral("var\\(--([a-z0-9-]+)"));
    QSet<QString> names;
    for (auto it = used.globalMatch(css); it.hasNext();)
        names.insert(it.next().captured(1));
    return names;
}

// A property the rules use but the data lacks would silently fall back.
void checkPropertiesGiven(const Properties& generated, const QString& handWritten) {
    for (const QString& name : propertiesUsed(handWritten)) {
        const bool given = std::any_of(generated.begin(), generated.end(),
                                       [&](const Property& p) { return p.name == name; });
        if (!given && !handWritten.contains(QStringLiteral("--") + name + u':'))
            throw std::runtime_error("the style sheet uses --" + name.toStdString() +
                                     ", which the skin and layout do not give");
    }
}

// The rule that declares, at the roots, those of the properties the rules
// read: the skin's data names more than a sheet needs (the desktop's title
// buttons, the boxes' measures in the window's sheet), and each property a
// sheet declares is worked out again at every root.
QString declared(const QString& roots, const Properties& properties, const QString& rules) {
    const QSet<QString> used = propertiesUsed(rules);
    QString css;
    for (const Property& p : properties)
        if (used.contains(p.name))
            css += QStringLiteral("--%1:%2;").arg(p.name, p.value);
    css.chop(1);
    return roots + u'{' + css + QStringLiteral("}\n");
}

// Where the reader asks for more contrast, the skin's own brighter colours
// stand in for those it names.
QString moreContrast(const QString& roots, const QJsonObject& colours, const QString& rules) {
    const QString rule = declared(roots, colourProperties(colours), rules).trimmed();
    return QStringLiteral("@media (prefers-contrast: more){") + rule + QStringLiteral("}\n");
}

// The hand-written rules as the browser needs them: without their comments,
// indents and blank lines, which are for the reader of the source.
QString compact(const QString& css) {
    static const QRegularExpression comment(QStringLiteral("/\\*.*?\\*/"),
                                            QRegularExpression::DotMatchesEverythingOption);
    QString out;
    for (const QString& line : QString(css).remove(comment).split(u'\n')) {
        const QString kept = line.trimmed();
        if (!kept.isEmpty())
            out += kept + u'\n';
    }
    return out;
}

} // namespace

StyleSheets styleSheets(const QJsonObject& skinDescription, const TsSkin& skin,
                        const TextMeasures& text, const HandWritten& rules) {
    Properties properties = skinProperties(skinDescription.value("colors").toObject(),
                                           skinDescription.value("metrics").toObject());
    for (Property& p : measuredProperties(skin, text))
        properties.push_back(std::move(p));
    checkPropertiesGiven(properties, rules.skin + rules.page + rules.boxes);
    const QJsonObject contrast = skinDescription.value("moreContrastColors").toObject();
    // Custom properties first: the hand-written rules use nothing else. The
    // window and the boxes work them out again in their own --px, which a
    // narrow screen may make smaller than the page's.
    const QString places = geometryRules();
    const QString pageReads = rules.skin + rules.page;
    const QString boxesRead = rules.skin + rules.boxes;
    return {
        declared(pageRoots, properties, pageReads + places) + places + compact(rules.skin) +
            compact(rules.page) + moreContrast(pageRoots, contrast, pageReads),
        declared(boxRoots, properties, boxesRead) + compact(rules.boxes) +
            moreContrast(boxRoots, contrast, boxesRead),
        declared(errorPageRoot, properties, rules.skin) + compact(rules.skin) +
            moreContrast(errorPageRoot, contrast, rules.skin),
    };
}

QString styleHash(const QString& css) {
    return QStringLiteral("sha256-") +
           QString::fromLatin1(
               QCryptographicHash::hash(css.toUtf8(), QCryptographicHash::Sha256).toBase64());
}

} // namespace zarvin::page
