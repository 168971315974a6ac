#include "person_model.h"

#include <algorithm>
#include <cmath>

#include "seeded_random.h"

namespace drawing_models {
namespace {

constexpr double kPi = 3.14159265358979323846;

}  // namespace

const char* MannerName(Manner manner) {
    switch (manner) {
        case Manner::Steady: return "steady lines";
        case Manner::Slow: return "slow lines";
        case Manner::Fast: return "fast lines";
        case Manner::Dashes: return "dashes";
        case Manner::Writing: return "writing";
        case Manner::Hatching: return "hatching";
        case Manner::Circles: return "circles";
        case Manner::Dwell: return "dwell and press again";
    }
    return "?";
}

Person::Person(int width, int height, Manner manner, std::uint32_t seed)
    : m_width(width), m_height(height), m_manner(manner), m_random(seed) {
    m_scale = std::max(std::min(width, height), 1) / 1080.0;
    m_reportMs = Between(m_random, 5, 10);
    const double pace = manner == Manner::Slow   ? Uniform(0.12, 0.25)
                        : manner == Manner::Fast ? Uniform(1.5, 2.0)
                                                 : Uniform(0.3, 1.2);
    m_speed = pace * m_scale;
    m_wobble = Uniform(0.5, 3.0) * m_scale;
}

double Person::Uniform(double low, double high) {
    return drawing_models::Uniform(m_random, low, high);
}

void Person::Pause(std::uint32_t fromMs, std::uint32_t toMs) {
    m_clock += Between(m_random, fromMs, toMs);
}

Contact Person::Along(const std::vector<Dot>& path, double speed, std::uint32_t easeMs) {
    std::vector<double> at{0};  // arc length at each point
    for (std::size_t k = 1; k < path.size(); ++k) {
        at.push_back(at.back() + std::hypot(path[k].x - path[k - 1].x, path[k].y - path[k - 1].y));
    }
    const double length = at.back();
    // A trapezoid of speed: up over easeMs, steady, down over easeMs.
    double ease = easeMs;
    if (speed * ease > length) ease = length / speed;
    const double total = ease + (length > 0 ? length / speed : 0);
    const auto distance = [&](double t) {
        if (ease <= 0) return std::min(speed * t, length);
        if (t < ease) return 0.5 * speed / ease * t * t;
        if (t < total - ease) return speed * ease / 2 + speed * (t - ease);
        const double left = std::max(total - t, 0.0);
        return std::max(length - 0.5 * speed / ease * left * left, 0.0);
    };
    const double phase = Uniform(0, 2 * kPi), wave = Uniform(150, 400) * m_scale;
    Contact contact;
    const double rest = Uniform(15, 35);  // the finger settles before it sets off
    const double noise = 0.3 * m_scale;
    for (double t = -rest;; t += m_reportMs + Uniform(-1, 1)) {
        const double s = t <= 0 ? 0 : distance(std::min(t, total));
        std::size_t k = 1;
        while (k + 1 < at.size() && at[k] < s) ++k;
        const double span = at[k] - at[k - 1];
        const double f = span > 0 ? (s - at[k - 1]) / span : 0;
        const Dot a = path[k - 1], b = path.size() > 1 ? path[k] : path[0];
        const double dx = b.x - a.x, dy = b.y - a.y, n = std::hypot(dx, dy);
        const double off =
            m_wobble * std::sin(2 * kPi * s / wave + phase) + Normal(m_random, 0, noise);
        const double nx = n > 0 ? -dy / n : 0, ny = n > 0 ? dx / n : 0;
        const double x = std::clamp(a.x + dx * f + nx * off, 0.0, m_width - 0.01);
        const double y = std::clamp(a.y + dy * f + ny * off, 0.0, m_height - 0.01);
        contact.push_back({x, y, static_cast<std::uint32_t>(m_clock + rest + t)});
        if (t >= total) break;
    }
    m_clock = contact.back().ms + 1;
    return contact;
}

std::vector<Contact> Person::Trace(calibration::Point from, calibration::Point to) {
    Pause(300, 700);
    const double dx = to.x - from.x, dy = to.y - from.y, n = std::max(std::hypot(dx, dy), 1.0);
    const double ux = dx / n, uy = dy / n;
    // Put down on the dot and lifted at the end, give or take a fingertip's aim.
    const double aim = 3 * m_scale;
    const auto near = [&](double v) { return std::clamp(v, -10 * m_scale, 10 * m_scale); };
    const double a0 = near(Normal(m_random, 0, aim)), a1 = near(Normal(m_random, 0, aim));
    const Dot start{from.x + ux * a0, from.y + uy * a0}, end{to.x + ux * a1, to.y + uy * a1};
    std::vector<Contact> contacts;
    m_lifted = Uniform(0, 1) < 0.15;
    if (!m_lifted) {
        contacts.push_back(Along({start, end}, m_speed, 50));
        return contacts;
    }
    const double f = Uniform(0.15, 0.85);
    const Dot slip{start.x + (end.x - start.x) * f, start.y + (end.y - start.y) * f};
    if (Uniform(0, 1) < 0.5) {
        // Stops, lifts, puts the finger back about where it was.
        contacts.push_back(Along({start, slip}, m_speed, 50));
        Pause(70, 180);
        const double back = Uniform(-8, 8) * m_scale;
        contacts.push_back(Along({{slip.x + ux * back, slip.y + uy * back}, end}, m_speed, 50));
    } else {
        // Lifts while still moving and lands further on, as a lost finger would.
        contacts.push_back(Along({start, slip}, m_speed, 0));
        const double before = m_clock;
        Pause(70, 180);
        const double ahead = m_speed * (m_clock - before) + Uniform(-6, 6) * m_scale;
        contacts.push_back(Along({{slip.x + ux * ahead, slip.y + uy * ahead}, end}, m_speed, 0));
    }
    return contacts;
}

std::vector<Contact> Person::Draw() {
    std::vector<Contact> contacts;
    const double w = m_width, h = m_height, s = m_scale;
    const auto anywhere = [&]() { return Dot{Uniform(0.05, 0.95) * w, Uniform(0.05, 0.95) * h}; };
    const auto lift = [&]() { Pause(70, 180); };
    switch (m_manner) {
        case Manner::Steady:
        case Manner::Slow:
        case Manner::Fast:
            for (int k = 0; k < (m_manner == Manner::Slow ? 5 : 10); ++k) {
                Pause(200, 600);
                const Dot a = anywhere();
                const double angle = Uniform(0, 2 * kPi), length = Uniform(300, 900) * s;
                const Dot b{std::clamp(a.x + std::cos(angle) * length, 0.0, w - 1),
                            std::clamp(a.y + std::sin(angle) * length, 0.0, h - 1)};
                contacts.push_back(Along({a, b}, m_speed, 50));
            }
            break;
        case Manner::Dashes:
            for (int row = 0; row < 4; ++row) {
                Pause(300, 600);
                const bool across = Uniform(0, 1) < 0.5;
                double at = Uniform(0.02, 0.1) * (across ? w : h);
                const double line = Uniform(0.1, 0.9) * (across ? h : w);
                const double speed = Uniform(0.6, 1.5) * s;
                while (at < 0.9 * (across ? w : h)) {
                    const double dash = Uniform(40, 150) * s;
                    const Dot a = across ? Dot{at, line} : Dot{line, at};
                    const Dot b = across ? Dot{at + dash, line} : Dot{line, at + dash};
                    contacts.push_back(Along({a, b}, speed, 30));
                    at += dash + Uniform(20, 60) * s;
                    lift();
                }
            }
            break;
        case Manner::Writing: {
            const double tall = Uniform(60, 200) * s;
            double x = Uniform(0.05, 0.2) * w;
            const double base = Uniform(0.3, 0.8) * h;
            const double speed = Uniform(0.5, 1.5) * s;
            for (int letter = 0; letter < 12 && x + tall < w; ++letter) {
                const int strokes = static_cast<int>(Between(m_random, 1, 3));
                for (int k = 0; k < strokes; ++k) {
                    std::vector<Dot> path;
                    for (int p = 0; p < 6; ++p) {
                        path.push_back({x + Uniform(0, 0.6) * tall, base - Uniform(0, 1) * tall});
                    }
                    contacts.push_back(Along(path, speed, 30));
                    lift();
                }
                if (Uniform(0, 1) < 0.3) {  // a t's cross-bar, then on to the right
                    const double y = base - 0.7 * tall;
                    contacts.push_back(
                        Along({{x - 0.1 * tall, y}, {x + 0.5 * tall, y}}, speed, 20));
                    lift();
                }
                x += 0.8 * tall;
            }
            break;
        }
        case Manner::Hatching: {
            const double left = Uniform(0.05, 0.3) * w, right = Uniform(0.6, 0.95) * w;
            double y = Uniform(0.1, 0.4) * h;
            const double speed = Uniform(0.5, 1.5) * s;
            for (int row = 0; row < 8; ++row) {
                const bool forth = row % 2 == 0;
                contacts.push_back(
                    Along({{forth ? left : right, y}, {forth ? right : left, y}}, speed, 30));
                Pause(70, 150);
                y += Uniform(20, 50) * s;
            }
            break;
        }
        case Manner::Circles:
            for (int k = 0; k < 5; ++k) {
                Pause(200, 500);
                const double r = Uniform(50, 300) * s;
                const Dot c{Uniform(r, w - r), Uniform(r, h - r)};
                std::vector<Dot> path;
                const double phase = Uniform(0, 2 * kPi);
                for (int p = 0; p <= 58; ++p) {
                    const double a = phase + 2 * kPi * 1.2 * p / 58;
                    path.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
                }
                contacts.push_back(Along(path, Uniform(0.5, 1.5) * s, 40));
            }
            break;
        case Manner::Dwell:
            for (int k = 0; k < 6; ++k) {
                Pause(200, 500);
                const Dot a = anywhere();
                contacts.push_back(
                    Resting({static_cast<std::int32_t>(a.x), static_cast<std::int32_t>(a.y)},
                            static_cast<std::uint32_t>(Uniform(250, 800)), 1, 0)
                        .front());
                Pause(80, 190);
                const Dot b{a.x + Uniform(-3, 3) * s, a.y + Uniform(-3, 3) * s};
                contacts.push_back(
                    Along({b, {b.x + Uniform(-200, 200) * s, b.y + 150 * s}}, m_speed, 200));
            }
            break;
    }
    return contacts;
}

std::vector<Contact> Person::Resting(calibration::Point at, std::uint32_t ms, double jitter,
                                     std::uint32_t flickerMs) {
    std::vector<Contact> contacts(1);
    const double start = m_clock;
    double nextFlicker = flickerMs > 0 ? start + flickerMs : 1e300;
    for (double t = start; t <= start + ms; t += m_reportMs) {
        if (t >= nextFlicker) {
            contacts.emplace_back();
            t += 40;
            nextFlicker += flickerMs;
        }
        contacts.back().push_back({at.x + 0.5 + Uniform(-jitter, jitter),
                                   at.y + 0.5 + Uniform(-jitter, jitter),
                                   static_cast<std::uint32_t>(t)});
    }
    m_clock = start + ms + 1;
    return contacts;
}

}  // namespace drawing_models
