#pragma once

#include "Unit1.h"
#include "control_lookup.h"
#include "layout.h"
#include "sControls.h"
#include "sMessageBox.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>

// Readable failure messages for the Qt values the tests compare.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QStringList& list, std::ostream* os) {
    *os << '{';
    for (qsizetype i = 0; i < list.size(); ++i)
        *os << (i ? ", \"" : "\"") << list[i].toStdString() << '"';
    *os << '}';
}
inline void PrintTo(const QRect& r, std::ostream* os) {
    *os << r.width() << 'x' << r.height() << '+' << r.x() << '+' << r.y();
}
inline void PrintTo(const QSize& s, std::ostream* os) {
    *os << s.width() << 'x' << s.height();
}
inline void PrintTo(const QColor& c, std::ostream* os) {
    *os << "rgb(" << c.red() << ", " << c.green() << ", " << c.blue() << ')';
}

namespace zarvin::testing {

// The skin's description, as the program carries it.
inline const QJsonObject& skinDescription() {
    static const QJsonObject description = [] {
        QFile file(QStringLiteral(":/skin/tv-b.json"));
        if (!file.open(QIODevice::ReadOnly))
            return QJsonObject();
        return QJsonDocument::fromJson(file.readAll()).object();
    }();
    return description;
}

// The client area's size in the layout.
inline QSize layoutClientSize() {
    return {zarvin::layout::clientWidth, zarvin::layout::clientHeight};
}

// Where the layout puts a control inside its parent.
inline QRect layoutGeometry(std::string_view name) {
    const zarvin::layout::Rect& r = zarvin::layout::control(name).geometry;
    return {r.left, r.top, r.width, r.height};
}

// A colour of the skin by its key; an unknown key is a test's mistake.
inline QColor skinColour(const char* key) {
    const QJsonArray rgb = skinDescription()[QLatin1String("colors")][QLatin1String(key)].toArray();
    if (rgb.size() != 3)
        throw std::invalid_argument(std::string("no skin colour ") + key);
    return QColor(rgb[0].toInt(), rgb[1].toInt(), rgb[2].toInt());
}

inline int skinMetric(const char* key) {
    const QJsonValue value = skinDescription()[QLatin1String("metrics")][QLatin1String(key)];
    if (!value.isDouble())
        throw std::invalid_argument(std::string("no skin metric ") + key);
    return value.toInt();
}

// A fresh main window, shown and active, for one test.
inline std::unique_ptr<TForm1> showForm() {
    auto form = std::make_unique<TForm1>();
    form->setWindowTitle(QApplication::applicationDisplayName());
    form->show();
    QApplication::setActiveWindow(form.get());
    form->activateWindow();
    (void)QTest::qWaitForWindowExposed(form.get());
    return form;
}

struct SeenBox {
    bool shown = false;
    int count = 0; // boxes opened while the action and what it posted ran
    QString text;
    QString title;
    bool errorIcon = false;
    QStringList buttons;
    bool modal = false;
};

// Presses the box's OK with the mouse, as a user would.
inline void clickOk(TsMessageBox* box) {
    QTest::mouseClick(box->okButton(), Qt::LeftButton);
}

// How long an answered box may stay open before the test fails and the box is
// closed for it.
constexpr int answeredBoxCloses = 10000;

// Runs action, which may open an error box, directly or through what it
// posts to the event loop (an action's error is shown once the action has
// returned); records the first box and answers each one. A box runs its own
// loop, so this is done from a timer. A box the answer does not close fails
// the test and is closed.
inline SeenBox whileErrorBoxOpen(const std::function<void()>& action,
                                 const std::function<void(TsMessageBox*)>& inspect = {},
                                 const std::function<void(TsMessageBox*)>& answer = clickOk) {
    SeenBox seen;
    QPointer<TsMessageBox> answered;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<TsMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || box == answered)
            return;
        answered = box;
        if (++seen.count == 1) {
            seen.shown = true;
            seen.text = box->text();
            seen.title = box->title();
            seen.errorIcon = box->findChild<TsMessageIcon*>() != nullptr;
            for (const QAbstractButton* button : box->findChildren<QAbstractButton*>())
                if (button->isVisible() && button->focusPolicy() != Qt::NoFocus)
                    seen.buttons << button->text();
            seen.modal = box->isModal();
            if (inspect)
                inspect(box);
        }
        QTimer::singleShot(answeredBoxCloses, box, [box] {
            ADD_FAILURE() << "the error box did not close when answered";
            box->reject();
        });
        answer(box);
    });
    poll.start();
    action();
    // What the action handed to the event loop, the display of its error
    // among it, runs now; no other event is taken meanwhile.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    return seen;
}

// The control that plays a role in the window, found as the window finds it.
template <class T = QWidget> T* playing(const TForm1& form, zarvin::layout::Role role) {
    return zarvin::layout::findControl<T>(&form, role);
}

// Everything the window shows that an action could change, in the order the
// tests list it.
inline constexpr zarvin::layout::Role shownRoles[] = {
    zarvin::layout::Role::Level,       zarvin::layout::Role::Endurance,
    zarvin::layout::Role::Strength,    zarvin::layout::Role::Intellect,
    zarvin::layout::Role::Agility,     zarvin::layout::Role::LifeForce,
    zarvin::layout::Role::MagicEnergy, zarvin::layout::Role::FreePoints,
    zarvin::layout::Role::Summary,     zarvin::layout::Role::ClassList,
};

inline QStringList shownTexts(const TForm1& form) {
    QStringList texts;
    for (zarvin::layout::Role role : shownRoles) {
        QWidget* control = playing(form, role);
        if (const auto* edit = qobject_cast<const TsEdit*>(control))
            texts << edit->text();
        else if (const auto* label = qobject_cast<const TsLabel*>(control))
            texts << label->caption();
        else
            texts << qobject_cast<const TsComboBox*>(control)->currentText();
    }
    return texts;
}

} // namespace zarvin::testing
