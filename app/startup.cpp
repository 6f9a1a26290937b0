#include "startup.h"

#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

namespace zarvin {
namespace {

QStringList heldBack;
// What the platform plugins said of their failure, as one-line texts.
QStringList platformReasons;
QtMessageHandler previousHandler = nullptr;
bool holding = false;

void holdMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s\n", qPrintable(StartupGuard::noDisplayLine(platformReasons)));
        std::fflush(stderr);
        std::_Exit(EXIT_FAILURE);
    }
    if (context.category && QByteArrayView(context.category).startsWith("qt.qpa")) {
        QString reason = message.simplified();
        if (reason.endsWith(u'.'))
            reason.chop(1);
        platformReasons.append(reason);
    }
    heldBack.append(qFormatLogMessage(type, context, message));
}

} // namespace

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
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    const QByteArray display = qgetenv("DISPLAY");
    const QByteArray wayland = qgetenv("WAYLAND_DISPLAY");
    QString line = QStringLiteral("zarvin-calculator: cannot open a display");
    if (!platform.isEmpty())
        line += QStringLiteral(" with QT_QPA_PLATFORM=%1").arg(QString::fromLocal8Bit(platform));
    else if (!wayland.isEmpty())
        line += QStringLiteral(" at WAYLAND_DISPLAY=%1").arg(QString::fromLocal8Bit(wayland));
    else if (!display.isEmpty())
        line += QStringLiteral(" at DISPLAY=%1").arg(QString::fromLocal8Bit(display));
    else
        line += QStringLiteral(" (DISPLAY is not set)");
    if (!reasons.isEmpty())
        line += QStringLiteral(": ") + reasons.join(QStringLiteral("; "));
    for (const QString& reason : reasons) {
        if (reason.contains(QLatin1String("Could not find the Qt platform plugin \"wayland\""))) {
            line += QStringLiteral("; the Wayland plugin comes with the package qt6-wayland");
            break;
        }
    }
    if (platform.isEmpty() && wayland.isEmpty() && display.isEmpty())
        line += QStringLiteral("; start it from a graphical session");
    return line;
}

} // namespace zarvin
