/*
 * Turns an Exception into a modal error box: errorBoxMessage supplies the text and the quoted
 * span, and the TApplication, when there is one, supplies the title and a fallback parent.
 * showEscapedException rethrows a captured exception so that ShowException sees our own types as
 * they are and any other type as an empty-message Exception.
 */
#include "error_display.h"

#include "error_text.h"
#include "exception.h"
#include "sApplication.h"
#include "sMessageBox.h"

#include <QApplication>
#include <QWidget>

namespace zarvin {

void ShowException(const Exception& error) {
    // A pressed button or an open list must let go of the mouse before the box
    // takes over.
    if (QWidget* grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();
    if (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    // The mouse grab and the popup are dropped before this check, so an aborted action still
    // leaves no control pressed and no list open.
    if (dynamic_cast<const EAbort*>(&error))
        return;

    const auto* app = qobject_cast<TApplication*>(QCoreApplication::instance());
    QWidget* parent = QApplication::activeWindow();
    if (!parent && app)
        parent = app->mainForm();
    const ErrorBoxMessage message = errorBoxMessage(error);
    TsMessageBox box(app ? app->title() : QString(), QString::fromStdString(message.text), parent);
    box.setObjectName(QStringLiteral("errorBox"));
    // QString positions count UTF-16 units, so the UTF-16 span is passed rather than the byte
    // span.
    if (message.quoteUtf16)
        box.setForeignText(
            {qsizetype(message.quoteUtf16->start), qsizetype(message.quoteUtf16->length)});
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

void showEscapedException(std::exception_ptr error) {
    try {
        std::rethrow_exception(std::move(error));
    } catch (const Exception& e) {
        ShowException(e);
    } catch (...) {
        ShowException(Exception(std::string()));
    }
}

} // namespace zarvin
