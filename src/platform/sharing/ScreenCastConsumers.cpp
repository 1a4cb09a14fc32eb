#include "platform/sharing/ScreenCastConsumers.h"

void ScreenCastConsumers::AddLink() {
    ++mLinks;
    Note();
}

void ScreenCastConsumers::RemoveLink() {
    // A link that was there before the node was followed may still go.
    if (mLinks > 0)
        --mLinks;
}

void ScreenCastConsumers::SetState(NodeState state) {
    mState = state;
    Note();
}
