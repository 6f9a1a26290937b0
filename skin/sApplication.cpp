#include "sApplication.h"

#include <QStyleFactory>
#include <QWidget>

#include <cstdio>

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
    // Fusion is built in and draws only from the palette, so the skin decides
    // the look whatever desktop theme is around.
    setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
}

// The window goes first, while the application it belongs to still exists.
TApplication::~TApplication() {
    mainForm_.reset();
}

void TApplication::setTitle(const QString& title) {
    setApplicationDisplayName(title);
}

QString TApplication::title() const {
    return applicationDisplayName();
}

void TApplication::handleException(std::exception_ptr error) {
    // Queued: the box opens its own loop, which must not run inside the Qt
    // code that called the failed action (a button still in its click).
    QMetaObject::invokeMethod(
        this, [this, error = std::move(error)] { showException(error); }, Qt::QueuedConnection);
}

void TApplication::showException(const std::exception_ptr& error) noexcept {
    // The handler may itself fail (it may run out of memory showing a box);
    // nothing can be shown then, and Qt must still not see the exception.
    try {
        if (handler_) {
            handler_(error);
            return;
        }
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
    } catch (...) {
    }
}

void TApplication::handleCurrentException() noexcept {
    auto* app = qobject_cast<TApplication*>(QCoreApplication::instance());
    if (!app)
        return;
    try {
        app->handleException(std::current_exception());
    } catch (...) {
    }
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        // The receiver may be gone by now; the event is still the sender's.
        qWarning("zarvin-calculator: an exception escaped the handler of a %d event",
                 int(event->type()));
        handleCurrentException();
        return false;
    }
}
