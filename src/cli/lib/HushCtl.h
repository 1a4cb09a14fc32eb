#pragma once

#include <QCoreApplication>

// hushctl: lists, hides and shows the items of the Desktop from the command
// line, through the same core and listing as the panel, and restores what a
// recorded "Hide all" hid.
class HushCtl {
    // Its texts for people come from the hushctl catalog, context "HushCtl".
    Q_DECLARE_TR_FUNCTIONS(HushCtl)

public:
    // Runs one command. Exit codes: 0 success, 1 an operation failed,
    // 2 a usage error or a Desktop folder that cannot be used.
    static int Run(int argc, char **argv);
};
