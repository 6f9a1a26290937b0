#include "Unit1.h"
#include "error_display.h"
#include "exception.h"
#include "sApplication.h"
#include "startup.h"

int main(int argc, char** argv) {
    zarvin::StartupGuard startup;
    TApplication application(argc, argv);
    startup.release();
    // Each start-up step is ours and runs before the loop: what one throws is
    // shown here. Inside the loop every action catches its own errors.
    try {
        zarvin::setUpApplication(application);
        TForm1* Form1 = application.createForm<TForm1>();
        Form1->centreOnScreen();
        Form1->show();
        application.exec();
    } catch (const zarvin::Exception& e) {
        zarvin::ShowException(e);
    } catch (...) {
        zarvin::ShowException(zarvin::Exception(std::string()));
    }
    return 0;
}
