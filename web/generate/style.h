#pragma once

// The page's style sheet, from the skin, the layout and the measured text.

#include <QString>

class QJsonObject;
struct TsSkin;

namespace zarvin::page {

struct TextMeasures;

// The skin's colours and metrics and what the text measures as custom
// properties, each control's place, then the hand-written rules, then the
// skin's colours for more contrast. The description is one the skin's
// reader checked; throws where the hand-written rules use a property that
// nothing gives.
QString styleSheet(const QJsonObject& skinDescription, const TsSkin& skin, const TextMeasures& text,
                   const QString& handWritten);

// The sheet as the page's security policy names it.
QString styleHash(const QString& css);

} // namespace zarvin::page
