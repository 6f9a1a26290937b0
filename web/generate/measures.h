#pragma once

// What Qt decides about text on the desktop that the page must agree with:
// the font's measures, the label's tab stops, where a line of text sits in
// the title bar and the class list, and where a line edit starts its text.

struct TsSkin;

namespace zarvin::page {

// In pixels of the window, for the layout's font set bold, as every control
// shows it.
struct TextMeasures {
    int lineHeight;
    double tabStop; // the summary label's distance from one tab stop to the next
    // Where the one line of the title bar and of the class list starts, and
    // what the list leaves below it.
    double titleTextTop;
    double listTextTop;
    double listTextBottom;
    int editTextIndent; // from the edit's left edge to its text's first ink
};

// Measures with the face the skin puts in for the layout's font, which the
// page carries; throws where the skin names none or it is not installed.
TextMeasures measureText(const TsSkin& skin);

} // namespace zarvin::page
