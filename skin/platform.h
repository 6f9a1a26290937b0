#pragma once

#include <QRect>

#include <functional>

class QObject;
class QWidget;

// What the program needs to know of the window system beyond Qt's own
// abstractions. Each platform answers here and nowhere else.
namespace zarvin::platform {

// Whether a top-level window can have translucent pixels at all, given a
// compositor. Such a window is made with an alpha channel from the start, so
// that a compositor may come and go while it is open.
bool supportsTranslucentWindows();

// Whether top-level windows with a transparent margin are composited onto the
// desktop now (so a drawn shadow looks like a shadow, not a black band).
bool windowSystemComposites();

// Calls back, on the GUI thread and while context lives, each time a
// compositor starts or stops.
void onCompositingChanged(QObject* context, std::function<void()> callback);

// Tells the window system that the window draws its own shadow, in a
// transparent margin, wherever a compositor runs; it is to add none of its own.
void drawsOwnShadow(QWidget* window);

// Asks the window system for the shadow it draws itself round a frameless
// window, where it draws one (Windows); the window keeps no margin then.
void castSystemShadow(QWidget* window);

// The part of the window (in its coordinates) that the user sees as the
// window; the rest is shadow. Clicks there fall through to what lies beneath,
// and the window manager treats it as outside the window. An empty frame
// gives the whole window back. Needs the window's native handle.
void setVisibleFrame(QWidget* window, const QRect& frame);

} // namespace zarvin::platform
