#pragma once

#include "engine/assets/TextAsset.h"

namespace ringside {

/// The form in which the resource store hands out raw files and scripts. Each load makes a new one.
class XBufferAsset : public Asset {
public:
    static void Describe(Class<XBufferAsset>& c) { c.Base<Asset>().Property("bytes", &XBufferAsset::bytes); }

    template <class Source>
    static Ref<XBufferAsset> From(Source source) {
        Ref<XBufferAsset> asset = New<XBufferAsset>();
        asset->init(std::move(source));
        return asset;
    }

    /// None until one of the `init` forms has given it some.
    const std::optional<std::string>& bytes() const { return buffer; }

    void init(size_t length) { buffer.emplace(length, '\0'); }
    void init(std::string content) { buffer = std::move(content); }
    void init(const Ref<TextAsset>& text) {
        if (text) buffer = text->bytes;
    }

private:
    std::optional<std::string> buffer;
};

}  // namespace ringside
