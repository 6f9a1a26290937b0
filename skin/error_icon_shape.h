#pragma once

// The error icon's geometry from the skin's numbers, free of any toolkit: the
// skin's style paints it on the desktop, and the page's generator writes the
// same shapes out as the page's picture, so the two cannot drift apart.

namespace zarvin::skin {

struct Point {
    double x;
    double y;
};

struct ErrorIconShape {
    // The red disc's bounding square.
    double discLeft;
    double discTop;
    double discDiameter;
    // The cross: two strokes with round caps, each from one point to another.
    double strokeWidth;
    Point strokes[2][2];
};

// For an icon of size × size pixels: the disc inset from the icon's edge, the
// stroke's width and each arm's reach from the centre as shares of the
// disc's diameter.
constexpr ErrorIconShape errorIconShape(double size, double inset, double glyphWidth,
                                        double glyphArm) {
    const double diameter = size - 2 * inset;
    const double centre = size / 2;
    const double arm = diameter * glyphArm;
    return {inset,
            inset,
            diameter,
            diameter * glyphWidth,
            {{{centre - arm, centre - arm}, {centre + arm, centre + arm}},
             {{centre + arm, centre - arm}, {centre - arm, centre + arm}}}};
}

} // namespace zarvin::skin
