#include "markup.h"

#include "character.h"
#include "layout.h"
#include "sControls.h"
#include "text.h"

#include <QStringList>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace zarvin::page {

namespace {

// The client area's depth in index.html, and the spaces of each level.
constexpr int clientAreaDepth = 3;
constexpr int indentWidth = 2;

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
// order take the slots they share in that order; the rest keep their layout
// slots.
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

// The role the page's script and the tests find a control by, and the key
// it has in a shared link.
QString roleAttributes(const layout::Control& c) {
    if (c.role == layout::Role::None)
        return {};
    const layout::RoleName& role = layout::roleName(c.role);
    QString attributes = QStringLiteral(" data-role=\"%1\"").arg(u8(role.name));
    if (!role.linkKey.empty())
        attributes += QStringLiteral(" data-link=\"%1\"").arg(u8(role.linkKey));
    return attributes;
}

struct Page {
    QString html;
    QStringList focusOrder; // the focusable controls in document order
};

void emitControls(Page& page, std::string_view parent, int depth) {
    const QString indent(depth * indentWidth, u' ');
    for (const layout::Control* c : childrenOf(parent)) {
        const QString id = u8(c->name);
        const QString caption = u8(c->caption);
        const QString role = roleAttributes(*c);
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
                                          .arg(id, caption.toHtmlEscaped());
            }
            emitControls(page, c->name, depth + 1);
            page.html += indent + QStringLiteral("</div>\n");
            break;
        }
        case layout::Kind::Label:
            if (!c->labelFor.empty()) {
                // Screen readers hear the field by the label's accessible
                // name; the rest of the caption is for the eye only.
                const std::string_view name = layout::accessibleNameOf(c->caption);
                page.html += indent + QStringLiteral("<label id=\"%1\" for=\"%2\" class=\"label\">"
                                                     "%3<span aria-hidden=\"true\">%4</span>"
                                                     "</label>\n")
                                          .arg(id, u8(c->labelFor), u8(name).toHtmlEscaped(),
                                               u8(c->caption.substr(name.size())).toHtmlEscaped());
            } else {
                page.html += indent + QStringLiteral("<div id=\"%1\" class=\"label summary\"%2>%3"
                                                     "</div>\n")
                                          .arg(id, role, caption.toHtmlEscaped());
            }
            break;
        case layout::Kind::Edit: {
            QString value;
            for (const auto& start : layout::startingTexts)
                if (start.name == c->name)
                    value = u8(start.text);
            // Any keyboard that types signs, "$", "x" and hex digits; nothing
            // typed is corrected or remembered; as much text as the desktop's
            // edit holds.
            page.html +=
                indent +
                QStringLiteral("<input id=\"%1\" class=\"edit\"%2 type=\"text\" "
                               "inputmode=\"text\" autocomplete=\"off\" "
                               "autocorrect=\"off\" autocapitalize=\"off\" "
                               "spellcheck=\"false\" maxlength=\"%3\" value=\"%4\"%5>\n")
                    .arg(id, role, QString::number(TsEdit::textLimit), value.toHtmlEscaped(),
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
            page.html += indent + QStringLiteral("<select id=\"%1\" class=\"list\"%2 "
                                                 "autocomplete=\"off\">\n")
                                      .arg(id, role);
            for (std::size_t i = 0; i < classRules.size(); ++i)
                page.html += indent + QStringLiteral("  <option value=\"%1\"%2>%3</option>\n")
                                          .arg(i)
                                          .arg(i == 0 ? QStringLiteral(" selected") : QString())
                                          .arg(u8(classRules[i].caption).toHtmlEscaped());
            page.html += indent + QStringLiteral("</select>\n");
            page.focusOrder << id;
            break;
        }
        case layout::Kind::Button:
            page.html += indent + QStringLiteral("<button id=\"%1\" class=\"button\"%2 "
                                                 "type=\"button\">%3</button>\n")
                                      .arg(id, role, caption.toHtmlEscaped());
            page.focusOrder << id;
            break;
        }
    }
}

} // namespace

QString controlsMarkup() {
    Page page;
    emitControls(page, "", clientAreaDepth);
    QStringList expected;
    for (std::string_view name : layout::tabOrder)
        expected << u8(name);
    if (page.focusOrder != expected)
        throw std::runtime_error("document order cannot give the layout's tab order: " +
                                 page.focusOrder.join(u' ').toStdString());
    return page.html;
}

} // namespace zarvin::page
