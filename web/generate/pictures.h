#pragma once

// The pictures the page draws inline, from the shapes the desktop's style
// paints.

#include <QString>

struct TsSkin;

namespace zarvin::page {

// The error box's icon as the desktop's style paints it, as SVG.
QString errorIconSvg(const TsSkin& skin);

} // namespace zarvin::page
