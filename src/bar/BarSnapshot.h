#pragma once

namespace vq {

// Placeholder until the floating bar is built: only the stage the quiet-time rule reads.
enum class BarStage { wake, rest, open };

struct BarSnapshot {
    BarStage stage = BarStage::rest;
};

} // namespace vq
