// Test entry for suites that need the application object: it is created once,
// the way the program creates it, before any test runs.
#include "sApplication.h"
#include "startup.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>

namespace {

// A modal window that nobody answers would hold its test in the window's own
// loop until CTest gives up on the whole run. Once one has stayed open this
// long, the test it belongs to fails and the window is closed.
constexpr int leftoverModalMilliseconds = 20000;

class ModalWatchdog : public QObject {
public:
    explicit ModalWatchdog(QObject* parent) : QObject(parent) { startTimer(500); }

protected:
    void timerEvent(QTimerEvent*) override {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal != open_) {
            open_ = modal;
            since_.start();
            return;
        }
        if (!modal || since_.elapsed() < leftoverModalMilliseconds)
            return;
        ADD_FAILURE() << "a modal " << modal->metaObject()->className() << " ("
                      << modal->windowTitle().toStdString() << ") was left open";
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
        since_.start();
    }

private:
    QPointer<QWidget> open_;
    QElapsedTimer since_;
};

} // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    TApplication application(argc, argv);
    zarvin::setUpApplication(application);
    new ModalWatchdog(&application);
    return RUN_ALL_TESTS();
}
