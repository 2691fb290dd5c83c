#pragma once
// The signals a running game answers: SIGINT and SIGTERM become a quit request that the main
// loop reads between steps, so the run ends as a normal quit does (saves, recording, clean-up);
// SIGXFSZ is ignored, so a write past the file-size limit fails with its error and the save
// says so instead of the program being killed.

namespace sortie::engine {

class ProcessSignals {
public:
    // Installs the handlers; a second SIGINT or SIGTERM after the first ends the program at once,
    // for a player who does not want to wait.
    static void Install();
    // Only the SIGXFSZ part, for a program without a main loop to end (the command-line tool).
    static void IgnoreFileSizeLimit();
    // The signal that asked the program to quit; 0 while none has.
    static int QuitSignal();
    // Forgets a quit request (tests).
    static void ClearQuit();
};

}  // namespace sortie::engine
