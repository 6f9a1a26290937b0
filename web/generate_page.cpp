// Fills the page's templates from the tables the desktop window is built
// from: the layout, the class list and the skin. What Qt decides on the
// desktop (the font's measures, where a line edit starts its text) is read
// from Qt, so tab stops, line heights and text insets agree.
//
// Usage: generate_page SKIN.json SOURCES SITE DATA
// SOURCES holds the templates index.html and manifest.webmanifest and the
// static style sheet page.css. Writes SITE/index.html with its style sheet
// inside (the generated properties and positions, then page.css) and
// SITE/manifest.webmanifest; and, for the build and the tests, DATA/glyphs.txt
// (every character the page can show, for the font subset) and
// DATA/roles.json (each role's control and link key, the inputs' and outputs'
// order).
#include "accept.h"
#include "character.h"
#include "error_icon_shape.h"
#include "error_text.h"
#include "exception.h"
#include "generate/data_files.h"
#include "generate/files.h"
#include "generate/markup.h"
#include "generate/measures.h"
#include "generate/pictures.h"
#include "generate/text.h"
#include "layout.h"
#include "sSkin.h"
#include "skin_keys.h"
#include "text_metrics.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

using namespace zarvin::page;
namespace layout = zarvin::layout;
namespace skin = zarvin::skin;

namespace {

// Where the skin's lengths are worked out: the page, and again in the window
// and the error box, which shrink with their own --px on a narrow screen.
const QString scaledRoots = QStringLiteral(":root,.window,.message-box");

QString escaped(const QString& text) {
    return text.toHtmlEscaped();
}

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

// A value of a checked skin description as CSS, in the unit its kind declares.
QString cssValue(skin::ValueKind kind, const QJsonValue& value) {
    if (kind == skin::ValueKind::Colour) {
        const QJsonArray rgb = value.toArray();
        return QStringLiteral("rgb(%1 %2 %3)")
            .arg(rgb[0].toInt())
            .arg(rgb[1].toInt())
            .arg(rgb[2].toInt());
    }
    switch (kind) {
    case skin::ValueKind::Pixels:
        return px(value.toDouble());
    case skin::ValueKind::Milliseconds:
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
                   .arg(kebab(it.key()), cssValue(skin::ValueKind::Colour, it.value()));
    for (auto it = metrics.begin(); it != metrics.end(); ++it)
        css += QStringLiteral("--%1:%2;")
                   .arg(kebab(it.key()),
                        cssValue(skin::metricKey(it.key().toStdString())->kind, it.value()));
    return css;
}

// Where the reader asks for more contrast, the skin's own brighter colours
// stand in for those it names.
QString moreContrast(const QJsonObject& colours) {
    QString css = QStringLiteral("@media (prefers-contrast: more){") + scaledRoots + u'{';
    for (auto it = colours.begin(); it != colours.end(); ++it)
        css += QStringLiteral("--color-%1:%2;")
                   .arg(kebab(it.key()), cssValue(skin::ValueKind::Colour, it.value()));
    return css + QStringLiteral("}}\n");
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

int run(const QString& skinPath, const QString& sources, const QString& site, const QString& data) {
    const QJsonObject description = readSkinDescription(skinPath);
    const TsSkin skin = skinOf(description);
    const TextMeasures text = measureText(skin);

    // Custom properties first: the hand-written rules use nothing else. The
    // window works them out again in its own --px, which a narrow screen
    // may make smaller than the page's.
    QString css = scaledRoots + u'{' +
                  skinProperties(description.value("colors").toObject(),
                                 description.value("metrics").toObject());
    // The font size stays in pixels: it is what the reader's settings
    // enlarge. Line heights are in --line-px, as Firefox's text zoom
    // enlarges them itself.
    css += QStringLiteral("--font-size:%1px;--line-height:calc(%2*var(--line-px));--tab-stop:%3;"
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
    css += geometryRules();
    const QString staticCss = readText(sources + QStringLiteral("/page.css"));
    // A property the rules use but the data lacks would silently fall back.
    static const QRegularExpression used(QStringLiteral("var\\(--([a-z0-9-]+)"));
    for (auto it = used.globalMatch(staticCss); it.hasNext();) {
        const QString name = it.next().captured(1);
        if (!css.contains(QStringLiteral("--") + name + u':') &&
            !staticCss.contains(QStringLiteral("--") + name + u':'))
            throw std::runtime_error("the style sheet uses --" + name.toStdString() +
                                     ", which the skin and layout do not give");
    }
    css += staticCss;
    css += moreContrast(description.value("moreContrastColors").toObject());

    const QString title = u8(layout::applicationTitle);
    const QString theme = skin.palette.window().color().name();
    const QString styleHash =
        QStringLiteral("sha256-") +
        QString::fromLatin1(
            QCryptographicHash::hash(css.toUtf8(), QCryptographicHash::Sha256).toBase64());
    writeFile(site + QStringLiteral("/index.html"),
              filled(sources + QStringLiteral("/index.html"),
                     {{"STYLE_HASH", styleHash},
                      {"TITLE", escaped(title)},
                      {"VERSION", QStringLiteral(ZARVIN_VERSION)},
                      {"THEME_COLOUR", theme},
                      {"STYLE", css},
                      {"CAPTION", escaped(u8(layout::windowCaption))},
                      {"CONTROLS", controlsMarkup()},
                      {"ERROR_ICON", errorIconSvg(skin)},
                      {"OK", escaped(u8(zarvin::errorBoxButton))}})
                  .toUtf8());
    writeFile(site + QStringLiteral("/manifest.webmanifest"),
              filled(sources + QStringLiteral("/manifest.webmanifest"),
                     {{"TITLE_JSON", jsonString(title)}, {"THEME_COLOUR", theme}})
                  .toUtf8());
    writeFile(data + QStringLiteral("/glyphs.txt"), glyphList());
    writeFile(data + QStringLiteral("/roles.json"), roleTable());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // The font database and a line edit to measure, not a screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 5) {
        std::fprintf(stderr, "usage: generate_page SKIN.json SOURCES SITE DATA\n");
        return 2;
    }
    try {
        return run(args[1], args[2], args[3], args[4]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "generate_page: %s\n", e.what());
        return 1;
    }
}
