#pragma once

namespace vq {

// The four transforms of selected text: proofreading and the three rewrites.
enum class Transform { proofread, polish, prompt, nativize };

} // namespace vq
