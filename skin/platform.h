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

// Asks the window system for the shadow it draws itself round a frameless
// window, where it draws one (Windows); the window keeps no margin then.
void castSystemShadow(QWidget* window);

// Lets the mouse reach the window only inside region (in the window's
// coordinates); elsewhere clicks fall through to what lies beneath. An empty
// region gives the whole window back. Needs the window's native handle.
void setInputRegion(QWidget* window, const QRect& region);

} // namespace zarvin::platform
