#include "data_files.h"

#include "accept.h"
#include "character.h"
#include "error_text.h"
#include "exception.h"
#include "layout.h"
#include "text.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QString>

namespace zarvin::page {

namespace {

// The marks the error box puts around typed text, so it reads in its own
// direction.
constexpr char16_t firstStrongIsolate = u'\u2068';
constexpr char16_t popDirectionalIsolate = u'\u2069';

// Each character of text once, in the order met; tabs and line breaks are
// no glyphs.
QByteArray uniqueCharacters(const QString& text) {
    QString unique;
    QSet<QChar> seen;
    for (QChar c : text)
        if (c != u'\t' && c != u'\n' && !seen.contains(c)) {
            seen.insert(c);
            unique += c;
        }
    return unique.toUtf8();
}

} // namespace

// The page's captions, the class list, the texts Accept and its error write,
// and whatever a keyboard types in ASCII.
QByteArray glyphList() {
    QString text = u8(layout::windowCaption) + u8(layout::applicationTitle) + u8(errorBoxButton);
    for (const layout::Control& c : layout::controls)
        text += u8(c.caption);
    for (const ClassRules& rules : classRules)
        text += u8(rules.caption);
    // Every class's summary lines; any digits are among the ASCII below.
    FieldTexts sheet;
    sheet.values.fill("1");
    for (int cls = 0; cls < static_cast<int>(classRules.size()); ++cls)
        text += u8((*acceptFields(cls, sheet))[Output::Summary]);
    try {
        acceptFields(0, FieldTexts{});
    } catch (const Exception& e) {
        text += u8(errorBoxMessage(e).text);
    }
    for (char16_t c = u' '; c <= u'~'; ++c)
        text += QChar(c);
    text += QChar(firstStrongIsolate);
    text += QChar(popDirectionalIsolate);
    return uniqueCharacters(text);
}

QByteArray errorPageGlyphList() {
    return uniqueCharacters(u8(layout::applicationTitle));
}

QByteArray roleTable() {
    QJsonObject roles;
    for (const layout::RoleName& r : layout::roleNames) {
        QJsonObject entry{{"control", u8(layout::controlFor(r.role).name)}};
        if (!r.linkKey.empty())
            entry.insert("link", u8(r.linkKey));
        roles.insert(u8(r.name), entry);
    }
    const auto names = [](const auto& list) {
        QJsonArray out;
        for (layout::Role role : list)
            out.append(u8(layout::roleName(role).name));
        return out;
    };
    return QJsonDocument(QJsonObject{{"roles", roles},
                                     {"inputs", names(layout::inputRoles)},
                                     {"outputs", names(layout::outputRoles)}})
        .toJson(QJsonDocument::Indented);
}

} // namespace zarvin::page
