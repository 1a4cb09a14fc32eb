#pragma once

#include <QString>
#include <stdexcept>

// The record of a "Hide all" cannot be used: it cannot be read or written,
// or the file holds something other than a record of this Desktop folder
// (damaged, foreign, or of another version). The message names the file and
// says that it was left alone. Busy() tells that another program held the
// record's lock too long: trying again later may succeed.
class HideRecordError : public std::runtime_error {
public:
    explicit HideRecordError(const QString &message, bool busy = false);

    bool Busy() const { return mBusy; }

private:
    bool mBusy;
};
