#pragma once

// The page's style sheets, from the skin, the layout and the measured text.

#include <QString>

class QJsonObject;
struct TsSkin;

namespace zarvin::page {

struct TextMeasures;

// The hand-written rules: the skin's (the page's root and body, the title
// bar, the button), the calculator window's and the message boxes'.
struct HandWritten {
    QString skin;
    QString page;
    QString boxes;
};

// The page's sheet, which the first frame is drawn with (the skin's rules and
// the window's); the message boxes', which comes after it and builds on the
// skin's rules; and the host's error pages' (the skin's rules alone), which
// link the boxes' too. Each has the skin's colours and metrics and what the
// text measures as custom properties (those its rules read), then (the
// page's) each control's place, then its hand-written rules, then the skin's
// colours for more contrast. The description is one the skin's reader
// checked; throws where hand-written rules use a property that nothing
// gives.
struct StyleSheets {
    QString page;
    QString boxes;
    QString errorPages;
};
StyleSheets styleSheets(const QJsonObject& skinDescription, const TsSkin& skin,
                        const TextMeasures& text, const HandWritten& rules);

// The sheet as the page's security policy names it.
QString styleHash(const QString& css);

} // namespace zarvin::page
