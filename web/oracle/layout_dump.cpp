// The desktop window as the page's tests see it: builds the real TForm1 on
// Qt's offscreen platform and prints, as JSON, each control's geometry in
// the client area, its text, whether it is enabled, its accessible name, and
// the chain Tab walks and where the focus stands. With a file name, also
// saves a picture of the window. With --accept CLASS LEVEL ENDURANCE STRENGTH
// INTELLECT AGILITY, the window first takes those texts and presses Accept;
// with --error-box BOX.png too, the error that Accept meets is shown as the
// program shows it, and a picture of the box is saved.
//
// Usage: layout_dump [--accept C L E S I A [--error-box BOX.png]] [PICTURE.png]
#include "Unit1.h"
#include "layout.h"
#include "sApplication.h"
#include "sControls.h"
#include "sMessageBox.h"
#include "startup.h"

#include <QComboBox>
#include <QDeadlineTimer>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <cstdio>

namespace {

namespace layout = zarvin::layout;

QString textOf(const QWidget* w) {
    if (const auto* label = qobject_cast<const TsLabel*>(w))
        return label->caption();
    if (const auto* edit = qobject_cast<const QLineEdit*>(w))
        return edit->text();
    if (const auto* list = qobject_cast<const QComboBox*>(w))
        return list->currentText();
    if (const auto* button = qobject_cast<const QPushButton*>(w))
        return button->text();
    if (const auto* group = qobject_cast<const QGroupBox*>(w))
        return group->title();
    return {};
}

// Saves the error box once it is up and has the focus on OK, then closes it;
// the box runs its own loop, so this looks from a timer.
void saveErrorBoxWhenShown(const QString& picture, bool& saved) {
    auto* look = new QTimer(QCoreApplication::instance());
    QObject::connect(look, &QTimer::timeout, [look, picture, &saved] {
        auto* box = qobject_cast<TsMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->okButton()->hasFocus())
            return;
        saved = box->grab().save(picture);
        look->deleteLater();
        box->accept();
    });
    look->start(10);
}

QString u8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication app(argc, argv);
    zarvin::setUpApplication(app);
    QStringList args = QCoreApplication::arguments().mid(1);
    TForm1 form;
    if (args.size() >= 2 + qsizetype(layout::inputRoles.size) &&
        args[0] == QLatin1String("--accept")) {
        const auto playing = [&form](layout::Role role) {
            return form.findChild<QWidget*>(u8(layout::controlFor(role).name));
        };
        static_cast<QComboBox*>(playing(layout::Role::ClassList))->setCurrentIndex(args[1].toInt());
        // The fields' texts follow the class, in the order of the inputs.
        int next = 2;
        for (layout::Role role : layout::inputRoles)
            static_cast<TsEdit*>(playing(role))->setText(args[next++]);
        args = args.mid(next);
        QString errorBox;
        bool errorBoxSaved = false;
        if (args.size() >= 2 && args[0] == QLatin1String("--error-box")) {
            errorBox = args[1];
            args = args.mid(2);
            saveErrorBoxWhenShown(errorBox, errorBoxSaved);
        }
        static_cast<QPushButton*>(playing(layout::Role::Accept))->click();
        if (!errorBox.isEmpty()) {
            form.show();
            const QDeadlineTimer deadline(10000);
            while (!errorBoxSaved && !deadline.hasExpired())
                QApplication::processEvents(QEventLoop::AllEvents, 50);
            if (!errorBoxSaved) {
                std::fputs("layout_dump: Accept showed no error box\n", stderr);
                return 1;
            }
        }
    }
    form.show();
    QApplication::processEvents();

    const QWidget* client = form.clientArea();
    QJsonArray controls;
    QList<QWidget*> ours;
    for (const auto& c : layout::controls) {
        auto* w = form.findChild<QWidget*>(u8(c.name));
        ours << w;
        const QPoint at = w->mapTo(client, QPoint(0, 0));
        controls.append(QJsonObject{
            {"name", w->objectName()},
            {"left", at.x()},
            {"top", at.y()},
            {"width", w->width()},
            {"height", w->height()},
            {"text", textOf(w)},
            {"enabled", w->isEnabled()},
            {"accessibleName", w->accessibleName()},
            {"role", c.role == layout::Role::None ? QString() : u8(layout::roleName(c.role).name)},
        });
    }

    // Tab's walk from the first field, once round the window.
    QJsonArray tabChain;
    QWidget* first = form.sEdit1;
    QWidget* w = first;
    do {
        if (ours.contains(w) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
            tabChain.append(w->objectName());
        w = w->nextInFocusChain();
    } while (w != first);

    const QJsonObject dump{
        {"clientWidth", client->width()},
        {"clientHeight", client->height()},
        {"clientLeft", client->mapTo(&form, QPoint(0, 0)).x()},
        {"clientTop", client->mapTo(&form, QPoint(0, 0)).y()},
        {"windowWidth", form.width()},
        {"windowHeight", form.height()},
        {"controls", controls},
        {"boldAscent", QFontMetricsF(form.sLabel1->font()).ascent()},
        {"boldDescent", QFontMetricsF(form.sLabel1->font()).descent()},
        {"boldHeight", QFontMetrics(form.sLabel1->font()).height()},
        {"boldAverageCharWidth", QFontMetricsF(form.sLabel1->font()).averageCharWidth()},
        {"tabChain", tabChain},
        {"focused", form.focusWidget() ? form.focusWidget()->objectName() : QString()},
    };
    std::fputs(QJsonDocument(dump).toJson(QJsonDocument::Indented).constData(), stdout);

    if (!args.isEmpty() && !form.grab().save(args[0]))
        return 1;
    return 0;
}
