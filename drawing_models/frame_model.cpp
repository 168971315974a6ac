#include "frame_model.h"

#include <cmath>

#include "seeded_random.h"

namespace drawing_models {
namespace {

bool Dead(const Frame& frame, const Sample& s) {
    for (const DeadStrip& strip : frame.dead) {
        const double at = std::floor(strip.vertical ? s.x : s.y);
        if (at >= strip.from && at <= strip.to) return true;
    }
    return false;
}

calibration::Point Pixel(const Sample& s) {
    return {static_cast<std::int32_t>(std::floor(s.x)), static_cast<std::int32_t>(std::floor(s.y))};
}

}  // namespace

std::vector<TouchEvent> Through(const Frame& frame, const std::vector<Contact>& contacts,
                                std::mt19937& random) {
    std::vector<TouchEvent> events;
    std::uint32_t lostUntil = 0;
    for (const Contact& contact : contacts) {
        bool seen = false;
        calibration::Point last{0, 0};
        for (std::size_t k = 0; k < contact.size(); ++k) {
            const Sample& s = contact[k];
            if (k > 0 && frame.dropoutsPerSecond > 0 && s.ms >= lostUntil) {
                const double chance = frame.dropoutsPerSecond * (s.ms - contact[k - 1].ms) / 1000;
                if (Unit(random) < chance) lostUntil = s.ms + Between(random, 20, 200);
            }
            const bool visible = !Dead(frame, s) && s.ms >= lostUntil;
            if (visible) {
                last = Pixel(s);
                events.push_back({seen ? TouchKind::Move : TouchKind::Down, last, s.ms});
            } else if (seen) {
                events.push_back({TouchKind::Up, last, s.ms});
            }
            seen = visible;
        }
        if (seen) events.push_back({TouchKind::Up, last, contact.back().ms});
    }
    return events;
}

}  // namespace drawing_models
