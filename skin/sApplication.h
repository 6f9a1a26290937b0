#pragma once

#include <QApplication>

#include <exception>
#include <functional>
#include <memory>
#include <type_traits>

class QWidget;

// The application object: owns the main window, carries the application's
// title and hands every exception that an action of ours lets out to one
// handler. Actions catch at their own boundary (guarded), so no exception
// unwinds through Qt; the handler runs from the event loop once the failed
// action has returned.
class TApplication : public QApplication {
    Q_OBJECT
public:
    using ExceptionHandler = std::function<void(std::exception_ptr)>;

    TApplication(int& argc, char** argv);
    ~TApplication() override;

    // Names the task bar entry and every message box.
    void setTitle(const QString& title);
    QString title() const;

    // Creates the main window; the application keeps it until it ends. The
    // window system shows it, in the task bar and minimised, under the
    // application's title.
    template <class Form> Form* createForm() {
        auto form = std::make_unique<Form>();
        Form* raw = form.get();
        raw->setWindowTitle(title());
        raw->setWindowIconText(title());
        mainForm_ = std::move(form);
        return raw;
    }
    QWidget* mainForm() const { return mainForm_.get(); }

    void setExceptionHandler(ExceptionHandler handler) { handler_ = std::move(handler); }
    // Hands the exception to the handler from the event loop, after whatever
    // Qt was doing when it was caught has finished; the loop then goes on.
    void handleException(std::exception_ptr error);

    // Runs an action of ours that Qt called, handing whatever it throws to the
    // application's handler. Every slot, event handler and callback of ours
    // that Qt calls goes through here.
    template <class F> static decltype(auto) guarded(F&& action) noexcept {
        try {
            return action();
        } catch (...) {
            handleCurrentException();
        }
        if constexpr (!std::is_void_v<decltype(action())>)
            return decltype(action()){};
    }

    // The last guard, for a handler that forgot its own: what reaches it has
    // already unwound through Qt's frames, so it also says so on stderr.
    bool notify(QObject* receiver, QEvent* event) override;

private:
    static void handleCurrentException() noexcept;
    void showException(const std::exception_ptr& error) noexcept;

    ExceptionHandler handler_;
    std::unique_ptr<QWidget> mainForm_;
};
