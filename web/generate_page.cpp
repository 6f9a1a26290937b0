// Writes the page's markup, the data half of its style sheet and its web app
// manifest from the tables the desktop window is built from: the layout, the
// class list and the skin. The font's measures come from Qt, as the window
// takes them, so tab stops and line heights agree.
//
// Usage: generate_page SKIN.json STATIC.css OUTDIR
// Writes OUTDIR/index.html with its style sheet inside (the generated
// properties and positions, then STATIC.css), OUTDIR/manifest.webmanifest and
// OUTDIR/glyphs.txt (every character the page can show, for the font subset).
#include "accept.h"
#include "character.h"
#include "error_text.h"
#include "exception.h"
#include "layout.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace layout = zarvin::layout;

namespace {

// The face the desktop build shows the layout's "MS Sans Serif" in.
QString faceFor(const QJsonObject& skin) {
    const QJsonArray substitutes = skin.value("fontSubstitutes")
                                       .toObject()
                                       .value(QString::fromUtf8(layout::fontFace))
                                       .toArray();
    if (substitutes.isEmpty())
        throw std::runtime_error("the skin names no face for the layout's font");
    return substitutes.first().toString();
}

QString u8(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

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

QString number(double value) {
    return QString::number(value, 'g', 10);
}

QString hex(const QJsonArray& rgb) {
    return QStringLiteral("#%1%2%3")
        .arg(rgb[0].toInt(), 2, 16, QChar('0'))
        .arg(rgb[1].toInt(), 2, 16, QChar('0'))
        .arg(rgb[2].toInt(), 2, 16, QChar('0'));
}

int tabPosition(std::string_view name) {
    const auto it = std::find(layout::tabOrder.begin(), layout::tabOrder.end(), name);
    return it == layout::tabOrder.end() ? -1 : static_cast<int>(it - layout::tabOrder.begin());
}

// Where a child stands in the keyboard's order: a field's own place, its
// label's that of the field, a group's that of its first field.
int orderKey(const layout::Control& c) {
    if (!c.labelFor.empty())
        return tabPosition(c.labelFor);
    if (c.kind != layout::Kind::GroupBox)
        return tabPosition(c.name);
    int key = -1;
    for (const layout::Control& child : layout::controls)
        if (child.parent == c.name) {
            const int k = orderKey(child);
            if (k >= 0 && (key < 0 || k < key))
                key = k;
        }
    return key;
}

// A parent's children in document order: those with a place in the keyboard's
// order take the slots they share in that order, so Tab follows the layout's
// tab order without tabindex; the rest keep their layout slots.
std::vector<const layout::Control*> childrenOf(std::string_view parent) {
    std::vector<const layout::Control*> children;
    for (const layout::Control& c : layout::controls)
        if (c.parent == parent)
            children.push_back(&c);
    std::vector<const layout::Control*> keyed;
    for (const auto* c : children)
        if (orderKey(*c) >= 0)
            keyed.push_back(c);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto* a, const auto* b) { return orderKey(*a) < orderKey(*b); });
    auto next = keyed.begin();
    for (auto& c : children)
        if (orderKey(*c) >= 0)
            c = *next++;
    return children;
}

struct Page {
    QString html;
    QStringList focusOrder; // the focusable controls in document order
};

void emitControls(Page& page, std::string_view parent, int depth) {
    const QString indent(depth * 2, u' ');
    for (const layout::Control* c : childrenOf(parent)) {
        const QString id = u8(c->name);
        const QString caption = u8(c->caption);
        switch (c->kind) {
        case layout::Kind::GroupBox: {
            const QString cls = c->bold ? QStringLiteral("group bold") : QStringLiteral("group");
            if (caption.isEmpty()) {
                page.html +=
                    indent +
                    QStringLiteral("<div id=\"%1\" class=\"%2\" role=\"group\">\n").arg(id, cls);
            } else {
                page.html += indent + QStringLiteral("<div id=\"%1\" class=\"%2\" role=\"group\" "
                                                     "aria-labelledby=\"%1-caption\">\n")
                                          .arg(id, cls);
                page.html += indent + QStringLiteral("  <span id=\"%1-caption\" "
                                                     "class=\"caption\">%2</span>\n")
                                          .arg(id, escaped(caption));
            }
            emitControls(page, c->name, depth + 1);
            page.html += indent + QStringLiteral("</div>\n");
            break;
        }
        case layout::Kind::Label:
            if (!c->labelFor.empty()) {
                // Screen readers name the field after the caption without its " :".
                QString name = caption, tail;
                if (name.endsWith(QLatin1String(" :"))) {
                    tail = name.right(2);
                    name.chop(2);
                }
                page.html += indent + QStringLiteral("<label id=\"%1\" for=\"%2\" class=\"label\">"
                                                     "%3<span aria-hidden=\"true\">%4</span>"
                                                     "</label>\n")
                                          .arg(id, u8(c->labelFor), escaped(name), escaped(tail));
            } else {
                page.html += indent + QStringLiteral("<div id=\"%1\" class=\"label summary\">%2"
                                                     "</div>\n")
                                          .arg(id, escaped(caption));
            }
            break;
        case layout::Kind::Edit: {
            QString value;
            for (const auto& start : layout::startingTexts)
                if (start.name == c->name)
                    value = u8(start.text);
            // Any keyboard that types signs, "$", "x" and hex digits; nothing
            // typed is corrected or remembered. A line edit holds at most
            // 32767 characters, as the desktop's does.
            page.html +=
                indent +
                QStringLiteral("<input id=\"%1\" class=\"edit\" type=\"text\" "
                               "inputmode=\"text\" autocomplete=\"off\" "
                               "autocorrect=\"off\" autocapitalize=\"off\" "
                               "spellcheck=\"false\" maxlength=\"32767\" value=\"%2\"%3>\n")
                    .arg(id, escaped(value),
                         !c->enabled ? QStringLiteral(" disabled")
                         // The window opens with the first field in the
                         // keyboard's order focused.
                         : c->name == layout::tabOrder.front() ? QStringLiteral(" autofocus")
                                                               : QString());
            if (c->enabled)
                page.focusOrder << id;
            break;
        }
        case layout::Kind::ComboBox: {
            page.html += indent + QStringLiteral("<select id=\"%1\" class=\"list\" "
                                                 "autocomplete=\"off\">\n")
                                      .arg(id);
            for (std::size_t i = 0; i < zarvin::classRules.size(); ++i)
                page.html += indent + QStringLiteral("  <option value=\"%1\"%2>%3</option>\n")
                                          .arg(i)
                                          .arg(i == 0 ? QStringLiteral(" selected") : QString())
                                          .arg(escaped(u8(zarvin::classRules[i].caption)));
            page.html += indent + QStringLiteral("</select>\n");
            page.focusOrder << id;
            break;
        }
        case layout::Kind::Button:
            page.html += indent + QStringLiteral("<button id=\"%1\" class=\"button\" "
                                                 "type=\"button\">%2</button>\n")
                                      .arg(id, escaped(caption));
            page.focusOrder << id;
            break;
        }
    }
}

QString geometryRules() {
    QString css;
    for (const layout::Control& c : layout::controls) {
        const layout::Rect& r = c.geometry;
        if (c.kind == layout::Kind::Label) // it sizes itself to its caption
            css +=
                QStringLiteral("#%1{left:%2px;top:%3px}\n").arg(u8(c.name)).arg(r.left).arg(r.top);
        else
            css += QStringLiteral("#%1{left:%2px;top:%3px;width:%4px;height:%5px}\n")
                       .arg(u8(c.name))
                       .arg(r.left)
                       .arg(r.top)
                       .arg(r.width)
                       .arg(r.height);
    }
    return css;
}

QString skinProperties(const QJsonObject& skin) {
    QString css;
    const QJsonObject colours = skin.value("colors").toObject();
    for (auto it = colours.begin(); it != colours.end(); ++it) {
        const QJsonArray rgb = it.value().toArray();
        if (rgb.size() != 3)
            throw std::runtime_error("skin colour " + it.key().toStdString() + " is no RGB triple");
        css += QStringLiteral("--color-%1:rgb(%2 %3 %4);")
                   .arg(kebab(it.key()))
                   .arg(rgb[0].toInt())
                   .arg(rgb[1].toInt())
                   .arg(rgb[2].toInt());
    }
    const QJsonObject metrics = skin.value("metrics").toObject();
    for (auto it = metrics.begin(); it != metrics.end(); ++it) {
        const QString name = it.key();
        // Durations in milliseconds, opacities as they are, the rest in pixels.
        const QString unit = name.endsWith(QLatin1String("Milliseconds")) ? QStringLiteral("ms")
                             : name.endsWith(QLatin1String("Opacity"))    ? QString()
                                                                          : QStringLiteral("px");
        css += QStringLiteral("--%1:%2%3;").arg(kebab(name), number(it.value().toDouble()), unit);
    }
    return css;
}

// Where the reader asks for more contrast, the skin's own brighter colours
// stand in for those it names.
QString moreContrast(const QJsonObject& skin) {
    const QJsonObject colours = skin.value("moreContrastColors").toObject();
    if (colours.isEmpty())
        throw std::runtime_error("the skin gives no colours for more contrast");
    QString css = QStringLiteral("@media (prefers-contrast: more){:root{");
    for (auto it = colours.begin(); it != colours.end(); ++it) {
        const QJsonArray rgb = it.value().toArray();
        if (rgb.size() != 3 || !skin.value("colors").toObject().contains(it.key()))
            throw std::runtime_error("more-contrast colour " + it.key().toStdString() +
                                     " is no RGB triple of a skin colour");
        css += QStringLiteral("--color-%1:rgb(%2 %3 %4);")
                   .arg(kebab(it.key()))
                   .arg(rgb[0].toInt())
                   .arg(rgb[1].toInt())
                   .arg(rgb[2].toInt());
    }
    return css + QStringLiteral("}}\n");
}

// Every character the page can show: its captions, the class list, the
// texts Accept and its error write, and whatever a keyboard types in ASCII.
QString glyphs() {
    QString text = u8(layout::windowCaption) + u8(layout::applicationTitle) + QStringLiteral("OK");
    for (const layout::Control& c : layout::controls)
        text += u8(c.caption);
    for (const zarvin::ClassRules& rules : zarvin::classRules)
        text += u8(rules.caption);
    for (int cls = 0; cls < static_cast<int>(zarvin::classRules.size()); ++cls) {
        const auto result = zarvin::acceptFields(cls, {"1", "5", "5", "5", "5"});
        text += u8(result->summaryText);
    }
    try {
        zarvin::acceptFields(0, {"", "", "", "", ""});
    } catch (const zarvin::Exception& e) {
        text += u8(zarvin::errorBoxText(e.message()));
    }
    for (char16_t c = 0x20; c < 0x7F; ++c)
        text += QChar(c);
    // The isolate marks around typed text in the error box.
    text += QChar(0x2068);
    text += QChar(0x2069);
    QString unique;
    QSet<QChar> seen;
    for (QChar c : text)
        if (c != u'\t' && c != u'\n' && !seen.contains(c)) {
            seen.insert(c);
            unique += c;
        }
    return unique;
}

void write(const QString& path, const QString& text) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text.toUtf8()) < 0)
        throw std::runtime_error("cannot write " + path.toStdString());
}

QString read(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    return QString::fromUtf8(file.readAll());
}

int run(const QString& skinPath, const QString& staticCssPath, const QString& outDir) {
    const QJsonObject skin = QJsonDocument::fromJson(read(skinPath).toUtf8()).object();
    const QJsonObject colours = skin.value("colors").toObject();
    const QString face = faceFor(skin);

    QFont regular(face);
    regular.setPixelSize(layout::fontPixelSize);
    QFont bold = regular;
    bold.setBold(true);
    if (QFontInfo(regular).family() != face)
        throw std::runtime_error("the face " + face.toStdString() + " is not installed");
    const QFontMetrics boldMetrics(bold);
    // The summary label's tab stops, as the window's label computes them.
    const double tabStop = 8 * QFontMetricsF(bold).averageCharWidth();
    // Where a line box of the label's height must start for its text to sit
    // where Qt centres one line in a box: on a whole pixel, as Qt rounds.
    const QFontMetricsF exact(bold);
    const auto centredTop = [&](int boxHeight) {
        return std::round((boxHeight - (exact.ascent() + exact.descent())) / 2);
    };
    const QJsonObject metrics = skin.value("metrics").toObject();
    const auto metric = [&](const char* name) { return metrics.value(name).toInt(); };
    const int titleHeight = metric("titleHeight");
    const layout::Rect list = layout::control("sComboBox1").geometry;

    // Custom properties first: the hand-written rules use nothing else.
    QString css = QStringLiteral(":root{") + skinProperties(skin);
    css += QStringLiteral("--font-size:%1px;--line-height:%2px;--tab-stop:%3px;"
                          "--group-frame-top:%4px;--client-width:%5px;--client-height:%6px;"
                          "--list-item-height:%7px;--title-text-top:%8px;--list-text-top:%9px;--"
                          "list-text-bottom:%10px;--title-text-left:%11px;"
                          "--edit-text-indent:%12px}\n")
               .arg(layout::fontPixelSize)
               .arg(boldMetrics.height())
               .arg(number(tabStop))
               .arg(boldMetrics.height() / 2)
               .arg(layout::clientWidth)
               .arg(layout::clientHeight)
               .arg(layout::classListItemHeight)
               .arg(number(centredTop(titleHeight)))
               // inside the list's one-pixel frame
               .arg(number(1 + centredTop(list.height - 2)))
               .arg(number(list.height - 1 - centredTop(list.height - 2) - boldMetrics.height()))
               // the page's title bar always shows the icon
               .arg(metric("titleIconLeft") + metric("titleIconSize") + metric("titleIconGap"))
               // a line edit keeps its text two pixels in from its contents
               .arg(metric("editTextMarginX") + 2);
    css += geometryRules();
    const QString staticCss = read(staticCssPath);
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
    css += moreContrast(skin);

    Page page;
    emitControls(page, "", 3);
    QStringList expected;
    for (std::string_view name : layout::tabOrder)
        expected << u8(name);
    if (page.focusOrder != expected)
        throw std::runtime_error("document order cannot give the layout's tab order: " +
                                 page.focusOrder.join(u' ').toStdString());

    const QString theme = hex(colours.value("window").toArray());
    const QString csp =
        QStringLiteral(
            "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self' '%1'; "
            "object-src 'none'; base-uri 'none'; form-action 'none'; "
            "require-trusted-types-for 'script'; trusted-types zarvin-worker")
            // The style sheet comes inside the page, which then paints
            // without waiting for another file; the policy names it by
            // its hash.
            .arg(
                QStringLiteral("sha256-") +
                QString::fromLatin1(
                    QCryptographicHash::hash(css.toUtf8(), QCryptographicHash::Sha256).toBase64()));
    const QString title = u8(layout::applicationTitle);
    const QString caption = u8(layout::windowCaption);
    QString html;
    html +=
        QStringLiteral("<!doctype html>\n<html lang=\"ru\">\n<head>\n<meta charset=\"utf-8\">\n");
    html +=
        QStringLiteral("<meta http-equiv=\"Content-Security-Policy\" content=\"%1\">\n").arg(csp);
    html += QStringLiteral("<meta name=\"viewport\" content=\"width=device-width, "
                           "initial-scale=1\">\n");
    html += QStringLiteral("<title>%1</title>\n").arg(escaped(title));
    html += QStringLiteral("<meta name=\"description\" content=\"%1\">\n")
                .arg(escaped(QStringLiteral("Калькулятор персонажа: класс, уровень и "
                                            "характеристики дают ЖС, МЭ, свободные очки и "
                                            "боевую сводку.")));
    html += QStringLiteral("<meta name=\"theme-color\" content=\"%1\">\n").arg(theme);
    // The first paint waits for the bold face (a preloaded font holds
    // rendering). The scripts and the module only fill the results: they
    // are asked for at low priority, so a host that honours priorities
    // (HTTP/2) sends the font first, and they do not count as holding the
    // paint. The page's script comes last, async: the parse then ends while
    // the font is still on its way, not with the script in the moment the
    // font arrives and the page could paint.
    html += QStringLiteral("<link rel=\"manifest\" href=\"manifest.webmanifest\">\n"
                           "<link rel=\"icon\" href=\"icon-16.png\" sizes=\"16x16\">\n"
                           "<link rel=\"preload\" href=\"fonts/bold.woff2\" as=\"font\" "
                           "type=\"font/woff2\" crossorigin>\n"
                           "<link rel=\"modulepreload\" href=\"core.js\" fetchpriority=\"low\">\n"
                           "<link rel=\"modulepreload\" href=\"zarvin-core.js\" "
                           "fetchpriority=\"low\">\n"
                           "<link rel=\"preload\" href=\"zarvin-core.wasm\" as=\"fetch\" "
                           "type=\"application/wasm\" crossorigin fetchpriority=\"low\">\n");
    html += QStringLiteral("<style>") + css + QStringLiteral("</style>\n</head>\n<body>\n");
    html += QStringLiteral("<div id=\"stage\">\n"
                           "  <main id=\"Form1\" class=\"window\">\n"
                           "    <div id=\"titleBar\" class=\"title-bar\">\n"
                           "      <img class=\"title-icon\" src=\"icon-16.png\" "
                           "srcset=\"icon-16.png 1x, icon-32.png 2x\" width=\"16\" height=\"16\" "
                           "alt=\"\">\n"
                           "      <h1 class=\"title-caption\">%1</h1>\n"
                           "    </div>\n"
                           "    <div id=\"clientArea\" class=\"client\">\n")
                .arg(escaped(caption));
    html += page.html;
    html += QStringLiteral("    </div>\n  </main>\n</div>\n");
    // The error box: filled with text only, by the page's script.
    html += QStringLiteral(
                "<dialog id=\"errorBox\" class=\"message-box\" role=\"alertdialog\" "
                "aria-labelledby=\"errorBoxTitle\" aria-describedby=\"errorMessage\">\n"
                "  <div class=\"title-bar\"><img class=\"title-icon\" src=\"icon-16.png\" "
                "srcset=\"icon-16.png 1x, icon-32.png 2x\" width=\"16\" height=\"16\" alt=\"\">"
                "<h2 id=\"errorBoxTitle\" class=\"title-caption\">"
                "%1</h2></div>\n"
                "  <div class=\"message-content\">\n"
                "    <svg class=\"message-icon\" viewBox=\"0 0 32 32\" width=\"32\" "
                "height=\"32\" aria-hidden=\"true\"><circle cx=\"16\" cy=\"16\" r=\"15\"/>"
                "<path d=\"M9.6 9.6 22.4 22.4M22.4 9.6 9.6 22.4\"/></svg>\n"
                "    <p id=\"errorMessage\" class=\"message\" dir=\"ltr\"></p>\n"
                "  </div>\n"
                "  <button id=\"errorOk\" class=\"button message-ok\" type=\"button\">OK</button>\n"
                "</dialog>\n"
                "<script type=\"module\" src=\"main.js\" async fetchpriority=\"low\"></script>\n"
                "</body>\n</html>\n")
                .arg(escaped(title));
    write(outDir + QStringLiteral("/index.html"), html);

    QJsonArray icons;
    for (int size : {48, 128, 192, 256, 512})
        icons.append(QJsonObject{{"src", QStringLiteral("icon-%1.png").arg(size)},
                                 {"sizes", QStringLiteral("%1x%1").arg(size)},
                                 {"type", "image/png"}});
    icons.append(QJsonObject{{"src", "icon.svg"}, {"sizes", "any"}, {"type", "image/svg+xml"}});
    const QJsonObject manifest{
        {"name", title},
        {"short_name", QStringLiteral("Zarvin")},
        {"description", QStringLiteral("Калькулятор персонажа")},
        {"lang", "ru"},
        {"start_url", "./"},
        {"scope", "./"},
        {"display", "standalone"},
        {"background_color", theme},
        {"theme_color", theme},
        {"icons", icons},
    };
    write(outDir + QStringLiteral("/manifest.webmanifest"),
          QString::fromUtf8(QJsonDocument(manifest).toJson(QJsonDocument::Indented)));
    write(outDir + QStringLiteral("/glyphs.txt"), glyphs());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // Only the font database is wanted, not a screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4) {
        std::fprintf(stderr, "usage: generate_page SKIN.json STATIC.css OUTDIR\n");
        return 2;
    }
    try {
        return run(args[1], args[2], args[3]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "generate_page: %s\n", e.what());
        return 1;
    }
}
