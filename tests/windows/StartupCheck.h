#pragma once

class QWidget;

// Built into the start-up test's copy of the program only: closes the window as soon as the
// platform has exposed it, which ends the program as a user's close would. A window that is
// never exposed keeps the program running until the test's time-out fails it.
void closeOnceExposed(QWidget& window);
