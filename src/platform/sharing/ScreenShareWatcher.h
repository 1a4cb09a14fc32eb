#pragma once

#include <QObject>
#include <QString>
#include <memory>

// Tells whether the screen is being shared: cast to a meeting, recorded, or
// shown to a presentation tool. On Linux desktops every share goes through
// PipeWire, where the compositor makes a video producer node for it
// (ScreenCastNodes says which nodes those are); the watcher follows the
// PipeWire graph from the thread's Qt event loop.
//
// Idle costs nothing: no timer runs, and the watcher wakes only when the
// graph changes. When PipeWire is not running, or goes away, the watcher
// waits for its socket to come back without polling and watches again.
class ScreenShareWatcher : public QObject {
    Q_OBJECT

public:
    explicit ScreenShareWatcher(QObject *parent = nullptr);
    ~ScreenShareWatcher() override;
    ScreenShareWatcher(const ScreenShareWatcher &) = delete;
    ScreenShareWatcher &operator=(const ScreenShareWatcher &) = delete;

    // Connects to PipeWire, or starts waiting for it. The shares already
    // running count as started: SharingChanged(true) follows once the graph
    // has been read.
    void Start();

    // Whether the watcher follows the graph now.
    bool IsWatching() const;
    // Why it does not (one sentence); empty while it does.
    QString Unavailable() const;
    // Whether at least one screen share runs.
    bool IsSharing() const;

    // Why a watcher could not watch at this moment, asked without starting
    // one (a connection to PipeWire's socket is tried and closed again);
    // empty when PipeWire answers.
    static QString Probe();

signals:
    // true: a share started while none ran; false: the last share ended
    // (also when PipeWire went away, which ends every share).
    void SharingChanged(bool sharing);
    // The watcher began or stopped following the graph; Unavailable() says
    // why it stopped.
    void WatchingChanged(bool watching);

private:
    struct State;
    std::unique_ptr<State> d;
};
