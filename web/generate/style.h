#pragma once

// The page's style sheets, from the skin, the layout and the measured text.

#include <QString>

class QJsonObject;
struct TsSkin;

namespace zarvin::page {

struct TextMeasures;

// The window's sheet, which the first frame is drawn with, and the message
// boxes', which comes after it. Each has the skin's colours and metrics and
// what the text measures as custom properties, then (the window's) each
// control's place, then its hand-written rules, then the skin's colours for
// more contrast. The boxes' rules build on the window's (its title bar and
// button). The description is one the skin's reader checked; throws where
// hand-written rules use a property that nothing gives.
struct StyleSheets {
    QString page;
    QString boxes;
};
StyleSheets styleSheets(const QJsonObject& skinDescription, const TsSkin& skin,
                        const TextMeasures& text, const QString& pageRules,
                        const QString& boxRules);

// The sheet as the page's security policy names it.
QString styleHash(const QString& css);

} // namespace zarvin::page
