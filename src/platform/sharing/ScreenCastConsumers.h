#pragma once

// Whether one screen cast node still stands for a running share, from the
// consumers that take its frames. A compositor's node is a share from the
// moment it appears: the program that asked for the cast connects a moment
// later. Once a consumer has taken frames from it (linked, and the node
// running), the node is a share only while a consumer does. Some casts
// outlive their session: xdg-desktop-portal-wlr keeps its node after the
// portal session is closed until the screen next changes, which on a still
// screen may be many seconds. The links going, or the node falling idle or
// suspended, tell that nobody watches any more. A consumer that comes back
// makes the node a share again.
class ScreenCastConsumers {
public:
    // The node's state as PipeWire reports it, as far as it matters here.
    enum class NodeState { Running, NotRunning };

    // A link from one of the node's output ports to a consumer came or went.
    void AddLink();
    void RemoveLink();
    void SetState(NodeState state);

    // No consumer yet, or a consumer now.
    bool IsShareLive() const { return !mEverConsumed || IsConsumed(); }

private:
    bool IsConsumed() const { return mLinks > 0 && mState == NodeState::Running; }
    void Note() { mEverConsumed = mEverConsumed || IsConsumed(); }

    int mLinks = 0;
    NodeState mState = NodeState::NotRunning;
    bool mEverConsumed = false;
};
