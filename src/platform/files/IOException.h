#pragma once

#include <stdexcept>
#include <string>

// An input/output failure of the file-system layer: a rename that was refused,
// an entry that could not be examined, a folder that could not be read. Carries
// the system's error number so callers can tell causes apart. The hide and show
// operations catch exactly this type and turn it into a false result.
class IOException : public std::runtime_error {
public:
    IOException(int errorNumber, const std::string &message);

    // The errno value behind the failure (EEXIST, EACCES, ENAMETOOLONG, ...).
    int ErrorNumber() const { return mErrorNumber; }

private:
    int mErrorNumber;
};
