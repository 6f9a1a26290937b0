#pragma once

// What the build and the tests read beside the page.

#include <QByteArray>

namespace zarvin::page {

// glyphs.txt: every character the page can show, once, for the font subset.
QByteArray glyphList();

// error-glyphs.txt: what the host's error pages set in the bold face (the
// error box's title), once, for a subset of their own: they show nothing
// else of it.
QByteArray errorPageGlyphList();

// roles.json: what the tests find controls by. Each role's control and link
// key, and the order of the typed fields and of the texts Accept writes.
QByteArray roleTable();

} // namespace zarvin::page
