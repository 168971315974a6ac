// Exact signed integers of up to 127 bits, for deciding whether a 32-bit wrapped
// result equals the true value. Portable (no __int128), so MSVC builds it too.
#pragma once

#include <cstdint>

namespace calibration {

class ExactInt {
public:
    ExactInt(std::int64_t value = 0)  // NOLINT: implicit on purpose, it reads like arithmetic
        : lo_(static_cast<std::uint64_t>(value)), hi_(value < 0 ? ~0ull : 0ull) {}

    friend ExactInt operator+(ExactInt a, ExactInt b) {
        ExactInt r;
        r.lo_ = a.lo_ + b.lo_;
        r.hi_ = a.hi_ + b.hi_ + (r.lo_ < a.lo_ ? 1 : 0);
        return r;
    }
    friend ExactInt operator-(ExactInt a, ExactInt b) { return a + Negate(b); }

    // Two's-complement product modulo 2^128: exact whenever the true product fits.
    friend ExactInt operator*(ExactInt a, ExactInt b) {
        ExactInt r = MulWide(a.lo_, b.lo_);
        r.hi_ += a.hi_ * b.lo_ + a.lo_ * b.hi_;
        return r;
    }

    bool FitsInt32() const {
        const auto low = static_cast<std::int64_t>(lo_);
        const bool hiIsSignOfLo = hi_ == (low < 0 ? ~0ull : 0ull);
        return hiIsSignOfLo && low >= INT32_MIN && low <= INT32_MAX;
    }

    // The value itself when FitsInt32(); otherwise its low 32 bits, i.e. the wrapped value.
    std::int32_t Wrapped32() const {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(lo_));
    }

private:
    static ExactInt Negate(ExactInt a) {
        ExactInt r;
        r.lo_ = ~a.lo_ + 1;
        r.hi_ = ~a.hi_ + (r.lo_ == 0 ? 1 : 0);
        return r;
    }

    // Full 64 x 64 -> 128-bit unsigned product from 32-bit halves.
    static ExactInt MulWide(std::uint64_t a, std::uint64_t b) {
        const std::uint64_t aLo = a & 0xFFFFFFFFu, aHi = a >> 32;
        const std::uint64_t bLo = b & 0xFFFFFFFFu, bHi = b >> 32;
        const std::uint64_t ll = aLo * bLo, lh = aLo * bHi, hl = aHi * bLo, hh = aHi * bHi;
        const std::uint64_t mid = (ll >> 32) + (lh & 0xFFFFFFFFu) + (hl & 0xFFFFFFFFu);
        ExactInt r;
        r.lo_ = (mid << 32) | (ll & 0xFFFFFFFFu);
        r.hi_ = hh + (lh >> 32) + (hl >> 32) + (mid >> 32);
        return r;
    }

    std::uint64_t lo_;
    std::uint64_t hi_;
};

}  // namespace calibration
