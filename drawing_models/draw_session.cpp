#include "draw_session.h"

namespace drawing_models {

void Feed(draw_test::DrawTestModel& model, const std::vector<TouchEvent>& events) {
    for (const TouchEvent& e : events) {
        switch (e.kind) {
            case TouchKind::Down: model.Down(e.at, e.ms); break;
            case TouchKind::Move: model.Move(e.at, e.ms); break;
            case TouchKind::Up: model.Up(e.at, e.ms); break;
        }
    }
}

void TraceGuides(draw_test::DrawTestModel& model, Person& person, const Frame& frame,
                 std::size_t& traced) {
    for (; traced < model.Guides().Guides().size(); ++traced) {
        // As the screen asks: again while the guide is not done, slower when too fast; a
        // guide the frame never sees stays undone, and is left after two traces.
        const int index = static_cast<int>(traced);
        for (int tries = 0; tries < 10 && !model.Guides().Complete(index); ++tries) {
            if (tries >= draw_test::kTracesPerGuide && model.Guides().Traces(index) == 0 &&
                !model.Guides().TooFast()) {
                break;
            }
            // Copied: a trace may add a guide, and the list grows.
            const draw_test::Guide g = model.Guides().Guides()[traced];
            Feed(model, Through(frame, person.Trace(g.from, g.to), person.Random()));
            if (model.Guides().TooFast()) person.SlowDown();
        }
    }
}

void TakeDrawTest(draw_test::DrawTestModel& model, Person& person, const Frame& frame,
                  bool drawFreely) {
    std::size_t traced = 0;
    TraceGuides(model, person, frame, traced);
    if (drawFreely) {
        const std::vector<Contact> drawing = person.Draw();
        Feed(model, Through(frame, drawing, person.Random()));
        TraceGuides(model, person, frame, traced);
    }
    model.End(person.Now());
}

}  // namespace drawing_models
