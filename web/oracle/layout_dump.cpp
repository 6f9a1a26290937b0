// The desktop window as the page's tests see it: builds the real TForm1 on
// Qt's offscreen platform and prints, as JSON, each control's geometry in
// the client area, its text, whether it is enabled, its accessible name, and
// the chain Tab walks. With a file name, also saves a picture of the window.
// With --accept CLASS LEVEL ENDURANCE STRENGTH INTELLECT AGILITY, the window
// first takes those texts and presses Accept.
//
// Usage: layout_dump [--accept C L E S I A] [PICTURE.png]
#include "Unit1.h"
#include "layout.h"
#include "sApplication.h"
#include "sControls.h"
#include "startup.h"

#include <QComboBox>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>

#include <cstdio>

namespace {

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

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication app(argc, argv);
    zarvin::setUpApplication(app);
    QStringList args = QCoreApplication::arguments().mid(1);
    TForm1 form;
    if (args.size() >= 7 && args[0] == QLatin1String("--accept")) {
        form.sComboBox1->setCurrentIndex(args[1].toInt());
        TsEdit* const fields[] = {form.sEdit1, form.sEdit2, form.sEdit3, form.sEdit4, form.sEdit5};
        for (int i = 0; i < 5; ++i)
            fields[i]->setText(args[2 + i]);
        form.sButton1Click(form.sButton1);
        args = args.mid(7);
    }
    form.show();
    QApplication::processEvents();

    const QWidget* client = form.clientArea();
    QJsonArray controls;
    QList<QWidget*> ours;
    for (const auto& c : zarvin::layout::controls) {
        auto* w = form.findChild<QWidget*>(QString::fromUtf8(c.name.data(), c.name.size()));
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
    };
    std::fputs(QJsonDocument(dump).toJson(QJsonDocument::Indented).constData(), stdout);

    if (!args.isEmpty() && !form.grab().save(args[0]))
        return 1;
    return 0;
}
