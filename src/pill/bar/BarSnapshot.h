#pragma once

#include "pill/bar/BarModel.h"

#include <optional>

namespace vq {

// The published, comparable view of the bar that its views draw.
struct BarSnapshot {
    BarStage stage = BarStage::rest;
    std::optional<BarStatus> status;
    std::optional<ButtonID> swollen; // the hovered button once its label shows
    std::optional<ButtonID> label; // never while a sheet is open
    std::optional<BarFlash> flash; // only while the flash runs
    std::optional<BarSheet> sheet;

    BarSnapshot() = default;
    // The snapshot of `model` at `now`.
    BarSnapshot(const BarModel& model, double now);

    friend bool operator==(const BarSnapshot&, const BarSnapshot&) = default;
};

} // namespace vq
