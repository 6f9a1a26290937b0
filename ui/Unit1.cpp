#include "Unit1.h"

#include "accept.h"
#include "character.h"
#include "control_lookup.h"
#include "layout.h"
#include "sApplication.h"
#include "sControls.h"
#include "sSkinManager.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QResource>

#include <array>
#include <string>
#include <type_traits>

using namespace zarvin;

namespace {

QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Writes a text the program shows: an edit's text or a label's caption.
void showText(QWidget* control, std::string_view text) {
    if (auto* edit = qobject_cast<TsEdit*>(control))
        edit->setText(fromUtf8(text));
    else if (auto* label = qobject_cast<TsLabel*>(control))
        label->setCaption(fromUtf8(text));
}

// The sizes a running window is drawn at, in its title bar and task bar, up to
// twice the scale; the larger pictures go to the desktop's icon theme. The
// window system is handed every size at start, so more would cost start-up.
QIcon applicationIcon() {
    QIcon icon;
    for (int size : {16, 24, 32, 48}) {
        // Straight RGBA, row by row, as the build converted each picture.
        const QByteArray pixels =
            QResource(QStringLiteral(":/icon/zarvin-calculator-%1.rgba").arg(size))
                .uncompressedData();
        if (pixels.size() != qsizetype(size) * size * 4)
            continue;
        icon.addPixmap(QPixmap::fromImage(QImage(reinterpret_cast<const uchar*>(pixels.constData()),
                                                 size, size, QImage::Format_RGBA8888)));
    }
    return icon;
}

// Makes one control of the layout inside its parent.
QWidget* make(const layout::Control& c, QWidget* parent, const QFont& bold) {
    const QString caption = fromUtf8(c.caption);
    QWidget* widget = nullptr;
    switch (c.kind) {
    case layout::Kind::GroupBox: {
        auto* box = new TsGroupBox(parent);
        if (c.bold)
            box->setFont(bold); // before the caption, which is measured in it
        box->setTitle(caption);
        widget = box;
        break;
    }
    case layout::Kind::Label:
        widget = new TsLabel(parent);
        break;
    case layout::Kind::Edit:
        widget = new TsEdit(parent);
        break;
    case layout::Kind::ComboBox:
        widget = new TsComboBox(parent);
        break;
    case layout::Kind::Button:
        widget = new TsButton(caption, parent);
        break;
    }
    widget->setObjectName(fromUtf8(c.name));
    const layout::Rect& r = c.geometry;
    widget->setGeometry(r.left, r.top, r.width, r.height);
    widget->setEnabled(c.enabled);
    // A label's size in the layout is only where it starts: it sizes itself to
    // its caption in the font it gets.
    if (auto* label = qobject_cast<TsLabel*>(widget))
        label->setCaption(caption);
    return widget;
}

// Screen readers announce a control by the caption of the label beside it.
void nameAfter(const layout::Control& label, QWidget* client) {
    auto* control = layout::findControl(client, label.labelFor);
    control->setAccessibleName(fromUtf8(layout::accessibleNameOf(label.caption)));
    layout::findControl<TsLabel>(client, label.name)->setBuddy(control);
}

} // namespace

TForm1::TForm1(QWidget* parent) : TForm(parent) {
    setObjectName(QStringLiteral("Form1"));
    sSkinManager1 = new TsSkinManager(this);
    setCaption(fromUtf8(layout::windowCaption));
    setClientSize({layout::clientWidth, layout::clientHeight});
    setWindowIcon(applicationIcon());
    // The window speaks in the application's font, the layout's face that
    // start-up set; its groups in the same, bold.
    QFont bold = font();
    bold.setBold(true);

    QWidget* const client = clientArea();
    // The members carry the layout's names, each the control of its own name
    // and of the kind its type makes; anything else does not compile, or
    // throws naming the control.
#define ZARVIN_BIND(member)                                                                        \
    using member##Type = std::remove_pointer_t<decltype(member)>;                                  \
    static_assert(layout::check::names(#member, layout::KindOf<member##Type>::value),              \
                  "no control " #member " of that kind in the layout");                            \
    member = layout::findControl<member##Type>(client, #member)

    for (const layout::Control& c : layout::controls)
        make(c, c.parent.empty() ? client : layout::findControl<TsGroupBox>(client, c.parent),
             bold);
    for (const layout::Control& c : layout::controls)
        if (!c.labelFor.empty())
            nameAfter(c, client);
    for (std::size_t i = 1; i < layout::tabOrder.size(); ++i)
        setTabOrder(layout::findControl(client, layout::tabOrder[i - 1]),
                    layout::findControl(client, layout::tabOrder[i]));

    ZARVIN_BIND(sComboBox1);
    ZARVIN_BIND(sEdit1);
    ZARVIN_BIND(sEdit2);
    ZARVIN_BIND(sEdit3);
    ZARVIN_BIND(sEdit4);
    ZARVIN_BIND(sLabel1);
    ZARVIN_BIND(sGroupBox1);
    ZARVIN_BIND(sGroupBox2);
    ZARVIN_BIND(sLabel2);
    ZARVIN_BIND(sLabel3);
    ZARVIN_BIND(sLabel4);
    ZARVIN_BIND(sLabel5);
    ZARVIN_BIND(sEdit5);
    ZARVIN_BIND(sLabel6);
    ZARVIN_BIND(sGroupBox3);
    ZARVIN_BIND(sEdit6);
    ZARVIN_BIND(sLabel7);
    ZARVIN_BIND(sEdit8);
    ZARVIN_BIND(sEdit7);
    ZARVIN_BIND(sLabel8);
    ZARVIN_BIND(sLabel9);
    ZARVIN_BIND(sButton1);
    ZARVIN_BIND(sButton2);
    ZARVIN_BIND(sGroupBox4);
    ZARVIN_BIND(sLabel10);
#undef ZARVIN_BIND

    auto* const classList = layout::findControl<TsComboBox>(client, layout::Role::ClassList);
    for (const ClassRules& rules : classRules)
        classList->addItem(fromUtf8(rules.caption));
    classList->setItemHeight(layout::classListItemHeight);
    sLabel10->setAccessibleDescription(sGroupBox4->title());

    sButton2Click(this);

    auto* const accept = layout::findControl<TsButton>(client, layout::Role::Accept);
    auto* const reset = layout::findControl<TsButton>(client, layout::Role::Reset);
    connect(accept, &QPushButton::clicked, this,
            [this, accept] { TApplication::guarded([this, accept] { sButton1Click(accept); }); });
    connect(reset, &QPushButton::clicked, this,
            [this, reset] { TApplication::guarded([this, reset] { sButton2Click(reset); }); });
    // The first field takes the focus with its text selected, as a Windows
    // edit does when the focus comes to it from the keyboard: typing then
    // replaces the text. The focus arrives only as the window shows, for a
    // reason that selects nothing, so the selection is made here.
    QWidget* const first = layout::findControl(client, layout::tabOrder.front());
    first->setFocus();
    if (auto* edit = qobject_cast<QLineEdit*>(first))
        edit->selectAll();
}

void TForm1::sButton1Click(QObject*) {
    PerKey<Input, std::string> typed;
    FieldTexts fields;
    for (Input input : allOf<Input>()) {
        typed[input] =
            layout::findControl<TsEdit>(this, layout::inputRoles[input])->text().toStdString();
        fields[input] = typed[input];
    }
    const int classIndex =
        layout::findControl<TsComboBox>(this, layout::Role::ClassList)->currentIndex();
    const std::optional<CalculationResult> result = acceptFields(classIndex, fields);
    if (!result)
        return;
    for (Output output : allOf<Output>())
        showText(layout::findControl(this, layout::outputRoles[output]), (*result)[output]);
}

void TForm1::sButton2Click(QObject*) {
    for (const layout::StartingText& start : layout::startingTexts)
        showText(layout::findControl(this, start.name), start.text);
}
