#include "Unit1.h"

#include "accept.h"
#include "character.h"
#include "layout.h"
#include "sApplication.h"
#include "sControls.h"
#include "sSkinManager.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QResource>

#include <type_traits>

using namespace zarvin;

namespace {

QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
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
void nameAfter(TsLabel* label, QWidget* control) {
    QString name = label->caption();
    if (name.endsWith(QLatin1String(" :")))
        name.chop(2);
    control->setAccessibleName(name);
    label->setBuddy(control);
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
    const auto named = [client](std::string_view name) {
        return client->findChild<QWidget*>(fromUtf8(name));
    };
    for (const layout::Control& c : layout::controls)
        make(c, c.parent.empty() ? client : named(c.parent), bold);
    for (const layout::Control& c : layout::controls)
        if (!c.labelFor.empty())
            nameAfter(static_cast<TsLabel*>(named(c.name)), named(c.labelFor));
    for (std::size_t i = 1; i < layout::tabOrder.size(); ++i)
        setTabOrder(named(layout::tabOrder[i - 1]), named(layout::tabOrder[i]));

    // The members carry the layout's names.
    const auto bind = [&named](auto*& member, std::string_view name) {
        member = static_cast<std::remove_reference_t<decltype(member)>>(named(name));
    };
#define ZARVIN_BIND(member) bind(member, #member)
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

    for (const ClassRules& rules : classRules)
        sComboBox1->addItem(fromUtf8(rules.caption));
    sComboBox1->setItemHeight(layout::classListItemHeight);
    sLabel10->setAccessibleDescription(sGroupBox4->title());

    sButton2Click(this);

    connect(sButton1, &QPushButton::clicked, this,
            [this] { TApplication::guarded([this] { sButton1Click(sButton1); }); });
    connect(sButton2, &QPushButton::clicked, this,
            [this] { TApplication::guarded([this] { sButton2Click(sButton2); }); });
    sEdit1->setFocus();
}

void TForm1::sButton1Click(QObject*) {
    const std::string level = sEdit1->text().toStdString();
    const std::string endurance = sEdit2->text().toStdString();
    const std::string strength = sEdit3->text().toStdString();
    const std::string intellect = sEdit4->text().toStdString();
    const std::string agility = sEdit5->text().toStdString();
    const std::optional<CalculationResult> result =
        acceptFields(sComboBox1->currentIndex(), {level, endurance, strength, intellect, agility});
    if (!result)
        return;
    sLabel10->setCaption(fromUtf8(result->summaryText));
    sEdit6->setText(fromUtf8(result->lifeForceText));
    sEdit7->setText(fromUtf8(result->magicEnergyText));
    sEdit8->setText(fromUtf8(result->freePointsText));
}

void TForm1::sButton2Click(QObject*) {
    for (const layout::StartingText& start : layout::startingTexts) {
        QObject* control = findChild<QObject*>(fromUtf8(start.name));
        if (auto* edit = qobject_cast<TsEdit*>(control))
            edit->setText(fromUtf8(start.text));
        else if (auto* label = qobject_cast<TsLabel*>(control))
            label->setCaption(fromUtf8(start.text));
    }
}
