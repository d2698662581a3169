#pragma once
// The marks of a meter dial: main ticks with their labels and the small ticks
// after them, worked out apart from the drawing so the geometry stands on its
// own. Angles are radians; angle 0 points left of the centre and angles grow
// clockwise on the screen (90 degrees points up).
#include <QPoint>
#include <QString>
#include <vector>

namespace gfx {
class Canvas;
}

struct TMeterTick {
    double Angle = 0;
    QPoint From, To;
};

struct TMeterMainTick {
    TMeterTick Tick;
    QString Label;
    QPoint LabelPos; // top-left of the label text
    bool LabelShown = true;
    std::vector<TMeterTick> Subs; // the small ticks up to the next main tick
};

// In drawing order: a main tick, its label, its small ticks, the next one.
using TMeterScale = std::vector<TMeterMainTick>;

namespace ka {

// v truncated towards zero, clamped to the int range first.
int TruncToInt(double v);

// (cx - cos(angle) * d, cy - sin(angle) * d), each truncated.
QPoint DialPoint(double cx, double cy, double angle, double d);

// Each main tick two pixels wide, its label where shown, then its small
// ticks one pixel wide, in the canvas's pen and font; the pen is left one
// pixel wide.
void DrawMeterScale(gfx::Canvas& canvas, const TMeterScale& scale);

} // namespace ka
