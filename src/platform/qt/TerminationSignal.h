#pragma once

class QWidget;

// A request to end the program from outside (SIGTERM, as a session sends at
// logout, or SIGINT) closes the window as its close button would: the message
// loop ends and the program exits with code 0. Only where such signals exist.
void CloseOnTerminationSignal(QWidget* window);
