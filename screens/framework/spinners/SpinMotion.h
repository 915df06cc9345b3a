#pragma once
// The deceleration both reward spinners share: a distance covered in a duration, the speed changing
// evenly to a given end speed and reaching the distance exactly at the end.
namespace Zendra {

struct SpinMotion {
    float distance = 0;
    float duration = 0;
    float accel = 0;       // the spin's acceleration (negative while it slows down)
    float startSpeed = 0;  // at time 0; the speed at `duration` is the end speed

    // The motion over `distance` in `duration` (above 0) ending at `endSpeed`. A distance so short that
    // the start speed would be negative (the spin would turn backwards first) is lengthened by whole
    // `wholeStep`s (a turn, or a row of items), which keeps where it stops.
    static SpinMotion Plan(float distance, float duration, float endSpeed, float wholeStep);
    // The distance covered `t` seconds after the start.
    float DistanceAt(float t) const;
    // The spinners' clock: unscaled time, or the scaled game time.
    static float Now(bool unscaledTime);
};

}  // namespace Zendra
