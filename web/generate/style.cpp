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

#include <stdexcept>

namespace zarvin::page {

namespace {

using zarvin::skin::ValueKind;

// Where the skin's lengths are worked out: the page, and again in the window
// and in the message boxes, which shrink with their own --px on a narrow
// screen. The boxes' sheet comes after the first frame, so it works them out
// for the boxes itself.
const QString pageRoots = QStringLiteral(":root,.window");
const QString boxRoots = QStringLiteral(".message-box");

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

// The skin's colours and metrics as custom properties. The skin's reader
// refused any key the table of skin keys lacks, so each has its kind.
QString skinProperties(const QJsonObject& colours, const QJsonObject& metrics) {
    QString css;
    for (auto it = colours.begin(); it != colours.end(); ++it)
        css += QStringLiteral("--color-%1:%2;")
                   .arg(kebab(it.key()), cssValue(ValueKind::Colour, it.value()));
    for (auto it = metrics.begin(); it != metrics.end(); ++it)
        css +=
            QStringLiteral("--%1:%2;")
                .arg(kebab(it.key()),
                     cssValue(zarvin::skin::metricKey(it.key().toStdString())->kind, it.value()));
    return css;
}

// What the skin and the layout leave to Qt, and the layout's own sizes.
QString measuredProperties(const TsSkin& skin, const TextMeasures& text) {
    // The font size stays in pixels: it is what the reader's settings
    // enlarge. Line heights are in --line-px, as Firefox's text zoom
    // enlarges them itself.
    return QStringLiteral("--font-size:%1px;--line-height:calc(%2*var(--line-px));--tab-stop:%3;"
                          "--group-frame-top:%4;--client-width:%5;--client-height:%6;"
                          "--list-item-height:%7;--title-text-top:%8;--list-text-top:%9;--"
                          "list-text-bottom:%10;--title-text-left:%11;"
                          "--edit-text-indent:%12}\n")
        .arg(layout::fontPixelSize)
        .arg(text.lineHeight)
        .arg(px(text.tabStop))
        .arg(px(text.lineHeight / 2))
        .arg(px(layout::clientWidth))
        .arg(px(layout::clientHeight))
        .arg(px(layout::classListItemHeight))
        .arg(px(text.titleTextTop))
        .arg(px(text.listTextTop))
        .arg(px(text.listTextBottom))
        // the page's title bar always shows the icon
        .arg(px(skin.titleIconLeft + skin.titleIconSize + skin.titleIconGap))
        .arg(px(text.editTextIndent));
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

// A property the rules use but the data lacks would silently fall back.
void checkPropertiesGiven(const QString& generated, const QString& handWritten) {
    static const QRegularExpression used(QStringLiteral("var\\(--([a-z0-9-]+)"));
    for (auto it = used.globalMatch(handWritten); it.hasNext();) {
        const QString name = it.next().captured(1);
        if (!generated.contains(QStringLiteral("--") + name + u':') &&
            !handWritten.contains(QStringLiteral("--") + name + u':'))
            throw std::runtime_error("the style sheet uses --" + name.toStdString() +
                                     ", which the skin and layout do not give");
    }
}

// Where the reader asks for more contrast, the skin's own brighter colours
// stand in for those it names.
QString moreContrast(const QString& roots, const QJsonObject& colours) {
    QString css = QStringLiteral("@media (prefers-contrast: more){") + roots + u'{';
    for (auto it = colours.begin(); it != colours.end(); ++it)
        css += QStringLiteral("--color-%1:%2;")
                   .arg(kebab(it.key()), cssValue(ValueKind::Colour, it.value()));
    return css + QStringLiteral("}}\n");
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

// The skin's and the text's custom properties, worked out at the roots.
QString properties(const QJsonObject& skinDescription, const TsSkin& skin, const TextMeasures& text,
                   const QString& roots) {
    return roots + u'{' +
           skinProperties(skinDescription.value("colors").toObject(),
                          skinDescription.value("metrics").toObject()) +
           measuredProperties(skin, text);
}

} // namespace

StyleSheets styleSheets(const QJsonObject& skinDescription, const TsSkin& skin,
                        const TextMeasures& text, const QString& pageRules,
                        const QString& boxRules) {
    // Custom properties first: the hand-written rules use nothing else. The
    // window and the boxes work them out again in their own --px, which a
    // narrow screen may make smaller than the page's.
    const QString pageProperties = properties(skinDescription, skin, text, pageRoots);
    checkPropertiesGiven(pageProperties, pageRules + boxRules);
    const QJsonObject contrast = skinDescription.value("moreContrastColors").toObject();
    return {pageProperties + geometryRules() + compact(pageRules) + moreContrast(pageRoots, contrast),
            properties(skinDescription, skin, text, boxRoots) + compact(boxRules) +
                moreContrast(boxRoots, contrast)};
}

QString styleHash(const QString& css) {
    return QStringLiteral("sha256-") +
           QString::fromLatin1(
               QCryptographicHash::hash(css.toUtf8(), QCryptographicHash::Sha256).toBase64());
}

} // namespace zarvin::page
