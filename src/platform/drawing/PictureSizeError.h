#pragma once

#include <stdexcept>
#include <string>

// Raised when a picture is asked for with a width or height outside 1-32767,
// or when its pixels cannot be allocated.
class PictureSizeError : public std::out_of_range {
public:
    explicit PictureSizeError(const std::string &what) : std::out_of_range(what) {}
};
