/*
 * Runs one hushctl command; HushCtl::Run's result becomes the exit code.
 */
#include "cli/lib/HushCtl.h"

int main(int argc, char **argv) {
    return HushCtl::Run(argc, argv);
}
