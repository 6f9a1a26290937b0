// A yardstick for start-up: the calculator's 25 controls, made from the same
// layout table in stock Qt widgets under Fusion, with no skin, in the face
// the captioned yardstick uses. What the calculator costs beyond this is the
// skin and the program's own code.
#include "character.h"
#include "layout.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QStyleFactory>
#include <QWidget>

namespace {

QString u8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QWidget* made(const zarvin::layout::Control& c, QWidget* parent) {
    using zarvin::layout::Kind;
    switch (c.kind) {
    case Kind::GroupBox:
        return new QGroupBox(u8(c.caption), parent);
    case Kind::Label:
        return new QLabel(u8(c.caption), parent);
    case Kind::Edit:
        return new QLineEdit(parent);
    case Kind::ComboBox: {
        auto* list = new QComboBox(parent);
        for (const zarvin::ClassRules& rules : zarvin::classRules)
            list->addItem(u8(rules.caption));
        return list;
    }
    case Kind::Button:
        return new QPushButton(u8(c.caption), parent);
    }
    return nullptr;
}

} // namespace

int main(int argc, char** argv) {
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication application(argc, argv);
    QFont font(QStringLiteral("DejaVu Sans Condensed"));
    font.setPixelSize(11);
    font.setBold(true);
    QApplication::setFont(font);

    using namespace zarvin::layout;
    QWidget window;
    window.setWindowTitle(u8(windowCaption));
    window.setFixedSize(clientWidth + 2 * FRAME_BORDER,
                        clientHeight + TITLE_HEIGHT + 2 * FRAME_BORDER);
    QMap<QString, QWidget*> byName;
    for (const Control& c : controls) {
        QWidget* parent = c.parent.empty() ? &window : byName.value(u8(c.parent));
        QWidget* widget = made(c, parent);
        widget->setObjectName(u8(c.name));
        widget->setGeometry(c.geometry.left, c.geometry.top, c.geometry.width, c.geometry.height);
        widget->setEnabled(c.enabled);
        byName.insert(u8(c.name), widget);
    }
    for (const StartingText& start : startingTexts)
        if (auto* edit = qobject_cast<QLineEdit*>(byName.value(u8(start.name))))
            edit->setText(u8(start.text));
    window.show();
    return application.exec();
}
