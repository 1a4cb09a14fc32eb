// Preloaded into a program under test: ends the program with a signal right
// after a given number of renames, as a crash, a kill or a logout would at
// that moment. HUSHTRAY_KILL_AFTER_RENAMES sets the number (0: never),
// HUSHTRAY_KILL_SIGNAL the signal (9 by default).
#define _GNU_SOURCE
#include <dlfcn.h>
#include <signal.h>
#include <stdatomic.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

static atomic_long renames;

static long Setting(const char *name, long fallback) {
    const char *text = getenv(name);
    return text != NULL && *text != '\0' ? strtol(text, NULL, 10) : fallback;
}

int renameat2(int olddirfd, const char *oldpath, int newdirfd, const char *newpath,
              unsigned int flags) {
    typedef int (*Real)(int, const char *, int, const char *, unsigned int);
    static Real real;
    if (real == NULL)
        real = (Real)dlsym(RTLD_NEXT, "renameat2");
    const int result = real(olddirfd, oldpath, newdirfd, newpath, flags);
    const long after = Setting("HUSHTRAY_KILL_AFTER_RENAMES", 0);
    if (result == 0 && after > 0 && atomic_fetch_add(&renames, 1) + 1 == after)
        kill(getpid(), (int)Setting("HUSHTRAY_KILL_SIGNAL", SIGKILL));
    return result;
}
