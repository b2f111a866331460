#pragma once

// Fails the running test, naming the text, when a message box stays up that no handler answers,
// and closes it: otherwise the test would wait on it until CTest's time-out ends the program.
// Installed once by the GUI tests' main.
void InstallUnansweredBoxGuard();
