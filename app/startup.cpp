/*
 * Sets the application up and holds back Qt's log output while the application object is being
 * built. StartupGuard's constructor installs holdMessage, which stores each formatted line and,
 * for qt.qpa categories, the raw message as well. release, or the destructor, puts the previous
 * handler back and prints what was stored. A fatal message before that point prints noDisplayLine,
 * built from the stored platform messages, and ends the process. All of this state sits in
 * file-level variables shared by any guard.
 */
#include "startup.h"

#include "error_display.h"
#include "layout.h"
#include "sApplication.h"
#include "sSkinManager.h"

#include <QRegularExpression>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

namespace zarvin {
namespace {

// Formatted lines kept until release prints them, in the order they arrived.
QStringList heldBack;
// What the platform plugins said of their failure, as one-line texts.
QStringList platformReasons;
// The handler that was in place before the guard, which release restores; holding makes release
// act only once.
QtMessageHandler previousHandler = nullptr;
bool holding = false;

// Qt's word for a plugin's failure, said plainly on one line.
QString plainReason(const QString& message) {
    // Static, so each pattern is compiled once. The patterns see the text after simplified() and
    // after the trailing full stop is dropped, so the anchors cover the whole one-line message.
    static const QRegularExpression notFound(
        QStringLiteral("^Could not find the Qt platform plugin \"([^\"]*)\" in \"[^\"]*\"$"));
    static const QRegularExpression failed(
        QStringLiteral("^Could not load the Qt platform plugin \"([^\"]*)\" in \"[^\"]*\" even "
                       "though it was found$"));
    QString reason = message.simplified();
    if (reason.endsWith(u'.'))
        reason.chop(1);
    // Example: Could not find the Qt platform plugin "wayland" in "/x" becomes: the Qt platform
    // plugin "wayland" is not installed. A message that matches neither pattern comes back only
    // simplified.
    if (const auto m = notFound.match(reason); m.hasMatch())
        return QStringLiteral("the Qt platform plugin \"%1\" is not installed").arg(m.captured(1));
    if (const auto m = failed.match(reason); m.hasMatch())
        return QStringLiteral("the Qt platform plugin \"%1\" could not start").arg(m.captured(1));
    return reason;
}

// Qt calls this from inside its own logging, where nothing may be thrown: a
// line that cannot be kept is lost.
void holdMessage(QtMsgType type, const QMessageLogContext& context,
                 const QString& message) noexcept {
    try {
        // Qt aborts once a fatal handler returns, so this path writes the one line and leaves
        // through _Exit with a failure code instead, running no destructors or atexit handlers.
        if (type == QtFatalMsg) {
            std::fprintf(stderr, "%s\n", qPrintable(StartupGuard::noDisplayLine(platformReasons)));
            std::fflush(stderr);
            std::_Exit(EXIT_FAILURE);
        }
        // The category is checked for null before the view is built, and only qt.qpa messages feed
        // the reasons.
        if (context.category && QByteArrayView(context.category).startsWith("qt.qpa"))
            platformReasons.append(message);
        heldBack.append(qFormatLogMessage(type, context, message));
    } catch (...) {
    }
}

QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

void setUpApplication(TApplication& application) {
    // Lets the desktop match the window to its entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.zarvin.Calculator"));
    application.setTitle(fromUtf8(layout::applicationTitle));
    application.setExceptionHandler(showEscapedException);
    TsSkinManager::install(fromUtf8(layout::fontFace), layout::fontPixelSize);
}

StartupGuard::StartupGuard() {
    holding = true;
    previousHandler = qInstallMessageHandler(holdMessage);
}

StartupGuard::~StartupGuard() {
    release();
}

void StartupGuard::release() {
    if (!holding)
        return;
    holding = false;
    qInstallMessageHandler(previousHandler);
    for (const QString& line : std::as_const(heldBack))
        std::fprintf(stderr, "%s\n", qPrintable(line));
    heldBack.clear();
}

QString StartupGuard::noDisplayLine(const QStringList& reasons) {
    QStringList settings;
    for (const char* name : {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "DISPLAY"})
        if (const QByteArray value = qgetenv(name); !value.isEmpty())
            settings << QLatin1String(name) + u'=' + QString::fromLocal8Bit(value);
    QString line = QStringLiteral("zarvin-calculator: cannot open a display");
    line += settings.isEmpty() ? QStringLiteral(" (DISPLAY is not set)")
                               : QStringLiteral(" (%1)").arg(settings.join(QStringLiteral(", ")));
    QStringList said;
    for (const QString& reason : reasons)
        said << plainReason(reason);
    if (!said.isEmpty())
        line += QStringLiteral(": ") + said.join(QStringLiteral("; "));
    // The hint is found by running plainReason on a sample text; the directory is not part of the
    // plain reason, so the check matches whatever path Qt named.
    if (said.contains(plainReason(
            QStringLiteral("Could not find the Qt platform plugin \"wayland\" in \"\""))))
        line += QStringLiteral("; it comes with the package qt6-wayland");
    // No display variable is set, so the line also says to start from a graphical session.
    if (settings.isEmpty())
        line += QStringLiteral("; start it from a graphical session");
    return line;
}

} // namespace zarvin
