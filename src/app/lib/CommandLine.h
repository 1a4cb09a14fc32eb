#pragma once

#include <optional>

// hushtray's own command line: --help and --version answer and exit; anything
// else that is not one of Qt's options is a usage error.
class CommandLine {
public:
    // Before any window system is touched: when argv asks for --help or
    // --version, prints the answer and gives the exit code (0). Needs no
    // display, so it works on a machine without one.
    static std::optional<int> AnswerBeforeStart(int argc, char **argv);

    // Once QApplication has taken its own options (-platform, -display, ...)
    // out of the arguments: the exit code (2) when what is left is no valid
    // hushtray command line, after saying why on standard error.
    static std::optional<int> RejectLeftOver();
};
