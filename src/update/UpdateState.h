#pragma once

// Where one update check stands; the updater's window shows the same.
enum class UpdateState {
    Idle,            // created, no check started
    Checking,        // the feed is being fetched and read
    UpToDate,        // no newer version in the feed
    UpdateAvailable, // a newer version is offered; waiting for the user
    Downloading,     // the offered file is being fetched
    Downloaded,      // the file arrived, matched its length and signature, and was revealed
    Failed,          // the check or the download failed; the window says why
    Cancelled,       // the user closed the window while something was in progress
};
