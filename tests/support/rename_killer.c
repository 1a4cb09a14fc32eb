// Preloaded into a program under test: ends the program with a signal at a
// chosen rename, as a crash, a kill or a logout would at that moment.
//
// HUSHTRAY_KILL_AFTER_RENAMES=N ends it right after its Nth renameat2 (the
// renames of the items; 0: never). HUSHTRAY_KILL_BEFORE_STATE_RENAME=N ends
// it at its Nth renameat (a state file put in place in the state folder, or
// an item renamed where the file system has no no-replace rename), before
// that rename is made. HUSHTRAY_KILL_SIGNAL sets the signal (9 by
// default).
#define _GNU_SOURCE
#include <dlfcn.h>
#include <signal.h>
#include <stdatomic.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

static atomic_long renames;
static atomic_long stateRenames;

static long Setting(const char *name, long fallback) {
    const char *text = getenv(name);
    return text != NULL && *text != '\0' ? strtol(text, NULL, 10) : fallback;
}

static void End(void) {
    kill(getpid(), (int)Setting("HUSHTRAY_KILL_SIGNAL", SIGKILL));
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
        End();
    return result;
}

int renameat(int olddirfd, const char *oldpath, int newdirfd, const char *newpath) {
    typedef int (*Real)(int, const char *, int, const char *);
    static Real real;
    if (real == NULL)
        real = (Real)dlsym(RTLD_NEXT, "renameat");
    const long before = Setting("HUSHTRAY_KILL_BEFORE_STATE_RENAME", 0);
    if (before > 0 && atomic_fetch_add(&stateRenames, 1) + 1 == before)
        End();
    return real(olddirfd, oldpath, newdirfd, newpath);
}
