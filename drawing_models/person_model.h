// People touching a frame as they draw: tracing a line with a finger kept down (now and then
// lifting it on the way), and drawing freely in their own manner. Each contact is sampled as
// a frame samples it. Knows nothing of windows; the same seed gives the same strokes.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "touch_events.h"

namespace drawing_models {

enum class Manner {
    Steady,    // lines at a moderate pace
    Slow,      // 120-250 pixels a second
    Fast,      // 1,500-2,000 pixels a second
    Dashes,    // dashes of 40-150 px at 0.6 px/ms or faster, slowing before each lift
    Writing,   // a dozen letters, 60-200 px tall, lifts of 70-180 ms
    Hatching,  // back and forth, a row down each time
    Circles,
    Dwell,  // press and hold, lift for a moment, press the same spot again
};
constexpr Manner kManners[] = {Manner::Steady,  Manner::Slow,     Manner::Fast,    Manner::Dashes,
                               Manner::Writing, Manner::Hatching, Manner::Circles, Manner::Dwell};
const char* MannerName(Manner manner);

class Person {
public:
    Person(int width, int height, Manner manner, std::uint32_t seed);

    // One trace of a line from `from` to `to`, the finger kept down unless it slips.
    std::vector<Contact> Trace(calibration::Point from, calibration::Point to);
    // Free drawing over the screen in the person's manner.
    std::vector<Contact> Draw();
    // Something resting at `at` for `ms`, jittering by up to `jitter` pixels either way, and
    // lost for 40 ms every `flickerMs` (0: never).
    std::vector<Contact> Resting(calibration::Point at, std::uint32_t ms, double jitter,
                                 std::uint32_t flickerMs);
    // Asked to go slower: traces from now on at a little over half the pace, never slower
    // than a person's slowest steady stroke, 100 px a second at 1080 lines.
    void SlowDown() { m_speed = m_speed * 0.6 > 0.1 * m_scale ? m_speed * 0.6 : 0.1 * m_scale; }
    std::uint32_t Now() const { return static_cast<std::uint32_t>(m_clock); }
    // Whether the last trace lifted on the way.
    bool Lifted() const { return m_lifted; }
    std::mt19937& Random() { return m_random; }

private:
    struct Dot {
        double x, y;
    };
    // A contact along a polyline at `speed` px/ms, easing in and out over `easeMs`.
    Contact Along(const std::vector<Dot>& path, double speed, std::uint32_t easeMs);
    void Pause(std::uint32_t fromMs, std::uint32_t toMs);
    double Uniform(double low, double high);
    double Scale() const { return m_scale; }

    int m_width, m_height;
    Manner m_manner;
    std::mt19937 m_random;
    double m_scale;            // this screen's pixels for one at 1080 lines
    std::uint32_t m_reportMs;  // how often the frame samples a touch
    double m_speed;            // the person's pace, px/ms
    double m_wobble;           // how far off a line the finger strays, px
    double m_clock = 1000;     // ms
    bool m_lifted = false;
};

}  // namespace drawing_models
