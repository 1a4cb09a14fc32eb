// A stand-in for a desktop program that draws the icons (pcmanfm-qt,
// xfdesktop), for tests that need one to end slowly or to stay, which the
// real programs do only on a loaded machine or with windows of their own
// open. Copied under the desktop's name, so that /proc shows that name.
//
// Like the real programs it runs once per display: the first start becomes
// the instance and shows "the desktop"; a later start hands its command line
// to the instance over a socket and ends with 0 once the instance took it.
// A stop request ("--desktop-off", "--quit") turns the desktop off; then,
// after FAKE_DESKTOP_ON_STOP:
//   "end" (or unset)  the instance ends at once;
//   "slow:MS"         it goes on for MS milliseconds, writing the contents
//                     of FAKE_DESKTOP_TEXT to the file FAKE_DESKTOP_FILE
//                     every 50 ms and taking (and ignoring) every request
//                     meanwhile, then ends;
//   "stay"            it goes on without its desktop until a request without
//                     a stop turns it on again.
// A request "status" is answered with "on", "off" or "ending". Each instance
// adds its process id to $HOME/<name>.pids, so that a test can end every one;
// an instance also ends by itself once the process FAKE_DESKTOP_OWNER names
// or its HOME is gone.
#define _GNU_SOURCE
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stddef.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <time.h>
#include <unistd.h>

static char name[64];

static long long NowMs(void) {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (long long)now.tv_sec * 1000 + now.tv_nsec / 1000000;
}

static socklen_t Address(struct sockaddr_un *address) {
    memset(address, 0, sizeof *address);
    address->sun_family = AF_UNIX;
    const char *display = getenv("DISPLAY");
    // An abstract name: no file, and no limit from the home folder's path.
    int length = snprintf(address->sun_path + 1, sizeof address->sun_path - 1,
                          "hushtray-fake-desktop:%s:%s", display ? display : "", name);
    if (length < 0 || length >= (int)sizeof address->sun_path - 1)
        length = (int)sizeof address->sun_path - 2;
    return (socklen_t)(offsetof(struct sockaddr_un, sun_path) + 1 + (size_t)length);
}

static void AppendToHomeFile(const char *suffix, const char *line) {
    const char *home = getenv("HOME");
    if (!home)
        return;
    char path[4096];
    snprintf(path, sizeof path, "%s/%s%s", home, name, suffix);
    const int fd = open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    (void)!write(fd, line, strlen(line));
    close(fd);
}

static void Log(const char *what, const char *detail) {
    char line[1200];
    snprintf(line, sizeof line, "%d %s%s%s\n", (int)getpid(), what, detail ? " " : "",
             detail ? detail : "");
    AppendToHomeFile(".log", line);
}

static void WriteOwnPlaces(void) {
    const char *file = getenv("FAKE_DESKTOP_FILE");
    const char *text = getenv("FAKE_DESKTOP_TEXT");
    if (!file || !text)
        return;
    const int fd = open(file, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    (void)!write(fd, text, strlen(text));
    close(fd);
}

static int IsStop(const char *request) {
    return strstr(request, "--desktop-off") != NULL || strstr(request, "--quit") != NULL;
}

// Hands the request to a running instance; 1 when one took it.
static int HandOver(const char *request) {
    struct sockaddr_un address;
    const socklen_t length = Address(&address);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return 0;
    if (connect(fd, (struct sockaddr *)&address, length) != 0) {
        close(fd);
        return 0;
    }
    char line[1100];
    snprintf(line, sizeof line, "%s\n", request);
    (void)!write(fd, line, strlen(line));
    char answer[16] = {0};
    const ssize_t got = read(fd, answer, sizeof answer - 1);
    close(fd);
    if (got > 0 && strcmp(request, "status") == 0)
        fputs(answer, stdout);
    return got > 0;
}

static void Serve(int server) {
    enum { On, Off, Ending } state = On;
    long long endAt = 0;
    long long nextWrite = 0;
    const char *onStop = getenv("FAKE_DESKTOP_ON_STOP");
    if (!onStop)
        onStop = "end";
    const char *home = getenv("HOME");
    const char *ownerText = getenv("FAKE_DESKTOP_OWNER");
    const pid_t owner = ownerText ? (pid_t)atol(ownerText) : 0;
    for (;;) {
        // A stand-in outlives no test: it ends with the test's process or
        // its scratch home, whichever goes first, also when a restart came
        // after the test let go of it.
        if ((owner > 0 && kill(owner, 0) != 0 && errno == ESRCH) ||
            (home && access(home, F_OK) != 0))
            return;
        if (state == Ending) {
            const long long now = NowMs();
            if (now >= endAt) {
                Log("ended", NULL);
                return;
            }
            if (now >= nextWrite) {
                WriteOwnPlaces();
                nextWrite = now + 50;
            }
        }
        struct pollfd ready = {server, POLLIN, 0};
        if (poll(&ready, 1, 20) <= 0)
            continue;
        const int client = accept4(server, NULL, NULL, SOCK_CLOEXEC);
        if (client < 0)
            continue;
        char request[1100] = {0};
        size_t have = 0;
        while (have < sizeof request - 1 && !memchr(request, '\n', have)) {
            struct pollfd more = {client, POLLIN, 0};
            if (poll(&more, 1, 1000) <= 0)
                break;
            const ssize_t got = read(client, request + have, sizeof request - 1 - have);
            if (got <= 0)
                break;
            have += (size_t)got;
        }
        char *end = memchr(request, '\n', have);
        if (end)
            *end = '\0';
        if (strcmp(request, "status") == 0) {
            const char *answer = state == On ? "on\n" : state == Off ? "off\n" : "ending\n";
            (void)!write(client, answer, strlen(answer));
            close(client);
            continue;
        }
        (void)!write(client, "ok\n", 3);
        close(client);
        if (state == Ending) {
            Log("ignored", request);
            continue;
        }
        Log("request", request);
        if (!IsStop(request)) {
            if (state == Off)
                Log("desktop on", NULL);
            state = On;
            continue;
        }
        if (strncmp(onStop, "slow:", 5) == 0) {
            state = Ending;
            endAt = NowMs() + atoll(onStop + 5);
            nextWrite = 0;
        } else if (strcmp(onStop, "stay") == 0) {
            state = Off;
            Log("desktop off", NULL);
        } else {
            Log("ended", NULL);
            return;
        }
    }
}

int main(int argc, char **argv) {
    const int comm = open("/proc/self/comm", O_RDONLY | O_CLOEXEC);
    if (comm >= 0) {
        const ssize_t got = read(comm, name, sizeof name - 1);
        close(comm);
        if (got > 0)
            name[got - (name[got - 1] == '\n' ? 1 : 0)] = '\0';
    }
    char request[1024] = "";
    for (int i = 1; i < argc; ++i) {
        if (i > 1)
            strncat(request, " ", sizeof request - strlen(request) - 1);
        strncat(request, argv[i], sizeof request - strlen(request) - 1);
    }
    if (strcmp(request, "status") == 0)
        return HandOver(request) ? 0 : 1;
    for (int attempt = 0; attempt < 50; ++attempt) {
        if (HandOver(request))
            return 0;
        if (IsStop(request))
            return 0; // nothing runs that could stop
        struct sockaddr_un address;
        const socklen_t length = Address(&address);
        const int server = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (server < 0)
            return 1;
        if (bind(server, (struct sockaddr *)&address, length) == 0 && listen(server, 16) == 0) {
            char pid[32];
            snprintf(pid, sizeof pid, "%d\n", (int)getpid());
            AppendToHomeFile(".pids", pid);
            Log("started", request);
            Serve(server);
            close(server);
            return 0;
        }
        close(server);
        usleep(20000); // another start became the instance meanwhile
    }
    return 1;
}
