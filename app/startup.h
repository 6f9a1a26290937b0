#pragma once

#include <QString>
#include <QStringList>

class TApplication;

namespace zarvin {

// Sets the application object up as the program starts it, before the first
// window: its title, the handler that shows what escapes an action, and the
// skin (style, palette, and the layout's face as the application's font), so
// every window is built in the skin from the start.
void setUpApplication(TApplication& application);

// Holds back what Qt prints while the application object starts, so that a
// display that cannot be opened ends the program with one clear line (and a
// non-zero code) instead of the toolkit's abort. Anything held back is
// printed once start-up has gone through.
class StartupGuard {
public:
    StartupGuard();
    ~StartupGuard();
    StartupGuard(const StartupGuard&) = delete;
    StartupGuard& operator=(const StartupGuard&) = delete;

    void release();

    // The line printed when no display can be opened, with the reasons Qt
    // gave for each platform it tried.
    static QString noDisplayLine(const QStringList& reasons);
};

} // namespace zarvin
