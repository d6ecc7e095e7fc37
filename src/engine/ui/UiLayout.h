#pragma once

#include "engine/ui/UiComponent.h"

namespace ringside {

/// Gives its rectangle the size that a text or a stack on the same object prefers.
class UiSizeFitter : public UiComponent {
public:
    static void Describe(Class<UiSizeFitter>& c);

    void Arrange() override;

    bool horizontal = false;
    bool vertical = true;
};

/// Puts its active children one after another, downwards or to the right. Their sizes, and their places across the
/// stack, stay their own.
class UiStack : public UiComponent {
public:
    static void Describe(Class<UiStack>& c);

    void Arrange() override;
    std::optional<float> GetPreferredSize(int axis) override;

    bool horizontal = false;
    float spacing = 0;
    /// Before the first child and after the last.
    float padding = 0;

private:
    std::vector<Ref<UiRect>> GetItems() const;
};

}  // namespace ringside
