#pragma once

#include <QColor>
#include <cstdint>

// A 32-bit colour: red, green and blue 0-255 and an alpha byte on the scale
// where 0 is opaque and 255 fully transparent (the opposite of QColor's).
class Colour {
public:
    constexpr Colour() = default;
    constexpr Colour(int red, int green, int blue, int alpha = 0)
        : mRed(clampByte(red)), mGreen(clampByte(green)), mBlue(clampByte(blue)),
          mAlpha(clampByte(alpha)) {}

    constexpr int Red() const { return mRed; }
    constexpr int Green() const { return mGreen; }
    constexpr int Blue() const { return mBlue; }
    // 0 opaque, 255 fully transparent.
    constexpr int Alpha() const { return mAlpha; }

    // Red in bits 16-23, green in 8-15, blue in 0-7, alpha in 24-31.
    constexpr std::uint32_t Value() const {
        return (std::uint32_t(mAlpha) << 24) | (std::uint32_t(mRed) << 16) |
               (std::uint32_t(mGreen) << 8) | std::uint32_t(mBlue);
    }

    QColor toQColor() const { return QColor(mRed, mGreen, mBlue, 255 - mAlpha); }

    constexpr bool operator==(const Colour &) const = default;

private:
    static constexpr std::uint8_t clampByte(int v) {
        return static_cast<std::uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v));
    }

    std::uint8_t mRed = 0;
    std::uint8_t mGreen = 0;
    std::uint8_t mBlue = 0;
    std::uint8_t mAlpha = 0;
};
