#pragma once
// Free values playing their one round undisturbed (started, unpaused, no update callback, not nested or
// linked), their clock and course kept in columns that the update reads in order, so the frames between a
// value's start and its last one touch nothing of its record but the ends and the setter. Internal to the
// tween library.
//
// While a record is in the lane, the lane's clock is its own (the record's is stale) and the record knows its
// entry (TweenCold::lanePos). Whatever would read the clock or change the course takes the record out first
// (TweenEngine::Settle), which leaves a hole: entries and holes stay where they are, in step with the tagged
// entries of the active list, until the next compaction builds the lane again in the list's order.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {

struct TweenMotion;

// What an update works out for a lane entry before any setter or callback runs (see TweenLane::steps).
struct TweenLaneStep {
    double next = 0;           // the clock after this frame
    float eased = 0;           // the eased progress there
    std::uint32_t inside = 0;  // the frame stays inside the round (else the record takes the full way)
};

// Entries [begin, end) of the lane share one curve and one clock.
struct TweenLaneRun {
    std::uint32_t begin = 0, end = 0;
    std::uint8_t ease = 0;
    bool unscaled = false;
};

struct TweenLane {
    std::vector<double> time;  // since creation, the delay included
    std::vector<float> duration;
    // As the update compares them, widened once: where the round begins on the clock (the delay), and the
    // position from which on the frame ends it.
    std::vector<double> start, limit;
    // The curve and the clock are the record's own (they never change while it is in the lane) and are
    // kept per run only.
    std::vector<const TweenMotion*> motion;  // the record's ends and setter
    std::vector<std::uint32_t> record;       // kNoRecord: a hole, the record left (its clock then reads NaN)
    std::vector<TweenLaneRun> runs;          // in order, covering every entry
    // Worked out for every entry at the start of an update, in one place for the sweep that follows; still
    // right at the entry's turn unless the entry became a hole meanwhile.
    std::vector<TweenLaneStep> steps;

    std::size_t size() const { return record.size(); }

    void Reserve(std::size_t n) {
        time.reserve(n);
        start.reserve(n);
        limit.reserve(n);
        duration.reserve(n);
        motion.reserve(n);
        record.reserve(n);
        runs.reserve(n);
        steps.reserve(n);
    }

    void Clear() {
        time.clear();
        start.clear();
        limit.clear();
        duration.clear();
        motion.clear();
        record.clear();
        runs.clear();
        steps.clear();
    }

    // endMargin: how far before its end a round counts as ended.
    void Push(double t, float d, float length, std::uint8_t curve, bool unscaledTime, const TweenMotion* m,
              std::uint32_t index, double endMargin) {
        const auto at = static_cast<std::uint32_t>(record.size());
        if (runs.empty() || runs.back().ease != curve || runs.back().unscaled != unscaledTime)
            runs.push_back({at, at + 1, curve, unscaledTime});
        else
            runs.back().end = at + 1;
        time.push_back(t);
        start.push_back(d);
        limit.push_back(static_cast<double>(length) - endMargin);
        duration.push_back(length);
        motion.push_back(m);
        record.push_back(index);
        steps.push_back({t, 0.0f, 0});
    }

    // Copies entry p of `other`, whose record has that curve and clock, to the end of this lane.
    void Take(const TweenLane& other, std::size_t p, std::uint8_t curve, bool unscaledTime,
              double endMargin) {
        Push(other.time[p], static_cast<float>(other.start[p]), other.duration[p], curve, unscaledTime,
             other.motion[p], other.record[p], endMargin);
    }
};

}  // namespace eng
