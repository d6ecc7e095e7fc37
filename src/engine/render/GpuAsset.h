#pragma once

#include "engine/core/Asset.h"

namespace ringside {

/// An asset of which the graphics driver gets a copy when it is first drawn. Until then it needs no context.
class GpuAsset : public Asset {
public:
    /// Call it after changing the asset's data, so that the next draw sends it again.
    void MarkChanged() { ++_version; }
    /// Grows with every change.
    uint64_t GetVersion() const { return _version; }

protected:
    void TearDown() override { _copy.reset(); }

private:
    friend class Gpu;

    std::shared_ptr<void> _copy;
    uint64_t _version = 1;
};

}  // namespace ringside
