#include "error_display.h"

#include "error_text.h"
#include "exception.h"
#include "sApplication.h"
#include "sMessageBox.h"

#include <QApplication>
#include <QWidget>

namespace zarvin {

QString errorBoxText(const QString& message) {
    return QString::fromStdString(errorBoxText(message.toStdString()));
}

void ShowException(const Exception& error) {
    // A pressed button or an open list must let go of the mouse before the box
    // takes over.
    if (QWidget* grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();
    if (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    if (dynamic_cast<const EAbort*>(&error))
        return;

    const auto* app = qobject_cast<TApplication*>(QCoreApplication::instance());
    QWidget* parent = QApplication::activeWindow();
    if (!parent && app)
        parent = app->mainForm();
    const std::string& message = error.message();
    TsMessageBox box(app ? app->title() : QString(), errorBoxText(QString::fromStdString(message)),
                     parent);
    box.setObjectName(QStringLiteral("errorBox"));
    if (const auto& quote = error.quote()) {
        // The quote's place in UTF-16, as the box counts.
        const auto utf16Length = [&](std::size_t from, std::size_t bytes) {
            return QString::fromUtf8(message.data() + from, static_cast<qsizetype>(bytes)).size();
        };
        box.setForeignText(
            {utf16Length(0, quote->offset), utf16Length(quote->offset, quote->length)});
    }
    // The box wears the skin of the window it speaks for; before there is a
    // window it is plain.
    if (const auto* skins = parent ? parent->findChild<TsSkinManager*>() : nullptr)
        skins->apply(&box);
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
