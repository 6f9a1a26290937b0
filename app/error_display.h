#pragma once

#include <QString>

#include <exception>

class TApplication;

namespace zarvin {

class Exception;

// Shows the error in a modal box with the application's title, an error icon
// and one OK button, over the window in use. What the message quotes from
// outside is shown as it is. The silent EAbort shows nothing.
void ShowException(const Exception& error);

// The application's handler for whatever escapes an event: our exceptions
// are shown as they are, any other kind as a box without a message.
void showEscapedException(std::exception_ptr error);

} // namespace zarvin
