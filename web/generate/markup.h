#pragma once

// The window's controls as the page's markup.

#include <QString>

namespace zarvin::page {

// The controls nested as the layout nests them, indented to stand where the
// template's client area holds them. Each parent's children come in the
// keyboard's order, so Tab follows the layout's tab order without tabindex;
// throws where document order cannot give it.
QString controlsMarkup();

} // namespace zarvin::page
