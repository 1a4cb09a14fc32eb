#pragma once

// How many files, sockets and pipes the process may hold open at once.
namespace OpenFileLimit {

// Raises the soft limit to the hard one, as desktop programs do at start. The
// soft limit (often 1024) is kept low for old programs that wait with
// select(), which cannot watch higher descriptors; this one never does.
// Failing leaves the limit as it was. Called once, at start.
void RaiseToHardLimit();

} // namespace OpenFileLimit
