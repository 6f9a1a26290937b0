// Fills the page's templates from the tables the desktop window is built
// from: the layout, the class list and the skin. What Qt decides on the
// desktop (the font's measures, where a line edit starts its text) is read
// from Qt, so tab stops, line heights and text insets agree.
//
// Usage: generate_page SKIN.json SOURCES SITE DATA
// SOURCES holds the templates index.html and manifest.webmanifest and the
// static style sheets skin.css, page.css and message-box.css. Writes
// SITE/index.html with its style sheet inside (the generated properties and
// positions, then skin.css and page.css), SITE/message-box.css (the
// properties again, then message-box.css), SITE/error-page.css (the
// properties, then skin.css; publishing puts it inside the error pages) and
// SITE/manifest.webmanifest; and, for the build and the tests,
// DATA/glyphs.txt (every character the page can show, for the font subset),
// DATA/error-glyphs.txt (what the error pages show in bold, for theirs) and
// DATA/roles.json (each role's control and link key, the inputs' and
// outputs' order).
#include "error_text.h"
#include "generate/data_files.h"
#include "generate/files.h"
#include "generate/markup.h"
#include "generate/measures.h"
#include "generate/pictures.h"
#include "generate/style.h"
#include "generate/text.h"
#include "layout.h"
#include "sSkin.h"

#include <QApplication>
#include <QJsonObject>

#include <cstdio>
#include <exception>

namespace {

using namespace zarvin::page;
namespace layout = zarvin::layout;

int run(const QString& skinPath, const QString& sources, const QString& site, const QString& data) {
    const QJsonObject description = readSkinDescription(skinPath);
    const TsSkin skin = skinOf(description);
    const StyleSheets css = styleSheets(description, skin, measureText(skin),
                                        {readText(sources + QStringLiteral("/skin.css")),
                                         readText(sources + QStringLiteral("/page.css")),
                                         readText(sources + QStringLiteral("/message-box.css"))});
    const QString title = u8(layout::applicationTitle);
    const QString theme = skin.palette.window().color().name();
    writeFile(site + QStringLiteral("/index.html"),
              filled(sources + QStringLiteral("/index.html"),
                     {{"STYLE_HASH", styleHash(css.page)},
                      {"TITLE", title.toHtmlEscaped()},
                      {"VERSION", QStringLiteral(ZARVIN_VERSION)},
                      {"THEME_COLOUR", theme},
                      {"STYLE", css.page},
                      {"CAPTION", u8(layout::windowCaption).toHtmlEscaped()},
                      {"CONTROLS", controlsMarkup()},
                      {"ERROR_ICON", errorIconSvg(skin)},
                      {"OK", u8(zarvin::errorBoxButton).toHtmlEscaped()}})
                  .toUtf8());
    writeFile(site + QStringLiteral("/message-box.css"), css.boxes.toUtf8());
    writeFile(site + QStringLiteral("/error-page.css"), css.errorPages.toUtf8());
    writeFile(site + QStringLiteral("/manifest.webmanifest"),
              filled(sources + QStringLiteral("/manifest.webmanifest"),
                     {{"TITLE_JSON", jsonString(title)}, {"THEME_COLOUR", theme}})
                  .toUtf8());
    writeFile(data + QStringLiteral("/glyphs.txt"), glyphList());
    writeFile(data + QStringLiteral("/error-glyphs.txt"), errorPageGlyphList());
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
