// PLACEHOLDER until the xkbcommon layout lands: it knows no layout, so every key without a fixed
// label shows as an unknown key. Replace this file with the real implementation of makeKeyLayout().
#include "platform/KeyLayout.h"

namespace vq {

namespace {

class NoKeyLayout final : public KeyLayout {
public:
    std::optional<QString> character(quint16) const override { return std::nullopt; }
};

} // namespace

std::shared_ptr<KeyLayout> makeKeyLayout() { return std::make_shared<NoKeyLayout>(); }

} // namespace vq
